// The collection remittance from the menu of "Cobrança bancária": the account typed, the open
// instalments searched, two of them marked and the file generated; the file is found in the
// account's folder and the instalments carry the batch.
#include "operador/Operador.h"

#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/report/Report.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace operador;

namespace {

// A one-line-per-band layout: the detail line carries the receivable's key and value.
QByteArray ModeloSimples()
{
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    report::Band &b = p.addBand(report::BandType::MasterData, QStringLiteral("Detalhe"), QRectF(0, 0, 756, 15.24));
    // The line is a fixed 1, the key padded to five digits and the value in cents padded to eight.
    // Key 1 with value 10 gives 1, 00001 and 00001000, that is 10000100001000. ROUND leaves a
    // whole number of cents before STR turns it into text.
    b.addMemo(QStringLiteral("mDetalhe"), QRectF(0, 0, 756, 15.24),
              QStringLiteral("1[PADLEFT(STR([Registro.\"Chave\"]), 5, '0')][PADLEFT(STR(ROUND([Registro.\"Valor\"] * 100)), 8, '0')]"))
        .setFont(mono);
    // The band is repeated for each record of the dataset with this name, which is how two marked
    // instalments become two lines.
    b.setDataset(QStringLiteral("frpRegistro"));
    // The layout is returned as bytes, ready to be stored in the account's ModeloCobrancaInt
    // column.
    return ModeloDoRelatorio(r);
}

}

class Cobranca : public SuiteConectada {
protected:
    // The account's exchange folder in these tests. GoogleTest builds a new fixture object for
    // each test, so each one starts with an empty folder, and QTemporaryDir removes it with its
    // files at the end.
    QTemporaryDir pasta;
};

TEST_F(Cobranca, RemessaGeradaEAchadaNaPasta)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Ana Souza', '111')"));
    // The layout is binary and the path varies from run to run, so both go in as bound parameters
    // and need no quoting in the SQL text.
    db::Params conta;
    conta.add(db::Param(QStringLiteral("M"))).setValue(ModeloSimples());
    conta.add(db::Param(QStringLiteral("P"))).setValue(pasta.path());
    // The doubled quotes are SQL escapes: the column receives 'CB' + Código + Sequencia + '.REM',
    // an expression evaluated when the file is generated. For the first file of account 5 it gives
    // CB0050.REM.
    Executar(QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, CodigoCarteira, NumeroCarteira, CodigoRemessa, "
                               "\"ExpressaoArqCobrança\", PastaIntercambioCobranca, ModeloCobrancaInt) "
                               "values (5, 'Banco Cinco', '1', '109', '01', '''CB'' + Código + Sequencia + ''.REM''', :P, :M)"),
             conta);
    // The document itself is marked 'Q', unlike its instalments, so it has no row of its own in
    // the search. With 'P', as in the last test of this fixture, the document is listed beside its
    // instalment.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR, SITIMP, SITPGTO) values (1, 1, 30, 'I', 'Q')"));
    // The three values are all different, so the total of the marked rows and the lines of the
    // file show which instalments were taken.
    Executar(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values "
                            "(1, 1, '2026-03-01', 10, 'P'), (2, 1, '2026-04-01', 12.5, 'P'), (3, 1, '2026-05-01', 7.5, 'P')"));

    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    QWidget *remessa = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Remessa...")},
                                   QString::fromUtf8("Cobrança bancária: Remessa"));
    ASSERT_NE(remessa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(remessa, QStringLiteral("Conta"), QStringLiteral("5"));
    Clicar(remessa, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(remessa);
    ASSERT_NE(grade, nullptr);
    // Three rows are the three instalments. The count must hold before rows 0 and 2 are clicked by
    // position.
    ASSERT_EQ(grade->model()->rowCount(), 3) << respostas.TextosMostrados().join(u'\n').toStdString();
    // A click on a cell marks its row. Rows 0 and 2 are instalments 1 and 3, and the one between
    // them stays unmarked to show that it is left out.
    ClicarNaCelula(grade, 0, QStringLiteral("Vencimento"));
    ClicarNaCelula(grade, 2, QStringLiteral("Vencimento"));
    // the totals are read-only boxes: read, never typed
    QWidget *marcado = remessa->findChild<QWidget *>(QStringLiteral("edtMarcado"));
    ASSERT_NE(marcado, nullptr);
    // 10 from instalment 1 plus 7,50 from instalment 3.
    EXPECT_EQ(marcado->property("text").toString(), QStringLiteral("17,50"));

    // The answer is registered before the click because the message may come up while Gerar is
    // still being handled.
    respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
    Clicar(remessa, QStringLiteral("Gerar"));
    respostas.Concluir(500);

    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("CB0050.REM"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QDir(pasta.path()).entryList().join(u' ').toStdString() << " "
                                             << respostas.TextosMostrados().join(u'\n').toStdString();
    // The whole content is compared, line ends included. Instalment 3 is worth 7.50, so its line
    // is 1, 00003 and 00000750. There is no header or trailer because the layout has just the
    // detail band.
    EXPECT_EQ(f.readAll(), QByteArray("10000100001000\r\n10000300000750\r\n"));
    // Both marked instalments carry the batch as well as the account they were sent through.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCRECVC where CTRLBOLPRG is not null and \"Conta Para Cobrança\" = 5")).toInt(), 2);
    // Instalment 2 was listed but not marked, so it must stay without a batch and free for a later
    // remittance.
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLBOLPRG from DOCRECVC where Id = 2")).isNull());
    // The insert left SeqGeracao out, and the first file generated brings it to 1.
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 1);
}

// "Pendências...": an instalment sent and never paid is marked for a new sending and applied; it
// loses its batch and its account and is listed by the next remittance search unbound.
TEST_F(Cobranca, PendenciaLiberadaParaNovoEnvio)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (5, 'Banco Cinco')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR, SITIMP) values (1, 1, 30, 'I')"));
    // Both instalments start with a batch and an account while still 'P', which is the state of
    // one sent and not paid. This spares the test from generating a remittance first.
    Executar(QString::fromUtf8("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO, CTRLBOLPRG, \"Conta Para Cobrança\") values "
                               "(1, 1, '2026-03-01', 10, 'P', '2026-01-05 00:00:00', 5), (2, 1, '2026-04-01', 20, 'P', '2026-01-05 00:00:00', 5)"));

    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    QWidget *pendencias = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Pendências...")},
                                      QString::fromUtf8("Cobrança bancária: Pendências"));
    ASSERT_NE(pendencias, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(pendencias, QStringLiteral("Conta"), QStringLiteral("5"));
    Clicar(pendencias, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(pendencias);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Row 1 is instalment 2, the later due date. Instalment 1 stays unmarked as the control.
    ClicarNaCelula(grade, 1, QStringLiteral("Vencimento"));
    Clicar(pendencias, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    // The same grid is read again without a new search, so Aplicar itself has to take the released
    // row out of the list.
    EXPECT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLBOLPRG from DOCRECVC where Id = 2")).isNull());
    EXPECT_TRUE(Valor(QString::fromUtf8("select \"Conta Para Cobrança\" from DOCRECVC where Id = 2")).isNull());
    // Releasing one instalment must not touch the batch of the other.
    EXPECT_FALSE(Valor(QStringLiteral("select CTRLBOLPRG from DOCRECVC where Id = 1")).isNull());
}

// "Retorno...": the bank's file in the account's folder settles the instalment it reports paid,
// the window lists it, and the file goes to "Histórico".
TEST_F(Cobranca, RetornoQuitaEArquivoVaiParaOHistorico)
{
    // The company's parameters are set before the system is chosen, so they are already in place
    // when the return is processed.
    Executar(QStringLiteral("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N', UsarAutorizacaoPgto = 'N'"));
    db::Params conta;
    conta.add(db::Param(QStringLiteral("P"))).setValue(pasta.path());
    // The format is a text with one name and expression per line, evaluated against the line read,
    // Linha. COPY counts from 1: positions 1 to 4 hold the instalment's id, 5 to 12 the value in
    // cents and 13 to 20 the payment date. 4 + 8 + 8 makes the 20 of TamanhoDoRegistro, so the
    // widths must be changed together.
    conta.add(db::Param(QStringLiteral("F"))).setValue(QString::fromUtf8(
        "TamanhoDoRegistro=20\nHeader='N'\nHeaderDeLote='N'\nTrailerDeLote='N'\nTrailer='N'\nLinhaComRetorno='S'\nLinhaDupla='N'\n"
        "Origem='VC'\nIdLcto=STRTOINT(COPY(Linha, 1, 4))\nValor=STRTOINT(COPY(Linha, 5, 8)) / 100\nDataPgto=COPY(Linha, 13, 8)\n"
        "Aceito='N'\nQuitado='S'\nDescontada='N'\nValorPago=STRTOINT(COPY(Linha, 5, 8)) / 100\nAcréscimo=0\nDesconto=0\nOutros=0\n"
        "DocumentoQuitação='DEP'\n"));
    // The mask '*.RET' decides which files of the folder are taken as returns, so the name of the
    // file written below has to match it.
    Executar(QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, DIASLIB, DIAUTIL, PastaIntercambioCobranca, \"MascaraRetCobrança\", "
                               "\"FormatoRetCobrançaInt\", \"ErrosRetCobrançaInt\") values (5, 'Banco Cinco', '1.1.02', 0, 'N', :P, '*.RET', :F, '01=Erro')"),
             conta);
    // Document and instalment are both worth 25, the amount the bank reports, so the payment is in
    // full with no difference to account for.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CLIENTE, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO) "
                            "values (101, 'Comum', '001', '001', 1, 25, 25, '2026-01-10', '2026-02-10', 'P')"));
    Executar(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (7, 101, '2026-02-10', 25, 'P')"));
    {
        // The inner block closes the file when f goes out of scope, so its bytes are on disk
        // before the return is read.
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("R1.RET")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Read by the format above, 0007 is instalment 7, 00002500 divided by 100 is 25 and
        // 15022026 is the payment date. That is 20 characters before the line end.
        f.write("00070000250015022026\r\n");
    }

    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    // the progress window stays up with its list until the operator's OK
    respostas.Quando([](QWidget *) {}, QString::fromUtf8("Recebendo confirmação de cobrança bancária"));
    // The menu is used directly because no form is filled here: choosing the item starts the
    // processing, and the window to look for is the progress one.
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Retorno...")});
    respostas.Concluir();
    QWidget *evolucao = nullptr;
    // The window is looked for by object name while the events run, since its title changes as the
    // work advances. The lambda fills evolucao by reference, and the check after it covers a wait
    // that ended with no window found.
    Esperar([&] {
        // Top-level widgets include hidden ones, so visibility is tested as well as the name.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"BaixaCobranca")
                evolucao = w;
        return evolucao != nullptr;
    });
    ASSERT_NE(evolucao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The title tells that the processing is over, so the list can be read as final.
    EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8("Recebimento concluído"));
    QAbstractItemView *lista = Grade(evolucao);
    ASSERT_NE(lista, nullptr);
    // One row for the single line of the file.
    ASSERT_EQ(lista->model()->rowCount(), 1);
    EXPECT_EQ(lista->model()->index(0, 0).data().toString(), QStringLiteral("Quitado"));
    // The operator's OK dismisses the progress window before the results are read from the table
    // and the folder.
    Clicar(evolucao, QStringLiteral("OK"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCRECVC where Id = 7")).toString(), QStringLiteral("Q"));
    // The two checks go together: present in "Histórico" and gone from the folder means the file
    // was moved, not copied, so another run would not find it again.
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QString::fromUtf8("Histórico/R1.RET"))));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("R1.RET"))));
}

// A fresh company's first remittance, by the operator's hands: the account typed with its
// collection codes, its page saying the model is missing; the model editor opening on the
// standard record kinds, saved as it stands; the remittance window filled from the account, the
// file written in the folder with a header, a line per receivable and a trailer; and the bank's
// return read back, settling the receivable.
TEST_F(Cobranca, ContaNovaDefineOModeloEnviaARemessaELeORetorno)
{
    Executar(QStringLiteral("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N', UsarAutorizacaoPgto = 'N'"));
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Ana Souza', '11122233344')"));
    // Here the document is 'P' like its instalment, so both are open and the search will list two
    // rows.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CLIENTE, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITIMP, SITPGTO) "
                            "values (101, 'Comum', '001', '001', 1, 25, 25, '2026-01-10', '2026-02-10', 'I', 'P')"));
    Executar(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (7, 101, '2026-02-10', 25, 'P')"));

    // the accounts are kept under the treasury's tables
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *conta = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Conta Corrente"), QString::fromUtf8("Edição...")},
                                 QString::fromUtf8("Conta Corrente: Edição"));
    ASSERT_NE(conta, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(conta, QString::fromUtf8("Código"), QStringLiteral("5"));
    Preencher(conta, QStringLiteral("Nome do Banco"), QStringLiteral("Banco Cinco"));
    // The label "Código" serves both the account's own code, typed above, and the portfolio code
    // typed below, so the collection page must be in front before the second one is filled. The
    // warning also needs it: in Qt a widget on a hidden page is not visible.
    Aba(conta, QString::fromUtf8("Cobrança Bancária"));
    auto *aviso = conta->findChild<QLabel *>(QStringLiteral("lblSemModeloCobranca"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible()) << "a new account has no collection model";
    // the short codes' boxes are masked to their width: typed from their start
    const auto codigo = [&](const QString &rotulo, const QString &texto) {
        QWidget *campo = Campo(conta, rotulo);
        // A fatal check inside a lambda returns from the lambda alone, which is also why the
        // lambda returns nothing.
        ASSERT_NE(campo, nullptr) << rotulo.toStdString();
        ClicarEm(campo);
        // A click leaves the caret wherever it lands in the mask. Home takes it to the first
        // position, so the digits fill the box from the left.
        Tecla(Qt::Key_Home);
        Digitar(texto);
        Tecla(Qt::Key_Tab);
    };
    codigo(QString::fromUtf8("Código"), QStringLiteral("1"));
    codigo(QString::fromUtf8("Número"), QStringLiteral("109"));
    codigo(QString::fromUtf8("Código de Remessa"), QStringLiteral("01"));
    Preencher(conta, QString::fromUtf8("Pasta para intercâmbio"), pasta.path());
    // Typed in the form, the expression takes plain single quotes; the doubling in the first test
    // belongs to the SQL literal.
    Preencher(conta, QString::fromUtf8("Expressão para formar o nome do arquivo"), QString::fromUtf8("'CB' + Código + Sequencia + '.REM'"));
    Preencher(conta, QString::fromUtf8("Máscara do arquivo de retorno"), QStringLiteral("*.RET"));

    // the designer shows the three record kinds; the operator saves the model and closes it
    QStringList bandas;
    // Registered before the button is clicked, because the handler has to act while the designer
    // is open. It fills bandas by reference, which is read after Concluir.
    respostas.Quando(
        [&](QWidget *designer) {
            auto *estrutura = designer->findChild<QTreeWidget *>(QStringLiteral("Estrutura"));
            ASSERT_NE(estrutura, nullptr);
            // Items with a parent but no grandparent are the second level of the tree, where the
            // bands stand. The test on depth leaves out the levels above and below.
            for (QTreeWidgetItemIterator i(estrutura); *i; ++i)
                if ((*i)->parent() && !(*i)->parent()->parent())
                    bandas << (*i)->text(0);
            QAction *salvar = designer->findChild<QAction *>(QStringLiteral("salvar"));
            ASSERT_NE(salvar, nullptr);
            auto *ferramentas = designer->findChild<QToolBar *>(QStringLiteral("ferramentas"));
            ASSERT_NE(ferramentas, nullptr);
            // The click goes to the button the toolbar made for the action, as the operator's
            // would, instead of triggering the action from code.
            ClicarEm(ferramentas->widgetForAction(salvar));
            Tecla(Qt::Key_Escape);
        },
        QString::fromUtf8("Modelo de cobrança"));
    Clicar(conta, QStringLiteral("Editar modelo do arquivo de remessa"));
    respostas.Concluir(1000);
    // The order counts as well as the names. If the designer never opened, the list is empty and
    // this fails.
    EXPECT_EQ(bandas, (QStringList{QStringLiteral("Header"), QStringLiteral("Detalhe"), QStringLiteral("Trailler")}));
    // The collection page is still in front, so a hidden label means that the warning was
    // withdrawn and not that its page is out of sight.
    EXPECT_FALSE(aviso->isVisible()) << "the account has its model now";
    Clicar(conta, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The model reaches the table with the account's Aplicar, so it is looked for after that
    // click. The remittance below reads the account as saved and depends on it.
    ASSERT_FALSE(Valor(QStringLiteral("select ModeloCobrancaInt from CONTA where CODCONTA = 5")).isNull())
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(conta, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    QWidget *remessa = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Remessa...")},
                                   QString::fromUtf8("Cobrança bancária: Remessa"));
    ASSERT_NE(remessa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(remessa, QStringLiteral("Conta"), QStringLiteral("5"));
    // the codes come from the account as saved
    EXPECT_EQ(Campo(remessa, QString::fromUtf8("Número"))->property("text").toString(), QStringLiteral("109"));
    // These two boxes are found by object name instead of by label.
    EXPECT_EQ(remessa->findChild<QWidget *>(QStringLiteral("edtCodigoCarteira"))->property("text").toString(), QStringLiteral("1"));
    EXPECT_EQ(remessa->findChild<QWidget *>(QStringLiteral("edtCodigoRemessa"))->property("text").toString(), QStringLiteral("01"));
    Clicar(remessa, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(remessa);
    ASSERT_NE(grade, nullptr);
    // the document's own row and its further instalment, both open
    ASSERT_EQ(grade->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Both rows are marked, 25 for the document and 25 for its instalment, which makes the 50
    // found in the trailer.
    ClicarNaCelula(grade, 0, QStringLiteral("Vencimento"));
    ClicarNaCelula(grade, 1, QStringLiteral("Vencimento"));
    respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
    Clicar(remessa, QStringLiteral("Gerar"));
    respostas.Concluir(500);
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("CB0050.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QDir(pasta.path()).entryList().join(u' ').toStdString() << " "
                                             << respostas.TextosMostrados().join(u'\n').toStdString();
    // Four lines, each closed by a line feed, split into five pieces, the last one empty: header,
    // two details, trailer and the remainder.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5) << linhas.join('|').toStdString();
    EXPECT_TRUE(linhas[0].startsWith('0'));
    // a detail per receivable: portfolio code and number, then the receivable's key
    EXPECT_TRUE(linhas[1].startsWith("11109") && linhas[2].startsWith("11109")) << linhas.join('|').toStdString();
    // Record kind 1, portfolio code 1, number 109 and the key 7 in ten digits make
    // 111090000000007. Either detail may be the one with key 7, so the test does not fix the order
    // of the receivables.
    EXPECT_TRUE(linhas[1].startsWith("111090000000007") || linhas[2].startsWith("111090000000007")) << linhas.join('|').toStdString();
    // After the 9 come the 2 receivables and their total in cents, 5000 for 25 + 25. Only the
    // start is compared, so whatever follows in the line is free.
    EXPECT_TRUE(linhas[3].startsWith("90000020000000005000")) << linhas[3].toStdString();
    f.close();
    Clicar(remessa, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    // the bank's answer: instalment 7 paid in full
    Executar(QString::fromUtf8("update CONTA set CODCTA = '1.1.02', DIASLIB = 0, DIAUTIL = 'N', \"FormatoRetCobrançaInt\" = :F, \"ErrosRetCobrançaInt\" = '01=Erro' "
                               "where CODCONTA = 5"),
             [] {
                 // The lambda is called on the spot to build the parameters inside the call. The
                 // format has quotes and line breaks of its own, so it is bound and not written
                 // into the SQL.
                 db::Params p;
                 p.add(db::Param(QStringLiteral("F"))).setValue(QString::fromUtf8(
                     "TamanhoDoRegistro=20\nHeader='N'\nHeaderDeLote='N'\nTrailerDeLote='N'\nTrailer='N'\nLinhaComRetorno='S'\nLinhaDupla='N'\n"
                     "Origem='VC'\nIdLcto=STRTOINT(COPY(Linha, 1, 4))\nValor=STRTOINT(COPY(Linha, 5, 8)) / 100\nDataPgto=COPY(Linha, 13, 8)\n"
                     "Aceito='N'\nQuitado='S'\nDescontada='N'\nValorPago=STRTOINT(COPY(Linha, 5, 8)) / 100\nAcréscimo=0\nDesconto=0\nOutros=0\n"
                     "DocumentoQuitação='DEP'\n"));
                 return p;
             }());
    {
        // The folder now holds the remittance as well. The mask typed in the account, *.RET,
        // matches R1.RET and leaves CB0050.REM out.
        QFile r(QDir(pasta.path()).filePath(QStringLiteral("R1.RET")));
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write("00070000250015022026\r\n");
    }
    respostas.Quando([](QWidget *) {}, QString::fromUtf8("Recebendo confirmação de cobrança bancária"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Retorno...")});
    respostas.Concluir();
    QWidget *evolucao = nullptr;
    Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"BaixaCobranca")
                evolucao = w;
        return evolucao != nullptr;
    });
    ASSERT_NE(evolucao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(evolucao, QStringLiteral("OK"));
    respostas.Concluir(300);
    // The return names instalment 7 alone, so its payment state is the one checked.
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCRECVC where Id = 7")).toString(), QStringLiteral("Q"));
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QString::fromUtf8("Histórico/R1.RET"))));
}
