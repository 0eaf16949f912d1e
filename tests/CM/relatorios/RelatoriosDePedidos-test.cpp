// The orders of a period totalled by supplier, by product and by supplier and product, whatever
// their status, and the goods in transit at a date beside the destination's stock; each report
// on its built-in layout over a real company.
#include "CM/relatorios/RelatoriosDePedidos.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "database/procedures/Compras.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QDateEdit>
#include <QPlainTextEdit>

using testsupport::textos;

namespace {

// Seeds three orders around the edges of March 2026 and checks how each report totals them. A test
// sets its window's dates, through marco where there is a period, and hands the window to
// preparado, which returns the prepared preview; the printed texts are then read by object name.
// The preview owns the prepared report, so it has to stay alive while a reference to that report
// is in use. The goods in transit use transfers and a stock entry inserted by their own test.
class RelatoriosDePedidos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Without this test a skipped base SetUp would still be followed by the inserts, since the
        // skip ends only the base function.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        database::RegistrarProcedimentosDasCompras();
        // Order 2 is dated 23:00 on the last day and must count, so the period's end covers the
        // whole day. Its line of quantity 0 and its null IPI are there for the averages and line
        // totals. Supplier 8 has no row in FORNEC, which lets a report be checked for keeping
        // suppliers without one.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CIDADE, ESTADO) values (7, 'Fornecedora Sete', 'Recife', 'PE'), (8, 'Oito Materiais', 'Natal', 'RN')",
                 "insert into FORNEC (FORNECEDOR, SIGLAFOR, SegmentodeMercado) values (7, 'SETE', 'Cimento')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Obra', '01')",
                 "insert into REF (NUMREF, CODREF, IDENT, UNIDADE, REFFOR) values (1, 'CIM', 'Cimento', 'SC', 'C-1'), (2, 'ARE', 'Areia', 'M3', null)",
                 // a cancelled order in the period counts; one of the day after does not
                 "insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, DATAEMI, PAGAR, SITPED, Tipo) values "
                 "(1, 7, '001', '2026-03-01 00:00:00', 100, 'C', 'Estoque'), (2, 8, '001', '2026-03-31 23:00:00', 300, 'A', 'Estoque'), "
                 "(3, 7, '001', '2026-04-01 00:00:00', 1000, 'A', 'Estoque')",
                 "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, IPI) values (1, 1, 2, 10, 1), (2, 1, 3, 20, null), (2, 2, 0, 5, null), (3, 1, 50, 20, 0)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // Returns the preview to keep its prepared report alive for the caller. It may be null when
    // Visualizar fails, so callers assert it before use; a failed preparation is recorded as a
    // non-fatal failure and the preview is still returned.
    template <class Janela> std::unique_ptr<TVisualizacaoDeRelatorio> preparado(Janela &j)
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        if (tela && !tela->Preparar())
            ADD_FAILURE() << "not prepared";
        return tela;
    }
    // Sets the period to the whole of March 2026, which takes in orders 1 and 2 and leaves out
    // order 3, dated the day after.
    template <class Janela> void marco(Janela &j)
    {
        j.edtDataInicial->setDate(QDate(2026, 3, 1));
        j.edtDataFinal->setDate(QDate(2026, 3, 31));
    }
};

// The values come from the order's PAGAR, 100 and 300, not from its items, which add up to 22 and
// 60. The shares are 100 / 400 and 300 / 400, and the cancelled order is part of them.
TEST_F(RelatoriosDePedidos, PorFornecedorComPorcentuaisEFiltroDoFornecedorDoPedido)
{
    TRelatorioPedidosPorFornecedor janela(nullptr);
    marco(janela);
    {
        auto tela = preparado(janela);
        ASSERT_TRUE(tela);
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(textos(r, QStringLiteral("DetFornecedor")), (QStringList{"7 - Fornecedora Sete", "8 - Oito Materiais"}));
        EXPECT_EQ(textos(r, QStringLiteral("DetValor")), (QStringList{"100,00", "300,00"}));
        EXPECT_EQ(textos(r, QStringLiteral("DetPorcentual")), (QStringList{"25,00", "75,00"}));
        // The second text is empty because supplier 8 has no FORNEC row; its line must still be
        // printed.
        EXPECT_EQ(textos(r, QStringLiteral("DetAtividade")), (QStringList{"Cimento", ""}));
        EXPECT_EQ(textos(r, QStringLiteral("SumValor")), QStringList{"400,00"});
    }
    // With one supplier left the share becomes 300 of 300, so the total has to be taken after the
    // filter.
    janela.memFiltro->setPlainText(QStringLiteral("Fornecedor: 8"));
    auto tela = preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPorcentual")), QStringList{"100,00"});
}

// IPI stays out of this report: Cimento is 2 x 10 + 3 x 20 = 80 over 5 units, an average of 16.
// Areia has quantity 0, so the average is left blank instead of dividing by zero.
TEST_F(RelatoriosDePedidos, PorProdutoComValorMedio)
{
    TRelatorioPedidosPorProduto janela(nullptr);
    marco(janela);
    auto tela = preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    QStringList linhas;
    // The four lists are matched by position, so each row must yield a text for every object, even
    // a blank one.
    const QStringList produtos = textos(r, QStringLiteral("DetProduto")), qtdes = textos(r, QStringLiteral("DetQuantidade")),
                      valores = textos(r, QStringLiteral("DetValor")), medias = textos(r, QStringLiteral("DetValorMedio"));
    // value(i) gives an empty text past the end, so a list that is too short shows up as a wrong
    // line and not as an access out of range.
    for (int i = 0; i < produtos.size(); ++i)
        linhas << produtos[i] + u'|' + qtdes.value(i) + u'|' + valores.value(i) + u'|' + medias.value(i);
    // Sorting the joined lines makes the check independent of the order in which the products are
    // printed.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"1 - Cimento|5|80,00|16,00", "2 - Areia|0|0,00|"})) << "a product ordered 0 times has no average";
    EXPECT_EQ(textos(r, QStringLiteral("SumValor")), QStringList{"80,00"});
}

// Here the IPI is part of the line: 2 x (10 + 1) = 22, while the null IPI of order 2 leaves 3 x 20
// = 60. The line of quantity 0 is kept and prints 0,00, and within supplier 8 Areia comes before
// Cimento, so the totals by product follow that order.
TEST_F(RelatoriosDePedidos, PorFornecedorEProdutoLinhaALinha)
{
    TPedidosPorFornecedorEProduto janela(nullptr);
    marco(janela);
    auto tela = preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memFornecedor")), (QStringList{"Fornecedor : 7 - Fornecedora Sete", "Fornecedor : 8 - Oito Materiais"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetTotal")), (QStringList{"22,00", "0,00", "60,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("SumFornecedorTotal")), (QStringList{"22,00", "60,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalProduto")), (QStringList{"Total do produto Cimento", "Total do produto Areia", "Total do produto Cimento"}));
}

// On 10 March transfers 11 and 13 are on the way, 2 + 3 = 5 units. Transfer 11 leaves at 15:00 on
// that day and still counts, so the date stands for the whole day. The 40 units of transfer 12 and
// the 100 of transfer 14 would stand out at once if either were included.
TEST_F(RelatoriosDePedidos, ProdutosEmTransitoNaData)
{
    for (const char *sql : {
             // left on the date: in transit; arrived on the date: not; arrives the day after: in transit; leaves after: not
             "insert into DOCREC (NUMINT, Tipo, LOCAL, DESTINO, DATSAI, DATENTTRF) values "
             "(11, 'Transferência', '001', '002', '2026-03-10 15:00:00', null), (12, 'Transferência', '001', '002', '2026-03-05 00:00:00', '2026-03-10 08:00:00'), "
             "(13, 'Transferência', '001', '002', '2026-03-09 00:00:00', '2026-03-11 09:00:00'), (14, 'Transferência', '001', '002', '2026-03-11 00:00:00', null)",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE) values (11, 1, 2), (12, 1, 40), (13, 1, 3), (14, 1, 100)",
             // the destination had 5 before the date
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATENT, DATAEMI, SITPGTO) values (21, 'Entrada', 'E', '002', '2026-03-01 00:00:00', '2026-03-01 00:00:00', 'P')",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE) values (21, 1, 5)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TRelatorioProdutosEmTransito janela(nullptr);
    janela.edtData->setDate(QDate(2026, 3, 10));
    auto tela = preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("DetLocal")), QStringList{"002 - Obra"});
    EXPECT_EQ(textos(r, QStringLiteral("DetEstoque")), QStringList{"5"});
    EXPECT_EQ(textos(r, QStringLiteral("DetTransito")), QStringList{"5"});
    // Stock of 5 at the destination plus 5 in transit.
    EXPECT_EQ(textos(r, QStringLiteral("DetTotal")), QStringList{"10"});
}

}
