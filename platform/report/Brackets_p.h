#pragma once
#include <QString>

namespace report {

// Walks s from `from`, skipping text in single or double quotes, and offers every other
// character to visit(index, character, depth), depth being the brackets open around it
// ('[' counted from itself on, ']' no longer). Returns the first index visit accepts, or -1.
template <typename Visit>
int scanBrackets(const QString &s, int from, Visit visit)
{
    int depth = 0;
    QChar quote;
    for (int j = from; j < s.size(); ++j) {
        const QChar c = s[j];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c == u'[')
            ++depth;
        else if (c == u']')
            --depth;
        if (visit(j, c, depth))
            return j;
    }
    return -1;
}

// The end of the bracket opened at `open`, or -1.
inline int matchBracket(const QString &s, int open)
{
    return scanBrackets(s, open, [](int, QChar c, int depth) { return c == u']' && depth == 0; });
}

}
