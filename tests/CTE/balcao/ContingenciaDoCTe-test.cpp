// The contingency's tables: when a document may enter it, its current type by its mark, and the
// dialog's entries read by their value; a number the authority took is not given back.
#include "CTE/balcao/ContingenciaDoCTe.h"
#include "CTE/xml/TransportadoraNoBanco.h"
#include "Repositorio/core/Excecoes.h"

namespace {

TEST(ContingenciaDoCTe, QuandoEComQueTipo)
{
    const struct {
        const char *Status;
        bool Numerar;
        qint64 Numdoc;
        bool Permitida;
    } permitidas[] = {{"0", false, 5, true}, {"3", false, 5, true}, {"9", false, 5, true}, {"1", true, 0, true}, {"1", false, 0, false},
                      {"4", true, 5, false}, {"5", true, 5, false}, {"6", true, 5, false}, {"7", true, 5, false}, {"", false, 5, true}};
    for (const auto &c : permitidas)
        EXPECT_EQ(cte::ContingenciaPermitida(QString::fromLatin1(c.Status), c.Numerar, c.Numdoc), c.Permitida) << c.Status << " " << c.Numdoc;
    const std::pair<const char *, int> marcas[] = {{"N", 1}, {"", 1}, {"n", 1}, {"S", 2}, {"3", 3}, {"5", 5}, {"4", -1}, {"X", -1}};
    for (const auto &[m, t] : marcas)
        EXPECT_EQ(cte::TipoDaMarca(QString::fromLatin1(m)), t) << m;
    const std::pair<const char *, const char *> entradas[] = {{"FS", "2"}, {"FS-DA", "5"}, {"SVC-AN", "3"}, {"SVC-RS", "3"}, {"fs-da", "5"}, {"SCAN", ""}};
    for (const auto &[e, t] : entradas)
        EXPECT_EQ(cte::TipoEmissaoDaEntrada(QString::fromLatin1(e)), QString::fromLatin1(t)) << e;
    // the dialog lists its entries in this order: each index reads its own value
    ASSERT_EQ(cte::EntradasDeContingencia().size(), 4u);
    EXPECT_STREQ(cte::EntradasDeContingencia()[1].Nome, "FS-DA");
    const std::pair<int, int> dialogo[] = {{1, 1}, {2, 2}, {3, 6}, {5, 5}, {-1, 1}};
    for (const auto &[atual, d] : dialogo)
        EXPECT_EQ(cte::TipoParaODialogo(atual), d) << atual;
}

class NumeroParaSCAN : public testcte::TransportadoraNoBanco {};

TEST_F(NumeroParaSCAN, SoEnquantoAAutoridadeNaoOTem)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (41, '5')"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE20 = 41 where NUMINT = 77"));
    EXPECT_THROW(cte::LiberarNumeroParaSCAN(ModuloDados->Empresa, 77), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 77")).toInt(), 123);
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9'"));
    cte::LiberarNumeroParaSCAN(ModuloDados->Empresa, 77);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 77")).toInt(), 0);
}

} // namespace
