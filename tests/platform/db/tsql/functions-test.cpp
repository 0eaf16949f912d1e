/*
 * Checks the pieces under the translator on their own: the folding of names, the splitting of a
 * script into batches, the recognition of parameter markers and the cache of translations.
 * Splitter and lexer have to agree on where strings, comments and quoted names end, or a GO inside
 * one of them would cut a batch in two. The cache is observed through a resolver that counts how
 * often it is asked for a table.
 */
#include "TsqlTestSupport.h"
#include "platform/db/tsql/Lexer.h"
#include <gtest/gtest.h>

namespace {

TEST(Fold, RemovesCaseAndPortugueseAccents)
{
    EXPECT_EQ(db::tsql::fold(QStringLiteral("ÁÀÂÃÄ áàâãä ÉÊÈ éêè ÍÓÔÕÖ íóôõö ÚÜ úü Çç")),
              QStringLiteral("aaaaa aaaaa eee eee ioooo ioooo uu uu cc"));
    // Resolvers find a column by comparing folded names, so both spellings must reach the same
    // one.
    EXPECT_EQ(db::tsql::fold(QStringLiteral("AlíquotaICMS")), db::tsql::fold(QStringLiteral("AliquotaICMS")));
}

TEST(Fold, KeepsEveryPositionWhereverTheFirstCharacterToFoldIs)
{
    // the folded text is read at the original's positions: one character for one, ASCII or not
    const struct {
        const char16_t *texto, *dobrado;
    } casos[] = {
        {u"", u""},
        {u"numint", u"numint"},
        {u"NUMINT", u"numint"},
        {u"docrecIT_2 [x]", u"docrecit_2 [x]"},
        {u"valor@ZZ", u"valor@zz"},
        {u"ação", u"acao"},
        {u"codigoÇÃO", u"codigocao"},
        {u"Descrição do Item", u"descricao do item"},
        {u"naturezaoperaçãoEFD", u"naturezaoperacaoefd"},
        {u"ß€x", u"ß€x"},
    };
    for (const auto &c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        const QString dobrado = db::tsql::fold(texto);
        EXPECT_EQ(dobrado, QString::fromUtf16(c.dobrado)) << texto.toStdString();
        // A fold that turned "ß" into "ss" would move each later position by one, and text cut
        // from the original at those positions would be wrong.
        EXPECT_EQ(dobrado.size(), texto.size()) << texto.toStdString();
    }
}

TEST(SplitBatches, SplitsOnlyAtLinesThatAreGoAlone)
{
    const QString script = QStringLiteral(
        "create table a (x int)\n"
        "  go  \n"
        "insert a values (1)\r\n"
        "GO\r\n"
        "select 'GO\n"
        "go\n"
        "' -- GO inside a string\n"
        "GO 2\n"
        "/* a comment\n"
        "GO\n"
        "*/ select 1\n"
        "Go\n"
        "go\n");
    // Spaces or a carriage return around GO do not matter, nor does its case. GO 2 is not GO alone
    // and stays in the third batch, and the two separators at the end add no empty batch.
    const QStringList batches = db::tsql::splitBatches(script);
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].trimmed(), QStringLiteral("create table a (x int)"));
    EXPECT_EQ(batches[1].trimmed(), QStringLiteral("insert a values (1)"));
    EXPECT_TRUE(batches[2].contains(QLatin1String("GO 2")));
    EXPECT_TRUE(batches[2].contains(QLatin1String("select 1")));
}

TEST(SplitBatches, ReadsQuotedNamesAsTheLexerDoes)
{
    // an apostrophe inside a quoted name opens no string; a GO inside a quoted name splits nothing
    const QString script = QStringLiteral(
        "select [O'Brien] from t\n"
        "GO\n"
        "select \"it's\" from t\n"
        "go\n"
        "select [a\n"
        "GO\n"
        "]] b] from t\n");
    // If the apostrophe in O'Brien opened a string, the GO after it would be read as part of that
    // string and the count would fall below three. In the last batch "]]" is one bracket inside
    // the name, which ends at the bracket after b.
    const QStringList batches = db::tsql::splitBatches(script);
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].trimmed(), QStringLiteral("select [O'Brien] from t"));
    EXPECT_EQ(batches[1].trimmed(), QStringLiteral("select \"it's\" from t"));
    EXPECT_TRUE(batches[2].contains(QLatin1String("GO\n]] b]")));
}

TEST(Lexer, TellsParameterMarkersFromColonsElsewhere)
{
    using K = db::tsql::Token::Kind;
    // Five colons here are not markers: those in the string, the block comment, the quoted name
    // and the line comment must give no parameter token, and a token's text comes without its
    // colon.
    const auto tokens = db::tsql::tokenize(QStringLiteral("x = :Veículo and y = '10:30' /* :a */ and [b:c] = :Z1 -- :d"));
    QStringList params;
    for (const auto &t : tokens)
        if (t.kind == K::Parameter)
            params << t.text;
    EXPECT_EQ(params, (QStringList{QStringLiteral("Veículo"), QStringLiteral("Z1")}));
}

TEST(Translator, CachesUnderTheResolversKey)
{
    // The counter is mutable because table() is const. The fixed cacheKey lets the second
    // translation find the first.
    struct Counting : tsqltest::Names {
        mutable int asked = 0;
        std::optional<QString> table(const QString &d, const QString &n) const override { ++asked; return Names::table(d, n); }
        std::optional<QString> cacheKey() const override { return QStringLiteral("77"); }
    } names;
    const QString sql = QStringLiteral("select * from docrec where nome = :n -- cache");
    const auto first = db::tsql::translate(sql, names);
    const int asked = names.asked;
    const auto second = db::tsql::translate(sql, names);
    // An unchanged count shows that the second call did not look up the table again.
    EXPECT_EQ(names.asked, asked);
    EXPECT_EQ(tsqltest::render(first), tsqltest::render(second));
}

}
