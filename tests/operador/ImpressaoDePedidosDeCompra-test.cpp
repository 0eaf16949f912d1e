// The purchase orders waiting to be printed, sent from "Movimento" > "Pedido" > "Emissão..." to a
// PDF read back; as a reprint, the printed ones. An export marks nothing. The orders of a day
// listed from "Relatório" > "Exporta pedidos..." and written to a workbook. The follow-up of
// orders by order and product, its grouping columns on each group's first row, the same on the
// preview saved, on paper and exported.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>

using namespace operador;

namespace {

// Three purchase orders, each of its own supplier, so that a supplier's name in an output stands
// for one order. The follow-up test changes and adds rows for its own needs.
class ImpressaoDePedidosDeCompra : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
        // These rows go in over a separate connection, opened with the admin login and closed
        // before the test body starts.
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        // The doubled quote is SQL escaping: the stored name is Ferragens d'Ávila, with one
        // apostrophe, and that is how the tests look for it. The apostrophe also exercises the
        // outputs, above all the workbook's XML.
        c.execute(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (500, 'Ferragens d''Ávila', 'N'), "
                                    "(501, 'Madeiras Sul', 'N'), (502, 'Serralheria Norte', 'N')"));
        c.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                                    "where not exists (select 1 from LOCAL where LOCAL = '001')"));
        // Orders 1 and 2 are of type Estoque, waiting (I) and printed (J). Order 3 waits too, but
        // is of type OS, which has a menu item of its own.
        c.execute(QString::fromUtf8("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, SITPED, SITIMP, Tipo, PAGAR) values "
                                    "(1, 500, '001', 'A', 'I', 'Estoque', 100), (2, 501, '001', 'A', 'J', 'Estoque', 50), "
                                    "(3, 502, '001', 'A', 'I', 'OS', 300)"));
        c.close();
    }


    // Folder for the files a test writes. The follow-up test also makes it the home and current
    // folder while it prints.
    QString saida;
};

TEST_F(ImpressaoDePedidosDeCompra, OsQueEsperamEDepoisOsJaImpressos)
{
    EscolherSistema(QStringLiteral("Compras"));
    // Order 1 is expected from the plain emission, order 2 from its reprint and order 3 from the
    // OS emission. In the third case order 1 waits as well, so its absence shows that the type is
    // filtered and not just the print state.
    const struct {
        const char *item, *titulo;
        bool reimpressao;
        const char *esperado, *ausente;
    } casos[] = {
        {"Emissão...", "Impressão de pedidos", false, "Ferragens d'Ávila", "Madeiras Sul"},
        {"Emissão...", "Impressão de pedidos", true, "Madeiras Sul", "Ferragens d'Ávila"},
        {"Emissão OS...", "Impressão de OS", false, "Serralheria Norte", "Ferragens d'Ávila"},
    };
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(n);
        QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Pedido"), QString::fromUtf8(caso.item)},
                                QString::fromUtf8(caso.titulo));
        ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
        // Stops the test if the window opened from the menu is not a report window.
        auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
        ASSERT_NE(relatorio, nullptr);
        Ativar(janela);
        if (caso.reimpressao) {
            Aba(janela, QString::fromUtf8("Opções"));
            Clicar(janela, QString::fromUtf8("Reimpressão"));
        }
        const QString pdf = QDir(saida).filePath(QStringLiteral("Pedidos%1.pdf").arg(++n));
        // Taken before the export, so that the closing step below can tell whether the window
        // still exists.
        QPointer<QWidget> aberta(janela);
        ExportarEmPdf(relatorio, pdf);
        ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
        const QString texto = TextoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.esperado))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(caso.ausente))) << texto.toStdString();
        if (aberta && aberta->isVisible())
            Clicar(aberta, QStringLiteral("Fechar"));
        respostas.Concluir();
    }
    // Read after the three exports, two of which printed a waiting order.
    EXPECT_EQ(Valor(QStringLiteral("select SITIMP from PEDIDO where NUMPED = 1")).toString(), QStringLiteral("I")) << "an export is no print";
}

TEST_F(ImpressaoDePedidosDeCompra, PedidosDoDiaExportadosParaUmaPlanilha)
{
    // The three orders get the same day, so the date cannot tell them apart and the supplier
    // filter has to. The time of 10:00 makes the search for 02/03/2026 match a date that is not
    // midnight.
    Executar(QStringLiteral("update PEDIDO set DATAEMI = '2026-03-02 10:00:00'"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Exporta pedidos...")},
                            QStringLiteral("Exportação de pedidos de compra"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    // The date is typed day first: 2 March, the day set above.
    Preencher(janela, QStringLiteral("de"), QStringLiteral("02/03/2026"));
    Preencher(janela, QStringLiteral("Fornecedor"), QStringLiteral("500"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir();
    ASSERT_NE(Botao(janela, QStringLiteral("Exportar")), nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString arquivo = QDir(saida).filePath(QStringLiteral("pedidos.xlsx"));
    Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
    // The expected message is registered before the click that brings it up.
    respostas.Mensagem(QStringLiteral("gerado com sucesso."));
    Clicar(janela, QStringLiteral("Exportar"));
    respostas.Concluir();
    ASSERT_TRUE(QFile::exists(arquivo)) << respostas.TextosMostrados().join(u'\n').toStdString();
    // A workbook is a zip archive that can keep its cell texts in xl/sharedStrings.xml. With -p,
    // unzip writes that part to standard output, so nothing is unpacked to disk; the test needs
    // the unzip program on the machine.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString textos = QString::fromUtf8(unzip.readAllStandardOutput());
    // XML allows an apostrophe in text either escaped or as it is, so both forms count.
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Ferragens d&apos;Ávila")) || textos.contains(QString::fromUtf8("Ferragens d'Ávila")))
        << textos.toStdString();
    // Order 2 is of the same day, so only the filter on supplier 500 keeps it out.
    EXPECT_FALSE(textos.contains(QStringLiteral("Madeiras Sul")));
    Clicar(janela, QStringLiteral("Cancelar"));
}

// "Relatório" > "Acompanhamento de pedidos" > "Por pedido e produto...": an order of three products
// and one of one, of one supplier and place. The supplier's name prints on the first row of each
// order only; the preview saved as a PDF, the print to a PDF file and the export read alike.
TEST_F(ImpressaoDePedidosDeCompra, AcompanhamentoComOsGruposNaPrimeiraLinha)
{
    Executar(QString::fromUtf8("insert into REF (NUMREF, CODREF, IDENT) values (61, 'CIM', 'Cimento'), (62, 'ARE', 'Areia'), (63, 'BRI', 'Brita')"));
    // Takes orders 2 and 3 out of the open ones, leaving order 1 and the new order 4, both of
    // supplier 500.
    Executar(QStringLiteral("update PEDIDO set SITPED = 'C' where NUMPED in (2, 3)"));
    // The totals agree with the items inserted below: three of 20 make 60 for order 1, and one of
    // 10 makes order 4's 10.
    Executar(QStringLiteral("update PEDIDO set TOTITENS = 60, PAGAR = 60 where NUMPED = 1"));
    Executar(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, SITPED, SITIMP, Tipo, TOTITENS, PAGAR) values "
                            "(4, 500, '001', 'A', 'I', 'Estoque', 10, 10)"));
    Executar(QStringLiteral("insert into Pedidoit (ID_ITEM, NUMPED, NUMREF, QTDE, Valor) values "
                            "(11, 1, 61, 1, 20), (12, 1, 62, 1, 20), (13, 1, 63, 1, 20), (41, 4, 61, 1, 10)"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"),
                            {QStringLiteral("Acompanhamento de pedidos"), QStringLiteral("Por pedido e produto...")},
                            QStringLiteral("Acompanhamento de pedidos por pedido e produto"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    // the hours of the title band may turn between the runs
    const auto semHora = [](QString t) { return t.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?")), QString()); };
    // Sets up the answer to the next file dialog and returns at once, so it has to be called
    // before the click that opens the dialog. The field is found by the object name it has in Qt's
    // own file dialog.
    const auto arquivoNoDialogo = [this](const QString &arquivo) {
        respostas.Quando(
            [arquivo](QWidget *w) {
                auto *nome = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(nome && nome->isVisible()) << w->windowTitle().toStdString();
                ClicarEm(nome);
                Tecla(Qt::Key_A, Qt::ControlModifier);
                Digitar(arquivo);
                Tecla(Qt::Key_Return);
            },
            QString::fromUtf8("diálogo para ") + arquivo);
    };

    // the preview, saved from its bar
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    // The preview is a separate window, so it is searched for among the application's widgets
    // until one is visible and has pages. One still without pages does not count yet.
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString daPrevia = QDir(saida).filePath(QStringLiteral("previa.pdf"));
    arquivoNoDialogo(daPrevia);
    Clicar(previa, QStringLiteral("Salvar..."));
    respostas.Concluir();
    ASSERT_TRUE(QFile::exists(daPrevia)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(daPrevia);
    // Order 1 has three rows and order 4 has one. A name on each row would give 4, and a name
    // printed once for the supplier would give 1; two means once per order.
    EXPECT_EQ(texto.count(QString::fromUtf8("Ferragens d'Ávila")), 2) << texto.toStdString();
    for (const char *produto : {"Cimento", "Areia", "Brita"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(produto))) << produto;
    previa->close();
    respostas.Concluir();

    // on paper: a file of the print dialog, in the folder it offers (the home folder); an export
    // another road left ticked is unticked first
    Aba(janela, QString::fromUtf8("Exportação"));
    if (QAbstractButton *exportar = Botao(janela, QString::fromUtf8("Exportar relatório")); exportar && exportar->isChecked())
        Clicar(janela, QString::fromUtf8("Exportar relatório"));
    // HOME and the current folder hold for the whole process, so both are saved here and put back
    // after the print. No assertion of the test body stands in between: one that fails inside the
    // lambda leaves only the lambda, and the restoring still runs.
    const QByteArray casa = qgetenv("HOME");
    qputenv("HOME", saida.toLocal8Bit());
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(saida);
    // The PDFs already there, such as previa.pdf, are noted so that the printed one can be told
    // apart afterwards.
    const QStringList antes = QDir(saida).entryList({QStringLiteral("*.pdf")});
    respostas.Quando(
        [](QWidget *w) {
            ASSERT_NE(qobject_cast<QPrintDialog *>(w), nullptr) << w->windowTitle().toStdString();
            auto *impressoras = w->findChild<QComboBox *>(QStringLiteral("printers"));
            ASSERT_NE(impressoras, nullptr);
            // findText gives -1 when no entry contains the text, so the assertion stops the
            // dialog's steps on a machine that offers no PDF printer.
            const int pdf = impressoras->findText(QStringLiteral("PDF"), Qt::MatchContains);
            ASSERT_GE(pdf, 0);
            ClicarEm(impressoras);
            // The entry is reached by keyboard, one step at a time, until it is the current one.
            while (impressoras->currentIndex() < pdf)
                Tecla(Qt::Key_Down);
            auto *arquivo = w->findChild<QLineEdit *>(QStringLiteral("filename"));
            // Checked after the printer is chosen, since the file field has to be enabled for
            // typing.
            ASSERT_TRUE(arquivo && arquivo->isEnabled());
            ClicarEm(arquivo);
            // The name is added at the end of what the field offers, which keeps the offered
            // folder. The final path is thus not known here and is found by listing the folder.
            Tecla(Qt::Key_End);
            Digitar(QStringLiteral("impresso.pdf"));
            Clicar(w, QStringLiteral("Imprimir"));
        },
        QStringLiteral("impressão em arquivo"));
    Clicar(janela, QStringLiteral("Imprimir..."));
    respostas.Concluir();
    QDir::setCurrent(anterior);
    qputenv("HOME", casa);
    QStringList novos = QDir(saida).entryList({QStringLiteral("*.pdf")});
    // With previa.pdf removed from the list, exactly one new file has to remain: the print.
    for (const QString &a : antes)
        novos.removeAll(a);
    ASSERT_EQ(novos.size(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString impresso = QDir(saida).filePath(novos.front());
    // The whole text is compared, not just the names, so a group column repeated or lost on paper
    // shows up here.
    EXPECT_EQ(semHora(TextoDoPdf(impresso)), semHora(texto));

    // a print closes the window; opened again for the export
    QWidget *outra = Abrir(*principal, QString::fromUtf8("Relatório"),
                           {QStringLiteral("Acompanhamento de pedidos"), QStringLiteral("Por pedido e produto...")},
                           QStringLiteral("Acompanhamento de pedidos por pedido e produto"));
    ASSERT_NE(outra, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(outra);
    QPointer<QWidget> aberta(outra);
    const QString exportado = QDir(saida).filePath(QStringLiteral("exportado.pdf"));
    ExportarEmPdf(outra, exportado);
    ASSERT_TRUE(QFile::exists(exportado)) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The export is held against the preview's text as well, so the three outputs agree with one
    // another.
    EXPECT_EQ(semHora(TextoDoPdf(exportado)), semHora(texto));
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

// With the customisation that offers it, "Cadastro" > "Pessoa" > "Edição fornecedores sem
// obrigatoriedade de vínculo de documento...": a supplier typed by its number shows its name,
// the exemption ticked and applied.
class FornecedoresIsentos : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // Turned on before the program starts and the suite is entered, so that the menu is there
        // with the item this customisation offers.
        DefinirPersonalizacaoCliente(17, true);
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    void TearDown() override
    {
        // The base closes down first, with the customisation still on. It is then turned off,
        // because it is set outside the fixture and would otherwise reach the tests that follow.
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(17, false);
    }
};

TEST_F(FornecedoresIsentos, IsencaoMarcadaNoFornecedor)
{
    // The supplier needs two rows under the number 520: the name comes from CADASTRO, and the
    // exemption is written to the row in FORNEC.
    Executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (520, 'Vidraçaria Leste', 'N')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (520)"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Cadastro"),
                            {QStringLiteral("Pessoa"), QString::fromUtf8("Edição fornecedores sem obrigatoriedade de vínculo de documento...")},
                            QStringLiteral("Edição Fornecedores Sem Obrigatoriedade de Documento Vinculado"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    PreencherEmOrdem(janela, {{QStringLiteral("Fornecedor"), QStringLiteral("520")}});
    respostas.Concluir(300);
    // Read after the typed number has been dealt with. The name shown proves that 520 was found
    // before the exemption is ticked for it.
    auto *nome = janela->findChild<QLabel *>(QStringLiteral("lblNomecad"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QString::fromUtf8("Vidraçaria Leste"));
    Clicar(janela, QString::fromUtf8("O fornecedor é isento de obrigatoriedade de vínculo de imagem dos documentos"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The result is read from the table and not from the window, so a tick that was shown but not
    // saved would fail.
    EXPECT_EQ(Valor(QStringLiteral("select FornecedoresSemDocumento from FORNEC where FORNECEDOR = 520")).toString(), QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
