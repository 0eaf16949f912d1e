#include "TsqlTestSupport.h"
#include "platform/db/tsql/TranslationError.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Case {
    QString name;
    QString tsql;
    QString expected;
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
        cases.push_back(Case{block.left(nl), block.mid(nl + 1, arrow - nl - 1), block.mid(arrow + 4).trimmed()});
    }
    return cases;
}

class Corpus : public testing::TestWithParam<Case> {};

TEST_P(Corpus, Translates)
{
    const Case &c = GetParam();
    tsqltest::Names names;
    QString got;
    try {
        got = tsqltest::render(db::tsql::translate(c.tsql, names));
    } catch (const db::tsql::TranslationError &e) {
        got = QStringLiteral("ERROR ") + e.message();
    }
    if (c.expected.startsWith(QLatin1String("ERROR "))) {
        EXPECT_TRUE(got.startsWith(QLatin1String("ERROR ")) && got.contains(c.expected.mid(6))) << c.name.toStdString() << "\n  got: " << got.toStdString();
    } else {
        EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << c.name.toStdString();
    }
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
