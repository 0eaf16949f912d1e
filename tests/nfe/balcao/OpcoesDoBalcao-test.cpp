// The operator's options of the desks: written as "key=value" lines, read back whole; the older
// four bare lines are still read.
#include "nfe/balcao/BalcaoDoLote.h"

#include <gtest/gtest.h>

namespace {

TEST(OpcoesDoBalcao, GravadasComChavesELidasDeVolta)
{
    const nfe::OpcoesDoBalcao o{QStringLiteral("Serie = 1\nand Numero > 5"), {QStringLiteral("Ordem=Numero"), QStringLiteral("CampoOrdem=Data")},
                                QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const QStringList linhas = nfe::LinhasDasOpcoes(o);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("memFiltro.Lines=Serie = 1__qdl__and Numero > 5"),
                                   QStringLiteral("Info.Strings=Ordem=Numero__qdl__CampoOrdem=Data"), QStringLiteral("edtDe.Date=2026-03-01"),
                                   QStringLiteral("edtAte.Date=2026-03-31")}));
    // read back in any order
    const nfe::OpcoesDoBalcao lidas = nfe::OpcoesDasLinhas({linhas[3], linhas[1], linhas[0], linhas[2]});
    EXPECT_EQ(lidas.filtro, o.filtro);
    EXPECT_EQ(lidas.info, o.info);
    EXPECT_EQ(lidas.de, o.de);
    EXPECT_EQ(lidas.ate, o.ate);
}

TEST(OpcoesDoBalcao, FormasLidas)
{
    struct Caso {
        const char *nome;
        QStringList linhas;
        QString filtro;
        QStringList info;
        QDate de, ate;
    };
    const Caso casos[] = {
        {"quatro linhas antigas",
         {QStringLiteral("Serie = 1__qdl__and Modelo = 57"), QStringLiteral("Ordem=Numero"), QStringLiteral("2025-11-01T00:00:00"),
          QStringLiteral("2025-11-30T00:00:00")},
         QStringLiteral("Serie = 1\nand Modelo = 57"),
         {QStringLiteral("Ordem=Numero")},
         QDate(2025, 11, 1),
         QDate(2025, 11, 30)},
        {"data ilegivel ignorada",
         {QStringLiteral("memFiltro.Lines="), QStringLiteral("edtDe.Date=31/02/2026"), QStringLiteral("edtAte.Date=2026-02-28")},
         QString(),
         {},
         QDate(),
         QDate(2026, 2, 28)},
        {"filtro com sinal de igual e chave desconhecida",
         {QStringLiteral("Outra=1"), QStringLiteral("memFiltro.Lines=Numero = 7")},
         QStringLiteral("Numero = 7"),
         {},
         QDate(),
         QDate()},
        {"nada gravado", {}, QString(), {}, QDate(), QDate()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const nfe::OpcoesDoBalcao o = nfe::OpcoesDasLinhas(c.linhas);
        EXPECT_EQ(o.filtro, c.filtro);
        EXPECT_EQ(o.info, c.info);
        EXPECT_EQ(o.de, c.de);
        EXPECT_EQ(o.ate, c.ate);
    }
}

} // namespace
