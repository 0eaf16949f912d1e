// The stock questions from the stock system's menus: the summarised stock value by place at a
// typed date and valuation, previewed on its three pages; the exit summary filtered by the
// transfer's destination in the filter dialog, exported to a PDF read back; the stock lookup at
// its base date, the places open under the branch's row and closed by its expand button.
#include "operador/Operador.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include "../Repositorio/reports/ItensPreparados.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPointer>

using namespace operador;

namespace {

// SetUp writes two places, two products and dated documents on both sides of 31/03/2026, and each
// test then puts one stock question to the same rows. The expected figures follow from the
// movements up to that day: 8 - 2 = 6 plates and 10 - 3 = 7 nuts in V71. One test reads the
// prepared pages, one the text of an exported PDF, and one the grids on the screen. A change to
// the seeded rows therefore affects the three tests together.
class RelatoriosDeEstoque : public SuiteConectada {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the lines after it use its temporary folder and its
        // database.
        SuiteConectada::SetUp();
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
        // Both places belong to branch 001, so the lookup must show one branch row.
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('V71', 'Depósito Leste', '001'), ('V72', 'Obra Sul', '001')"));
        // The table costs, 7 and 2, differ from the item values in the entry documents, 5 and 1. A
        // report using the wrong valuation would give 6 x 5 + 7 x 1 = 37 instead of 56.
        Executar(QString::fromUtf8("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, VALTABEXT) values (9771, 'CHAPA', 'Chapa de aço', 'UN', 7), "
                                   "(9772, 'PORCA', 'Porca sextavada', 'UN', 2)"));
        // The quantities expected at 31/03 are the sums of the dated movements below, not these
        // two numbers.
        Executar(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('V71', 9771, 108), ('V71', 9772, 5)"));
        // eight in March, a hundred more in April; ten nuts in, three sent to the works, two sold
        Executar(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC) values "
                                   "(97711, 'Entrada', 'E', 'V71', '2026-03-10', '2026-03-10 10:00:00.000', 'P', 'NF', '771'), "
                                   "(97712, 'Entrada', 'E', 'V71', '2026-04-02', '2026-04-02 10:00:00.000', 'P', 'NF', '772')"));
        // Items join their document by NUMINT, so the 100 plates of 97712 take the April date.
        Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (97711, 9771, 8, 5), (97711, 9772, 10, 1), "
                                "(97712, 9771, 100, 5)"));
        // Only the transfer has a DESTINO; the sale's is NULL, which is what the destination
        // filter tells apart. No entry document is written for V72, so the tests expect no stock
        // there.
        Executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DESTINO, DATAEMI, DATSAI, SITPGTO, CODDOC, NUMDOC) values "
                                   "(97721, 'Transferência', 'S', 'V71', 'V72', '2026-03-12', '2026-03-12 09:00:00.000', 'P', 'TR', '773'), "
                                   "(97722, 'Venda', 'S', 'V71', NULL, '2026-03-13', '2026-03-13 09:00:00.000', 'P', 'NF', '774')"));
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (97721, 9772, 3, 1), (97722, 9771, 2, 9)"));
    }

    QString saida;
};

TEST_F(RelatoriosDeEstoque, ValorResumidoPorLocalNaDataEscolhida)
{
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"),
                            {QStringLiteral("Valor do estoque"), QString::fromUtf8("Sintético"), QStringLiteral("Por local...")},
                            QStringLiteral("Valor de estoque resumido por local"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    // The date is typed as bare digits, and the next line checks that the field read them as day,
    // month and year.
    DigitarData(janela, QStringLiteral("edtData"), QStringLiteral("31032026"));
    ASSERT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtData"))->date(), QDate(2026, 3, 31));
    auto *totalizar = janela->findChild<QComboBox *>(QStringLiteral("cbxTotalizar"));
    ASSERT_NE(totalizar, nullptr);
    // Home goes to the first option and Down to the second, whatever was selected before. The text
    // is then checked, so a reordered list stops the test here.
    ClicarEm(totalizar);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(totalizar->currentText(), QStringLiteral("Custo na tabela"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The report is read through the open preview, so all checks on it come before the preview is
    // closed.
    const report::PreparedReport &r = previa->Preparado();
    // three pages, each on its own sheet; the stock at the end of 31/03: 8 plates less 2 sold at
    // 7, 10 nuts less 3 at 2; April's hundred left out
    ASSERT_EQ(r.pages.size(), 3u);
    // The page count was asserted just above, so indexes 0 and 2 are valid here.
    EXPECT_EQ(testsupport::textos(r.pages[0], QStringLiteral("grpLugarCadastro")), QStringList{QString::fromUtf8("Local : V71 - Depósito Leste")});
    EXPECT_EQ(testsupport::textos(r.pages[0], QStringLiteral("detCadastro")), QStringList{QStringLiteral("0 - Sem fabricante cadastrado")});
    // 6 plates at 7 make 42 and 7 nuts at 2 make 14, together 56.
    EXPECT_EQ(testsupport::textos(r.pages[0], QStringLiteral("totValorCadastro")), QStringList{QStringLiteral("56,00")});
    EXPECT_EQ(testsupport::textos(r.pages[2], QStringLiteral("detGeral")), QStringList{QString::fromUtf8("V71 - Depósito Leste")});
    // 6 plates and 7 nuts add up to 13, and V71 is the only place listed.
    EXPECT_EQ(testsupport::textos(r.pages[2], QStringLiteral("detEstoqueGeral")), QStringList{QStringLiteral("13,0000")});
    EXPECT_EQ(testsupport::textos(r.pages[2], QStringLiteral("detValorGeral")), QStringList{QStringLiteral("56,00")});
    previa->close();
    respostas.Concluir();
}

TEST_F(RelatoriosDeEstoque, ResumoDeSaidasFiltradoPeloDestino)
{
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QString::fromUtf8("Resumo da movimentação"), QString::fromUtf8("Saídas...")},
                            QString::fromUtf8("Resumo de saídas"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
    DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
    ASSERT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDataFim"))->date(), QDate(2026, 3, 31));
    // the transfer's destination, a field of the transfer's document, typed into the filter dialog
    respostas.Quando([](QWidget *dialogo) { FiltrarPor(dialogo, QStringLiteral("Local Destino"), QStringLiteral("V72")); });
    // The answer to the filter dialog is registered before this click opens it. Concluir then lets
    // it finish before the export starts.
    Clicar(janela, QStringLiteral("Alterar filtro..."));
    respostas.Concluir(500);
    // QPointer turns null if the window is destroyed during the export, so the closing step below
    // can test it instead of using a dangling pointer.
    QPointer<QWidget> aberta(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("Saidas.pdf"));
    ExportarEmPdf(janela, pdf);
    // The file must exist before its text is read; on failure the messages shown explain why.
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("9772 | PORCA | Porca sextavada |"))) << texto.toStdString();
    // 3 nuts at the table cost of 2,00 give 6,00. The transfer's own item value is 1, so a line of
    // 3,00 would mean the wrong price was used.
    EXPECT_TRUE(texto.contains(QStringLiteral("| UN | 3 | 2,00 | 6,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral: 6,00"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CHAPA"))) << "the sale has no destination";
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

TEST_F(RelatoriosDeEstoque, ConsultaDeEstoqueComOsLocaisSobAFilial)
{
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Consulta estoque...")}, QStringLiteral("Estoque: Consulta"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    DigitarData(janela, QStringLiteral("edtDataBase"), QStringLiteral("31032026"));
    Clicar(janela, QStringLiteral("Consultar"));
    respostas.Concluir(500);
    // If no grid has this name, the window's first grid is taken.
    auto *produtos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdBase"));
    if (!produtos)
        produtos = Grade(janela, 0);
    ASSERT_NE(produtos, nullptr);
    // Stays -1 when no row has the code, and the assertion after the loop stops the test before an
    // invalid row is clicked.
    int linha = -1;
    for (int i = 0; i < produtos->model()->rowCount(); ++i)
        if (TextoDaCelula(produtos, i, QString::fromUtf8("Código")) == u"CHAPA")
            linha = i;
    ASSERT_GE(linha, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The click makes the plate the current product; the two grids read below are expected to show
    // its stock.
    ClicarNaCelula(produtos, linha, QString::fromUtf8("Descrição"));
    respostas.Concluir(300);
    auto *filiais = janela->findChild<QAbstractItemView *>(QStringLiteral("grdEstoqueNaFilial"));
    auto *locais = janela->findChild<QAbstractItemView *>(QStringLiteral("grdEstoque"));
    ASSERT_NE(filiais, nullptr);
    ASSERT_NE(locais, nullptr);
    ASSERT_EQ(filiais->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(filiais, 0, QStringLiteral("Filial")), QStringLiteral("001"));
    // the branch's stock at the end of 31/03, and its places open under its row
    EXPECT_EQ(TextoDaCelula(filiais, 0, QStringLiteral("Estoque")), QStringLiteral("6,0000"));
    ASSERT_TRUE(locais->isVisible());
    EXPECT_GT(locais->geometry().top(), filiais->visualRect(filiais->model()->index(0, 0)).top());
    // V72 has no stock of the plate, so V71 is the only place under the branch.
    ASSERT_EQ(locais->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(locais, 0, QStringLiteral("Local")), QStringLiteral("V71"));
    EXPECT_EQ(TextoDaCelula(locais, 0, QStringLiteral("Estoque")), QStringLiteral("6,0000"));
    // The expander toggles, so the order matters: the places start open, the first click hides
    // them and the second shows them again.
    ClicarNoExpansor(filiais, 0);
    EXPECT_FALSE(locais->isVisible());
    ClicarNoExpansor(filiais, 0);
    EXPECT_TRUE(locais->isVisible());
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
