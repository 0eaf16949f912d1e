/*
 * Replaces names and marked lines in SQL text without parsing it. For names, the lines are joined
 * into one text, walked once by a small state machine that tells code from strings, quoted names
 * and comments, and split again only when something changed. The Dataset overloads take the
 * dataset's SQL, run the list version on it and set it back only on a change, so a call that finds
 * nothing leaves the dataset as it was.
 */
#include "platform/db/SqlTokens.h"

#include "platform/db/Dataset.h"

namespace db {

namespace {

bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Lines are scanned as one text, so a comment or a string may span lines.
enum class Within { Code, String, Quoted, Bracket, Block };

// The state w says what surrounds the character at i; outside Code the text is copied unchanged up
// to its closing mark, or to the end when there is none. As from is compared with whole runs of
// name characters, one that holds a dot or a space never matches.
QString replaceInText(const QString &text, const QString &from, const QString &to, Qt::CaseSensitivity cs, int &count)
{
    QString out;
    out.reserve(text.size());
    Within w = Within::Code;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        switch (w) {
        case Within::String:
        case Within::Quoted:
        case Within::Bracket: {
            const QChar end = w == Within::String ? u'\'' : w == Within::Quoted ? u'"' : u']';
            out += c;
            ++i;
            if (c == end) {
                // a doubled quote stays inside
                if (i < n && text[i] == end && end != u']') {
                    out += text[i];
                    ++i;
                } else {
                    w = Within::Code;
                }
            }
            continue;
        }
        case Within::Block:
            if (c == u'*' && i + 1 < n && text[i + 1] == u'/') {
                out += QStringLiteral("*/");
                i += 2;
                w = Within::Code;
            } else {
                out += c;
                ++i;
            }
            continue;
        case Within::Code:
            break;
        }
        if (c == u'\'') {
            w = Within::String;
        } else if (c == u'"') {
            w = Within::Quoted;
        } else if (c == u'[') {
            w = Within::Bracket;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            out += QStringLiteral("/*");
            i += 2;
            w = Within::Block;
            continue;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            // The newline is left for the next turn, which copies it as code; a comment on the
            // last line runs to the end of the text.
            const qsizetype eol = text.indexOf(u'\n', i);
            const qsizetype stop = eol < 0 ? n : eol;
            out += text.mid(i, stop - i);
            i = stop;
            continue;
        } else if (nameChar(c)) {
            qsizetype j = i;
            while (j < n && nameChar(text[j]))
                ++j;
            const QStringView name = QStringView(text).mid(i, j - i);
            const bool parameter = i > 0 && text[i - 1] == u':';
            if (!parameter && name.compare(from, cs) == 0) {
                out += to;
                ++count;
            } else {
                out += name;
            }
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}

int replaceSqlName(QStringList &lines, const QString &from, const QString &to, Qt::CaseSensitivity cs)
{
    int count = 0;
    if (from.isEmpty())
        return 0;
    const QString text = replaceInText(lines.join(u'\n'), from, to, cs, count);
    // The list keeps its number of lines as long as neither the lines nor the new name hold a
    // newline themselves.
    if (count > 0)
        lines = text.split(u'\n');
    return count;
}

int replaceSqlName(Dataset &dataset, const QString &from, const QString &to, Qt::CaseSensitivity cs)
{
    QStringList lines = dataset.sql();
    const int count = replaceSqlName(lines, from, to, cs);
    if (count > 0)
        dataset.setSql(lines);
    return count;
}

int replaceMarkedSqlLine(QStringList &lines, const QString &marker, const QString &line)
{
    // Every line contains an empty text, so without this test the first line would be overwritten.
    if (marker.isEmpty())
        return -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(marker, Qt::CaseInsensitive)) {
            // The whole line goes, marker included: the new line must carry the marker again if a
            // later call is to find it.
            lines[i] = line;
            return i;
        }
    return -1;
}

int replaceMarkedSqlLine(Dataset &dataset, const QString &marker, const QString &line)
{
    QStringList lines = dataset.sql();
    const int i = replaceMarkedSqlLine(lines, marker, line);
    if (i >= 0)
        dataset.setSql(lines);
    return i;
}

}
