// The quotes from the sales menu: "Emissão..." exported to a PDF read back, first what waits to
// be printed, then as a reprint what was printed, an export recording nothing; printed through
// the printer's dialog into a file, recorded only on "Sim"; "Listagem..."
// of the registrations' menu, only the quotes under analysis. And a production stage's own
// sheet model printed from the production menu. The sales orders alike: "Emissão..." of what
// waits and as a reprint, and "Relação..." of the open ones.
#include "operador/Operador.h"

#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>

using namespace operador;

namespace {

// The three quotes differ in print state, in quote state and in customer, so a customer's name
// found in a PDF's text tells which quote was printed. The sales order tests derive from this
// fixture and use its customers and helpers.
class ImpressaoDeOrcamentos : public SuiteConectada {
protected:
    // The base set-up comes first, because the rows below go into the database it connects to.
    // They are inserted in order of reference: names, customers, the place, then the quotes that
    // point to them.
    void SetUp() override
    {
        SuiteConectada::SetUp();
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
        Executar(QString::fromUtf8("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (531, 'Marcenaria Aurora'), "
                                   "(532, 'Vidros Boa Vista'), (533, 'Telhas Cruzeiro')"));
        Executar(QStringLiteral("insert into CLIENTE (CLIENTE) values (531), (532), (533)"));
        // The place goes in only when it is missing, so a database that already has '001' gets no
        // duplicate.
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                                   "where not exists (select 1 from LOCAL where LOCAL = '001')"));
        // SITIMP and SITORC vary separately. 8531 is I/E, 8532 is J/A and 8533 is N/E, so printing
        // takes 8531, a reprint takes 8532, and the listing of quotes under analysis takes 8531
        // and 8533.
        Executar(QString::fromUtf8("insert into [Orçamento] (NUMORC, CLIENTE, LOCAL, SITIMP, SITORC, DATAEMI, VALORLCTO) values "
                                   "(8531, 531, '001', 'I', 'E', '2026-12-01', 10), (8532, 532, '001', 'J', 'A', '2026-12-02', 20), "
                                   "(8533, 533, '001', 'N', 'E', '2026-12-03', 30)"));
    }

    // The window's export page to a PDF, read back as text.
    QString Exportar(QWidget *janela, const QString &nome)
    {
        const QString pdf = QDir(saida).filePath(nome);
        ExportarEmPdf(janela, pdf);
        // This is an EXPECT because a fatal assertion cannot stand in a function that returns a
        // value. The messages shown so far go into the failure text, where they may tell why no
        // file came out.
        EXPECT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
        return TextoDoPdf(pdf);
    }
    // The window may already be destroyed when this runs. The QPointer is then null and the click
    // is skipped, but the pending answers are still concluded.
    void Fechar(QPointer<QWidget> janela)
    {
        if (janela && janela->isVisible())
            Clicar(janela, QStringLiteral("Fechar"));
        respostas.Concluir();
    }
    // "Emissão..." of `menu` exported twice: what waits, then as a reprint what was printed;
    // each text must hold its case's `esperado` and none of its `ausentes`.
    struct CasoDeEmissao {
        // True goes through the "Opções" tab and ticks "Reimpressão" before the export.
        bool reimpressao;
        QString esperado;
        QStringList ausentes;
    };
    // Each case opens the window anew. The assertion on the window leaves only this helper, so the
    // calling test still goes on to its own check of the database.
    void EmitirEReimprimir(const QString &menu, const QString &titulo, const QString &arquivo, const QList<CasoDeEmissao> &casos)
    {
        int n = 0;
        for (const CasoDeEmissao &caso : casos) {
            // The trace counts from 0 and the files from 1, as n grows only when the file name is
            // made: a failure traced as 0 belongs to the file numbered 1.
            SCOPED_TRACE(n);
            QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {menu, QString::fromUtf8("Emissão...")}, titulo);
            ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
            Ativar(janela);
            if (caso.reimpressao) {
                Aba(janela, QString::fromUtf8("Opções"));
                Clicar(janela, QString::fromUtf8("Reimpressão"));
            }
            // The guarded pointer is taken before the export, so that it turns null if the window
            // is deleted on the way.
            QPointer<QWidget> aberta(janela);
            const QString texto = Exportar(janela, arquivo.arg(++n));
            EXPECT_TRUE(texto.contains(caso.esperado)) << texto.toStdString();
            for (const QString &ausente : caso.ausentes)
                EXPECT_FALSE(texto.contains(ausente)) << texto.toStdString();
            Fechar(aberta);
        }
    }

    // Folder under the suite's temporary directory, created in SetUp, that receives the PDFs of
    // the test.
    QString saida;
};

TEST_F(ImpressaoDeOrcamentos, OsQueEsperamEDepoisOsJaImpressos)
{
    EscolherSistema(QStringLiteral("Vendas"));
    // The first case wants 8531's customer alone, the second 8532's alone. The second also guards
    // the first: had the export moved 8531 to J, "Marcenaria Aurora" would turn up in the reprint.
    // 8533, with N, belongs to neither.
    EmitirEReimprimir(QString::fromUtf8("Orçamento"), QString::fromUtf8("Impressão de orçamentos"), QStringLiteral("Orcamentos%1.pdf"),
                      {{false, QStringLiteral("Marcenaria Aurora"), {QStringLiteral("Vidros Boa Vista"), QStringLiteral("Telhas Cruzeiro")}},
                       {true, QStringLiteral("Vidros Boa Vista"), {QStringLiteral("Marcenaria Aurora"), QStringLiteral("Telhas Cruzeiro")}}});
    EXPECT_EQ(Valor(QStringLiteral("select SITIMP from [Orçamento] where NUMORC = 8531")).toString(), QStringLiteral("I"))
        << "an export is no print";
}

// Printed through the printer's dialog into a file: the question follows the job, and only
// "Sim" records the quote as printed.
TEST_F(ImpressaoDeOrcamentos, ImpressaoRegistradaSoNoSim)
{
    EscolherSistema(QStringLiteral("Vendas"));
    // "Não" has to come first. It leaves 8531 at I, so the quote still waits for the second round,
    // where "Sim" moves it to J. The other way round, the second round would find nothing waiting.
    const struct {
        const char *resposta, *situacao;
    } casos[] = {{"Não", "I"}, {"Sim", "J"}};
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resposta);
        QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Emissão...")},
                                QString::fromUtf8("Impressão de orçamentos"));
        ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
        Ativar(janela);
        // the window keeps its export switch from the last run: this one goes to the printer
        Aba(janela, QString::fromUtf8("Exportação"));
        // A click toggles the switch, so it is clicked only when it is on.
        if (QAbstractButton *exportar = Botao(janela, QString::fromUtf8("Exportar relatório")); exportar && exportar->isChecked())
            Clicar(janela, QString::fromUtf8("Exportar relatório"));
        // A new name for each round, Impresso1.pdf and then Impresso2.pdf, so the text read back
        // cannot come from the round before.
        const QString pdf = QDir(saida).filePath(QStringLiteral("Impresso%1.pdf").arg(++n));
        // Both answers, to the printer's dialog and to the question after it, are set up before
        // the click on "Imprimir..." that brings them up. The path is captured by value because
        // the lambda runs later.
        respostas.Quando(
            [pdf](QWidget *dialogo) {
                auto *arquivo = dialogo->findChild<QLineEdit *>(QStringLiteral("filename"));
                ASSERT_TRUE(arquivo && arquivo->isVisible());
                ClicarEm(arquivo);
                // Selecting the whole field first makes the typed path replace the name the dialog
                // offers.
                Tecla(Qt::Key_A, Qt::ControlModifier);
                Digitar(pdf);
                Clicar(dialogo, QStringLiteral("Imprimir"));
            },
            QStringLiteral("o diálogo da impressora"));
        // The count of 1 is part of the check: among the three quotes only 8531 waits to be
        // printed.
        respostas.Mensagem(QStringLiteral("Foram impressos 1 Orcamentos. Você deseja registrar a impressão ?"), QString::fromUtf8(caso.resposta));
        QPointer<QWidget> aberta(janela);
        Clicar(janela, QStringLiteral("Imprimir..."));
        respostas.Concluir();
        EXPECT_EQ(Valor(QStringLiteral("select SITIMP from [Orçamento] where NUMORC = 8531")).toString(), QString::fromLatin1(caso.situacao));
        // 8533 was not in the job, so its N has to survive both answers.
        EXPECT_EQ(Valor(QStringLiteral("select SITIMP from [Orçamento] where NUMORC = 8533")).toString(), QStringLiteral("N"));
        // The file is read after "Não" too, since refusing to record does not undo the print.
        const QString texto = TextoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8("ORÇAMENTO: 8531"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Marcenaria Aurora"))) << texto.toStdString();
        Fechar(aberta);
    }
}

TEST_F(ImpressaoDeOrcamentos, ListagemDosEmAnalise)
{
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Orçamento"), QStringLiteral("Listagem...")},
                            QString::fromUtf8("Listagem de orçamentos"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    auto *situacao = janela->findChild<QComboBox *>(QStringLiteral("cbxImprimirOrcamentos"));
    ASSERT_NE(situacao, nullptr);
    // Home and then Down reach the second entry whatever was selected before. The assertion on the
    // text stops the test before it exports with another filter.
    ClicarEm(situacao);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(situacao->currentText(), QString::fromUtf8("Em análise"));
    QPointer<QWidget> aberta(janela);
    const QString texto = Exportar(janela, QStringLiteral("Listagem.pdf"));
    // The chosen filter is printed on the listing itself. 8531 and 8533 share state E and appear
    // although their print states differ; 8532, in state A, stays out.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Imprimir orçamentos: Em análise"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("8531"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("8533"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("8532"))) << texto.toStdString();
    Fechar(aberta);
}

// The stage keeps its own sheet model: the sheet from the production menu prints on it.
TEST_F(ImpressaoDeOrcamentos, FichaNoModeloDaEtapa)
{
    // The stage's model is the program's own with just the title changed, so the title alone tells
    // which of the two was printed. The text goes through UTF-8 both ways because the title has
    // accents.
    QFile arquivo(ArquivoDoModeloDoPrograma(QStringLiteral("FichaProducao")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray modelo =
        QString::fromUtf8(arquivo.readAll()).replace(QString::fromUtf8("Ficha de produção"), QStringLiteral("Ficha da dobradeira")).toUtf8();
    Executar(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT) values (9871, 'CALHA', 'Calha dobrada')"));
    db::Params p;
    // The model is bound as a parameter, so its bytes need no quoting inside the SQL text.
    p.add(db::Param(QStringLiteral("MODELO"))).setValue(modelo);
    Executar(QString::fromUtf8("insert into Etapa (Nome, [Descrição], ModeloFichaInt) values ('DOBRA87', 'Dobra', :MODELO)"), p);
    // The formula names 9871 both as product and as component, and ties it to stage DOBRA87, whose
    // model the sheet should use.
    Executar(QStringLiteral("insert into FORMULA (NUMREF, Produto, Etapa) values (9871, 9871, 'DOBRA87')"));
    Executar(QString::fromUtf8("insert into PEDVENDA (NUMPED, Tipo, CLIENTE, SITPED) values (8871, 'Produção', 531, 'A')"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (8871, 9871, 4)"));
    // the component row the order's save makes of the product's formula
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, ComponenteDE) "
                            "select NUMPED, 9871, QTDE, Id_item from PEDVENDAIT where NUMPED = 8871"));
    EscolherSistema(QString::fromUtf8("Produção"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Produção"), QStringLiteral("Ficha...")},
                            QString::fromUtf8("Emissão de ficha de produção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    QPointer<QWidget> aberta(janela);
    const QString texto = Exportar(janela, QStringLiteral("Ficha.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ficha da dobradeira"))) << texto.toStdString();
    // The comparison is case-sensitive: it looks for the standard title with its capital F. Its
    // absence shows that the stage's model replaced the program's instead of printing beside it.
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Ficha de produção"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DOBRA87 Dobra"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CALHA"))) << texto.toStdString();
    Fechar(aberta);
}

// Adds sales orders to the customers and place of the quotes and repeats their pattern of print
// states, so the same emission helper serves both.
class ImpressaoDePedidosDeVenda : public ImpressaoDeOrcamentos {
protected:
    void SetUp() override
    {
        ImpressaoDeOrcamentos::SetUp();
        // 8541 is I/A, 8542 is J/B and 8543 is N/A in SITIMP and SITPED. Printing takes 8541, the
        // reprint 8542, and the list of open orders 8541 and 8543.
        Executar(QString::fromUtf8("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITIMP, SITPED, DATAEMI, VALOR) values "
                                   "(8541, 531, '001', 'I', 'A', '2026-12-01', 10), (8542, 532, '001', 'J', 'B', '2026-12-02', 20), "
                                   "(8543, 533, '001', 'N', 'A', '2026-12-03', 30)"));
    }
};

TEST_F(ImpressaoDePedidosDeVenda, OsQueEsperamEDepoisOsJaImpressos)
{
    EscolherSistema(QStringLiteral("Vendas"));
    // The wanted order is looked for with its heading, the unwanted ones by bare number, which
    // catches them anywhere in the text.
    EmitirEReimprimir(QStringLiteral("Pedido"), QString::fromUtf8("Impressão de pedidos"), QStringLiteral("Pedidos%1.pdf"),
                      {{false, QStringLiteral("PEDIDO DE VENDA: 8541"), {QStringLiteral("8542"), QStringLiteral("8543")}},
                       {true, QStringLiteral("PEDIDO DE VENDA: 8542"), {QStringLiteral("8541"), QStringLiteral("8543")}}});
    EXPECT_EQ(Valor(QStringLiteral("select SITIMP from PEDVENDA where NUMPED = 8541")).toString(), QStringLiteral("I"))
        << "an export is no print";
}

TEST_F(ImpressaoDePedidosDeVenda, RelacaoDosAbertos)
{
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Pedido"), QString::fromUtf8("Relação...")},
                            QString::fromUtf8("Relação de pedidos"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    auto *situacao = janela->findChild<QComboBox *>(QStringLiteral("cbxImprimirPedidos"));
    ASSERT_NE(situacao, nullptr);
    // As in the listing of quotes, Home and Down pick the second entry from any starting point,
    // and the text is checked before the export.
    ClicarEm(situacao);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(situacao->currentText(), QStringLiteral("Abertos"));
    QPointer<QWidget> aberta(janela);
    const QString texto = Exportar(janela, QStringLiteral("Relacao.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Imprimir pedidos: Abertos"))) << texto.toStdString();
    // Being open depends on SITPED alone: 8543 is listed although it does not wait for printing,
    // and 8542 is left out for its state B.
    EXPECT_TRUE(texto.contains(QStringLiteral("8541"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("8543"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("8542"))) << texto.toStdString();
    Fechar(aberta);
}

}

