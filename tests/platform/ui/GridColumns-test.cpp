// A grid's selected entries as columns: read and written back unchanged, found by field
// or by beginning, replaced, removed and inserted.
#include "platform/ui/GridColumns.h"

#include <gtest/gtest.h>

namespace {

QStringList Entradas()
{
    // The longer field stands before the shorter one it begins with, so a search that compares
    // only the beginning would stop too early. The entries also differ in how many parts they have
    // and in whether they end in a tab.
    return {QStringLiteral("NUMREF\t8\tProduto\tT\tGrupo1"), QStringLiteral("DESCONTOITEMX\t10\tOutro\t"),
            QStringLiteral("DESCONTOITEM\t10\tDesconto incluso"), QStringLiteral("Valor Total\t14\tValor total\t")};
}

TEST(GridColumns, EntriesComeBackAsTheyWereWritten)
{
    // An entry with a closing tab and one without are different texts, and each must come back as
    // it was, as must entries that stop after the field or the width.
    const char *casos[] = {"NUMREF\t10\tProduto\tT\tGrupo1", "NUMREF\t10\tProduto\tF\tGrupo1\tmais",
                           "NOME\t30\tDescrição\t", "NOME\t30\tDescrição", "NUMREF\t10", "NUMREF", "A\t1\tB\tT\t"};
    for (const char *c : casos) {
        const QString e = QString::fromUtf8(c);
        EXPECT_EQ(ui::GridColumn::parse(e).format(), e) << c;
    }
    ui::GridColumn c = ui::GridColumn::parse(QStringLiteral("NUMREF\t10\tProduto\tT\tGrupo1\tmais"));
    EXPECT_EQ(c.field, QStringLiteral("NUMREF"));
    EXPECT_EQ(c.width, 10);
    EXPECT_EQ(c.title, QStringLiteral("Produto"));
    EXPECT_TRUE(c.readOnly());
    // What follows the fourth part stays in one piece, its tabs included.
    EXPECT_EQ(c.rest, QStringLiteral("Grupo1\tmais"));
    // a value set beyond the parts read is written out
    c = ui::GridColumn::parse(QStringLiteral("NUMREF\t10"));
    // The title was not in the entry, but an empty one is written out so that the flag stays in
    // the fourth place.
    c.flags = QStringLiteral("T");
    EXPECT_EQ(c.format(), QStringLiteral("NUMREF\t10\t\tT"));
}

TEST(GridColumns, FindByFieldOrBeginning)
{
    const ui::GridColumns colunas(Entradas());
    struct Caso {
        const char *texto;
        int porCampo;
        int porInicio;
    };
    // Searching by field compares the whole name without regard to case. Searching by beginning
    // accepts further parts but must end where a part ends: "DESCONTOITEM\t1" does not match a
    // width of 10. An empty text finds nothing either way.
    const Caso casos[] = {
        {"numref", 0, 0},
        {"DESCONTOITEM", 2, 2},   // not the longer field before it
        {"descontoitem\t10", -1, 2},
        {"DESCONTOITEM\t10\tDesconto incluso", -1, 2},
        {"DESCONTOITEM\t1", -1, -1},   // the width is whole, too
        {"Valor Total", 3, 3},
        {"Valor", -1, -1},
        {"Produto", -1, -1},   // a title is not a field
        {"", -1, -1},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(colunas.indexOf(QString::fromUtf8(c.texto)), c.porCampo) << c.texto;
        EXPECT_EQ(colunas.indexOfBeginning(QString::fromUtf8(c.texto)), c.porInicio) << c.texto;
    }
}

TEST(GridColumns, ReplaceRemoveAndInsert)
{
    ui::GridColumns colunas(Entradas());
    // The text finds the entry by its beginning, and the whole entry is replaced, not just the
    // part that matched.
    EXPECT_TRUE(colunas.replaceBeginning(QStringLiteral("DESCONTOITEM"), QStringLiteral("DESCONTOITEM\t15\tDesconto não incluso")));
    EXPECT_TRUE(colunas.replace(QStringLiteral("valor total"), QStringLiteral("Valor Total\t14\tValor base")));
    EXPECT_FALSE(colunas.replace(QStringLiteral("Inexistente"), QStringLiteral("X\t1\tX")));
    EXPECT_EQ(colunas.insertAfter(QStringLiteral("numref"), QStringLiteral("CODREF\t12\tCódigo")), 1);
    // An unknown field puts the entry at the end: with five entries present, its index is 5.
    EXPECT_EQ(colunas.insertAfter(QStringLiteral("Inexistente"), QStringLiteral("FIM\t5\tFim")), 5);
    EXPECT_TRUE(colunas.remove(QStringLiteral("descontoitemx")));
    // The second removal finds nothing and says so, leaving the list as it is.
    EXPECT_FALSE(colunas.remove(QStringLiteral("descontoitemx")));
    EXPECT_EQ(colunas.entries(), (QStringList{QStringLiteral("NUMREF\t8\tProduto\tT\tGrupo1"), QStringLiteral("CODREF\t12\tCódigo"),
                                              QStringLiteral("DESCONTOITEM\t15\tDesconto não incluso"),
                                              QStringLiteral("Valor Total\t14\tValor base"), QStringLiteral("FIM\t5\tFim")}));
}

}
