// The rows take a routine's writes by the names either side's table gives a column.
#include "tributos/Linhas.h"

#include "Repositorio/core/Excecoes.h"

#include <gtest/gtest.h>

using namespace tributos;

TEST(LinhasDosTributos, AsDuasGrafiasDeUmaColunaChegamAoMesmoCampoEUmNuloLimpa)
{
    Item item;
    item.ICMSUFDest = 3.5;
    Aplicar(item, {{QStringLiteral("ICMS"), 1.25},
                   {QStringLiteral("LF_SUBTRIB"), 2.5},
                   {QStringLiteral("aplicação"), QStringLiteral("R")},
                   {QStringLiteral("ICMSUFDest"), QVariant()}});
    EXPECT_DOUBLE_EQ(item.ICM, 1.25);
    EXPECT_DOUBLE_EQ(Valor(item, QStringLiteral("ICM")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Valor(item, QStringLiteral("LF_SUBSTRB")).toDouble(), 2.5);
    EXPECT_EQ(item.Aplicacao, QStringLiteral("R"));
    EXPECT_FALSE(item.ICMSUFDest.has_value());
    EXPECT_TRUE(Valor(item, QStringLiteral("ICMSUFDest")).isNull());

    Cabecalho cabecalho;
    Aplicar(cabecalho, {{QStringLiteral("Base PIS"), 10.0}, {QStringLiteral("BaseCálculoICMSReduzida"), QStringLiteral("S")}});
    EXPECT_DOUBLE_EQ(cabecalho.BasePIS, 10.0);
    EXPECT_EQ(cabecalho.BaseCalculoICMSReduzida, QStringLiteral("S"));
    EXPECT_EQ(ColunaICMSDoItem(true), QStringLiteral("ICM"));
    EXPECT_EQ(ColunaSubstituicao(false), QStringLiteral("LF_SUBTRIB"));
}

TEST(LinhasDosTributos, UmaColunaQueALinhaNaoTemERecusada)
{
    Item item;
    EXPECT_THROW(Aplicar(item, {{QStringLiteral("NaoExiste"), 1.0}}), EErro);
    EXPECT_THROW(Valor(Cabecalho{}, QStringLiteral("NaoExiste")), EErro);
}
