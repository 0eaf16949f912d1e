// Purchases of a period from the entry documents: which documents count, the average term, the
// suppliers' shares and the filter on the documents, the products of a branch or a place, and
// the items by supplier and product; each on its built-in layout.
#include "CM/relatorios/RelatoriosDeCompras.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using testsupport::textos;

namespace {

// Runs the purchase reports over one small set of entry documents and compares the texts they
// print. Each test sets a window's options and calls texto, which fixes the period to March 2026,
// builds a fresh preview, prepares it and returns the texts of one layout object; the chart tests
// read image pixels or the report's picture instead. The documents differ in kind, status, place
// and date, so a total shows which of them a report counted. The derived fixture adds fiscal codes
// and receivables on top of the same rows.
class RelatoriosDeCompras : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        // Cimento is worth 10 x (20 + 1) = 210 in document 1 and 5 x 10 = 50 in document 2; Areia
        // is worth 2 x 40 = 80 in document 1, its null IPI counting as zero, and 50 in document 5.
        // Document 2 is dated 10:00 on the last day of the period, so it drops out if the end date
        // is taken as midnight. Document 4 has no items and therefore adds nothing to a report by
        // product.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedora Sete'), (8, 'Oito Materiais')",
                 "insert into OPERACAO (OPERACAO, DESCOPE) values ('A30', 'A prazo 30')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Obra', '02')",
                 "insert into TIPREF (TIPREF, DESCTIPO) values ('MAT', 'Materiais')",
                 "insert into REF (NUMREF, CODREF, IDENT, TIPREF, Codipi) values (1, 'CIM', 'Cimento', 'MAT', '2523'), (2, 'ARE', 'Areia', 'MAT', null)",
                 // 1 and 2 count; 3 is cancelled; 4 is a sale return ('D'); 5 is a transfer (not a purchase, but a product's entry)
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, OPERACAO, DATAEMI, DATENT, DATAVENC, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC) values "
                 "(1, 'Entrada', 7, '001', 'A30', '2026-03-01 00:00:00', '2026-03-02 00:00:00', '2026-03-31 00:00:00', 300, 280, 'P', 'NF', 10, '1'), "
                 "(2, 'Nota de Serviço', 8, '002', null, '2026-03-31 10:00:00', '2026-03-31 10:00:00', '2026-03-21 00:00:00', 100, 100, 'P', 'NS', 11, '1'), "
                 "(3, 'Entrada', 7, '001', 'A30', '2026-03-05 00:00:00', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 999, 999, 'C', 'NF', 12, '1'), "
                 "(4, 'Entrada', 7, '001', 'A30', '2026-03-05 00:00:00', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 888, 888, 'D', 'NF', 13, '1'), "
                 "(5, 'Outra entrada', 8, '001', null, '2026-03-06 00:00:00', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 50, 50, 'P', 'NF', 14, '1')",
                 "insert into DOCPAGVC (NUMINT, DATAVENC, VALOR) values (1, '2026-04-30 00:00:00', 150)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS) values (1, 1, 10, 20, 1, 12), (1, 2, 2, 40, null, 0), (2, 1, 5, 10, 0, 0), "
                 "(3, 1, 100, 1, 0, 0), (5, 2, 1, 50, 0, 0)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // Previews that outlive a test are deleted while the connected module still exists; the
        // loop walks a copy of the list, so deleting is harmless to it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // A template because it relies only on the member names edtDataInicial, edtDataFinal and
    // Visualizar. Every call sets the dates again and runs the report anew, so options changed
    // between two calls take effect and a test may ask for several objects in turn.
    template <class J> QStringList texto(J &j, const QString &objeto)
    {
        j.edtDataInicial->setDate(QDate(2026, 3, 1));
        j.edtDataFinal->setDate(QDate(2026, 3, 31));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // The early return keeps a null preview from being used; the marker text then fails the
        // caller's comparison, since ASSERT is not allowed in a function with a result.
        if (!tela || !tela->Preparar())
            return {QStringLiteral("falhou")};
        return textos(tela->Preparado(), objeto);
    }
};

// Documents 1 and 2 make the two rows, 300 and 100 of a total of 400. The average term is taken
// over documents 1, 3 and 4: (45 + 0 + 0) / 3 = 15. Were document 5 counted as well, with its zero
// days, the result would be 45 / 4 and no longer 15.
TEST_F(RelatoriosDeCompras, PorOperacaoComPrazoMedio)
{
    TRelatorioComprasPorOperacao janela(nullptr);
    EXPECT_EQ(texto(janela, QStringLiteral("DetCompras")), (QStringList{"100,00", "300,00"})) << "ordered by the purchases' value";
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Período de 01/03/2026 até 31/03/2026"));
    // the entries of any status: 1 takes (30 + 60) / 2 = 45 days, 3 and 4 none; the service
    // invoice is no "Entrada"
    EXPECT_EQ(texto(janela, QStringLiteral("memPrazo")), QStringList{QString::fromUtf8("Prazo médio: 15")});
    // The second order puts the 300 of operation A30 first, so the shares read 75 and then 25.
    janela.cbxOrdem->setCurrentIndex(1);
    EXPECT_EQ(texto(janela, QStringLiteral("DetPorcentual")), (QStringList{"75,00", "25,00"}));
}

// The chart under the purchases by operation: a bar per operation, the largest the full height.
TEST(GraficoDeComprasPorOperacao, BarrasNaEscalaDaMaior)
{
    // No rows give empty image data rather than a blank picture.
    EXPECT_TRUE(cm::GraficoDeComprasPorOperacao({}, QSize(400, 300)).isEmpty());
    QImage imagem;
    ASSERT_TRUE(imagem.loadFromData(cm::GraficoDeComprasPorOperacao({{QStringLiteral("A30"), 100}, {QStringLiteral("AV"), 300}}, QSize(400, 300))));
    EXPECT_EQ(imagem.size(), QSize(400, 300));
    // at two thirds of the height only the larger bar is painted; near the bottom both are
    const auto pintado = [&](int x, int y) { return imagem.pixelColor(x, y) != QColor(Qt::white); };
    // Two bars share 400 pixels, 200 each, which puts their centres at x = 100 and x = 300. The
    // first value is a third of the second, so its bar stays below y = 150, where the larger one
    // is already painted; y grows downwards, and at 240 the small bar is reached too.
    const int meioDeA = 100, meioDeB = 300;
    EXPECT_TRUE(pintado(meioDeB, 150));
    EXPECT_FALSE(pintado(meioDeA, 150));
    EXPECT_TRUE(pintado(meioDeA, 240));
}

// Works on the preview itself instead of texto, because the chart is an image held by a layout
// object and not a printed text.
TEST_F(RelatoriosDeCompras, GraficoDasComprasPorOperacao)
{
    TRelatorioComprasPorOperacao janela(nullptr);
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela && tela->Preparar());
    // The cast gives null both when the layout lacks the object and when it is of another kind;
    // the assertion stops the test before the pointer is used.
    auto *grafico = dynamic_cast<report::Picture *>(tela->Relatorio.findObject(QStringLiteral("picGrafico")));
    ASSERT_NE(grafico, nullptr) << "the built-in layout's chart";
    QImage imagem;
    EXPECT_TRUE(imagem.loadFromData(grafico->imageData())) << "drawn from the rows";
    // The image is drawn at four times the width of its frame in the layout, so changing either
    // the frame or the factor must keep this ratio.
    EXPECT_EQ(imagem.width(), int(grafico->bounds().width() * 4));
}

// The filter has to act before the shares are worked out: with only document 2 left, 100 of 100 is
// 100%. A share still taken of the unfiltered 400 would print 25,00.
TEST_F(RelatoriosDeCompras, PorFornecedorFiltraOsDocumentos)
{
    TRelatorioComprasPorFornecedor janela(nullptr);
    EXPECT_EQ(texto(janela, QStringLiteral("DetFornecedor")), (QStringList{"7 - Fornecedora Sete", "8 - Oito Materiais"}));
    janela.memFiltro->setPlainText(QStringLiteral("LOCAL: 002"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetPorcentual")), QStringList{"100,00"}) << "only the document of place 002";
}

TEST_F(RelatoriosDeCompras, PorProdutoDaFilialOuDoLocal)
{
    TRelatorioComprasPorProduto janela(nullptr);
    // every document but the cancelled one, whatever its kind
    EXPECT_EQ(texto(janela, QStringLiteral("DetValor")), (QStringList{"130,00", "260,00"})) << "Areia 80 + 50, Cimento 210 + 50";
    // Branch 02 owns only place 002, whose one document has Cimento alone.
    janela.edtFilial->setText(QStringLiteral("02"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetProduto")), QStringList{"1 - Cimento"});
    // The branch box still holds 02 here, yet the quantities are those of place 001: Areia 2 + 1 =
    // 3 and Cimento 10. The place is filled after the branch because edtFilialChange empties it.
    janela.edtLocal->setText(QStringLiteral("001"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetQuantidade")), (QStringList{"3", "10"})) << "the place chosen, not its branch";
    janela.edtFilialChange();
    EXPECT_TRUE(janela.edtLocal->text().isEmpty());
}

// The branch and the place each have a lookup by name beside their box: a code typed shows its
// name, a name chosen writes its code, and choosing another branch drops the place.
TEST_F(RelatoriosDeCompras, PorProdutoComAsPesquisasDaFilialEDoLocal)
{
    // The delete makes the insert work whether or not the company already has a branch 02, and
    // gives the lookup a known name to find.
    ModuloDados->Empresa.execute(QStringLiteral("delete from FILIAL where FILIAL = '02'"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('02', 'Filial Dois')"));
    TRelatorioComprasPorProduto janela(nullptr);
    janela.show();
    // The window must really be on screen before it is activated and its boxes take the focus, as
    // the next steps imitate an operator at the keyboard.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(janela.cbxFilial->currentText(), QString()) << "no branch chosen: no name shown";
    janela.activateWindow();
    janela.edtLocal->setFocus();
    QApplication::processEvents();
    // Key events are sent one by one, as in real typing, so the name lookup has to follow the edit
    // box without any further call.
    QTest::keyClicks(janela.edtLocal, QStringLiteral("002"));
    EXPECT_EQ(janela.cbxLocal->currentText(), QStringLiteral("Obra"));
    const int dois = janela.cbxFilial->findText(QStringLiteral("Filial Dois"));
    // findText gives -1 for a missing name; stopping here keeps that index from being selected and
    // announced below.
    ASSERT_GE(dois, 0);
    janela.cbxFilial->setFocus();
    QApplication::processEvents();
    janela.cbxFilial->setCurrentIndex(dois);
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the signal
    // is raised by hand to run what a real choice would run.
    emit janela.cbxFilial->activated(dois);
    EXPECT_EQ(janela.edtFilial->text(), QStringLiteral("02"));
    EXPECT_TRUE(janela.edtLocal->text().isEmpty()) << "a place of another branch is dropped";
    // Place 001 belongs to branch 01, so the list shrinks to the single place of branch 02.
    EXPECT_EQ(janela.cbxLocal->count(), 1) << "the place lookup lists the branch's places";
    EXPECT_EQ(janela.cbxLocal->itemText(0), QStringLiteral("Obra"));
    // Confirms that the code written by the lookup reaches the query: only document 2 lies in
    // branch 02.
    EXPECT_EQ(texto(janela, QStringLiteral("DetProduto")), QStringList{"1 - Cimento"}) << "the branch chosen by name";
    EXPECT_TRUE(janela.ObterDescricaoDoFiltro().endsWith(QStringLiteral("Filial: 02 - Filial Dois"))) << janela.ObterDescricaoDoFiltro().toStdString();
}

TEST_F(RelatoriosDeCompras, DetalhadoPorFornecedorComAPesquisaDaFilial)
{
    ModuloDados->Empresa.execute(QStringLiteral("delete from FILIAL where FILIAL = '02'"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('02', 'Filial Dois')"));
    TRelatorioDetalhadoPorFornecedor janela(nullptr);
    // Setting the text from code is enough to update the name beside it; the window is neither
    // shown nor focused in this test.
    janela.edtFilial->setText(QStringLiteral("02"));
    EXPECT_EQ(janela.cbxFlial->currentText(), QStringLiteral("Filial Dois"));
}

// Supplier 7 has Areia 80 and Cimento 210, and supplier 8 a single row of 50. Documents 2 and 5
// both belong to supplier 8 and are worth 50 each, so a second 50,00 would mean that the transfer
// was counted as a purchase.
TEST_F(RelatoriosDeCompras, PorFornecedorEProduto)
{
    TComprasPorFornecedorEProduto janela(nullptr);
    EXPECT_EQ(texto(janela, QStringLiteral("DetTotal")), (QStringList{"80,00", "210,00", "50,00"}));
    EXPECT_EQ(texto(janela, QStringLiteral("memTotalFornecedor")), (QStringList{"Total do fornecedor Fornecedora Sete", "Total do fornecedor Oito Materiais"}));
}


// The entries of the branch in the fiscal-book rows: one row a document and CFOP, the documents
// cancelled or returned never, the period's last day whole, payables and receivables alike.
class DetalhadoPorFornecedor : public RelatoriosDeCompras {
protected:
    // Builds on the parent's rows, so the parent runs first: the updates below need document 1 and
    // its items. The skip test is repeated because the parent's early return ends only the
    // parent's function.
    void SetUp() override
    {
        RelatoriosDeCompras::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Document 1 gets a different CFOP on each item and so splits into two rows. Documents 6
        // and 7 have no items and take value and CFOP from their header; 6 enters at 18:00 on the
        // last day and counts, 7 at midnight of the next day and does not. Of the receivables, 20
        // moves in ('E') and counts, while 21 moves out ('S').
        for (const char *sql : {
                 "update CADASTRO set ESTADO = 'SP' where NUMCAD = 7",
                 "update DOCPAGIT set CODFIS = '1102', BASECALC = 200 where NUMINT = 1 and NUMREF = 1",
                 "update DOCPAGIT set CODFIS = '2102' where NUMINT = 1 and NUMREF = 2",
                 "update DOCPAG set CODOBS = '7', CODOBSIPI = '3' where NUMINT = 1",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
                 "(6, 'Entrada', 7, '001', '2026-03-31 00:00:00', '2026-03-31 18:00:00', 40, 'P', 'NF', 15, '1', '1556'), "
                 "(7, 'Entrada', 7, '001', '2026-03-31 00:00:00', '2026-04-01 00:00:00', 60, 'P', 'NF', 16, '1', '1556')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
                 "(20, 'Devolução', 'E', 8, '001', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 70, 'P', 'NF', 30, '1', '1202'), "
                 "(21, 'Venda', 'S', 8, '001', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 90, 'P', 'NF', 31, '1', '5102')",
                 "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (1, 'EV1', 150), (1, 'EV2', 150), (5, 'EV1', 50)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Supplier 7 has 210 + 80 + 40 = 330 and supplier 8 has 50 + 70 = 120, together 450. The empty
// CFOP is document 5, whose item carries none; it still gets a row. For the first row ICMS is 12%
// of the base 200 = 24, IPI is 10 x 1 = 10, and the note joins the document's two observation
// codes.
TEST_F(DetalhadoPorFornecedor, UmaLinhaPorDocumentoECfop)
{
    TRelatorioDetalhadoPorFornecedor janela(nullptr);
    EXPECT_TRUE(janela.cbxEmpresa->isChecked() && janela.cbxHora->isChecked() && janela.edtTitulo->toPlainText().isEmpty());
    janela.edtFilial->setText(QStringLiteral("01"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetCFOP")), (QStringList{"1102", "2102", "1556", "", "1202"}));
    EXPECT_EQ(texto(janela, QStringLiteral("DetValor")), (QStringList{"210,00", "80,00", "40,00", "50,00", "70,00"}));
    EXPECT_EQ(texto(janela, QStringLiteral("DetICMS")).first(), QStringLiteral("24,00"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetIPI")).first(), QStringLiteral("10,00"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetUF")).first(), QStringLiteral("SP"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetObs")).first(), QStringLiteral("7, 3"));
    EXPECT_EQ(texto(janela, QStringLiteral("SumFornecedorValor")), (QStringList{"330,00", "120,00"}));
    EXPECT_EQ(texto(janela, QStringLiteral("SumGeralValor")), QStringList{"450,00"});
    // The filter picks one item of document 1, so 80 is printed and not the document's 290.
    janela.memFiltro->setPlainText(QStringLiteral("CFOP: 2102"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetValor")), QStringList{"80,00"}) << "the filter on the rows before they are summed";
    // The filter must be cleared before the branch changes: the item of document 2 has no CFOP, so
    // nothing would be left to print.
    janela.memFiltro->clear();
    janela.edtFilial->setText(QStringLiteral("02"));
    EXPECT_EQ(texto(janela, QStringLiteral("DetValor")), QStringList{"50,00"}) << "the service invoice of place 002";
}

TEST_F(DetalhadoPorFornecedor, AntigoFiltraAsCategorias)
{
    TRelatorioDetalhadoPorFornecedorAntigo janela(nullptr);
    janela.edtFilial->setText(QStringLiteral("01"));
    QStringList valores = texto(janela, QStringLiteral("DetValor"));
    // Sorted because only the set of values matters here, not their print order. The order is that
    // of text, which is why 210,00 comes before 40,00.
    std::sort(valores.begin(), valores.end());
    // the block's value; two categories of one document do not double its rows
    EXPECT_EQ(valores, (QStringList{"210,00", "40,00", "50,00", "70,00", "80,00"}));
    // The filter box takes the field's label, not its column name, so the label is looked up
    // through the full name instead of being written into the test.
    QString categoria;
    for (const auto &c : janela.CamposDoFiltro)
        if (c.NomeCompleto == u"[CONTAEV]")
            categoria = c.Nome;
    ASSERT_FALSE(categoria.isEmpty()) << "the category is a filter field";
    janela.memFiltro->setPlainText(categoria + QStringLiteral(": EV2"));
    // Only document 1 has category EV2, and it still prints both of its CFOP rows: the category
    // selects documents and does not divide their value.
    EXPECT_EQ(texto(janela, QStringLiteral("DetCFOP")).size(), 2);
}

}
