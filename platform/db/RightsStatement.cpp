// The parts of a GRANT, DENY or REVOKE statement as the translator keeps it: one reader for
// both providers, which record (SQLite) or grant (PostgreSQL) what it says.
#include "platform/db/RightsStatement_p.h"

#include <vector>

namespace db {

namespace {

// What a token was in the text decides how it may be read: a Word can match a keyword, while a
// Name was quoted and never does, so an object called [ON] or a user called "to" stays a name. A
// Symbol is a single character.
struct RightsToken {
    enum Kind { Word, Name, Symbol } kind;
    QString text;
};

// Splits the statement into tokens. An empty list stands for a failure as well as for an empty
// text: an unclosed quote or a character outside the known set, such as a single quote, gives up
// the whole text, and parseRights then finds no action word and returns nullopt.
std::vector<RightsToken> rightsTokens(const QString &text)
{
    std::vector<RightsToken> out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'"' || c == u'[') {
            const QChar close = c == u'"' ? u'"' : u']';
            QString name;
            ++i;
            while (i < text.size()) {
                if (text[i] == close) {
                    // A doubled closing mark is one such character inside the name: [a]]b] gives
                    // a]b.
                    if (i + 1 < text.size() && text[i + 1] == close) {
                        name += close;
                        i += 2;
                        continue;
                    }
                    break;
                }
                name += text[i++];
            }
            if (i >= text.size())
                return {};
            ++i;
            out.push_back({RightsToken::Name, name});
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'@') {
            const qsizetype start = i;
            while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == u'_' || text[i] == u'#' || text[i] == u'@' || text[i] == u'$'))
                ++i;
            out.push_back({RightsToken::Word, text.mid(start, i - start)});
        } else if (QStringLiteral("(),.;:").contains(c)) {
            out.push_back({RightsToken::Symbol, QString(c)});
            ++i;
        } else {
            return {};
        }
    }
    return out;
}

}

std::optional<RightsStatement> parseRights(const QString &text)
{
    const std::vector<RightsToken> t = rightsTokens(text);
    size_t i = 0;
    // The lambdas share the cursor i: word and symbol only look at the token there, name and
    // columnList move past what they read. The first three test i against the size, so running off
    // the end reads as a mismatch.
    auto word = [&](const char *w) {
        return i < t.size() && t[i].kind == RightsToken::Word && t[i].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto symbol = [&](const char *s) { return i < t.size() && t[i].kind == RightsToken::Symbol && t[i].text == QLatin1String(s); };
    auto name = [&]() -> std::optional<QString> {
        if (i < t.size() && t[i].kind != RightsToken::Symbol)
            return t[i++].text;
        return std::nullopt;
    };
    // Called with i on the "(". It wants a name after it and after each comma, so "()" and "(A,)"
    // fail.
    auto columnList = [&]() -> std::optional<QStringList> {
        QStringList cols;
        ++i;  // "("
        while (true) {
            const auto n = name();
            if (!n)
                return std::nullopt;
            cols << *n;
            if (symbol(",")) {
                ++i;
                continue;
            }
            if (!symbol(")"))
                return std::nullopt;
            ++i;
            return cols;
        }
    };

    RightsStatement r;
    if (!(word("GRANT") || word("DENY") || word("REVOKE")))
        return std::nullopt;
    r.action = t[i++].text.toUpper();
    // In REVOKE GRANT OPTION FOR SELECT, i stands on GRANT and three tokens further it is on
    // SELECT; the action stays REVOKE.
    if (r.action == u"REVOKE" && word("GRANT")) {
        i += 3;  // GRANT OPTION FOR
    }
    while (true) {
        QStringList words;
        // the translator may quote a permission's second word: CREATE "TABLE"
        while (i < t.size() && t[i].kind != RightsToken::Symbol && !word("ON") && !word("TO") && !word("FROM"))
            words << t[i++].text.toUpper();
        if (words.isEmpty())
            return std::nullopt;
        QString p = words.join(u' ');
        if (p == u"ALL PRIVILEGES")
            p = QStringLiteral("ALL");
        r.permissions << p;
        QStringList cols;
        if (symbol("(")) {
            const auto c = columnList();
            if (!c)
                return std::nullopt;
            cols = *c;
        }
        // Added even when empty, so permissions and columns keep the same length and one index
        // serves both.
        r.columns << cols;
        if (!symbol(","))
            break;
        ++i;
    }
    if (word("ON")) {
        ++i;
        // OBJECT::name, SCHEMA::dbo
        if (i + 2 < t.size() && t[i].kind == RightsToken::Word && t[i + 1].text == u":" && t[i + 2].text == u":")
            i += 3;
        // A dot with no name before it adds an empty part: Geral..Feriados gives Geral, an empty
        // text and Feriados. The object is the last part and the database, if any, the first.
        QStringList parts;
        while (true) {
            if (symbol(".")) {
                parts << QString();
                ++i;
                continue;
            }
            const auto n = name();
            if (!n)
                return std::nullopt;
            parts << *n;
            if (!symbol("."))
                break;
            ++i;
        }
        r.object = parts.last();
        // A first part of dbo or main leaves database empty, as in dbo.DOCREC.
        if (parts.size() >= 2) {
            const QString first = parts.first().trimmed();
            if (!first.isEmpty() && first.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0
                && first.compare(QLatin1String("main"), Qt::CaseInsensitive) != 0)
                r.database = first;
        }
        if (symbol("(")) {
            const auto c = columnList();
            if (!c)
                return std::nullopt;
            // A list after the object serves the permissions that brought none: GRANT SELECT (A),
            // UPDATE ON T (B) gives the columns A and B in that order.
            for (QStringList &cols : r.columns)
                if (cols.isEmpty())
                    cols = *c;
        }
    }
    // Without an ON the object stays empty, as in GRANT CREATE TABLE TO u. TO and FROM are taken
    // after any of the three actions.
    if (!(word("TO") || word("FROM")))
        return std::nullopt;
    ++i;
    while (true) {
        const auto n = name();
        if (!n)
            return std::nullopt;
        r.grantees << n->trimmed();
        if (!symbol(","))
            break;
        ++i;
    }
    // WITH GRANT OPTION, CASCADE, AS grantor: nothing this server keeps
    while (i < t.size() && !symbol(";"))
        ++i;
    return r;
}

}
