#include "TsqlTestSupport.h"
#include "platform/db/tsql/TranslationError.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A case: its batch, what SQLite reads ("=>") and what PostgreSQL reads ("=> pg").
struct Case {
    QString name;
    QString tsql;
    QString expected;
    QString expectedPg;
    bool hasPg = false;
};

std::vector<Case> loadCorpus()
{
    QFile f(QStringLiteral(TSQL_CORPUS));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<Case> cases;
    const QStringList blocks = QString::fromUtf8(f.readAll()).split(QStringLiteral("\n%%\n"));
    for (qsizetype i = 1; i < blocks.size(); ++i) {
        const QString block = blocks[i];
        const qsizetype nl = block.indexOf(QLatin1Char('\n'));
        const qsizetype arrow = block.indexOf(QStringLiteral("\n=>\n"));
        if (nl < 0 || arrow < 0)
            continue;
        Case c{block.left(nl), block.mid(nl + 1, arrow - nl - 1), block.mid(arrow + 4).trimmed()};
        const qsizetype pg = c.expected.indexOf(QStringLiteral("=> pg\n"));
        if (pg >= 0 && (pg == 0 || c.expected[pg - 1] == u'\n')) {
            c.expectedPg = c.expected.mid(pg + 6).trimmed();
            c.expected = c.expected.left(pg).trimmed();
            c.hasPg = true;
        }
        cases.push_back(c);
    }
    return cases;
}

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
// with the same message.
TEST_P(Corpus, TranslatesForPostgres)
{
    const Case &c = GetParam();
    const QString got = translated(c.tsql, tsqltest::PgNames());
    ASSERT_TRUE(c.hasPg) << c.name.toStdString() << ": no \"=> pg\" section\n  got: " << got.toStdString();
    expectTranslation(got, c.expectedPg, c.name);
    if (c.expected.startsWith(QLatin1String("ERROR ")) || c.expectedPg.startsWith(QLatin1String("ERROR ")))
        EXPECT_EQ(translated(c.tsql, tsqltest::Names()).toStdString(), got.toStdString()) << c.name.toStdString();
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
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
