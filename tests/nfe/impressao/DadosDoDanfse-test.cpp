// The DANFSE's boxes decided as tables: the ISS taxation texts, the withholdings at and around
// the company's minimums, the Contagem net value and discrimination lines, the taker abroad.
#include "nfe/impressao/DadosDoDanfse.h"

#include <gtest/gtest.h>

namespace {

using nfe::Decimal;

// Amounts are written as text so that they become decimals without passing through a double, where
// 5000.01 has no exact value.
Decimal D(const char *t) { return Decimal::DeTexto(QString::fromLatin1(t)); }

TEST(DadosDoDanfse, ATributacaoDoIssPelaNaturezaDaOperacao)
{
    // Codes 1 and 2 share one text, so the text cannot be turned back into its code.
    const char *const esperados[][2] = {
        {"1", "Operação tributável"},
        {"2", "Operação tributável"},
        {"3", "Isenção"},
        {"4", "Imune"},
        {"5", "Exigibilidade suspensa por decisão judicial"},
        {"6", "Exigibilidade suspensa por procedimento administrativo"},
    };
    ASSERT_EQ(nfe::TributacoesDoIss().size(), std::size(esperados));
    for (const auto &e : esperados)
        EXPECT_EQ(nfe::TextoDaTributacaoDoIss(QString::fromLatin1(e[0])), QString::fromUtf8(e[1])) << e[0];
    // Blanks around the code are ignored by the lookup, so " 3 " finds the same text as "3".
    EXPECT_EQ(nfe::TextoDaTributacaoDoIss(QStringLiteral(" 3 ")), QString::fromUtf8("Isenção"));
    for (const char *fora : {"0", "7", "", "A"})
        EXPECT_TRUE(nfe::TextoDaTributacaoDoIss(QString::fromLatin1(fora)).isEmpty()) << fora;
}

TEST(DadosDoDanfse, RetencoesSoAcimaDoMinimoEIrrfAPartirDele)
{
    // The three amounts go in as total, minimum and retained; impresso is the natural text of the
    // result, so 32.50 is expected as 32.5 and a dropped withholding as 0.
    struct Caso {
        const char *total, *minimo, *retido, *impresso;
    };
    // the PIS, COFINS and CSLL retained: above the minimum only, exactly at it prints 0
    const Caso retencoes[] = {
        {"5000.00", "5000.00", "32.50", "0"},
        {"5000.01", "5000.00", "32.50", "32.5"},
        {"4999.99", "5000.00", "32.50", "0"},
        {"100.00", "0", "0.65", "0.65"},
    };
    for (const Caso &c : retencoes)
        EXPECT_EQ(nfe::RetencaoAcimaDoMinimo(D(c.retido), D(c.total), D(c.minimo)).TextoNatural(), QString::fromLatin1(c.impresso))
            << c.total << " / " << c.minimo;
    // the IRRF: from the minimum on
    EXPECT_EQ(nfe::IrrfAcimaDoMinimo(D("9.99"), D("10")).TextoNatural(), QStringLiteral("0"));
    // Unlike the retentions above, an amount equal to the minimum is kept: 10.00 against 10 prints
    // 10, while 9.99 prints 0.
    EXPECT_EQ(nfe::IrrfAcimaDoMinimo(D("10.00"), D("10")).TextoNatural(), QStringLiteral("10"));
}

TEST(DadosDoDanfse, OValorLiquidoDeContagemDeixaDeForaOIrrfAbaixoDeDez)
{
    // The same values feed the net amount and the printed lines, so a case holds both and the two
    // cannot drift apart.
    struct Caso {
        const char *irrf;
        bool issRetido;
        const char *liquido;
        QStringList linhas;
    };
    // An income tax of 9.99 is neither deducted nor listed, leaving 1000. At 10.00 it is both:
    // 1000 - 10 = 990. With the ISS withheld, 1000 - 15 - 50 = 935, yet the ISS gets no line of
    // its own.
    const Caso casos[] = {
        {"9.99", false, "1000", {QString::fromUtf8("Valor líquido a pagar: R$ 1.000,00")}},
        {"10.00", false, "990", {QStringLiteral("IR: R$ 10,00"), QString::fromUtf8("Valor líquido a pagar: R$ 990,00")}},
        {"15.00", true, "935", {QStringLiteral("IR: R$ 15,00"), QString::fromUtf8("Valor líquido a pagar: R$ 935,00")}},
    };
    for (const Caso &c : casos) {
        nfe::ValoresDoDanfseContagem v;
        v.Valor = D("1000.00");
        v.Irrf = D(c.irrf);
        v.Iss = D("50.00");
        // The 50.00 of ISS is set in the three cases, but it lowers the net value in the one where
        // it is withheld.
        v.IssRetido = c.issRetido;
        EXPECT_EQ(nfe::ValorLiquidoContagem(v).TextoNatural(), QString::fromLatin1(c.liquido)) << c.irrf;
        EXPECT_EQ(nfe::LinhasDaDiscriminacaoContagem(v), c.linhas) << c.irrf;
    }
    // the federal withholdings in one line, and all deducted
    nfe::ValoresDoDanfseContagem v;
    v.Valor = D("12345.67");
    v.Pis = D("80.25");
    v.Cofins = D("370.37");
    v.Csll = D("123.46");
    // The INSS is deducted without being part of the joint line: 80.25 + 370.37 + 123.46 = 574.08
    // is printed, and 12345.67 - 574.08 - 11.00 = 11760.59 is the net value.
    v.Inss = D("11.00");
    EXPECT_EQ(nfe::LinhasDaDiscriminacaoContagem(v),
              (QStringList{QStringLiteral("PIS/COFINS/CSLL: R$ 574,08"), QString::fromUtf8("Valor líquido a pagar: R$ 11.760,59")}));
    // The national net value takes no INSS, hence 12345.67 - 574.08 = 11771.59, which is 11.00
    // more than Contagem's.
    EXPECT_EQ(nfe::ValorLiquidoNacional(D("12345.67"), D("123.46"), D("80.25"), D("370.37")).TextoNatural(), QStringLiteral("11771.59"));
}

TEST(DadosDoDanfse, OTomadorDoExteriorNaoTemCodigoDeMunicipio)
{
    EXPECT_FALSE(nfe::CodigoDoMunicipioDoTomador(QStringLiteral("EX"), 9999999).isValid());
    // The state is compared without regard to case or trailing blanks, and a foreign taker gives
    // an invalid QVariant instead of the number passed in.
    EXPECT_FALSE(nfe::CodigoDoMunicipioDoTomador(QStringLiteral("ex "), 9999999).isValid());
    EXPECT_EQ(nfe::CodigoDoMunicipioDoTomador(QStringLiteral("MG"), 3118601).toInt(), 3118601);
}

TEST(DadosDoDanfse, AMarcaDaCondicaoViraUmParametro)
{
    // The marker appears in three spellings and on both sides of a union. Each one has to become
    // the condition, or one branch of the union would return rows of other documents.
    const QString sql = nfe::ComCondicaoDoNumeroInterno(
        QStringLiteral("select * from docrec where tipo = 'Nota de Serviço' /*Where*/ union select * from docrec where 1=0 /*WHERE*/ /*where*/"));
    EXPECT_EQ(sql.count(QStringLiteral("and docrec.numint = :NUMINT_DANFSE")), 3) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("/*"), Qt::CaseInsensitive));
}

}
