/*
 * Translates each corpus case for SQLite and for PostgreSQL and compares the rendered text with
 * the section written for that engine. The cases are loaded when the suite is instantiated, before
 * the tests run, and each becomes a test with its own name. A last test checks the number of
 * cases, so that a corpus that was not read does not go unnoticed.
 */
#include "CorpusFile.h"
#include "TsqlTestSupport.h"
#include "platform/db/tsql/TranslationError.h"
#include <gtest/gtest.h>

namespace {

using Case = tsqltest::CorpusCase;

std::vector<Case> loadCorpus()
{
    // TSQL_CORPUS has to be a string literal with the path, because QStringLiteral accepts nothing
    // else.
    return tsqltest::loadCorpus(QStringLiteral(TSQL_CORPUS));
}

// A refusal comes back as text, so a case can expect an error as it expects SQL.
QString translated(const QString &tsql, const db::tsql::NameResolver &names)
{
    try {
        return tsqltest::render(db::tsql::translate(tsql, names));
    } catch (const db::tsql::TranslationError &e) {
        return QStringLiteral("ERROR ") + e.message();
    }
}

void expectTranslation(const QString &got, const QString &expected, const QString &name)
{
    // For an error the corpus may give a part of the message: mid(6) drops "ERROR " and the rest
    // is searched for.
    if (expected.startsWith(QLatin1String("ERROR "))) {
        EXPECT_TRUE(got.startsWith(QLatin1String("ERROR ")) && got.contains(expected.mid(6))) << name.toStdString() << "\n  got: " << got.toStdString();
    } else {
        EXPECT_EQ(got.toStdString(), expected.toStdString()) << name.toStdString();
    }
}

class Corpus : public testing::TestWithParam<Case> {};

TEST_P(Corpus, Translates)
{
    const Case &c = GetParam();
    expectTranslation(translated(c.tsql, tsqltest::Names()), c.expected, c.name);
}

// Every case says what PostgreSQL reads; a batch refused on one engine is refused on both,
// with the same message. Routines, which only PostgreSQL makes, are in postgres-test.cpp.
TEST_P(Corpus, TranslatesForPostgres)
{
    const Case &c = GetParam();
    const QString got = translated(c.tsql, tsqltest::PgNames());
    // Checked after translating, so that the failure prints the text the missing section would
    // hold.
    ASSERT_TRUE(c.hasPg) << c.name.toStdString() << ": no \"=> pg\" section\n  got: " << got.toStdString();
    expectTranslation(got, c.expectedPg, c.name);
    if (c.expected.startsWith(QLatin1String("ERROR ")) || c.expectedPg.startsWith(QLatin1String("ERROR "))) {
        EXPECT_EQ(translated(c.tsql, tsqltest::Names()).toStdString(), got.toStdString()) << c.name.toStdString();
    }
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    // The index keeps names unique, which GoogleTest requires; a case "Opções" at index 3 becomes
    // 3_Op__es.
    std::string s = std::to_string(info.index) + "_";
    for (QChar ch : info.param.name)
        s += (ch.unicode() < 128 && ch.isLetterOrNumber()) ? char(ch.unicode()) : '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Tsql, Corpus, testing::ValuesIn(loadCorpus()), caseName);

TEST(Corpus, IsRead)
{
    EXPECT_GT(loadCorpus().size(), 30u);
}

}
