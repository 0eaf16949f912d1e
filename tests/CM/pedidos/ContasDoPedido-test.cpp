#include "CM/pedidos/ContasDoPedido.h"

#include <gtest/gtest.h>

using namespace cm;

namespace {

// The item total the hooks add rounds the value and the IPI apart; leaving the grid rounds
// their sum once, so the two may differ by a cent.
TEST(ContasDoPedido, TotalDoItemPelosGanchosEPelaSaidaDaGrade)
{
    struct Caso {
        double qtde, valor, ipi, pelosGanchos, naSaida;
    };
    const Caso casos[] = {
        {3, 10.005, 0, 30.02, 30.02},
        {2, 10.333, 1.111, 22.89, 22.89},
        {1, 0.005, 0.005, 0.02, 0.01},
        {0, 10, 1, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.qtde << " x " << c.valor << " + " << c.ipi);
        const LinhaDoPedido l{c.qtde, c.valor, c.ipi, 0};
        EXPECT_DOUBLE_EQ(TotalDoItem(l), c.pelosGanchos);
        EXPECT_DOUBLE_EQ(TotaisDosItens({l}).Totitens, c.naSaida);
    }
}

TEST(ContasDoPedido, DescontoTruncadoEServicoSemImpostosNoTotal)
{
    // 3 x 3.333333 = 9.999999 rounds to 10.00 per line; two such lines give 20.00
    const std::vector<LinhaDoPedido> linhas{{3, 100, 0, 3.333333}, {1, 50, 0, 0.004}};
    const TotaisDoPedido t = TotaisDosItens(linhas);
    EXPECT_DOUBLE_EQ(t.Totitens, 350.0);
    EXPECT_DOUBLE_EQ(t.Desconto, 10.0);
    // an OS item of 2 x 150.00 adds 300.00 whatever else it carries
    EXPECT_DOUBLE_EQ(TotalDoItemDeServico({2, 150, 99, 0}), 300.0);
    EXPECT_DOUBLE_EQ(TotaisDosItens({{2, 150, 99, 0}}, true).Totitens, 300.0);
    EXPECT_DOUBLE_EQ(ValorAPagar(350, 15, 10, 5), 360.0);
}

TEST(ContasDoPedido, PercentualDigitadoSobreABase)
{
    EXPECT_DOUBLE_EQ(LerPercentual(QStringLiteral("5%"), 200).value_or(-1), 10.0);
    EXPECT_DOUBLE_EQ(LerPercentual(QStringLiteral(" 2,5 %"), 200).value_or(-1), 5.0);
    EXPECT_FALSE(LerPercentual(QStringLiteral("5"), 200));
    EXPECT_FALSE(LerPercentual(QStringLiteral("x%"), 200));
    EXPECT_DOUBLE_EQ(IPIDoValor(12.5, 10.333), 1.291625);
}

TEST(ContasDoPedido, ReescalaClassificacaoEParcelas)
{
    struct Caso {
        std::vector<double> antes;
        double total;
        std::vector<double> depois;
    };
    const Caso classificacoes[] = {
        {{0, 0, 0}, 10.00, {3.33, 3.33, 3.34}},
        {{60, 40}, 200, {120, 80}},
        {{33.33, 33.33, 33.34}, 200, {66.66, 66.66, 66.68}},
        {{10}, 10, {10}},
        {{}, 10, {}},
    };
    for (const Caso &c : classificacoes) {
        std::vector<double> v = c.antes;
        Reescalar(v, c.total);
        ASSERT_EQ(v.size(), c.depois.size());
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.depois[i], 1e-9) << i;
    }
    // instalments: the first is the header's, the others follow it
    double primeira = 50;
    std::vector<double> outras{50};
    ASSERT_TRUE(ReescalarParcelas(primeira, outras, 101));
    EXPECT_DOUBLE_EQ(primeira, 50.5);
    EXPECT_DOUBLE_EQ(outras[0], 50.5);
    primeira = 33.33;
    outras = {33.33, 33.34};
    ASSERT_TRUE(ReescalarParcelas(primeira, outras, 200));
    EXPECT_DOUBLE_EQ(primeira, 66.66);
    EXPECT_DOUBLE_EQ(outras[0], 66.66);
    EXPECT_DOUBLE_EQ(outras[1], 66.68);
    primeira = 0;
    outras = {0};
    EXPECT_FALSE(ReescalarParcelas(primeira, outras, 10)) << "nothing to scale: computed afresh";
}

}
