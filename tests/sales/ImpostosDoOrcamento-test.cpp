// The sale item's taxes by its ICMS situation code and the quote's header amounts built on them.
#include "sales/ImpostosDoOrcamento.h"

#include <gtest/gtest.h>

namespace impostos_orcamento_teste {

using namespace sales;

// Each row gives an item's input and the amounts expected from it. A new case needs only a new
// row, with its values in the order of the fields below.
TEST(ImpostosDoOrcamento, ItemPorCST)
{
    struct Caso {
        const char *cst;
        double venda, ipi, aliq, red, mva, st;
        // 'R' leaves the IPI out of the ICMS base (100), while 'C' and 'a' add it (110). The ST
        // base includes the IPI either way.
        char aplicacao;
        bool substituto;
        double baseICMS, baseST, icms;
        // Follows `substituto` in each of the rows, even for code 40, where there is no tax to
        // write.
        bool escreveST;
        double valorST;
    };
    // Code 10 with 'R': the ST base is (100 + 10) × 1.40 = 154, 18% of it is 27.72, and less the
    // item's own ICMS of 12 leaves 15.72. With 'C' the own ICMS is 13.20, which leaves 14.52. Code
    // 20 reduces the base by 33.33% to 66.67. Code 70 would give 18 - 25, below zero, so its ST is
    // 0.
    const Caso casos[] = {
        {"00", 100, 10, 18, 0, 0, 0, 'R', false, 100, 0, 18, false, 0},
        {"00", 100, 10, 18, 0, 0, 0, 'C', false, 110, 0, 19.8, false, 0},
        {"20", 100, 0, 18, 33.33, 0, 0, 'C', false, 66.67, 0, 12.0006, false, 0},
        {"10", 100, 10, 12, 0, 40, 18, 'R', true, 100, 154, 12, true, 15.72},
        {"10", 100, 10, 12, 0, 40, 18, 'C', true, 110, 154, 13.2, true, 14.52},
        {"10", 100, 10, 12, 0, 40, 18, 'a', true, 110, 154, 13.2, true, 14.52},
        // without ST the ICMS is still charged and ValorST stays as it was
        {"10", 100, 10, 12, 0, 40, 18, 'R', false, 100, 0, 12, false, 0},
        {"60", 100, 0, 12, 0, 0, 18, 'R', true, 100, 100, 12, true, 6},
        // own ICMS above the gross ST: no ST
        {"70", 100, 0, 25, 0, 0, 18, 'R', true, 100, 100, 25, true, 0},
        {"40", 100, 10, 18, 0, 40, 18, 'C', true, 0, 0, 0, true, 0},
        {"", 100, 10, 18, 0, 40, 18, 'C', false, 0, 0, 0, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cst) + " " + c.aplicacao);
        EntradaImpostosItem e;
        e.CODICMS = QString::fromLatin1(c.cst);
        e.VALORVENDA = c.venda;
        e.IPI = c.ipi;
        e.ALIQICMS = c.aliq;
        e.REDICMS = c.red;
        e.MVA = c.mva;
        e.AliquotaST = c.st;
        e.AplicacaoDoCliente = QChar::fromLatin1(c.aplicacao);
        e.SubstitutoTributario = c.substituto;
        const ImpostosItem r = CalcularImpostosDoItem(e);
        // The narrow tolerance also shows that these amounts are not rounded to the cent: 12.0006
        // must come back as it is.
        EXPECT_NEAR(r.BaseICMS, c.baseICMS, 1e-9);
        EXPECT_NEAR(r.BaseICMSST, c.baseST, 1e-9);
        EXPECT_NEAR(r.ICMS, c.icms, 1e-9);
        EXPECT_EQ(r.EscreveST, c.escreveST);
        EXPECT_NEAR(r.ValorST, c.valorST, 1e-9);
    }
}

TEST(ImpostosDoOrcamento, TotalDoItemArredondaCadaParte)
{
    // 3 × 33.333 is 99.999, which rounds to 100.00.
    EXPECT_DOUBLE_EQ(ValorTotalDoItem(3, 33.333, 0, 0), 100.00);
    // 2 -> 3 units at 10.00 with 1.00 of IPI adds 11.00
    EXPECT_DOUBLE_EQ(ValorTotalDoItem(3, 10, 1, 0) - ValorTotalDoItem(2, 10, 1, 0), 11.00);
    // each part rounds on its own: 0.005 + 0.005 + 0.005 is not 0.02
    EXPECT_DOUBLE_EQ(ValorTotalDoItem(1, 0.005, 0.005, 0.005), 0.03);
}

TEST(ImpostosDoOrcamento, ValoresDoCabecalho)
{
    SomasDosItens somas;
    somas.SomaIPI = 50;
    somas.SomaProdutos = 1000;
    CabecalhoOrcamento c;
    c.FRETE = 100;
    // The items' IPI is 50 over 1000 of products, a rate of 5%, applied to the freight of 100.
    EXPECT_DOUBLE_EQ(IPIDasDespesas(c, somas, false), 5.00);
    EXPECT_DOUBLE_EQ(IPIDasDespesas(c, somas, true), 0);
    // With no products there is no rate to work out, and the result is 0 rather than a division by
    // zero.
    EXPECT_DOUBLE_EQ(IPIDasDespesas(c, SomasDosItens{}, false), 0);

    somas.SomaBaseST = 1400;
    somas.SomaBaseICMS = 1000;
    somas.SomaST = 84;
    c.IPIDESPINC = 5;
    const ICMSSTDoOrcamento st = CalcularICMSSTTotal(c, somas);
    EXPECT_DOUBLE_EQ(st.ICMSSTDespesasInclusas, 8.40);
    // The items' own 84.00 plus the 8.40 that falls on the expenses.
    EXPECT_DOUBLE_EQ(st.ICMSSTINC, 92.40);
    // nothing to divide by: no ST at all
    const ICMSSTDoOrcamento nada = CalcularICMSSTTotal(c, SomasDosItens{});
    EXPECT_EQ(nada.ICMSSTDespesasInclusas, 0);
    EXPECT_EQ(nada.ICMSSTINC, 0);

    CabecalhoOrcamento l;
    l.TOTITENS = 1000;
    l.FRETE = 50;
    l.DESCONTO = 30;
    l.ValorCredito = 100;
    // 1000 + 50 of freight - 30 of discount - 100 of credit.
    EXPECT_DOUBLE_EQ(ValorLancamento(l), 920.00);

    // 10% of 1000, which is the 1100 less the 100.
    EXPECT_DOUBLE_EQ(EncargoPorPercentual(10, 1100, 100), 100.00);
}

TEST(ImpostosDoOrcamento, SomasArredondamCadaItem)
{
    SomasDosItens s;
    // The amounts after the quantity are per unit: this item adds 99.999 rounded to 100.00 of
    // products, 0.999 rounded to 1.00 of IPI and 3 × 6.00 of ICMS.
    s.Acrescentar(3, 33.333, 0.333, 0, 33.333, 0, 6.0);
    s.Acrescentar(1, 10, 1, 2, 10, 20, 1.8);
    EXPECT_DOUBLE_EQ(s.SomaProdutos, 110.00);
    EXPECT_DOUBLE_EQ(s.SomaIPI, 2.00);
    EXPECT_DOUBLE_EQ(s.SomaST, 2.00);
    EXPECT_DOUBLE_EQ(s.SomaBaseICMS, 110.00);
    EXPECT_DOUBLE_EQ(s.SomaBaseST, 20.00);
    EXPECT_DOUBLE_EQ(s.SomaICMS, 19.80);
}

}
