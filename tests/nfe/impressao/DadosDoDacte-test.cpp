// The codes the DACTE prints as words: the cargo's unit, the wheel type and the tax situation.
#include "nfe/impressao/DadosDoDacte.h"

#include <gtest/gtest.h>

namespace {

// A size check followed by a lookup of the rows pins a table in both directions: an entry added to
// the table breaks the count, and a changed text breaks its own row.
TEST(DadosDoDacte, AsTabelasDaUnidadeDoRodadoEDaSituacao)
{
    const char *const unidades[][2] = {{"00", "M3"}, {"01", "KG"}, {"02", "TON"}, {"03", "UND"}, {"04", "LITROS"}, {"05", "MMBTU"}};
    ASSERT_EQ(nfe::UnidadesDaCarga().size(), std::size(unidades));
    for (const auto &u : unidades)
        EXPECT_EQ(nfe::TextoDaUnidadeDaCarga(QString::fromLatin1(u[0])), QString::fromLatin1(u[1])) << u[0];
    // Code 06 is one past the last unit, and the lookup answers it with an empty text.
    EXPECT_TRUE(nfe::TextoDaUnidadeDaCarga(QStringLiteral("06")).isEmpty());

    // Several wheel types share a code: Cav and C.T both give 03, and Out, Car and 3/4 give 06.
    // "Não" needs fromUtf8 for its accent.
    const char *const rodados[][2] = {{"Tru", "01"}, {"Toc", "02"}, {"Cav", "03"}, {"C.T", "03"}, {"Fur", "04"},
                                      {"Out", "06"}, {"Car", "06"}, {"3/4", "06"}, {"Não", "00"}};
    ASSERT_EQ(nfe::TiposDeRodado().size(), std::size(rodados));
    for (const auto &r : rodados)
        EXPECT_EQ(nfe::TipoDeRodado(QString::fromUtf8(r[0])), QString::fromLatin1(r[1])) << r[0];
    // "Tr" is a prefix of "Tru" and still finds nothing.
    for (const char *fora : {"Bit", "", "Tr"})
        EXPECT_TRUE(nfe::TipoDeRodado(QString::fromLatin1(fora)).isEmpty()) << fora << ": a type not in the list";

    const char *const situacoes[][2] = {{"00", "Tributada integralmente"}, {"20", "Com redução da base de cálculo"}, {"40", "Isenta"},
                                        {"60", "ICMS cobrado anteriormente ST"}, {"90", "Outras"}};
    ASSERT_EQ(nfe::SituacoesTributariasDoDacte().size(), std::size(situacoes));
    for (const auto &s : situacoes)
        EXPECT_EQ(nfe::TextoDaSituacaoTributariaDoDacte(QString::fromLatin1(s[0])), QString::fromUtf8(s[1])) << s[0];
    EXPECT_TRUE(nfe::TextoDaSituacaoTributariaDoDacte(QStringLiteral("51")).isEmpty());
}

}
