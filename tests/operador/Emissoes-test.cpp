// The copies of receivables and the service invoices, opened from the menus by the operator,
// their options ticked and their pages sent to a PDF file read back.
#include "operador/Operador.h"
#include <QCheckBox>

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Sf/consultas/AvisoReajuste.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>

using namespace operador;

// Opens issuing windows and readjustment notices through the menus and checks what comes out of
// them. SetUp runs before each test and writes the clients and receivables that the tests share; a
// test that needs more rows adds them through a connection of its own before it opens any window.
// The issuing tests export the window's report to a PDF under saida and look in its text for one
// document that must be there and one that must not. The readjustment tests work on a row of Obra
// instead, answer the notice it raises and read the row back.
class Emissoes : public SuiteConectada {
protected:
    void SetUp() override
    {
        // The base goes first: the checks and the inserts below count on what it sets up,
        // ModuloDados among them.
        SuiteConectada::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        // The doubled quote is SQL's escape; the name is stored, and later searched for in the
        // PDFs, as "Olaria d'Ávila".
        c.execute(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, CGCCPF, Inativo) VALUES (10, 'Olaria d''Ávila', '12345678000195', 'N')"));
        c.execute(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (11, 'Cerâmica Sul', 'N')"));
        // This must stay the first row put into DOCREC, because the copies test reads it back as
        // NUMINT 1. SITIMP 'I' is the state that "Só os não impressos" keeps and 'J', in the next
        // row, the one it leaves out. VALOR and VALORLCTO differ on purpose: the PDF is expected
        // to show 1234.50, not 60.
        c.execute(QString::fromUtf8("insert into DOCREC (Tipo, SITIMP, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO) values ('Comum', 'I', 10, 'DP', 71, 60, 1234.5)"));
        c.execute(QString::fromUtf8("insert into DOCREC (Tipo, SITIMP, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO) values ('Comum', 'J', 11, 'DP', 72, 60, 99)"));
        // One service invoice with a number and, next, one without. The service invoice test
        // expects both in its PDF, the first as "NS 501 1" and the second by its client's name.
        c.execute(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, SERDOC, VALORLCTO) values ('Nota de serviço', 10, 'NS', 501, '1', 800)"));
        c.execute(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, SERDOC, VALORLCTO) values ('Nota de serviço', 11, 'NS', '1', 300)"));
        c.close();
    }

    QString saida;
};

// "Movimento" > "Emissão de cópia dos documentos a receber" > "Comum...", "Só os não impressos"
// ticked: the PDF holds the document still to print and not the printed one.
TEST_F(Emissoes, CopiaDosDocumentosAReceberSoOsNaoImpressos)
{
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"),
                            {QString::fromUtf8("Emissão de cópia dos documentos a receber"), QStringLiteral("Comum...")},
                            QString::fromUtf8("Emissão de documentos de crédito"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The window is itself the report, and ExportarEmPdf takes it as such; a window of another
    // class ends the test here.
    auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
    ASSERT_NE(relatorio, nullptr);
    Ativar(janela);
    Aba(janela, QString::fromUtf8("Opções"));
    Clicar(janela, QString::fromUtf8("Só os não impressos"));
    const QString pdf = QDir(saida).filePath(QStringLiteral("Copias.pdf"));
    // A QPointer turns null by itself if the window is destroyed during the export, so the closing
    // click at the end never reaches a dangling pointer.
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Olaria d'Ávila"))) << texto.toStdString();
    // Either style of separators is accepted, so the check does not hang on the locale the report
    // is formatted with.
    EXPECT_TRUE(texto.contains(QStringLiteral("1,234.50")) || texto.contains(QStringLiteral("1.234,50"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Cerâmica Sul"))) << texto.toStdString();
    // An export is no print: nothing is marked.
    EXPECT_EQ(Valor(QStringLiteral("select SITIMP from DOCREC where NUMINT = 1")).toString(), QStringLiteral("I"));
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
}

// "Serviços": "Movimento" > "Emissão de nota de serviço...": the PDF lists the service invoices.
TEST_F(Emissoes, NotasDeServicoVaoParaOPdf)
{
    // The item belongs to another system's menu, so the system is chosen before the menu is
    // opened.
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Emissão de nota de serviço...")},
                            QString::fromUtf8("Emissão de nota de serviço"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
    ASSERT_NE(relatorio, nullptr);
    Ativar(janela);
    // This window must offer the numbering command, since unnumbered invoices are among those it
    // lists.
    EXPECT_NE(Botao(janela, QStringLiteral("Numerar notas")), nullptr);
    const QString pdf = QDir(saida).filePath(QStringLiteral("Notas.pdf"));
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("NS 501 1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Cerâmica Sul"))) << texto.toStdString();
    // DP 71 belongs to the same client as NS 501, so only the filter by kind can keep it out.
    EXPECT_FALSE(texto.contains(QStringLiteral("DP 71"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
}


// Every other issuing mode from its menu item: the window opens under its caption and its PDF
// lists the document of its kind and no other.
TEST_F(Emissoes, CadaModoDeEmissaoPeloSeuItem)
{
    {
        // These rows are added here and not in SetUp, so the other tests' lists stay as they are.
        // The connection is closed before the first window opens.
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (12, 'Autônomo Prado', 'N')"));
        // The person registered as 10 also becomes a client and 12 a supplier; the documents below
        // point to them by those numbers.
        c.execute(QString::fromUtf8("INSERT INTO CLIENTE (CLIENTE) VALUES (10)"));
        c.execute(QString::fromUtf8("INSERT INTO FORNEC (FORNECEDOR) VALUES (12)"));
        // Each string fills Tipo, CODDOC and NUMDOC: "'Saída', 'SC', 602" gives values ('Saída',
        // 'SC', 602, 10, '1', 10). There are two transfers, one without a number for the issuing
        // mode and 607 for the reprint mode.
        for (const char *linha : {"'Conhecimento de transporte', 'CT', 601", "'Saída', 'SC', 602", "'Transferência', 'NT', NULL",
                                  "'Retorno de venda', 'RV', 604", "'Venda e Serviço', 'VS', 605", "'Venda', 'NF', 606",
                                  "'Transferência', 'NT', 607"})
            c.execute(QString::fromUtf8("insert into DOCREC (Tipo, CODDOC, NUMDOC, CLIENTE, SERDOC, VALORLCTO) values (%1, 10, '1', 10)")
                          .arg(QString::fromUtf8(linha)));
        // The payables follow the same pattern with supplier 12. The RPA has no number, so its
        // case below looks for the payee's name instead of a document number.
        for (const char *linha : {"'RPA', 'RP', NULL", "'BolsaComIRRF', 'BO', 702", "'Entrada', 'NE', 703"})
            c.execute(QString::fromUtf8("insert into DOCPAG (Tipo, CODDOC, NUMDOC, FORNECEDOR, VALORLCTO) values (%1, 12, 10)")
                          .arg(QString::fromUtf8(linha)));
        c.close();
    }
    // One row per mode: where the item is, the caption expected, a text the PDF must hold and one
    // it must not. The absent text comes from a row that does exist in the database, so finding it
    // would mean that the mode let another kind in. A new mode needs its document inserted above
    // and an absent text taken from another kind.
    const struct {
        const char *sistema, *menu;
        std::initializer_list<const char *> caminho;
        const char *titulo, *esperado, *ausente;
        int opcao = 0; // the installation option that shows the item
    } casos[] = {
        {"Serviços", "Movimento", {"RPA e aluguel pessoa física", "Emissão..."}, "Emissão de RPA", "Autônomo Prado", "Olaria"},
        {"Serviços", "Movimento", {"Cobrança", "Notas de vencimento único..."}, "Emissão de cobrança para nota de vencimento único", "Cerâmica Sul", "Autônomo"},
        {"Serviços", "Movimento", {"Cobrança", "Etiquetas por nota..."}, "Etiqueta para cobrança", "Olaria d'Ávila", "Autônomo"},
        {"Serviços", "Movimento", {"Cobrança", "Etiquetas por cliente..."}, "Etiqueta para cobrança por cliente", "Cerâmica Sul", "Autônomo"},
        {"Transportes", "Movimento", {"Municipal", "Emissão de nota fiscal de serviço..."}, "Emissão de nota de serviço", "NS 501 1", "CT 601"},
        {"Transportes", "Movimento", {"Intermunicipal", "Emissão de conhecimento de transporte..."}, "Emissão de conhecimento de transporte", "CT 601", "NS 501"},
        {"Estoque", "Movimento", {"Saída", "Emissão de espelho..."}, "Emissão de espelho de saída para consumo", "SC 602", "CT 601"},
        {"Estoque", "Movimento", {"Outros", "Emissão de nota de transferência..."}, "Emissão de nota de transferência", "Olaria d'Ávila", "NF 606"},
        {"Estoque", "Movimento", {"Outros", "Emissão de nota de retorno de venda..."}, "Emissão de nota de retorno de venda", "RV 604", "NF 606"},
        {"Estoque", "Cadastro", {"Nota de estoque", "Reimpressão", "Venda..."}, "Reimpressão de nota de saída de produto", "NF 606", "RV 604"},
        {"Estoque", "Cadastro", {"Nota de estoque", "Reimpressão", "Entrada..."}, "Reimpressão de nota de entrada de produto", "NE 703", "NF 606"},
        {"Estoque", "Cadastro", {"Nota de estoque", "Reimpressão", "Transferência..."}, "Reimpressão de nota de transferência", "NT 607", "NF 606"},
        {"Cobrança Bancária", "Movimento", {"Emissão", "Numerada..."}, "Emissão de cobrança numerada", "Cerâmica Sul", "Autônomo"},
        {"Vendas", "Movimento", {"Venda de mercadoria e serviço", "Emissão de nota fiscal..."}, "Emissão de nota de venda de produto e serviço", "VS 605", "NF 606"},
        {"Serviços", "Movimento", {"Bolsas", "Emissão..."}, "Emissão de comprovante de pagamento de bolsa", "BO 702", "NE 703", 9},
    };
    int n = 0;
    for (const auto &caso : casos) {
        const QString titulo = QString::fromUtf8(caso.titulo);
        // All the cases fail at the same source lines; the trace adds the caption that tells which
        // one it was.
        SCOPED_TRACE(titulo.toStdString());
        // The option goes on before the system is chosen and the path walked, as the item has to
        // be showing by then. Only the last case uses one.
        if (caso.opcao)
            DefinirPersonalizacaoCliente(caso.opcao, true);
        EscolherSistema(QString::fromUtf8(caso.sistema));
        QStringList caminho;
        for (const char *c : caso.caminho)
            caminho << QString::fromUtf8(c);
        QWidget *janela = Abrir(*principal, QString::fromUtf8(caso.menu), caminho, titulo);
        ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
        auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
        ASSERT_NE(relatorio, nullptr);
        Ativar(janela);
        // A file name of its own for each case, Modo1.pdf, Modo2.pdf and so on: with a shared
        // name, the file left by the case before would satisfy the existence check even if this
        // export wrote nothing.
        const QString pdf = QDir(saida).filePath(QStringLiteral("Modo%1.pdf").arg(++n));
        QPointer<QWidget> aberta(janela);
        ExportarEmPdf(relatorio, pdf);
        ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
        const QString texto = TextoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.esperado))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(caso.ausente))) << texto.toStdString();
        if (aberta && aberta->isVisible())
            Clicar(aberta, QStringLiteral("Fechar"));
        // Whatever is still pending is finished before the next case changes system.
        respostas.Concluir();
        if (caso.opcao)
            DefinirPersonalizacaoCliente(caso.opcao, false);
    }
}

// The notice of a works due, answered "Já reajustado...": "Informar último reajuste" shows the works,
// its last readjustment's date ticked and its percentage typed, OK keeps them on the works.
TEST_F(Emissoes, ReajusteInformadoPeloAviso)
{
    {
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        // The works is dated years back, so the check finds its readjustment due. Client 10 comes
        // from SetUp.
        c.execute(QString::fromUtf8("insert into Obra (\"Número\", Nome, Data, Cliente, Periodicidade) values (4, 'Ponte', '2020-01-01', 10, 12)"));
        c.close();
    }
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Reajuste"), QStringLiteral("Verificar")});
    respostas.Concluir();
    TAvisoReajuste *aviso = nullptr;
    // The notice may come up some time after the menu click, so it is polled for. Only a visible
    // one counts, because a hidden notice can still be a child of the main window.
    Esperar([&] {
        for (TAvisoReajuste *a : principal->findChildren<TAvisoReajuste *>())
            if (a->isVisible())
                aviso = a;
        return aviso != nullptr;
    });
    ASSERT_NE(aviso, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(aviso);
    // The answer is registered before the click that opens the dialog, and is matched by part of
    // the dialog's title. An ASSERT in the lambda leaves only the lambda; the test itself goes on
    // and fails at the database checks below.
    respostas.Quando(
        [](QWidget *reajuste) {
            EXPECT_EQ(reajuste->windowTitle(), QString::fromUtf8("Informar último reajuste"));
            auto *numero = reajuste->findChild<QLineEdit *>(QStringLiteral("edtNumero"));
            ASSERT_NE(numero, nullptr);
            EXPECT_EQ(numero->text(), QStringLiteral("4"));
            // Only the box is ticked and no date is typed; the date that the dialog already holds
            // is the one expected in the table.
            ClicarEm(reajuste->findChild<QCheckBox *>(QStringLiteral("chkData")));
            // Typed with a decimal comma and expected in the table as the number 4.5.
            Preencher(reajuste, QStringLiteral("Porcentual"), QStringLiteral("4,5"));
            Clicar(reajuste, QStringLiteral("OK"));
        },
        QString::fromUtf8("último reajuste"));
    Clicar(aviso, QString::fromUtf8("Já reajustado..."));
    respostas.Concluir();
    EXPECT_NEAR(Valor(QString::fromUtf8("select UltimoReajuste from Obra where \"Número\" = 4")).toDouble(), 4.5, 1e-9)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_FALSE(Valor(QString::fromUtf8("select DataUltimoReajuste from Obra where \"Número\" = 4")).isNull());
}

// "Cadastro" > "Reajuste" > "Verificar": the notice of the work due; "1 dia" chosen in its list
// and "Adiar" clicked postpone it, and the next check raises nothing.
TEST_F(Emissoes, AvisoDeReajusteAdiadoPorUmDia)
{
    {
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        // Due in the same way as the works in the test above, but with a number of its own, by
        // which the postponement is read back.
        c.execute(QString::fromUtf8("insert into Obra (\"Número\", Nome, Data, Cliente, Periodicidade) values (3, 'Escola', '2020-01-01', 10, 12)"));
        c.close();
    }
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Reajuste"), QStringLiteral("Verificar")});
    respostas.Concluir();
    TAvisoReajuste *aviso = nullptr;
    Esperar([&] {
        for (TAvisoReajuste *a : principal->findChildren<TAvisoReajuste *>())
            if (a->isVisible())
                aviso = a;
        return aviso != nullptr;
    });
    ASSERT_NE(aviso, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The client's name in the text shows that the notice joined the works to its client, 10.
    EXPECT_TRUE(aviso->edtAviso->toPlainText().contains(QString::fromUtf8("Cliente: Olaria d'Ávila"))) << aviso->edtAviso->toPlainText().toStdString();
    Ativar(aviso);
    // The list is gone through with the arrow key, as the operator does without opening it.
    QComboBox *lista = aviso->edtAdiamento;
    // The key presses need the list focused. The loop makes at most count() presses, so a list
    // without "1 dia" ends it and fails at the assertion that follows instead of turning for ever.
    lista->setFocus();
    for (int i = 0; i < lista->count() && lista->currentText() != QStringLiteral("1 dia"); ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_EQ(lista->currentText(), QStringLiteral("1 dia"));
    Clicar(aviso, QStringLiteral("Adiar"));
    respostas.Concluir();
    const QDateTime proximo = Valor(QString::fromUtf8("select \"Hora do próximo aviso\" from Obra where \"Número\" = 3")).toDateTime();
    // One day is 86400 seconds; asking for more than 82800 leaves an hour for the time the test
    // itself takes, and still tells a day from any shorter delay.
    EXPECT_GT(QDateTime::currentDateTime().secsTo(proximo), 23 * 3600) << proximo.toString().toStdString();
    Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Reajuste"), QStringLiteral("Verificar")});
    respostas.Concluir();
    // Visible notices are counted, each adding 1, since the postponed one may remain as a hidden
    // child of the main window.
    int abertos = 0;
    for (TAvisoReajuste *a : principal->findChildren<TAvisoReajuste *>())
        abertos += a->isVisible();
    EXPECT_EQ(abertos, 0);
}
