#include "platform/db/tsql/Lexer.h"
#include "platform/db/tsql/TranslationError.h"

namespace db::tsql {

bool Token::word(const char *w) const
{
    return kind == Kind::Word && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool Token::symbol(const char *s) const
{
    return kind == Kind::Symbol && text == QLatin1String(s);
}

namespace {

bool nameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool namePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@'; }

}

std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0, line = 1;
    auto at = [&](int k) { return k < n ? sql[k] : QChar(); };
    auto push = [&](Token::Kind kind, QString text, int start) {
        out.push_back(Token{kind, std::move(text), start, line});
    };
    auto readName = [&](int from) {
        int j = from;
        while (j < n && namePart(sql[j]))
            ++j;
        return j;
    };

    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\n') { ++line; ++i; continue; }
        if (c.isSpace()) { ++i; continue; }
        const int start = i;
        if (c == u'-' && at(i + 1) == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*') {
            // T-SQL block comments nest.
            int depth = 0;
            do {
                if (sql[i] == u'/' && at(i + 1) == u'*') { ++depth; i += 2; }
                else if (sql[i] == u'*' && at(i + 1) == u'/') { --depth; i += 2; }
                else { if (sql[i] == u'\n') ++line; ++i; }
            } while (depth > 0 && i < n);
            if (depth > 0)
                throw TranslationError(QStringLiteral("Comentário sem fim no comando SQL"));
            continue;
        }
        if (c == u'\'' || ((c == u'N' || c == u'n') && at(i + 1) == u'\'')) {
            i += (c == u'\'') ? 1 : 2;
            QString value;
            for (;;) {
                if (i >= n)
                    throw TranslationError(QStringLiteral("Texto sem aspas de fechamento no comando SQL"));
                if (sql[i] == u'\'') {
                    if (at(i + 1) == u'\'') { value += u'\''; i += 2; continue; }
                    ++i;
                    break;
                }
                if (sql[i] == u'\n') ++line;
                value += sql[i++];
            }
            push(Token::Kind::String, value, start);
            continue;
        }
        if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            ++i;
            QString name;
            for (;;) {
                if (i >= n)
                    throw TranslationError(QStringLiteral("Nome sem delimitador de fechamento no comando SQL"));
                if (sql[i] == close) {
                    if (at(i + 1) == close) { name += close; i += 2; continue; }
                    ++i;
                    break;
                }
                name += sql[i++];
            }
            push(Token::Kind::Quoted, name, start);
            continue;
        }
        if (c.isDigit() || (c == u'.' && at(i + 1).isDigit())) {
            if (c == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
                i += 2;
                while (i < n && (sql[i].isDigit() || QStringLiteral("abcdefABCDEF").contains(sql[i])))
                    ++i;
            } else {
                while (i < n && sql[i].isDigit())
                    ++i;
                if (at(i) == u'.') {
                    ++i;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
                if ((at(i) == u'e' || at(i) == u'E')
                    && (at(i + 1).isDigit() || ((at(i + 1) == u'+' || at(i + 1) == u'-') && at(i + 2).isDigit()))) {
                    i += 2;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(Token::Kind::Number, sql.mid(start, i - start), start);
            continue;
        }
        if (c == u'@') {
            if (at(i + 1) == u'@') {
                const int e = readName(i + 2);
                push(Token::Kind::Global, sql.mid(i + 2, e - i - 2), start);
                i = e;
            } else {
                const int e = readName(i + 1);
                push(Token::Kind::Variable, sql.mid(i + 1, e - i - 1), start);
                i = e;
            }
            continue;
        }
        if (c == u'#') {
            const int e = readName(i + 1);
            push(Token::Kind::Temp, sql.mid(i, e - i), start);
            i = e;
            continue;
        }
        if (c == u':') {
            if (at(i + 1) == u':') {
                push(Token::Kind::Symbol, QStringLiteral("::"), start);
                i += 2;
                continue;
            }
            if (nameStart(at(i + 1))) {
                int e = i + 1;
                while (e < n && (sql[e].isLetterOrNumber() || sql[e] == u'_'))
                    ++e;
                push(Token::Kind::Parameter, sql.mid(i + 1, e - i - 1), start);
                i = e;
                continue;
            }
        }
        if (nameStart(c)) {
            const int e = readName(i);
            push(Token::Kind::Word, sql.mid(i, e - i), start);
            i = e;
            continue;
        }
        static const char *const twoChar[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||", "+=", "-=", "*=", "/="};
        bool done = false;
        for (const char *op : twoChar) {
            if (c == QLatin1Char(op[0]) && at(i + 1) == QLatin1Char(op[1])) {
                push(Token::Kind::Symbol, QLatin1String(op), start);
                i += 2;
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (QStringLiteral("(),.;=<>+-*/%&|^~!:").contains(c)) {
            push(Token::Kind::Symbol, QString(c), start);
            ++i;
            continue;
        }
        throw TranslationError(QStringLiteral("Caractere inesperado no comando SQL: ") + c);
    }
    out.push_back(Token{Token::Kind::End, {}, n, line});
    return out;
}

}
