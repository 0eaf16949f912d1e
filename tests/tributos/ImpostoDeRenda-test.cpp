// The IRRF of a month by the table's row, in whole cents: the brackets and their boundaries, the
// deductions, the month's reduction, what was already withheld and the minimum.
#include "tributos/ImpostoDeRenda.h"

#include <gtest/gtest.h>

using namespace tributos;

namespace {

// The row in force since May 2025.
TabelaIRRF tabela2025(bool comReducaoMensal)
{
    TabelaIRRF t;
    t.Vigencia = QDate(2025, 5, 1);
    t.DeducaoSimplificada = 607.20;
    t.Dependente = 189.59;
    t.LimiteIsento = 2428.80;
    t.Faixas[0] = {2826.65, 7.5, 182.16};
    t.Faixas[1] = {3751.05, 15, 394.16};
    t.Faixas[2] = {4664.68, 22.5, 675.49};
    t.PercSup = 27.5;
    t.DedSup = 908.73;
    if (!comReducaoMensal)
        t.ReducaoLimiteIsento = t.ReducaoLimite = 0;
    return t;
}

}

TEST(IRRFPelaTabela, FaixasDeducoesERetidoAoCentavo)
{
    const TabelaIRRF t = tabela2025(false);
    const struct {
        const char *Caso;
        MovimentoIRRF Movimento;
        std::int64_t Centavos;
    } casos[] = {
        {"base exactly the exempt limit", {303600}, 0},
        {"a cent above it: a fraction of a cent", {303601}, 0},
        {"the first bracket's limit", {343385}, 2983},
        {"a cent above: the second bracket", {343386}, 2983},
        {"the simplified deduction is the larger", {500000}, 31289},
        {"four dependants deduct more", {500000, 0, 0, 4}, 27887},
        {"above the third limit", {1000000}, 167429},
        {"the base reduced by 20 %", {1000000, 20}, 112429},
        {"the month's INSS off the base", {1000000, 0, 110000}, 137179},
        {"1,674.00 already withheld leaves 0.29", {1000000, 0, 0, 0, 167400}, 29},
        {"below a minimum of 10.00", {1000000, 0, 0, 0, 167400, 1000}, 0},
        {"a minimum equal to it withholds", {1000000, 0, 0, 0, 167400, 29}, 29},
        {"more withheld than the tax", {1000000, 0, 0, 0, 200000}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Caso);
        EXPECT_EQ(IRRFPelaTabela(t, c.Movimento), c.Centavos);
    }
}

TEST(IRRFPelaTabela, AReducaoMensalDaLinha)
{
    const TabelaIRRF t = tabela2025(true);
    const struct {
        std::int64_t Bruto, Centavos;
    } casos[] = {
        {500000, 0},       // up to 5,000.00: nothing
        {500001, 0},       // the reduction takes all of it
        {600000, 39455},   // 574.29 less 978.61 − 0.133145 × 6,000
        {735000, 94554},   // the reduction's last value
        {735001, 94554},   // above it the whole tax
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Bruto);
        EXPECT_EQ(IRRFPelaTabela(t, {c.Bruto}), c.Centavos);
    }
}
