/*
 * Cuts stored CREATE TABLE text and single column definitions into editable pieces. Tokens only
 * decide where a piece begins and ends; the pieces themselves are slices of the original string,
 * so spelling and quoting survive. splitTableText yields the parts that join puts together again
 * and that constraintNames filters; a column part's text can go on to splitColumnText. Text that
 * does not fit the expected shape gives nullopt rather than a partial result.
 */
#include "platform/db/tsql/TableText.h"
#include "platform/db/tsql/Lexer.h"
#include "platform/db/tsql/TranslationError.h"

namespace db::tsql {

namespace {

std::optional<std::vector<Token>> tokensOf(const QString &sql)
{
    // Text the lexer rejects counts as "not a table" for the callers; other exceptions still pass
    // through.
    try {
        return tokenize(sql);
    } catch (const TranslationError &) {
        return std::nullopt;
    }
}

bool nameToken(const Token &t)
{
    return t.is(Token::Kind::Word) || t.is(Token::Kind::Quoted);
}

}

QString TableText::join() const
{
    // Parts are rejoined with a comma and one space, so line breaks between definitions are not
    // kept.
    QStringList texts;
    for (const Part &p : parts)
        texts << p.text;
    return head + texts.join(QStringLiteral(", ")) + tail;
}

std::optional<TableText> splitTableText(const QString &createSql)
{
    const auto tokens = tokensOf(createSql);
    if (!tokens || tokens->size() < 4 || !(*tokens)[0].word("CREATE"))
        return std::nullopt;
    const std::vector<Token> &t = *tokens;
    size_t i = 0;
    // The first "(" opens the definitions. CREATE TABLE X AS SELECT 1 has none and is refused
    // here.
    while (i < t.size() && !t[i].symbol("(") && !t[i].is(Token::Kind::End))
        ++i;
    if (i >= t.size() || !t[i].symbol("("))
        return std::nullopt;
    TableText out;
    out.head = createSql.left(t[i].pos + 1);
    // Depth counts parentheses inside the list, so the comma of NUMERIC(15,2) at depth 1 does not
    // end a part.
    int depth = 0;
    size_t start = i + 1;
    for (size_t k = i + 1; k < t.size(); ++k) {
        const Token &x = t[k];
        // The text ended before the list was closed.
        if (x.is(Token::Kind::End))
            return std::nullopt;
        if (x.symbol("(")) {
            ++depth;
            continue;
        }
        const bool close = x.symbol(")") && depth == 0;
        if (x.symbol(")") && depth > 0) {
            --depth;
            continue;
        }
        if (!close && !(x.symbol(",") && depth == 0))
            continue;
        // No token stands before this separator, as in "A INT,,B INT" or an empty list.
        if (start >= k)
            return std::nullopt;
        TableText::Part p;
        p.text = createSql.mid(t[start].pos, x.pos - t[start].pos).trimmed();
        size_t j = start;
        // After CONSTRAINT N, j moves past both words, so named and unnamed constraints are
        // recognised by the same test below.
        if (t[j].word("CONSTRAINT") && j + 1 < k) {
            p.name = t[j + 1].text;
            j += 2;
        }
        if (j < k && (t[j].word("PRIMARY") || t[j].word("UNIQUE") || t[j].word("FOREIGN") || t[j].word("CHECK"))) {
            p.kind = t[j].text.toUpper();
            // A CHECK holds an expression, not a column list. For the others the first
            // parenthesised list is read: FOREIGN KEY (A) REFERENCES T (K) gives A, not K.
            if (p.kind != u"CHECK") {
                while (j < k && !t[j].symbol("("))
                    ++j;
                for (++j; j < k && !t[j].symbol(")"); ++j)
                    if (nameToken(t[j]))
                        p.columns << t[j].text;
            }
        } else if (p.name.isEmpty() && nameToken(t[start])) {
            // Reached only without a CONSTRAINT name, so a named constraint of another kind is
            // refused, not taken for a column.
            p.column = true;
            p.name = t[start].text;
        } else {
            return std::nullopt;
        }
        out.parts.push_back(p);
        start = k + 1;
        if (close) {
            // The tail keeps the ")" and table options such as WITHOUT ROWID.
            out.tail = createSql.mid(x.pos);
            return out;
        }
    }
    return std::nullopt;
}

std::optional<ColumnText> splitColumnText(const QString &definition)
{
    const auto tokens = tokensOf(definition);
    if (!tokens || tokens->size() < 2 || !nameToken((*tokens)[0]))
        return std::nullopt;
    const std::vector<Token> &t = *tokens;
    ColumnText c;
    // The slice runs up to the second token, so quotes or brackets around the name stay.
    c.name = definition.left(t[1].pos).trimmed();
    // Tells whether token k opens a clause. NULL after NOT, DEFAULT or SET belongs to the clause
    // already open, which keeps REFERENCES T (K) ON DELETE SET NULL in one piece.
    auto clauseStart = [&](size_t k) {
        static const char *const words[] = {"CONSTRAINT", "NOT", "NULL", "DEFAULT", "PRIMARY", "UNIQUE", "CHECK",
                                            "REFERENCES", "COLLATE", "GENERATED", "AS"};
        if (t[k].word("NOT"))
            return k + 1 < t.size() && t[k + 1].word("NULL");
        if (t[k].word("NULL"))
            return k == 0 || !(t[k - 1].word("NOT") || t[k - 1].word("DEFAULT") || t[k - 1].word("SET"));
        for (const char *w : words)
            if (t[k].word(w))
                return true;
        return false;
    };
    size_t k = 1;
    // the type: names, then numbers in parentheses
    while (k < t.size() && nameToken(t[k]) && !clauseStart(k))
        ++k;
    if (k < t.size() && t[k].symbol("(")) {
        while (k < t.size() && !t[k].symbol(")") && !t[k].is(Token::Kind::End))
            ++k;
        if (t[k].symbol(")"))
            ++k;
    }
    // When a clause follows the name directly, k is still 1 and the type comes out empty.
    const int typeEnd = t[k].pos;
    c.type = definition.mid(t[1].pos, typeEnd - t[1].pos).trimmed();
    int depth = 0;
    size_t from = k;
    // Each new clause closes the one before it, and the End token closes the last. INT DEFAULT 0
    // NOT NULL gives "DEFAULT 0" and "NOT NULL". Words in parentheses open nothing, and neither
    // does the word right after CONSTRAINT, which is a name even when spelled like a keyword.
    for (; k < t.size(); ++k) {
        const bool end = t[k].is(Token::Kind::End);
        if (!end && t[k].symbol("(")) ++depth;
        if (!end && t[k].symbol(")")) --depth;
        // "NOT NULL" and "PRIMARY KEY" are one clause; "NOT" begins one, "NULL" after it does not
        const bool begins = !end && depth == 0 && k > from && clauseStart(k) && !t[k - 1].word("CONSTRAINT");
        if (end || begins) {
            if (k > from) {
                const int stop = end ? int(definition.size()) : t[k].pos;
                c.clauses << definition.mid(t[from].pos, stop - t[from].pos).trimmed();
            }
            from = k;
        }
        if (end)
            break;
    }
    return c;
}

std::vector<std::pair<QString, QString>> constraintNames(const QString &createSql)
{
    std::vector<std::pair<QString, QString>> out;
    // A cheap text search spares tables without named constraints the tokenizing.
    if (!createSql.contains(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive))
        return out;
    const auto table = splitTableText(createSql);
    if (!table)
        return out;
    for (const TableText::Part &p : table->parts) {
        // A constraint named inside a column's own definition is part of that column and is not
        // listed.
        if (p.column || p.name.isEmpty())
            continue;
        const QString kind = p.kind == u"PRIMARY" ? QStringLiteral("PK") : p.kind == u"FOREIGN" ? QStringLiteral("F")
                             : p.kind == u"UNIQUE"  ? QStringLiteral("UQ") : QStringLiteral("C");
        out.emplace_back(p.name, kind);
    }
    return out;
}

}
