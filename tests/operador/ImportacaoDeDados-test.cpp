// The administrator's import from "Banco de Dados" > "Iniciar": a folder of the former version's .DBF
// files appended ("Acrescentar"), the file moving into "Importado", a file without a table listed,
// the same file put back refused; and "Versão DOS" table by table, a table without its file keeping
// its rows.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"

#include "support/ArquivoDbf.h"
#include "support/BancoCopiado.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

using namespace operador;

namespace {

// The tests bring data in from .DBF folders, a fixed-width text file and another company database,
// each through its own window, and check both what the progress window tells and what the tables
// hold. Importar below serves the tests that use the window for another database; the payables and
// transfer tests follow the same course by hand. In each case the answers for coming windows are
// registered before the click or menu that opens them, the progress window is found among the
// top-level windows once its OK can be pressed, and its texts are read before that OK closes it.
class ImportacaoDeDados : public SuiteDoAdministrador {
protected:
    // "Importar" clicked, and the progress window's error rows read before its OK.
    QList<QStringList> Importar(QWidget *janela, QString *fase)
    {
        // An answer that does nothing claims the progress window and leaves it open, so its rows
        // can still be read here.
        respostas.Quando([](QWidget *) {}, QString::fromUtf8("evolução"));
        Clicar(janela, QStringLiteral("Importar"));
        QDialog *evolucao = nullptr;
        // A failed ASSERT returns without a value, which a function returning a list cannot do.
        // Inside this lambda it leaves only the lambda, and the null check further down ends the
        // function.
        [&] {
            ASSERT_TRUE(Esperar([&] {
                // Being visible is not enough, since the window is up during the whole run. Botao
                // gives null for a button that is off, as the check on "Importar" in the first
                // test relies on, so a usable OK marks the end.
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->objectName() == u"ImportacaoOutroBDEvolucao" && w->isVisible() && Botao(w, QStringLiteral("OK")))
                        evolucao = qobject_cast<QDialog *>(w);
                return evolucao != nullptr;
            }, 10000)) << respostas.TextosMostrados().join(u'\n').toStdString();
        }();
        respostas.Concluir();
        if (!evolucao)
            return {};
        *fase = evolucao->findChild<QLabel *>(QStringLiteral("lblFase"))->text();
        QList<QStringList> erros;
        auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstErros"));
        // A pair holds the first and third columns, the table or file and the message. A missing
        // list gives no rows instead of a crash.
        for (int i = 0; lista && i < lista->topLevelItemCount(); ++i)
            erros << QStringList{lista->topLevelItem(i)->text(0), lista->topLevelItem(i)->text(2)};
        QPointer<QDialog> aberta(evolucao);
        Clicar(evolucao, QStringLiteral("OK"));
        EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
        return erros;
    }
};

TEST_F(ImportacaoDeDados, ArquivosDbfAcrescentadosUmaVezSo)
{
    const QString origem = tmp.caminho(QStringLiteral("dos"));
    QDir().mkpath(origem);
    // A .DBF field name holds at most ten characters, so COMPLEMENT has to find its way to the
    // column Complemento; the query for "bloco B" below checks that. The second record leaves the
    // field null.
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("contatos.dbf")),
                     {{"NUMCAD", 'N', 9}, {"NOME", 'C', 30}, {"COMPLEMENT", 'C', 20}},
                     {{{41, QString::fromUtf8("Gonçalo"), QStringLiteral("bloco B")}}, {{42, QStringLiteral("Rita"), QString()}}});
    // No dictionary table answers to XYZ, so this one must be reported and left in the folder
    // while the other is imported.
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("XYZ.DBF")), {{"A", 'C', 1}}, {{{QStringLiteral("x")}}});

    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Importação de outro banco de dados...")},
                            QString::fromUtf8("Importação de outro Banco de Dados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Botao(janela, QStringLiteral("Importar")), nullptr) << "no source yet: the button is off";
    ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("chbAcrescentar")));
    // Ticking "Acrescentar" rules the DOS import out but leaves the ANSI choice open; the ç in
    // "Gonçalo" would show a wrong choice of characters.
    EXPECT_FALSE(janela->findChild<QCheckBox *>(QStringLiteral("chbDos"))->isEnabled());
    EXPECT_TRUE(janela->findChild<QCheckBox *>(QStringLiteral("chbAnsi"))->isEnabled());
    ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("chbAnsi")));
    // The same field takes a folder here and a connection string in the tests that copy from
    // another database.
    Preencher(janela, QStringLiteral("Empresa"), origem);

    QString fase;
    const QList<QStringList> erros = Importar(janela, &fase);
    EXPECT_EQ(fase, QString::fromUtf8("Importação concluída"));
    // The whole list is compared, so an unexpected message about the contacts would fail here too.
    EXPECT_EQ(erros, (QList<QStringList>{{QStringLiteral("XYZ.DBF"), QString::fromUtf8("Tabela não encontrada no dicionário de dados")}}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS where Numcad in (41, 42)")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select Complemento from CONTATOS where Numcad = 41")).toString(), QStringLiteral("bloco B"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from CONTATOS where Numcad = 41")).toString(), QString::fromUtf8("Gonçalo"));
    EXPECT_TRUE(QFile::exists(QDir(origem).filePath(QStringLiteral("Importado/contatos.dbf"))));
    EXPECT_TRUE(QFile::exists(QDir(origem).filePath(QStringLiteral("XYZ.DBF")))) << "a file without a table stays";

    // the same file put back is refused by its digest and stays
    ASSERT_TRUE(QFile::copy(QDir(origem).filePath(QStringLiteral("Importado/contatos.dbf")), QDir(origem).filePath(QStringLiteral("CONTATOS.DBF"))));
    // XYZ.DBF never left the folder, so it is reported again, after the refused one; the checks on
    // outra[0] depend on that order.
    const QList<QStringList> outra = Importar(janela, &fase);
    ASSERT_EQ(outra.size(), 2) << "the refused file and the file without a table";
    EXPECT_EQ(outra[0][0], QStringLiteral("CONTATOS"));
    EXPECT_TRUE(outra[0][1].contains(QString::fromUtf8("já foi importado"))) << outra[0][1].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS where Numcad in (41, 42)")).toInt(), 2);
    EXPECT_TRUE(QFile::exists(QDir(origem).filePath(QStringLiteral("CONTATOS.DBF"))));
}

}

namespace {

TEST_F(ImportacaoDeDados, VersaoDosTabelaATabela)
{
    const QString origem = tmp.caminho(QStringLiteral("dos"));
    QDir().mkpath(origem);
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("CONTATOS.DBF")), {{"NUMCAD", 'N', 9}, {"NOME", 'C', 30}},
                     {{{51, QString::fromUtf8("Inês")}}});
    // The count is taken before the import, as the number of rows a new company starts with is not
    // assumed.
    const int parametros = Valor(QStringLiteral("select count(*) from PEMPRESA")).toInt();

    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Importação de outro banco de dados...")},
                            QString::fromUtf8("Importação de outro Banco de Dados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("chbDos")));
    Preencher(janela, QStringLiteral("Empresa"), origem);
    QString fase;
    const QList<QStringList> erros = Importar(janela, &fase);
    EXPECT_EQ(fase, QString::fromUtf8("Importação concluída"));
    // This import goes through the tables and reports each one it finds no .DBF for, so the list
    // is long. The test looks for one such row and for the absence of CONTATOS instead of
    // comparing the whole list.
    EXPECT_TRUE(erros.contains(QStringList{QStringLiteral("PEMPRESA"), QStringLiteral("Erro ao abrir arquivo origem: PEMPRESA")}));
    EXPECT_FALSE(erros.contains(QStringList{QStringLiteral("CONTATOS"), QStringLiteral("Erro ao abrir arquivo origem: CONTATOS")}));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from CONTATOS where Numcad = 51")).toString(), QString::fromUtf8("Inês"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEMPRESA")).toInt(), parametros) << "a table without its file keeps its rows";
    EXPECT_TRUE(QFile::exists(QDir(origem).filePath(QStringLiteral("CONTATOS.DBF")))) << "the DOS import moves nothing";
}

}

namespace {

// "Iniciar" > "Importação...": the payables text file typed, OK; the window closes and the
// progress window lists each document; the same file again is refused and nothing is doubled.
TEST_F(ImportacaoDeDados, ContasAPagarDoArquivoTexto)
{
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.01', 'Material')"));
    // The register is written through the Geral connection and not through Executar as the rows
    // around it are. The supplier row that follows refers to the same number, 42.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (42, 'Fornecedor')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (42, 'FOR')"));
    // Amounts travel as cents in sixteen digits: 2500 becomes 0000000000002500, which is the 25.0
    // summed at the end.
    const auto valor = [](qint64 centavos) { return QString::number(centavos).rightJustified(16, u'0'); };
    // Fields are found by position, not by separators: the number takes six digits, dates are
    // written as yyyymmdd and the description is padded to 100. A number of another length would
    // shift every field after it.
    const auto cabecalho = [&](const QString &numero, qint64 v) {
        return QStringLiteral("1NF ") + numero + QStringLiteral("1  20260115") + valor(v) + QStringLiteral("20260215") +
               QStringLiteral("Compra").leftJustified(100) + QStringLiteral("0000421  000000") + valor(v) + QStringLiteral("00000000");
    };
    const QString arquivo = tmp.caminho(QStringLiteral("pagar.txt"));
    {
        // The enclosing block destroys the QFile, which flushes and closes it before the import
        // opens the same path.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Document 501 comes with its category line. The second document has number 000000 and no
        // category line, so the run has one record to accept and one to refuse.
        f.write((QStringList{cabecalho(QStringLiteral("000501"), 2500),
                             QStringLiteral("2") + QStringLiteral("3.01").leftJustified(20) + QStringLiteral("1.1").leftJustified(20) + valor(2500),
                             cabecalho(QStringLiteral("000000"), 100)}
                     .join(QStringLiteral("\r\n")) +
                 QStringLiteral("\r\n"))
                    .toLatin1());
    }
    // Runs the import once and returns the text of the print label, adding "message|document
    // number" to linhas for each row listed. If the progress window never offers its OK, the
    // returned text is empty and the caller's comparison fails.
    const auto importar = [&](QStringList *linhas) {
        respostas.Quando(
            [&](QWidget *dialogo) {
                EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Importação contas a pagar"));
                Preencher(dialogo, QStringLiteral("Arquivo a ser importado"), arquivo);
                Clicar(dialogo, QStringLiteral("OK"));
            },
            QString::fromUtf8("importação"));
        respostas.Quando([](QWidget *) {}, QString::fromUtf8("evolução"));
        Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Importação...")});
        QDialog *evolucao = nullptr;
        Esperar([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == u"ImportacaoDadosEvolucao" && w->isVisible() && Botao(w, QStringLiteral("OK")))
                    evolucao = qobject_cast<QDialog *>(w);
            return evolucao != nullptr;
        }, 10000);
        respostas.Concluir();
        if (!evolucao)
            return QString();
        auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstInfo"));
        for (int i = 0; lista && i < lista->topLevelItemCount(); ++i)
            *linhas << lista->topLevelItem(i)->text(0) + u'|' + lista->topLevelItem(i)->text(5);
        // The label is read before OK is clicked, since the window and its children may be gone
        // afterwards.
        const QString impressao = evolucao->findChild<QLabel *>(QStringLiteral("lblImprimirInfo"))->text();
        QPointer<QDialog> aberta(evolucao);
        Clicar(evolucao, QStringLiteral("OK"));
        EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
        return impressao;
    };
    QStringList linhas;
    EXPECT_EQ(importar(&linhas), QString::fromUtf8("Imprimir (Importação não foi totalmente realizada, há erros)"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("Registro Importado com sucesso!|501"), QString::fromUtf8("O Número do documento é obrigatório.|0")}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMDOC = 501 and TIPO = 'Comum'")).toInt(), 1);
    // The sum covers the whole table, so it also shows that the refused document left no category
    // row behind.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from DOCPAGEV")).toDouble(), 25.0);

    // the same file again: its progress window closes at once, the error box, and no second document
    respostas.Deixar(QString::fromUtf8("Importação de Lançamentos"));
    // The importar lambda cannot serve here: it waits for a progress window that stays with its
    // OK, and on a repeated import that window closes by itself.
    respostas.Quando(
        [&](QWidget *dialogo) {
            Preencher(dialogo, QStringLiteral("Arquivo a ser importado"), arquivo);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QString::fromUtf8("importação"));
    respostas.Quando([](QWidget *caixa) { Clicar(caixa, QStringLiteral("OK")); }, QString::fromUtf8("já importado"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Importação...")});
    respostas.Concluir();
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QString::fromUtf8("já foi importado"))) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMDOC = 501")).toInt(), 1);
}

}

// Cancel pressed while the payables run saves its documents: the click waits in the event queue
// until the run looks at its window before the next document, so the run stops there; every
// document saved is listed, none after the stop, and the closing texts say it was cancelled.
TEST_F(ImportacaoDeDados, ContasAPagarCanceladaNoMeioDaImportacao)
{
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.01', 'Material')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (42, 'Fornecedor')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (42, 'FOR')"));
    const auto valor = [](qint64 centavos) { return QString::number(centavos).rightJustified(16, u'0'); };
    constexpr int kDocumentos = 60;
    QStringList linhasDoArquivo;
    // The documents are numbered 701 to 760 and worth 10.01 to 10.60. Consecutive numbers let the
    // checks at the end tell which ones were saved, not just how many.
    for (int i = 1; i <= kDocumentos; ++i) {
        linhasDoArquivo << QStringLiteral("1NF ") + QString::number(700 + i).rightJustified(6, u'0') + QStringLiteral("1  20260115") + valor(1000 + i) +
                               QStringLiteral("20260215") + QStringLiteral("Compra").leftJustified(100) + QStringLiteral("0000421  000000") +
                               valor(1000 + i) + QStringLiteral("00000000")
                        << QStringLiteral("2") + QStringLiteral("3.01").leftJustified(20) + QStringLiteral("1.1").leftJustified(20) + valor(1000 + i);
    }
    const QString arquivo = tmp.caminho(QStringLiteral("pagar-grande.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhasDoArquivo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    respostas.Quando(
        [&](QWidget *dialogo) {
            Preencher(dialogo, QStringLiteral("Arquivo a ser importado"), arquivo);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QString::fromUtf8("importação"));
    // two documents after the window is seen, the click is queued; it lands when the run next
    // gives the window its events
    int listadasNoClique = -1;
    bool pedido = false;
    respostas.Quando(
        [&](QWidget *evolucao) {
            auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstInfo"));
            ASSERT_NE(lista, nullptr);
            // Rows may already be listed when the window is first seen, so the two further
            // documents are counted from here and not from zero.
            const int vistas = lista->topLevelItemCount();
            // Passing evolucao as the context ends the connection with the window. What is
            // captured by reference belongs to the test function, which outlives the run.
            QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, evolucao, [&, lista, evolucao, vistas] {
                // Each new row raises the signal again; pedido keeps the click to a single one.
                if (pedido || lista->topLevelItemCount() < vistas + 2)
                    return;
                pedido = true;
                // The signal is raised inside the run's own insertion of a row. Queuing the click
                // lets that insertion finish first, instead of pressing a button in the middle of
                // it.
                QMetaObject::invokeMethod(
                    evolucao,
                    [&, lista, evolucao] {
                        // Counted when the click lands and not when it was queued, because more
                        // rows may have been added in between. The checks on where the run stopped
                        // are made against this figure.
                        listadasNoClique = lista->topLevelItemCount();
                        Clicar(evolucao, QStringLiteral("Cancelar"));
                    },
                    Qt::QueuedConnection);
            });
        },
        QString::fromUtf8("evolução"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Importação...")});
    QDialog *evolucao = nullptr;
    Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"ImportacaoDadosEvolucao" && w->isVisible() && Botao(w, QStringLiteral("OK")))
                evolucao = qobject_cast<QDialog *>(w);
        return evolucao != nullptr;
    }, 30000);
    respostas.Concluir();
    ASSERT_NE(evolucao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Without a click the count would still be -1 and the checks below would mean nothing.
    ASSERT_TRUE(pedido) << "the run ended before two documents were listed";
    auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstInfo"));
    QStringList listadas;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        listadas << lista->topLevelItem(i)->text(0) + u'|' + lista->topLevelItem(i)->text(5);
    // The bounds prove that the stop fell inside the run: after at least two documents and before
    // the sixtieth.
    EXPECT_GE(listadasNoClique, 2);
    EXPECT_LT(listadasNoClique, kDocumentos);
    EXPECT_EQ(listadas.size(), listadasNoClique) << "nothing listed after the stop";
    QStringList esperadas;
    // If five were listed at the click, the rows must be 701 to 705 in that order, each with the
    // success message.
    for (int i = 1; i <= listadasNoClique; ++i)
        esperadas << QString::fromUtf8("Registro Importado com sucesso!|%1").arg(700 + i);
    EXPECT_EQ(listadas, esperadas);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMDOC > 700 and TIPO = 'Comum'")).toInt(), listadasNoClique)
        << "each document listed was saved, none after the stop";
    // The count and the highest number work together: five documents above 700 with 705 as the
    // highest leave no room for a gap or for one saved after the stop.
    EXPECT_EQ(Valor(QStringLiteral("select max(NUMDOC) from DOCPAG where NUMDOC > 700")).toInt(), 700 + listadasNoClique);
    EXPECT_EQ(evolucao->findChild<QLabel *>(QStringLiteral("lblFase"))->text(), QString::fromUtf8("Importação cancelada"));
    // The text lacks the "há erros" ending of the run with a refused document: a cancelled run is
    // incomplete but not in error.
    EXPECT_EQ(evolucao->findChild<QLabel *>(QStringLiteral("lblImprimirInfo"))->text(),
              QString::fromUtf8("Imprimir (Importação não foi totalmente realizada)"));
    QPointer<QDialog> aberta(evolucao);
    Clicar(evolucao, QStringLiteral("OK"));
    EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
}

namespace {

// "Importar caixa" (the installation's option 16): the cash files become sales with their items
// in one run; the same files again are refused and listed, nothing doubled.
TEST_F(ImportacaoDeDados, VendasDoCaixaUmaVezSo)
{
    DefinirPersonalizacaoCliente(16, true);
    // The option is switched off by a destructor so that it is also undone when an ASSERT leaves
    // the test early; otherwise it would stay on for later tests.
    struct Desligar {
        ~Desligar() { DefinirPersonalizacaoCliente(16, false); }
    } desligar;
    const QString origem = tmp.caminho(QStringLiteral("caixa"));
    QDir().mkpath(origem);
    // The sale and its item are tied by NUMCTRL, 3 in both, so one DOCREC row and one DOCRECIT row
    // are expected.
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("DOCREC.DBF")), {{"NUMCTRL", 'N', 9}, {"VALOR", 'N', 12, 2}, {"CONTAEV", 'C', 20}},
                     {{{3, 12.5, QStringLiteral("1.01")}}});
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("DOCRECIT.DBF")), {{"NUMCTRL", 'N', 9}, {"NUMREF", 'N', 9}, {"QTDE", 'N', 10, 3}},
                     {{{3, 31, 2.0}}});
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"),
                            {QStringLiteral("Iniciar"), QString::fromUtf8("Importação de outro banco de dados...")},
                            QString::fromUtf8("Importação de outro Banco de Dados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *caixa = janela->findChild<QCheckBox *>(QStringLiteral("chbAcrescentar"));
    // The box is the one the append test ticks; with option 16 on it carries another caption, and
    // the check makes sure that mode is the one being run.
    ASSERT_EQ(caixa->text(), QStringLiteral("Importar caixa"));
    ClicarEm(caixa);
    Preencher(janela, QStringLiteral("Empresa"), origem);
    // Both passes use the same open window and the same folder. The row counts are checked after
    // each pass and stay at one, so the second must have added nothing.
    for (int vez = 0; vez < 2; ++vez) {
        QString fase;
        const QList<QStringList> erros = Importar(janela, &fase);
        if (vez == 0) {
            EXPECT_EQ(fase, QString::fromUtf8("Importação concluída"));
            EXPECT_EQ(erros, QList<QStringList>{});
        } else {
            EXPECT_EQ(fase, QString::fromUtf8("Importação não realizada"));
            ASSERT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros[0][1].contains(QString::fromUtf8("já foram importadas"))) << erros[0][1].toStdString();
        }
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where Tipo = 'Venda'")).toInt(), 1);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECIT")).toInt(), 1);
    }
}

}

namespace {

// Another installation's company database (a server folder) with two contacts.
QString OrigemComContatos(const QString &pasta)
{
    // The source is a complete database created in its own folder, so copying has every dictionary
    // table to read, not only the contacts.
    testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                QStringLiteral("S3nh@Origem"), QStringLiteral("Origem Ltda"));
    const QString conexao =
        QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=S3nh@Origem").arg(pasta);
    db::Connection c(QStringLiteral("origem"));
    c.setConnectionString(conexao);
    c.open();
    // The numbers 7 and 42 leave gaps on purpose: contacts renumbered on arrival would not be
    // found under them.
    c.execute(QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (7, 1, 'Sete')"));
    c.execute(QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (42, 2, 'Quarenta e dois')"));
    return conexao;
}

// The import window with no box ticked: each dictionary table copied from the other database,
// the contacts with their own numbers.
TEST_F(ImportacaoDeDados, TransferenciaTabelaATabela)
{
    const QString origem = OrigemComContatos(tmp.caminho(QStringLiteral("origem")));
    // The destination's own contacts are removed so that the final count of two can only come from
    // the copied rows.
    Executar(QStringLiteral("delete from CONTATOS"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Importação de outro banco de dados...")},
                            QString::fromUtf8("Importação de outro Banco de Dados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Empresa"), origem);
    QString fase;
    const QList<QStringList> erros = Importar(janela, &fase);
    EXPECT_EQ(fase, QString::fromUtf8("Importação concluída"));
    // Messages about other tables are tolerated here; only one naming CONTATOS fails the test.
    for (const QStringList &e : erros)
        EXPECT_NE(e.value(0), QStringLiteral("CONTATOS")) << e.join(u' ').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Nome from CONTATOS where IdContato = 42")).toString(), QStringLiteral("Quarenta e dois"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS")).toInt(), 2);
}

// "Iniciar" > "Transferência...": refused while the company holds its own rows, the window staying
// for another try; once the company is as a new one, every table copied and the outcome told.
TEST_F(ImportacaoDeDados, TransferenciaSoParaUmBancoNovo)
{
    const QString origem = OrigemComContatos(tmp.caminho(QStringLiteral("origem")));
    Executar(QStringLiteral("delete from CONTATOS"));
    // This single row is what makes the company no longer new, and so what the first attempt is
    // refused for.
    Executar(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (9, 'Da casa')"));
    const QString titulo = QString::fromUtf8("Transferência de outro banco de dados");
    bool recusada = false;
    // One answer makes both attempts, since the dialog stays open after the refusal. Between them
    // it notes that the dialog is still visible, checks that the one contact is untouched, and
    // deletes it so that the second attempt can go through.
    respostas.Quando(
        [&](QWidget *dialogo) {
            EXPECT_EQ(Botao(dialogo, QStringLiteral("Transferir")), nullptr) << "no origin yet: the button is off";
            Preencher(dialogo, QStringLiteral("Empresa"), origem);
            // the progress window takes the window's caption: it is left to run
            respostas.Deixar(titulo);
            Clicar(dialogo, QStringLiteral("Transferir"));
            recusada = dialogo->isVisible();
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS")).toInt(), 1) << "nothing copied";
            Executar(QStringLiteral("delete from CONTATOS"));
            Clicar(dialogo, QStringLiteral("Transferir"));
        },
        titulo);
    // This answers the refusal box. It is registered before the menu is opened, because the box
    // comes up while the answer above is still inside its first click.
    respostas.Quando([](QWidget *caixa) { Clicar(caixa, QStringLiteral("OK")); }, QStringLiteral("banco de dados novo"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Transferência...")});
    QDialog *evolucao = nullptr;
    // The object name tells the progress window apart, as it shares its caption with the dialog
    // that started it.
    Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"EvolucaoComLista" && w->isVisible() && Botao(w, QStringLiteral("OK")))
                evolucao = qobject_cast<QDialog *>(w);
        return evolucao != nullptr;
    }, 20000);
    respostas.Concluir();
    EXPECT_TRUE(recusada) << "the window stays after the refusal";
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QString::fromUtf8("só é feita para um banco de dados novo")))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    ASSERT_NE(evolucao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(evolucao->findChild<QLabel *>(QStringLiteral("lblFase"))->text(), QString::fromUtf8("Transferência concluída com sucesso"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from CONTATOS where IdContato = 7")).toString(), QStringLiteral("Sete"));
    // The company's name now comes from the source, so the parameters were copied over the
    // destination's own and not just the contacts.
    EXPECT_EQ(Valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString(), QStringLiteral("Origem Ltda"));
    QPointer<QDialog> aberta(evolucao);
    Clicar(evolucao, QStringLiteral("OK"));
    EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
}

}
