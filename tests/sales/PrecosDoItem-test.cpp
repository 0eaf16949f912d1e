// The price rules of a quote item: the unit discount against its gross price and maximum, the
// discount typed as a percentage and the gross price a save accepts.
#include "sales/PrecosDoItem.h"

#include <gtest/gtest.h>

namespace precos_item_teste {

using namespace sales;

TEST(PrecosDoItem, DescontoPorPercentualCortaOuNao)
{
    EXPECT_DOUBLE_EQ(DescontoPorPercentual(10, 99.99, true), 9.99);
    EXPECT_DOUBLE_EQ(DescontoPorPercentual(10, 99.99, false), 9.999);
    EXPECT_DOUBLE_EQ(DescontoPorPercentual(0, 99.99, true), 0);
}

TEST(PrecosDoItem, RecusaDoDesconto)
{
    struct Caso {
        double bruto, desconto;
        std::optional<double> maximo;
        const char *recusa;
    };
    const Caso casos[] = {
        {100, 100, std::nullopt, ""},  // the whole price is still a discount
        {100, 100.01, std::nullopt, "O desconto deve ser menor que o valor bruto"},
        {100, 100.01, 200.0, "O desconto deve ser menor que o valor bruto"},
        {100, 10, 10.0, ""},
        {100, 10.01, 10.0, "Percentual máximo de desconto permitido para o produto 42 é de 10%"},
        {100, 5, 2.5, "Percentual máximo de desconto permitido para o produto 42 é de 2,5%"},
        // a maximum of 0 forbids any discount, none allows any
        {100, 0.01, 0.0, "Percentual máximo de desconto permitido para o produto 42 é de 0%"},
        {100, 99, std::nullopt, ""},
        {100, 0, 0.0, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.desconto);
        EXPECT_EQ(RecusaDoDescontoDoItem(c.bruto, c.desconto, c.maximo, 42).toStdString(), c.recusa);
    }
}

TEST(PrecosDoItem, PercentuaisEFracao)
{
    EXPECT_EQ(PercentualDoDesconto(12.5, 100, 2), QStringLiteral("12,5%"));
    EXPECT_EQ(PercentualDoDesconto(1, 3, 2), QStringLiteral("33,33%"));
    EXPECT_EQ(PercentualDoDesconto(1, 3, 0), QStringLiteral("33%"));
    // a zero base shows no percentage
    EXPECT_TRUE(PercentualDoDesconto(10, 0, 2).isEmpty());
    EXPECT_DOUBLE_EQ(FracaoDeDesconto(50, 1000), 0.05);
    EXPECT_DOUBLE_EQ(FracaoDeDesconto(50, 0), 0);
}

TEST(PrecosDoItem, PrecoBrutoDeQuemNaoDigitaPrecos)
{
    EXPECT_TRUE(PrecoBrutoAceito(12.5, std::nullopt, 12.5));
    EXPECT_TRUE(PrecoBrutoAceito(11, 11.0, 12.5));
    EXPECT_FALSE(PrecoBrutoAceito(11, std::nullopt, 12.5));
    EXPECT_FALSE(PrecoBrutoAceito(11, 10.0, 12.5));
}

}
