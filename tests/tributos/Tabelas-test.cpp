// The fixed tables of the tax routines, case by case.
#include "tributos/Tabelas.h"

#include <gtest/gtest.h>

using namespace tributos;

TEST(TabelasDosTributos, OCSTDoItemLevaABaseAUmaColunaSoNosCasosSimples)
{
    const struct {
        const char *CST;
        ParcelaICMS Parcela;
    } casos[] = {{"00", ParcelaICMS::Tributada}, {"40", ParcelaICMS::Isenta},  {"41", ParcelaICMS::NaoIncidente},
                 {"50", ParcelaICMS::Suspensa},  {"51", ParcelaICMS::Diferida}, {"60", ParcelaICMS::Substituida},
                 {"90", ParcelaICMS::Outras},    {" 90 ", ParcelaICMS::Outras}, {"10", ParcelaICMS::Nenhuma},
                 {"20", ParcelaICMS::Nenhuma},   {"80", ParcelaICMS::Nenhuma},  {"", ParcelaICMS::Nenhuma}};
    for (const auto &c : casos)
        EXPECT_EQ(ParcelaDoCSTDoItem(QString::fromLatin1(c.CST)), c.Parcela) << c.CST;
}

TEST(TabelasDosTributos, OCSTDoDocumentoSemItensEscolheAColunaEGuardaOuZeraAAliquota)
{
    const struct {
        const char *CST;
        ParcelaICMS Parcela;
        bool MantemAliquota;
    } casos[] = {{"00", ParcelaICMS::Tributada, true},    {"10", ParcelaICMS::Tributada, true},
                 {"20", ParcelaICMS::Tributada, true},    {"70", ParcelaICMS::Tributada, true},
                 {"30", ParcelaICMS::Isenta, false},      {"40", ParcelaICMS::Isenta, false},
                 {"41", ParcelaICMS::NaoIncidente, false}, {"50", ParcelaICMS::Suspensa, false},
                 {"51", ParcelaICMS::Diferida, false},    {"60", ParcelaICMS::Substituida, true},
                 {"90", ParcelaICMS::Outras, false}};
    for (const auto &c : casos) {
        const auto coluna = ColunaDoCSTDoDocumento_(QString::fromLatin1(c.CST));
        ASSERT_TRUE(coluna) << c.CST;
        EXPECT_EQ(coluna->Parcela, c.Parcela) << c.CST;
        EXPECT_EQ(coluna->MantemAliquota, c.MantemAliquota) << c.CST;
    }
    EXPECT_FALSE(ColunaDoCSTDoDocumento_(u"80"));
}

TEST(TabelasDosTributos, OCSTDeIPILevaOValorAUmaColunaEsoO50ComContribuinteCalculaIPI)
{
    const struct {
        const char *CST;
        bool Contribuinte;
        ColunaIPI Coluna;
        bool Calcula;
    } casos[] = {{"50", true, ColunaIPI::Base, true},     {"50", false, ColunaIPI::Outras, false},
                 {"51", true, ColunaIPI::Base, false},    {"52", true, ColunaIPI::Isentas, false},
                 {"53", true, ColunaIPI::Outras, false},  {"99", false, ColunaIPI::Outras, false}};
    for (const auto &c : casos) {
        const ColunaDoCSTIPI r = ColunaDoCSTIPI_(QString::fromLatin1(c.CST), c.Contribuinte);
        EXPECT_EQ(r.Coluna, c.Coluna) << c.CST << c.Contribuinte;
        EXPECT_EQ(r.CalculaIPI, c.Calcula) << c.CST << c.Contribuinte;
    }
}

TEST(TabelasDosTributos, DozeCSTsDePISCOFINSTemBaseEAsAliquotasPadraoSeguemORegimeEOLado)
{
    for (const char *cst : {"01", "02", "03", "04", "06", "50", "51", "52", "53", "54", "55", "56"})
        EXPECT_TRUE(CSTPISCOFINSTributado(QString::fromLatin1(cst))) << cst;
    for (const char *cst : {"05", "07", "08", "09", "49", "60", "70", "74", "99", ""})
        EXPECT_FALSE(CSTPISCOFINSTributado(QString::fromLatin1(cst))) << cst;
    const struct {
        bool NaoCumulativo, Receber;
        double PIS, COFINS;
    } casos[] = {{true, true, 1.65, 7.6}, {true, false, 1.65, 7.6}, {false, true, 0.65, 3.0}, {false, false, 0, 0}};
    for (const auto &c : casos) {
        const AliquotasPISCOFINS a = AliquotasPadraoPISCOFINS(c.NaoCumulativo, c.Receber);
        EXPECT_DOUBLE_EQ(a.PIS, c.PIS);
        EXPECT_DOUBLE_EQ(a.COFINS, c.COFINS);
    }
}

TEST(TabelasDosTributos, OsGruposDoClassTribPelosTresPrimeirosCaracteres)
{
    const struct {
        const char *Codigo;
        bool SemBase, Zero, Reduzida, Diferido;
    } casos[] = {{"000001", false, false, false, false}, {"010001", true, false, false, false},
                 {"410999", true, false, false, false},  {"820001", true, false, false, false},
                 {"550001", false, true, false, false},  {"830001", false, true, false, false},
                 {"200003", false, false, true, false},  {"510001", false, false, false, true},
                 {"515001", false, false, true, true},   {"", false, false, false, false}};
    for (const auto &c : casos) {
        const GrupoClassTrib g = GrupoDoClassTrib(QString::fromLatin1(c.Codigo));
        EXPECT_EQ(g.SemBase, c.SemBase) << c.Codigo;
        EXPECT_EQ(g.AliquotaZero, c.Zero) << c.Codigo;
        EXPECT_EQ(g.AliquotaReduzida, c.Reduzida) << c.Codigo;
        EXPECT_EQ(g.Diferido, c.Diferido) << c.Codigo;
    }
}

TEST(TabelasDosTributos, APartilhaDoDIFALPeloAnoDoDocumento)
{
    const struct {
        int Ano;
        double Destino;
    } casos[] = {{2015, 100}, {2016, 40}, {2017, 60}, {2018, 80}, {2019, 100}, {2026, 100}};
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(PartilhaDIFALDoDestino(c.Ano), c.Destino) << c.Ano;
}

TEST(TabelasDosTributos, SeteSoSaiDeUmDosSeisEstadosParaForaDeles)
{
    for (const char *uf : {"MG", "SP", "RJ", "PR", "SC", "RS", "sp"})
        EXPECT_TRUE(EstadoDeSeteDoze(QString::fromLatin1(uf))) << uf;
    for (const char *uf : {"BA", "ES", "PE", "EX", ""})
        EXPECT_FALSE(EstadoDeSeteDoze(QString::fromLatin1(uf))) << uf;
    const struct {
        const char *Origem, *Destino;
        FaixaICMS Faixa;
    } casos[] = {{"SP", "BA", FaixaICMS::Sete},    {"BA", "PE", FaixaICMS::Doze},    {"SP", "RJ", FaixaICMS::Doze},
                 {"BA", "SP", FaixaICMS::Doze},    {"EX", "SP", FaixaICMS::Interna}, {"MG", "mg", FaixaICMS::Interna},
                 {"RS", "ES", FaixaICMS::Sete}};
    for (const auto &c : casos)
        EXPECT_EQ(FaixaICMSEntre(QString::fromLatin1(c.Origem), QString::fromLatin1(c.Destino)), c.Faixa)
            << c.Origem << c.Destino;
}

TEST(TabelasDosTributos, OsCodigosDaSubApuracaoSaoDoEstadoDaFilial)
{
    const SubApuracaoDoEstado *mg = SubApuracaoDe(u"mg");
    ASSERT_NE(mg, nullptr);
    EXPECT_STREQ(mg->CodigoDebito, "MG23000999");
    EXPECT_STREQ(mg->CodigoCredito, "MG53000999");
    EXPECT_STREQ(mg->CodigoEstorno, "MG50000999");
    EXPECT_STREQ(mg->CFOPs[0], "5101");
    EXPECT_STREQ(mg->CFOPs[3], "2201");
    EXPECT_EQ(SubApuracaoDe(u"SP"), nullptr);
}
