// An autonomous worker's IRRF and INSS, the due dates and a product's ICMS between states.
#include "tributos/Autonomo.h"

#include "Cenario.h"

#include <gtest/gtest.h>

using namespace tributos;

namespace {

// The table in force since May 2025: simplified deduction 607.20, above 4,664.68 27.5 % less 908.73.
TabelaIRRF tabela2025()
{
    // ReducaoLimiteIsento and ReducaoLimite keep their defaults, on which the monthly reduction
    // cases depend; tests that want a table without the reduction set both to zero.
    TabelaIRRF t;
    t.Vigencia = QDate(2025, 5, 1);
    t.DeducaoSimplificada = 607.20;
    t.Dependente = 189.59;
    t.LimiteIsento = 2428.80;
    // Each band is its upper limit, its percentage and the amount to deduct. A base of 4,392.80
    // falls in the third: 22.5 % is 988.38, less 675.49 gives 312.89.
    t.Faixas[0] = {2826.65, 7.5, 182.16};
    t.Faixas[1] = {3751.05, 15, 394.16};
    t.Faixas[2] = {4664.68, 22.5, 675.49};
    // Rate and deduction for bases above the last band's limit.
    t.PercSup = 27.5;
    t.DedSup = 908.73;
    return t;
}

// The in-memory queries are keyed by text, so this person's month and record are stored under "9".
const QVariant pessoa = 9;
const QDate maio(2025, 5, 15);

}

TEST(IRRFDoAutonomo, AReducaoMensalPelaLinhaDaTabelaEmVigor)
{
    ConsultasEmMemoria c = cenario::Consultas();
    c.TabelasIRRF = {tabela2025()};
    const struct {
        double OutrosDoMes, Bruto, IRRF;
    } casos[] = {
        {0, 5000.00, 0},          // up to 5,000.00 a month: nothing
        {2000, 3000.00, 0},       // the month's other receipts count
        {0, 6000.00, 394.55},     // 574.29 less 978.61 − 0.133145 × 6,000
        {0, 7350.00, 945.54},     // the reduction is spent (its negative is no increase)
        {0, 10000.00, 1674.29},   // above the limit no reduction
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Bruto);
        // The three values are the month's other receipts, the IRRF already withheld and the INSS
        // already withheld. Assigning replaces the previous case's month.
        c.Movimentos[QStringLiteral("9")] = MovimentoDoMes{caso.OutrosDoMes, 0, 0};
        EXPECT_NEAR(CalcularIRRFRPA(c, pessoa, maio, caso.Bruto, 0, 0, 0), caso.IRRF, 1e-9);
    }
    // a change of law is a new row: before it, the row in force had no reduction
    TabelaIRRF antiga = tabela2025();
    antiga.Vigencia = QDate(2024, 2, 1);
    antiga.ReducaoLimiteIsento = antiga.ReducaoLimite = 0;
    // The older row is added after the newer one, so the result also shows that the row is chosen
    // by its date and not by its position.
    c.TabelasIRRF.push_back(antiga);
    c.Movimentos.clear();
    // One day before the newer table starts: 5,000.00 less 607.20 is 4,392.80, taxed in the third
    // band without reduction.
    EXPECT_NEAR(CalcularIRRFRPA(c, pessoa, QDate(2025, 4, 30), 5000.00, 0, 0, 0), 312.89, 1e-9);
}

TEST(IRRFDoAutonomo, IsentoJaRetidoOuAbaixoDoMinimoNaoRetem)
{
    ConsultasEmMemoria c = cenario::Consultas();
    TabelaIRRF semReducao = tabela2025();
    semReducao.ReducaoLimiteIsento = semReducao.ReducaoLimite = 0;
    c.TabelasIRRF = {semReducao};
    // a base of exactly the exempt limit
    EXPECT_DOUBLE_EQ(CalcularIRRFRPA(c, pessoa, maio, 2428.80 + 607.20, 0, 0, 0), 0);
    // the month already withheld more than the tax
    c.Movimentos[QStringLiteral("9")] = MovimentoDoMes{0, 2000, 0};
    // The tax is 1,674.29, so 2,000 already withheld leaves a negative rest, which becomes zero
    // and not a refund.
    EXPECT_DOUBLE_EQ(CalcularIRRFRPA(c, pessoa, maio, 10000, 0, 0, 0), 0);
    // 0.29 left to withhold, below the minimum
    c.Movimentos[QStringLiteral("9")] = MovimentoDoMes{0, 1674.00, 0};
    c.ValorIRRFMin = 10;
    EXPECT_DOUBLE_EQ(CalcularIRRFRPA(c, pessoa, maio, 10000, 0, 0, 0), 0);
    c.ValorIRRFMin = 0;
    // With no minimum, the same 0.29 is withheld, so it was the minimum alone that dropped it.
    EXPECT_NEAR(CalcularIRRFRPA(c, pessoa, maio, 10000, 0, 0, 0), 0.29, 1e-9);
}

TEST(INSSDoAutonomo, OTetoDoMesLimitaEUmMesJaNoTetoNaoRetem)
{
    ConsultasEmMemoria c = cenario::Consultas();
    // The percentage and the month's ceiling for the contribution itself, not for the base: 11 %
    // of 10,000 would be 1,100 and is cut to 897.32.
    const ParametrosINSSRPA p{11, 897.32};
    EXPECT_DOUBLE_EQ(CalcularINSSRPA(c, p, pessoa, maio, 1000, 0), 110);
    EXPECT_NEAR(CalcularINSSRPA(c, p, pessoa, maio, 10000, 0), 897.32, 1e-9);
    c.Movimentos[QStringLiteral("9")] = MovimentoDoMes{0, 0, 500};
    // Earlier withholdings use up the ceiling: 897.32 less 500 leaves 397.32. With 900 already
    // withheld the rest would be negative, so nothing is withheld.
    EXPECT_NEAR(CalcularINSSRPA(c, p, pessoa, maio, 10000, 0), 397.32, 1e-9);
    c.Movimentos[QStringLiteral("9")] = MovimentoDoMes{0, 0, 900};
    EXPECT_DOUBLE_EQ(CalcularINSSRPA(c, p, pessoa, maio, 10000, 0), 0);
    // The worker's own rate, 20 %, takes the place of the 11 % in the parameters.
    c.Autonomos[QStringLiteral("9")] = DadosAutonomo{0, 20.0};
    c.Movimentos.clear();
    EXPECT_DOUBLE_EQ(CalcularINSSRPA(c, p, pessoa, maio, 1000, 0), 200);
    // 20 % of 1,000.999 is 200.1998; the cents are cut off, not rounded up to 200.20.
    EXPECT_DOUBLE_EQ(CalcularINSSEmpresaRPA(1000.999, 20), 200.19);
}

TEST(VencimentosDosTributos, ODia20NoDomingoEASextaEODiaDoISSNoFeriadoOProximoDiaUtil)
{
    ConsultasEmMemoria c = cenario::Consultas();
    EXPECT_EQ(CalcularVencimentoTributosFederais(c, QDate(2025, 6, 10)), QDate(2025, 7, 18));  // 20 July is a Sunday
    // 20 June 2025 is a Friday, so the date stands; issuing on the last day of a month still means
    // the 20th of the next.
    EXPECT_EQ(CalcularVencimentoTributosFederais(c, QDate(2025, 5, 31)), QDate(2025, 6, 20));
    c.Feriados = {QDate(2025, 9, 5)};
    // The 5th is the holiday and the 6th and 7th are a weekend, so the date moves on to Monday the
    // 8th, whereas the federal date above moved back.
    EXPECT_EQ(CalcularVencimentoISS(c, QDate(2025, 8, 12), 0), QDate(2025, 9, 8));
    // Day 31 does not exist in February and is cut to the month's last day.
    EXPECT_EQ(CalcularVencimentoISS(c, QDate(2025, 1, 31), 31), QDate(2025, 2, 28));
}

TEST(DadosICMSDoProduto, SeteSoDeUmDosSeisEstadosParaForaDelesEAImportacaoComAInterna)
{
    ConsultasEmMemoria c = cenario::Consultas();
    DadosProduto p;
    p.CODICMS = QStringLiteral("20");
    p.ICMS = 18;
    p.ICMS2 = 12;
    p.ICMS3 = 7;
    p.REDICMS = 10;
    p.REDICMS2 = 20;
    p.REDICMS3 = 30;
    p.AliquotaTributosGrupo = 13.45;
    c.Produtos[3] = p;
    // Each rate has its own reduction, so a wrong pairing shows: 18 with 10 inside a state or from
    // abroad (EX), 12 with 20 and 7 with 30 between states.
    const struct {
        const char *De, *Para;
        double ICMS, Reducao;
    } casos[] = {{"SP", "BA", 7, 30}, {"BA", "PE", 12, 20}, {"SP", "RJ", 12, 20}, {"EX", "SP", 18, 10}, {"MG", "MG", 18, 10}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.De) + caso.Para);
        const DadosICMSEntreEstados d =
            BuscarDadosICMSProduto(c, 3, QString::fromLatin1(caso.De), QString::fromLatin1(caso.Para), false);
        EXPECT_DOUBLE_EQ(d.ICMS, caso.ICMS);
        EXPECT_DOUBLE_EQ(d.Reducao, caso.Reducao);
        EXPECT_DOUBLE_EQ(d.AliquotaTributos, 13.45);
    }
    c.Produtos[3].CODICMS = QStringLiteral("40");
    EXPECT_TRUE(BuscarDadosICMSProduto(c, 3, u"SP"_qs, u"SP"_qs, false).SemICMS);
    // The last argument turns off the exemption that code 40 gives.
    EXPECT_FALSE(BuscarDadosICMSProduto(c, 3, u"SP"_qs, u"SP"_qs, true).SemICMS);
    // Without a state of origin no rate can be chosen, and the result is zero instead of an error.
    EXPECT_DOUBLE_EQ(BuscarDadosICMSProduto(c, 3, QString(), u"SP"_qs, false).ICMS, 0);
}

TEST(AliquotasDoServico, OISSDoMunicipioTomaAReducaoComoParteDaBase)
{
    ConsultasEmMemoria c = cenario::Consultas();
    DadosProduto p;
    p.ISS = 5;
    p.IRRF = 1.5;
    c.Produtos[4] = p;
    // INSS percentage, then the share of the value that forms its base: 50 % of 1,000 is 500, and
    // 11 % of that is 55.
    const ParametrosSegSocial s{11.0, 50.0};
    AliquotasServico a = BuscarAliquotasServico(c, s, false, u"SP"_qs, u"Campinas"_qs, 4, 1000, 0);
    EXPECT_DOUBLE_EQ(a.ISS, 50);
    EXPECT_DOUBLE_EQ(a.IRRF, 15);
    EXPECT_DOUBLE_EQ(a.BaseINSS, 500);
    EXPECT_DOUBLE_EQ(a.INSS, 55);
    // The city's row replaces the product's 5 %. Its second value is the share that remains
    // taxable: 40 % of 1,000 is 400, so 600 is deducted, and 2 % of 400 is 8.
    c.ISSMunicipios[{4, u"SP"_qs, u"Campinas"_qs}] = ISSDoMunicipio{2.0, 40.0};
    a = BuscarAliquotasServico(c, s, false, u"SP"_qs, u"Campinas"_qs, 4, 1000, 0);
    EXPECT_DOUBLE_EQ(a.Deducoes, 600);
    EXPECT_DOUBLE_EQ(a.ISS, 8);
    c.ISSMunicipios[{4, u"SP"_qs, u"Campinas"_qs}] = ISSDoMunicipio{2.0, QVariant()};
    // A null share counts as zero, not as the full value, so no base is left and the ISS is zero.
    EXPECT_DOUBLE_EQ(BuscarAliquotasServico(c, s, false, u"SP"_qs, u"Campinas"_qs, 4, 1000, 0).ISS, 0);
    c.Produtos[4].ipi = 10;
    double aliquota = 0;
    // 10 % of the value is 3.33333333, kept to six decimal places; the rate itself comes back
    // through the pointer.
    EXPECT_DOUBLE_EQ(BuscarAliquotaIPI(c, 4, 33.3333333, &aliquota), 3.333333);
    EXPECT_DOUBLE_EQ(aliquota, 10);
}
