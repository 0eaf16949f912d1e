/*
 * Reads the corpus file into the list of cases that the tests run one by one. A file that cannot
 * be opened gives an empty list and no error, and a block without an arrow line is skipped.
 */
#pragma once
// The translator's corpus (corpus.txt): cases separated by "%%", each its name, its batch, what
// SQLite reads ("=>") and what PostgreSQL reads ("=> pg").
#include <QFile>
#include <QString>
#include <vector>

namespace tsqltest {

struct CorpusCase {
    QString name;
    QString tsql;
    QString expected;
    QString expectedPg;
    bool hasPg = false;
};

inline std::vector<CorpusCase> loadCorpus(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<CorpusCase> cases;
    const QStringList blocks = QString::fromUtf8(f.readAll()).split(QStringLiteral("\n%%\n"));
    // Block 0 is what stands before the first separator, so it is not read as a case.
    for (qsizetype i = 1; i < blocks.size(); ++i) {
        const QString block = blocks[i];
        const qsizetype nl = block.indexOf(QLatin1Char('\n'));
        const qsizetype arrow = block.indexOf(QStringLiteral("\n=>\n"));
        if (nl < 0 || arrow < 0)
            continue;
        CorpusCase c{block.left(nl), block.mid(nl + 1, arrow - nl - 1), block.mid(arrow + 4).trimmed(), {}, false};
        const qsizetype pg = c.expected.indexOf(QStringLiteral("=> pg\n"));
        // The marker counts at the start of a line; pg == 0 means that the SQLite part is empty.
        if (pg >= 0 && (pg == 0 || c.expected[pg - 1] == u'\n')) {
            c.expectedPg = c.expected.mid(pg + 6).trimmed();
            c.expected = c.expected.left(pg).trimmed();
            c.hasPg = true;
        }
        cases.push_back(c);
    }
    return cases;
}

}
