// A participant's commission on a quote item, with the reduction of the seller's discount band.
#include "sales/ComissoesDoOrcamento.h"
#include "sales/PrecosDoItem.h"

#include <gtest/gtest.h>

namespace comissoes_teste {

using namespace sales;

TEST(ComissoesDoOrcamento, ReducaoPelaPrimeiraFaixaQueAlcancaODesconto)
{
    const std::vector<FaixaDeDesconto> faixas{{0.10, 1.5}, {0.03, 0.5}};
    struct Caso {
        double fracao, reducao;
    };
    const Caso casos[] = {
        {FracaoDeDesconto(50, 1000), 1.5}, {0.03, 0.5}, {0.01, 0.5}, {0.10, 1.5}, {0.2, 0},
        // no discount, or a quote of no value: no reduction
        {0, 0}, {FracaoDeDesconto(50, 0), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fracao);
        EXPECT_DOUBLE_EQ(ReducaoDeComissao(c.fracao, faixas), c.reducao);
    }
    EXPECT_DOUBLE_EQ(ReducaoDeComissao(0.05, {}), 0);
}

TEST(ComissoesDoOrcamento, ComissaoDoItemPelaFormula)
{
    const double reducao = ReducaoDeComissao(0.05, {{0.03, 0.5}, {0.10, 1.5}});
    // 2 units at 150.00: (5 − 1.5) × 0.01 × 300.00
    EXPECT_DOUBLE_EQ(ComissaoDoItem(LinhaTabelaComissao{QStringLiteral("000"), 5}, reducao, 2 * 150.0), 10.50);
    EXPECT_DOUBLE_EQ(ComissaoDoItem(LinhaTabelaComissao{QStringLiteral("001"), 5}, reducao, 300), 15.00);
    EXPECT_DOUBLE_EQ(ComissaoDoItem(LinhaTabelaComissao{QStringLiteral("002"), 5}, reducao, 300), 0);
    EXPECT_DOUBLE_EQ(ComissaoDoItem(std::nullopt, reducao, 300), 0);
    // the decimals stay
    EXPECT_DOUBLE_EQ(ComissaoDoItem(LinhaTabelaComissao{QStringLiteral("001"), 3}, 0, 33.333), 0.99999);
}

}
