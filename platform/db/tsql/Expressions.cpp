#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/Parser_p.h"
#include "platform/db/tsql/TranslationError.h"

namespace db::tsql::detail {

namespace {

// Binding strengths of SQLite's operators, weakest first.
enum Level { OrLevel = 1, AndLevel, NotLevel, CompareLevel, BitLevel, AddLevel, MulLevel, ConcatLevel, UnaryLevel, Atom };

Ex wrap(const Ex &e, int level, bool right)
{
    if (e.prec < level || (right && e.prec == level))
        return Ex{QLatin1Char('(') + e.s + QLatin1Char(')'), e.t, Atom};
    return e;
}

Ex op(const Ex &l, const QString &o, const Ex &r, int level, Ty ty)
{
    return Ex{wrap(l, level, false).s + QLatin1Char(' ') + o + QLatin1Char(' ') + wrap(r, level, true).s, ty, level};
}

Ex fn(const QString &name, const std::vector<Ex> &args, Ty ty)
{
    QStringList parts;
    for (const Ex &a : args)
        parts << a.s;
    return Ex{name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')'), ty, Atom};
}

Ty typeOf(const QString &type)
{
    const QString t = type.toUpper();
    if (t.contains(QLatin1String("CHAR")) || t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("NTEXT"))
        || t.startsWith(QLatin1String("SYSNAME")) || t.startsWith(QLatin1String("UNIQUEIDENTIFIER")))
        return Ty::Text;
    if (t.contains(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return Ty::Date;
    static const char *const numeric[] = {"INT", "BIGINT", "SMALLINT", "TINYINT", "BIT", "NUMERIC", "DEC", "FLOAT", "REAL", "MONEY", "SMALLMONEY"};
    for (const char *n : numeric)
        if (t.startsWith(QLatin1String(n)))
            return Ty::Number;
    return Ty::Unknown;
}

QString datePartName(const QString &w)
{
    static const std::pair<const char *, const char *> parts[] = {
        {"year", "year"}, {"yy", "year"}, {"yyyy", "year"}, {"quarter", "quarter"}, {"qq", "quarter"},
        {"q", "quarter"}, {"month", "month"}, {"mm", "month"}, {"m", "month"}, {"dayofyear", "dayofyear"},
        {"dy", "dayofyear"}, {"y", "dayofyear"}, {"day", "day"}, {"dd", "day"}, {"d", "day"},
        {"week", "week"}, {"wk", "week"}, {"ww", "week"}, {"weekday", "weekday"}, {"dw", "weekday"},
        {"w", "weekday"}, {"hour", "hour"}, {"hh", "hour"}, {"minute", "minute"}, {"mi", "minute"},
        {"n", "minute"}, {"second", "second"}, {"ss", "second"}, {"s", "second"},
        {"millisecond", "millisecond"}, {"ms", "millisecond"}};
    for (const auto &[k, v] : parts)
        if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return QLatin1String(v);
    return {};
}

}

Ex Parser::expr()
{
    const Nest nest(*this);
    return orExpr();
}

Ex Parser::orExpr()
{
    Ex l = andExpr();
    while (acceptWord("OR"))
        l = op(l, QStringLiteral("OR"), andExpr(), OrLevel, Ty::Number);
    return l;
}

Ex Parser::andExpr()
{
    Ex l = notExpr();
    while (acceptWord("AND"))
        l = op(l, QStringLiteral("AND"), notExpr(), AndLevel, Ty::Number);
    return l;
}

Ex Parser::notExpr()
{
    if (acceptWord("NOT")) {
        const Nest nest(*this);
        const Ex e = notExpr();
        return Ex{QStringLiteral("NOT ") + wrap(e, NotLevel, false).s, Ty::Number, NotLevel};
    }
    return predicate();
}

Ex Parser::predicate()
{
    if (acceptWord("EXISTS")) {
        expectSymbol("(");
        const QString q = query();
        expectSymbol(")");
        return Ex{QStringLiteral("EXISTS (") + q + QLatin1Char(')'), Ty::Number, Atom};
    }
    Ex l = additive();
    for (;;) {
        const Token t = peek();
        if (t.symbol("=") || t.symbol("<>") || t.symbol("!=") || t.symbol("<") || t.symbol(">") || t.symbol("<=")
            || t.symbol(">=") || t.symbol("!<") || t.symbol("!>")) {
            next();
            if (atWord("ALL") || atWord("ANY") || atWord("SOME"))
                unsupported(peek().text.toUpper() + QStringLiteral(" (subconsulta)"));
            QString o = t.text;
            if (o == QLatin1String("!="))
                o = QStringLiteral("<>");
            else if (o == QLatin1String("!<"))
                o = QStringLiteral(">=");
            else if (o == QLatin1String("!>"))
                o = QStringLiteral("<=");
            l = op(l, o, additive(), CompareLevel, Ty::Number);
            continue;
        }
        const bool negated = t.word("NOT") && (atWord("LIKE", 1) || atWord("IN", 1) || atWord("BETWEEN", 1));
        if (negated)
            next();
        const QString no = negated ? QStringLiteral("NOT ") : QString();
        if (acceptWord("LIKE")) {
            Ex e = op(l, no + QStringLiteral("LIKE"), additive(), CompareLevel, Ty::Number);
            if (acceptWord("ESCAPE"))
                e.s += QStringLiteral(" ESCAPE ") + primary().s;
            l = e;
            continue;
        }
        if (acceptWord("IN")) {
            expectSymbol("(");
            QString list;
            if (atWord("SELECT")) {
                list = query();
            } else {
                QStringList items;
                do {
                    items << expr().s;
                } while (acceptSymbol(","));
                list = items.join(QStringLiteral(", "));
            }
            expectSymbol(")");
            l = Ex{wrap(l, CompareLevel, false).s + QLatin1Char(' ') + no + QStringLiteral("IN (") + list + QLatin1Char(')'), Ty::Number, CompareLevel};
            continue;
        }
        if (acceptWord("BETWEEN")) {
            const Ex lo = additive();
            expectWord("AND");
            const Ex hi = additive();
            l = Ex{wrap(l, CompareLevel, false).s + QLatin1Char(' ') + no + QStringLiteral("BETWEEN ") + wrap(lo, CompareLevel, true).s
                       + QStringLiteral(" AND ") + wrap(hi, CompareLevel, true).s,
                   Ty::Number, CompareLevel};
            continue;
        }
        if (negated)
            syntax();
        if (acceptWord("IS")) {
            const bool isNot = acceptWord("NOT");
            expectWord("NULL");
            l = Ex{wrap(l, CompareLevel, false).s + (isNot ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")), Ty::Number, CompareLevel};
            continue;
        }
        return l;
    }
}

Ex Parser::additive()
{
    Ex l = multiplicative();
    for (;;) {
        const Token t = peek();
        if (t.symbol("+")) {
            next();
            const Ex r = multiplicative();
            // "+" adds numbers and joins texts; where the operands don't tell, the function decides
            if (l.t == Ty::Number && r.t == Ty::Number)
                l = op(l, QStringLiteral("+"), r, AddLevel, Ty::Number);
            else if (l.t == Ty::Text && r.t == Ty::Text)
                l = op(l, QStringLiteral("||"), r, ConcatLevel, Ty::Text);
            else
                l = fn(QStringLiteral("tsql_add"), {l, r}, (l.t == Ty::Date || r.t == Ty::Date) ? Ty::Date : (l.t == r.t ? l.t : Ty::Unknown));
        } else if (t.symbol("-")) {
            next();
            const Ex r = multiplicative();
            if (l.t == Ty::Number && r.t == Ty::Number)
                l = op(l, QStringLiteral("-"), r, AddLevel, Ty::Number);
            else
                l = fn(QStringLiteral("tsql_sub"), {l, r}, l.t == Ty::Date && r.t != Ty::Date ? Ty::Date : Ty::Unknown);
        } else if (t.symbol("&") || t.symbol("|")) {
            next();
            l = op(l, t.text, multiplicative(), BitLevel, Ty::Number);
        } else if (t.symbol("^")) {
            next();
            // SQLite has no XOR; a helper, as writing it with "|" and "&" repeats each operand
            // and doubles the statement with every "^" of a chain
            l = fn(QStringLiteral("tsql_xor"), {l, multiplicative()}, Ty::Number);
        } else {
            return l;
        }
    }
}

Ex Parser::multiplicative()
{
    Ex l = unary();
    for (;;) {
        const Token t = peek();
        if (t.symbol("*") || t.symbol("/") || t.symbol("%")) {
            next();
            l = op(l, t.text, unary(), MulLevel, Ty::Number);
        } else {
            return l;
        }
    }
}

Ex Parser::unary()
{
    const Nest nest(*this);
    Ex e;
    if (acceptSymbol("-")) {
        const Ex x = unary();
        const QString operand = wrap(x, UnaryLevel, false).s;
        // "--" would open a comment in the output
        e = Ex{(operand.startsWith(QLatin1Char('-')) ? QStringLiteral("- ") : QStringLiteral("-")) + operand, Ty::Number, UnaryLevel};
    } else if (acceptSymbol("+")) {
        e = unary();
    } else if (acceptSymbol("~")) {
        const Ex x = unary();
        e = Ex{QLatin1Char('~') + wrap(x, UnaryLevel, false).s, Ty::Number, UnaryLevel};
    } else {
        e = primary();
    }
    if (acceptWord("COLLATE")) {
        const QString c = next().text.toUpper();
        const bool sensitive = c.contains(QLatin1String("_CS")) || c.contains(QLatin1String("BIN"));
        e = Ex{wrap(e, Atom, false).s + QStringLiteral(" COLLATE ") + (sensitive ? QStringLiteral("BINARY") : QString::fromLatin1(kCollation)), e.t, UnaryLevel};
    }
    return e;
}

Ex Parser::primary()
{
    const Token t = peek();
    switch (t.kind) {
    case Token::Kind::Number:
        next();
        if (t.text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            return Ex{QStringLiteral("X'") + t.text.mid(2) + QLatin1Char('\''), Ty::Unknown, Atom};
        return Ex{t.text, Ty::Number, Atom};
    case Token::Kind::String:
        next();
        return Ex{quoteString(t.text), Ty::Text, Atom};
    case Token::Kind::Parameter:
        next();
        return Ex{parameter(t.text), Ty::Unknown, Atom};
    case Token::Kind::Variable:
        unsupported(QStringLiteral("variável @") + t.text);
    case Token::Kind::Global: {
        next();
        const QString g = t.text.toUpper();
        if (g == QLatin1String("IDENTITY"))
            return Ex{QStringLiteral("last_insert_rowid()"), Ty::Number, Atom};
        if (g == QLatin1String("ROWCOUNT"))
            return Ex{QStringLiteral("changes()"), Ty::Number, Atom};
        if (g == QLatin1String("VERSION"))
            return Ex{QStringLiteral("('SQLite ' || sqlite_version())"), Ty::Text, Atom};
        if (g == QLatin1String("ERROR"))
            return Ex{QStringLiteral("0"), Ty::Number, Atom};
        unsupported(QStringLiteral("@@") + g);
    }
    case Token::Kind::Symbol:
        if (t.symbol("(")) {
            next();
            if (atWord("SELECT")) {
                const QString q = query();
                expectSymbol(")");
                return Ex{QLatin1Char('(') + q + QLatin1Char(')'), Ty::Unknown, Atom};
            }
            const Ex e = expr();
            expectSymbol(")");
            return Ex{QLatin1Char('(') + e.s + QLatin1Char(')'), e.t, Atom};
        }
        if (t.symbol("*")) {
            next();
            return Ex{QStringLiteral("*"), Ty::Unknown, Atom};
        }
        syntax();
    case Token::Kind::Word:
        if (t.word("NULL")) {
            next();
            return Ex{QStringLiteral("NULL"), Ty::Unknown, Atom};
        }
        if (t.word("CASE"))
            return caseExpr();
        if (t.word("CURRENT_TIMESTAMP")) {
            next();
            return Ex{QStringLiteral("getdate()"), Ty::Date, Atom};
        }
        if (t.word("CURRENT_USER") || t.word("SESSION_USER") || t.word("SYSTEM_USER") || t.word("USER")) {
            next();
            return Ex{QStringLiteral("suser_sname()"), Ty::Text, Atom};
        }
        if (atReserved() && !atSymbol("(", 1))
            syntax();
        [[fallthrough]];
    case Token::Kind::Quoted:
    case Token::Kind::Temp: {
        const QStringList parts = multipartName();
        if (atSymbol("(") && parts.last() != QLatin1String("*"))
            return functionCall(parts);
        return column(parts);
    }
    case Token::Kind::End:
        syntax();
    }
    syntax();
}

Ex Parser::caseExpr()
{
    expectWord("CASE");
    QString s = QStringLiteral("CASE");
    if (!atWord("WHEN"))
        s += QLatin1Char(' ') + expr().s;
    Ty ty = Ty::Unknown;
    bool first = true;
    while (acceptWord("WHEN")) {
        s += QStringLiteral(" WHEN ") + expr().s;
        expectWord("THEN");
        const Ex r = expr();
        s += QStringLiteral(" THEN ") + r.s;
        if (r.s != QLatin1String("NULL")) {
            ty = first ? r.t : (ty == r.t ? ty : Ty::Unknown);
            first = false;
        }
    }
    if (acceptWord("ELSE")) {
        const Ex r = expr();
        s += QStringLiteral(" ELSE ") + r.s;
        if (r.s != QLatin1String("NULL"))
            ty = first ? r.t : (ty == r.t ? ty : Ty::Unknown);
    }
    expectWord("END");
    return Ex{s + QStringLiteral(" END"), ty, Atom};
}

Ex Parser::column(const QStringList &parts)
{
    const QString qualifier = parts.size() >= 2 ? parts[parts.size() - 2] : QString();
    if (parts.size() >= 3 && !parts[parts.size() - 3].isEmpty() && parts[parts.size() - 3].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0
        && parts.size() == 4)
        unsupported(QStringLiteral("coluna com nome de banco de dados"));
    return Ex{columnRef(qualifier, parts.last(), scope_), Ty::Unknown, Atom};
}

QString Parser::datePart()
{
    const Token t = next();
    const QString part = datePartName(t.text);
    if (part.isEmpty() || !(t.is(Token::Kind::Word) || t.is(Token::Kind::String)))
        unsupported(QStringLiteral("parte de data ") + t.text);
    return quoteString(part);
}

QString Parser::typeName(Ty *ty)
{
    const Token t = next();
    if (!(t.is(Token::Kind::Word) || t.is(Token::Kind::Quoted)))
        syntax();
    // the type is written as read: only a plain name may pass
    for (QChar c : t.text)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u' '))
            throw TranslationError(QStringLiteral("Tipo de dado inválido no comando SQL: ") + t.text);
    QString type = t.text.toUpper();
    if (type == QLatin1String("DOUBLE") && acceptWord("PRECISION"))
        type = QStringLiteral("FLOAT");
    if ((type == QLatin1String("CHAR") || type == QLatin1String("CHARACTER") || type == QLatin1String("NCHAR")) && acceptWord("VARYING"))
        type = type.startsWith(QLatin1Char('N')) ? QStringLiteral("NVARCHAR") : QStringLiteral("VARCHAR");
    if (acceptSymbol("(")) {
        QStringList args;
        do {
            const Token a = next();
            if (!(a.is(Token::Kind::Number) || a.word("MAX")))
                syntax();
            args << a.text.toUpper();
        } while (acceptSymbol(","));
        expectSymbol(")");
        type += QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (ty)
        *ty = typeOf(type);
    return type;
}

std::vector<Ex> Parser::arguments()
{
    std::vector<Ex> args;
    expectSymbol("(");
    if (acceptSymbol(")"))
        return args;
    do {
        args.push_back(expr());
    } while (acceptSymbol(","));
    expectSymbol(")");
    return args;
}

Ex Parser::functionCall(const QStringList &parts)
{
    const QString name = parts.last();
    const QString up = name.toUpper();
    auto argc = [&](const std::vector<Ex> &a, size_t lo, size_t hi) {
        if (a.size() < lo || a.size() > hi)
            throw TranslationError(QStringLiteral("Número de argumentos inválido para a função ") + name);
    };
    // forms whose arguments are not plain expressions
    if (up == QLatin1String("CAST")) {
        expectSymbol("(");
        const Ex e = expr();
        expectWord("AS");
        Ty ty;
        const QString type = typeName(&ty);
        expectSymbol(")");
        return fn(QStringLiteral("tsql_convert"), {Ex{quoteString(type)}, e}, ty);
    }
    if (up == QLatin1String("CONVERT")) {
        expectSymbol("(");
        Ty ty;
        const QString type = typeName(&ty);
        expectSymbol(",");
        std::vector<Ex> a{Ex{quoteString(type)}, expr()};
        if (acceptSymbol(","))
            a.push_back(expr());
        expectSymbol(")");
        return fn(QStringLiteral("tsql_convert"), a, ty);
    }
    if (up == QLatin1String("DATEADD") || up == QLatin1String("DATEDIFF") || up == QLatin1String("DATEPART") || up == QLatin1String("DATENAME")) {
        expectSymbol("(");
        std::vector<Ex> a{Ex{datePart()}};
        while (acceptSymbol(","))
            a.push_back(expr());
        expectSymbol(")");
        argc(a, up == QLatin1String("DATEPART") || up == QLatin1String("DATENAME") ? 2 : 3, up == QLatin1String("DATEPART") || up == QLatin1String("DATENAME") ? 2 : 3);
        const Ty ty = up == QLatin1String("DATEADD") ? Ty::Date : up == QLatin1String("DATENAME") ? Ty::Text : Ty::Number;
        return fn(QStringLiteral("tsql_") + up.toLower(), a, ty);
    }
    if (up == QLatin1String("COUNT") || up == QLatin1String("COUNT_BIG") || up == QLatin1String("SUM") || up == QLatin1String("AVG")
        || up == QLatin1String("MIN") || up == QLatin1String("MAX")) {
        expectSymbol("(");
        QString inner;
        if (acceptWord("DISTINCT"))
            inner = QStringLiteral("DISTINCT ");
        else
            acceptWord("ALL");
        Ex e = acceptSymbol("*") ? Ex{QStringLiteral("*")} : expr();
        expectSymbol(")");
        const QString f = up == QLatin1String("COUNT_BIG") ? QStringLiteral("count") : up.toLower();
        const Ty ty = (up == QLatin1String("MIN") || up == QLatin1String("MAX")) ? e.t : Ty::Number;
        if (atWord("OVER"))
            unsupported(QStringLiteral("OVER (...)"));
        return Ex{f + QLatin1Char('(') + inner + e.s + QLatin1Char(')'), ty, Atom};
    }

    const std::vector<Ex> a = arguments();
    struct Map { const char *tsql; const char *sqlite; Ty ty; size_t lo, hi; };
    static const Map maps[] = {
        {"GETDATE", "getdate", Ty::Date, 0, 0},
        {"SYSDATETIME", "getdate", Ty::Date, 0, 0},
        {"SCOPE_IDENTITY", "last_insert_rowid", Ty::Number, 0, 0},
        {"ISNULL", "ifnull", Ty::Unknown, 2, 2},
        {"COALESCE", "coalesce", Ty::Unknown, 2, 99},
        {"NULLIF", "nullif", Ty::Unknown, 2, 2},
        {"LTRIM", "ltrim", Ty::Text, 1, 1},
        {"RTRIM", "rtrim", Ty::Text, 1, 1},
        {"TRIM", "trim", Ty::Text, 1, 1},
        {"STR", "tsql_str", Ty::Text, 1, 3},
        {"LEN", "tsql_len", Ty::Number, 1, 1},
        {"DATALENGTH", "tsql_datalength", Ty::Number, 1, 1},
        {"SUBSTRING", "substr", Ty::Text, 3, 3},
        {"RIGHT", "tsql_right", Ty::Text, 2, 2},
        {"UPPER", "upper", Ty::Text, 1, 1},
        {"LOWER", "lower", Ty::Text, 1, 1},
        {"REPLACE", "replace", Ty::Text, 3, 3},
        {"CHARINDEX", "charindex", Ty::Number, 2, 3},
        {"REPLICATE", "tsql_replicate", Ty::Text, 2, 2},
        {"REVERSE", "tsql_reverse", Ty::Text, 1, 1},
        {"ABS", "abs", Ty::Number, 1, 1},
        {"FLOOR", "floor", Ty::Number, 1, 1},
        {"CEILING", "ceil", Ty::Number, 1, 1},
        {"POWER", "pow", Ty::Number, 2, 2},
        {"SQRT", "sqrt", Ty::Number, 1, 1},
        {"SIGN", "sign", Ty::Number, 1, 1},
        {"ASCII", "unicode", Ty::Number, 1, 1},
        {"UNICODE", "unicode", Ty::Number, 1, 1},
        {"CHAR", "char", Ty::Text, 1, 1},
        {"NCHAR", "char", Ty::Text, 1, 1},
        {"OBJECT_ID", "object_id", Ty::Number, 1, 2},
        {"ISNUMERIC", "tsql_isnumeric", Ty::Number, 1, 1},
        {"ISDATE", "tsql_isdate", Ty::Number, 1, 1},
        {"SUSER_SNAME", "suser_sname", Ty::Text, 0, 1},
        {"USER_NAME", "suser_sname", Ty::Text, 0, 1},
        {"DB_NAME", "db_name", Ty::Text, 0, 1},
    };
    for (const Map &m : maps) {
        if (up == QLatin1String(m.tsql)) {
            argc(a, m.lo, m.hi);
            return fn(QLatin1String(m.sqlite), a, m.ty == Ty::Unknown && !a.empty() ? a.front().t : m.ty);
        }
    }
    if (up == QLatin1String("LEFT")) {
        argc(a, 2, 2);
        return fn(QStringLiteral("substr"), {a[0], Ex{QStringLiteral("1")}, a[1]}, Ty::Text);
    }
    if (up == QLatin1String("SPACE")) {
        argc(a, 1, 1);
        return fn(QStringLiteral("tsql_replicate"), {Ex{QStringLiteral("' '")}, a[0]}, Ty::Text);
    }
    if (up == QLatin1String("ROUND")) {
        argc(a, 2, 3);
        return fn(a.size() == 3 ? QStringLiteral("tsql_round") : QStringLiteral("round"), a, Ty::Number);
    }
    if (up == QLatin1String("GETUTCDATE")) {
        argc(a, 0, 0);
        return Ex{QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now')"), Ty::Date, Atom};
    }
    if (up == QLatin1String("YEAR") || up == QLatin1String("MONTH") || up == QLatin1String("DAY")) {
        argc(a, 1, 1);
        return fn(QStringLiteral("tsql_datepart"), {Ex{quoteString(up.toLower())}, a[0]}, Ty::Number);
    }
    if (up == QLatin1String("NEWID")) {
        argc(a, 0, 0);
        return Ex{QStringLiteral("upper(hex(randomblob(16)))"), Ty::Text, Atom};
    }
    if (up == QLatin1String("IDENT_CURRENT") || up == QLatin1String("PATINDEX") || up == QLatin1String("OPENQUERY")
        || up == QLatin1String("OPENROWSET") || up == QLatin1String("ROW_NUMBER") || up == QLatin1String("RANK"))
        unsupported(up);
    // the database's own functions, spelled as the schema spells them
    const std::optional<QString> resolved = names_.function(name);
    if (!resolved && names_.knowsAllFunctions())
        throw TranslationError(QStringLiteral("'%1' is not a recognized built-in function name.").arg(name));
    return fn(quoteName(resolved.value_or(name)), a, Ty::Unknown);
}

}
