#include "platform/db/tsql/Emitter_p.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"
#include <QRegularExpression>

namespace db::tsql::detail {

namespace {

// SQLite: the helpers installed by installFunctions() and installNumberHelpers() do what the
// engine has no form for; they read the values as they come, typed or not.
class SqliteEmitter final : public Emitter {
public:
    QString name(const QString &n) const override { return detail::quoteName(n); }
    QString databaseFunction(const QString &quoted) const override { return quoted; }
    QString text(const QString &v) const override { return detail::quoteString(v); }
    QString marker(qsizetype i) const override { return QLatin1Char('?') + QString::number(i); }
    QString tempSchema() const override { return QStringLiteral("temp"); }
    QString tempTable(const QString &quoted) const override { return QStringLiteral("temp.") + quoted; }
    QString tempIndexPrefix() const override { return QStringLiteral("temp."); }
    bool resolvesTemporaryTables() const override { return false; }
    QString rowid() const override { return QStringLiteral("rowid"); }
    QString collation(bool sensitive) const override
    {
        return sensitive ? QStringLiteral("BINARY") : QString::fromLatin1(kCollation);
    }
    QString binary(const QString &hex) const override { return QStringLiteral("X'") + hex + QLatin1Char('\''); }
    QString unnamed(const QString &query) const override { return QLatin1Char('(') + query + QLatin1Char(')'); }
    QString position(int n, const QString &rest) const override { return QString::number(n) + rest; }
    // NULL is below every value, as on the server
    QString nullsOrder(bool) const override { return {}; }

    std::optional<Ex> global(const QString &g) const override
    {
        if (g == QLatin1String("IDENTITY"))
            return Ex{QStringLiteral("last_insert_rowid()"), Ty::Number, Atom};
        if (g == QLatin1String("ROWCOUNT"))
            return Ex{QStringLiteral("changes()"), Ty::Number, Atom};
        if (g == QLatin1String("VERSION"))
            return Ex{QStringLiteral("('SQLite ' || sqlite_version())"), Ty::Text, Atom};
        if (g == QLatin1String("ERROR"))
            return Ex{QStringLiteral("0"), Ty::Number, Atom};
        return std::nullopt;
    }
    Ex now() const override { return Ex{QStringLiteral("getdate()"), Ty::Date, Atom}; }
    Ex user() const override { return Ex{QStringLiteral("suser_sname()"), Ty::Text, Atom}; }
    Ex concat(const Ex &l, const Ex &r) const override { return op(l, QStringLiteral("||"), r, ConcatLevel, Ty::Text); }
    // the helpers read the values as they come
    Ex plus(const Ex &l, const Ex &r, Ty ty, const SqlType &, const SqlType &) const override
    {
        return fn(QStringLiteral("tsql_add"), {l, r}, ty);
    }
    Ex minus(const Ex &l, const Ex &r, Ty ty, const SqlType &, const SqlType &) const override
    {
        return fn(QStringLiteral("tsql_sub"), {l, r}, ty);
    }
    Ex exclusiveOr(const Ex &l, const Ex &r) const override
    {
        // SQLite has no XOR; a helper, as writing it with "|" and "&" repeats each operand
        // and doubles the statement with every "^" of a chain
        return fn(QStringLiteral("tsql_xor"), {l, r}, Ty::Number);
    }
    Ex like(const Ex &l, bool negated, const Ex &r, const std::optional<Ex> &escape) const override
    {
        // the LIKE installed on the handle compares as the server does, without case or accents
        Ex e = op(l, (negated ? QStringLiteral("NOT ") : QString()) + QStringLiteral("LIKE"), r, CompareLevel, Ty::Number);
        if (escape)
            e.s += QStringLiteral(" ESCAPE ") + escape->s;
        return e;
    }
    Ex call(const QString &up, const std::vector<Ex> &a, Ty ty) const override
    {
        static const std::pair<const char *, const char *> names[] = {
            {"GETDATE", "getdate"}, {"SYSDATETIME", "getdate"}, {"SCOPE_IDENTITY", "last_insert_rowid"},
            {"ISNULL", "ifnull"}, {"COALESCE", "coalesce"}, {"NULLIF", "nullif"}, {"LTRIM", "ltrim"},
            {"RTRIM", "rtrim"}, {"TRIM", "trim"}, {"STR", "tsql_str"}, {"LEN", "tsql_len"},
            {"DATALENGTH", "tsql_datalength"}, {"SUBSTRING", "substr"}, {"RIGHT", "tsql_right"},
            {"UPPER", "upper"}, {"LOWER", "lower"}, {"REPLACE", "replace"}, {"CHARINDEX", "charindex"},
            {"REPLICATE", "tsql_replicate"}, {"REVERSE", "tsql_reverse"}, {"ABS", "abs"}, {"FLOOR", "floor"},
            {"CEILING", "ceil"}, {"POWER", "pow"}, {"SQRT", "sqrt"}, {"SIGN", "sign"}, {"ASCII", "unicode"},
            {"UNICODE", "unicode"}, {"CHAR", "char"}, {"NCHAR", "char"}, {"OBJECT_ID", "object_id"},
            {"ISNUMERIC", "tsql_isnumeric"}, {"ISDATE", "tsql_isdate"}, {"SUSER_SNAME", "suser_sname"},
            {"USER_NAME", "suser_sname"}, {"DB_NAME", "db_name"}, {"FORMAT", "tsql_format"}};
        if (up == QLatin1String("LEFT"))
            return fn(QStringLiteral("substr"), {a[0], Ex{QStringLiteral("1")}, a[1]}, ty);
        if (up == QLatin1String("SPACE"))
            return fn(QStringLiteral("tsql_replicate"), {Ex{QStringLiteral("' '")}, a[0]}, ty);
        if (up == QLatin1String("ROUND"))
            return fn(a.size() == 3 ? QStringLiteral("tsql_round") : QStringLiteral("round"), a, ty);
        if (up == QLatin1String("GETUTCDATE"))
            return Ex{QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now')"), ty, Atom};
        if (up == QLatin1String("NEWID"))
            return Ex{QStringLiteral("upper(hex(randomblob(16)))"), ty, Atom};
        for (const auto &[tsql, sqlite] : names)
            if (up == QLatin1String(tsql))
                return fn(QLatin1String(sqlite), a, ty);
        throw TranslationError::unsupported(up);
    }
    Ex date(const QString &up, const QString &part, const std::vector<Ex> &a, Ty ty, TypeRef type) const override
    {
        std::vector<Ex> args{Ex{text(part)}};
        args.insert(args.end(), a.begin(), a.end());
        return fn(QStringLiteral("tsql_") + up.toLower(), args, ty, std::move(type));
    }
    QString decimalDivision(const Ex &l, const Ex &r, bool mod, int scale) const override
    {
        // SQLite divides two integers as integers, and a whole NUMERIC is stored as one
        if (mod)
            return QStringLiteral("tsql_mod(") + l.s + QStringLiteral(", ") + r.s + QLatin1Char(')');
        return QStringLiteral("tsql_divide(") + l.s + QStringLiteral(", ") + r.s + QStringLiteral(", ") + QString::number(scale)
               + QLatin1Char(')');
    }
    QString convert(const QString &type, const Ex &value, const QString &style, const SqlType &source) const override
    {
        const QString head = QStringLiteral("tsql_convert(") + text(type) + QStringLiteral(", ") + value.s;
        const QString plain = head + (style.isEmpty() ? QString() : QStringLiteral(", ") + style) + QLatin1Char(')');
        if (declaredType(type).kind != SqlType::Kind::Text)
            return plain;
        // to text, the helper writes a date in the default style, a decimal at its scale
        if (source.kind == SqlType::Kind::DateTime && (style.isEmpty() || style == QLatin1String("0")))
            return head + QStringLiteral(", 100)");
        if (source.kind == SqlType::Kind::Money || source.kind == SqlType::Kind::Decimal) {
            const QString name = source.kind == SqlType::Kind::Money ? QStringLiteral("money")
                                                                     : QStringLiteral("numeric(%1,%2)").arg(source.p).arg(source.s);
            return head + QStringLiteral(", ") + (style.isEmpty() ? QStringLiteral("0") : style) + QStringLiteral(", ") + text(name)
                   + QLatin1Char(')');
        }
        return plain;
    }

    QString catalogView(const QString &view, const QString &schema) const override { return sqliteCatalogView(view, schema); }
    QString columnType(const QString &type, bool textColumn) const override
    {
        // SQLite reads only numbers in a type's parentheses: NVARCHAR(MAX) keeps its name quoted
        QString sql = type.contains(QLatin1String("(MAX)")) ? text(type).replace(QLatin1Char('\''), QLatin1Char('"')) : type;
        if (textColumn)
            sql += QStringLiteral(" COLLATE ") + QString::fromLatin1(kCollation);
        return sql;
    }
    QString identityColumn() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    bool identityIsKey() const override { return true; }
    QString alteredType(const QString &type, bool textColumn, const QString &collation) const override
    {
        QString sql = type.contains(QLatin1String("(MAX)")) ? text(type).replace(QLatin1Char('\''), QLatin1Char('"')) : type;
        if (textColumn)
            sql += QStringLiteral(" COLLATE ") + (collation.isEmpty() ? QString::fromLatin1(kCollation) : collation);
        return sql;
    }
};

// PostgreSQL 15. Each logical database is a schema of one server database; text columns
// carry the nondeterministic collation tessela_ci (case- and accent-insensitive), so "=",
// ORDER BY and GROUP BY compare as the server does with nothing added. What has no native
// form calls a function of the same name on the server. The collation, tessela_fold and those
// functions live in the schema public, which the search path of a session does not hold.
class PostgresEmitter final : public Emitter {
public:
    // Always quoted: a name keeps the spelling the resolver gives it (or as written), and no
    // name meets one of the keywords.
    QString name(const QString &n) const override
    {
        if (n.contains(QChar(0)))
            throw TranslationError(QStringLiteral("Nome inválido no comando SQL: contém o caractere nulo"));
        QString q = n;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }
    // the sessions' search path holds the program's schemas only
    QString databaseFunction(const QString &quoted) const override { return QStringLiteral("public.") + quoted; }
    QString text(const QString &v) const override
    {
        // standard_conforming_strings: a backslash is a character like any other
        if (!v.contains(QChar(0)))
            return quoteArgument(v);
        // a text of PostgreSQL holds no NUL: chr(0) refuses it when run, as the value stands
        QStringList parts;
        const QStringList pieces = v.split(QChar(0));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                parts << QStringLiteral("chr(0)");
            if (!pieces[i].isEmpty())
                parts << quoteArgument(pieces[i]);
        }
        return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
    }
    QString marker(qsizetype i) const override { return QLatin1Char('$') + QString::number(i); }
    QString tempSchema() const override { return QStringLiteral("pg_temp"); }
    // "#t" keeps its "#": no permanent table of that name exists for the temporary one to hide
    QString tempTable(const QString &quoted) const override { return quoted; }
    QString tempIndexPrefix() const override { return {}; }
    bool resolvesTemporaryTables() const override { return true; }
    QString rowid() const override { return QStringLiteral("ctid"); }
    QString collation(bool sensitive) const override { return sensitive ? QStringLiteral("\"C\"") : QStringLiteral("public.tessela_ci"); }
    QString binary(const QString &hex) const override { return QStringLiteral("CAST('\\x") + hex + QStringLiteral("' AS bytea)"); }
    QString unnamed(const QString &query) const override { return QLatin1Char('(') + query + QStringLiteral(") AS tsql_sub"); }
    // A position with a collation would be an expression: the union's column compares
    // without case or accents already, as its members' columns do.
    QString position(int n, const QString &rest) const override
    {
        const QString insensitive = QStringLiteral(" COLLATE public.tessela_ci");
        return QString::number(n) + (rest.startsWith(insensitive) ? rest.mid(insensitive.size()) : rest);
    }

    // NULL is above every value here
    QString nullsOrder(bool descending) const override
    {
        return descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }

    std::optional<Ex> global(const QString &g) const override
    {
        if (g == QLatin1String("IDENTITY"))
            return Ex{QStringLiteral("lastval()"), Ty::Number, Atom};
        if (g == QLatin1String("VERSION"))
            return Ex{QStringLiteral("version()"), Ty::Text, Atom};
        if (g == QLatin1String("ERROR"))
            return Ex{QStringLiteral("0"), Ty::Number, Atom};
        if (g == QLatin1String("ROWCOUNT"))
            throw unsupported(QStringLiteral("@@ROWCOUNT"));
        return std::nullopt;
    }
    // the statement's own time, as the server's GETDATE(); LOCALTIMESTAMP would be the transaction's
    Ex now() const override { return Ex{QStringLiteral("CAST(statement_timestamp() AS timestamp)"), Ty::Date, Atom}; }
    Ex user() const override { return Ex{QStringLiteral("public.suser_sname()"), Ty::Text, Atom}; }
    // "||" binds as PostgreSQL's other operators do: looser than "+" and "*"
    Ex concat(const Ex &l, const Ex &r) const override { return op(l, QStringLiteral("||"), r, BitLevel, Ty::Text); }
    // Where the declared types tell, PostgreSQL's own operators: numbers add, texts join, a
    // date moves by days. Otherwise the server's tsql_add and tsql_sub decide on the values.
    Ex plus(const Ex &l, const Ex &r, Ty ty, const SqlType &a, const SqlType &b) const override
    {
        if (isNumber(a) && isNumber(b))
            return Ex{QLatin1Char('(') + op(l, QStringLiteral("+"), r, AddLevel, Ty::Number).s + QLatin1Char(')'), ty, Atom};
        if (a.kind == SqlType::Kind::Text && b.kind == SqlType::Kind::Text)
            return Ex{QLatin1Char('(') + concat(l, r).s + QLatin1Char(')'), ty, Atom};
        if (isDate(a) && isNumber(b))
            return Ex{QLatin1Char('(') + days(l, QStringLiteral(" + "), r) + QLatin1Char(')'), ty, Atom};
        if (isNumber(a) && isDate(b))
            return Ex{QLatin1Char('(') + days(r, QStringLiteral(" + "), l) + QLatin1Char(')'), ty, Atom};
        return fn(QStringLiteral("public.tsql_add"), {l, r}, ty);
    }
    Ex minus(const Ex &l, const Ex &r, Ty ty, const SqlType &a, const SqlType &b) const override
    {
        if (isNumber(a) && isNumber(b))
            return Ex{QLatin1Char('(') + op(l, QStringLiteral("-"), r, AddLevel, Ty::Number).s + QLatin1Char(')'), ty, Atom};
        if (isDate(a) && isNumber(b))
            return Ex{QLatin1Char('(') + days(l, QStringLiteral(" - "), r) + QLatin1Char(')'), ty, Atom};
        return fn(QStringLiteral("public.tsql_sub"), {l, r}, ty);
    }
    Ex exclusiveOr(const Ex &l, const Ex &r) const override { return op(l, QStringLiteral("#"), r, BitLevel, Ty::Number); }

    // PostgreSQL 15 refuses LIKE under a nondeterministic collation. Both sides are folded
    // (tessela_fold: lower case, Portuguese accents removed, as the columns compare) and read
    // under "C", so the column's collation does not reach the operator. T-SQL has no escape
    // character unless ESCAPE names one: PostgreSQL's backslash is switched off. A literal
    // pattern with a [...] class becomes the regular expression of the same match; a pattern
    // known only when the statement runs (a parameter, a column) may hold one, so the server
    // makes its regular expression then.
    Ex like(const Ex &l, bool negated, const Ex &r, const std::optional<Ex> &escape) const override
    {
        const QString left = fold(l);
        const std::optional<QString> pattern = literal(r);
        const std::optional<QString> esc = escape ? literal(*escape) : std::optional<QString>(QString());
        if (!pattern || !esc) {
            // under "C": a pattern read from a case-insensitive column keeps its collation into
            // the function, whose text searches PostgreSQL refuses under it
            const Ex regex{QStringLiteral("public.tsql_like_regex((") + asText(r) + QStringLiteral(") COLLATE \"C\", ")
                               + (escape ? asText(*escape) : QStringLiteral("''")) + QLatin1Char(')'),
                           Ty::Text, Atom};
            return Ex{left + (negated ? QStringLiteral(" !~ ") : QStringLiteral(" ~ ")) + fold(regex), Ty::Number, CompareLevel};
        }
        if (esc->size() <= 1 && pattern->contains(QLatin1Char('['))) {
            const QString regex = likeRegex(*pattern, esc->isEmpty() ? QChar() : esc->at(0));
            return Ex{left + (negated ? QStringLiteral(" !~ ") : QStringLiteral(" ~ ")) + fold(Ex{text(regex), Ty::Text, Atom}), Ty::Number,
                      CompareLevel};
        }
        return Ex{left + (negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + fold(r) + QStringLiteral(" ESCAPE ")
                      + (escape ? escape->s : QStringLiteral("''")),
                  Ty::Number, CompareLevel};
    }

    Ex call(const QString &up, const std::vector<Ex> &a, Ty ty) const override
    {
        // the same function where PostgreSQL has it, another of its own, or the server's
        static const std::pair<const char *, const char *> names[] = {
            {"ISNULL", "coalesce"}, {"COALESCE", "coalesce"}, {"NULLIF", "nullif"}, {"LTRIM", "ltrim"},
            {"RTRIM", "rtrim"}, {"TRIM", "btrim"}, {"STR", "public.tsql_str"}, {"DATALENGTH", "length"},
            {"SUBSTRING", "substr"}, {"UPPER", "upper"}, {"LOWER", "lower"},
            {"REPLICATE", "repeat"}, {"REVERSE", "reverse"}, {"ABS", "abs"}, {"FLOOR", "floor"},
            {"CEILING", "ceil"}, {"POWER", "power"}, {"SQRT", "sqrt"}, {"SIGN", "sign"}, {"ASCII", "ascii"},
            {"UNICODE", "ascii"}, {"CHAR", "chr"}, {"NCHAR", "chr"}, {"OBJECT_ID", "public.object_id"},
            {"SUSER_SNAME", "public.suser_sname"}, {"USER_NAME", "public.suser_sname"}, {"DB_NAME", "public.db_name"},
            {"FORMAT", "public.tsql_format"}};
        if (up == QLatin1String("GETDATE") || up == QLatin1String("SYSDATETIME"))
            return Ex{now().s, ty, Atom};
        if (up == QLatin1String("GETUTCDATE"))
            return Ex{QStringLiteral("(statement_timestamp() AT TIME ZONE 'UTC')"), ty, Atom};
        if (up == QLatin1String("SCOPE_IDENTITY"))
            return Ex{QStringLiteral("lastval()"), ty, Atom};
        if (up == QLatin1String("NEWID"))
            return Ex{QStringLiteral("upper(CAST(gen_random_uuid() AS text))"), ty, Atom};
        // T-SQL's LEN ignores trailing blanks
        if (up == QLatin1String("LEN"))
            return Ex{QStringLiteral("length(rtrim(") + asText(a[0]) + QStringLiteral("))"), ty, Atom};
        if (up == QLatin1String("LEFT") || up == QLatin1String("RIGHT"))
            return fn(up.toLower(), {Ex{asText(a[0])}, a[1]}, ty);
        if (up == QLatin1String("SPACE"))
            return fn(QStringLiteral("repeat"), {Ex{QStringLiteral("' '")}, a[0]}, ty);
        // replace() searches, which a nondeterministic collation refuses: it searches under
        // "C", as SQLite's does, and the result compares as the columns do
        if (up == QLatin1String("REPLACE"))
            return Ex{QStringLiteral("replace(") + wrap(a[0], Atom, false).s + QStringLiteral(" COLLATE \"C\", ") + a[1].s + QStringLiteral(", ") + a[2].s
                          + QStringLiteral(") COLLATE public.tessela_ci"),
                      ty, UnaryLevel};
        // the server's CHARINDEX compares as the columns do; strpos does not search under a
        // nondeterministic collation, and folding keeps every character where it was
        if (up == QLatin1String("CHARINDEX") && a.size() == 2)
            return Ex{QStringLiteral("strpos(") + fold(a[1]) + QStringLiteral(", ") + fold(a[0]) + QLatin1Char(')'), ty, Atom};
        if (up == QLatin1String("CHARINDEX"))
            return fn(QStringLiteral("public.charindex"), {Ex{asText(a[0])}, Ex{asText(a[1])}, a[2]}, ty);
        if (up == QLatin1String("ISNUMERIC") || up == QLatin1String("ISDATE"))
            return fn(QStringLiteral("public.tsql_") + up.toLower(), {Ex{asText(a[0])}}, ty);
        if (up == QLatin1String("ROUND")) {
            // round() and trunc() take a numeric; a third argument other than 0 truncates
            const std::vector<Ex> args{Ex{QStringLiteral("CAST(") + a[0].s + QStringLiteral(" AS numeric)")}, a[1]};
            if (a.size() == 2 || a[2].s == QLatin1String("0"))
                return fn(QStringLiteral("round"), args, ty);
            if (a[2].t == Ty::Number && a[2].prec == Atom && !a[2].s.startsWith(QLatin1Char('(')))
                return fn(QStringLiteral("trunc"), args, ty);
            return fn(QStringLiteral("public.tsql_round"), {args[0], a[1], a[2]}, ty);
        }
        for (const auto &[tsql, pg] : names)
            if (up == QLatin1String(tsql))
                return fn(QLatin1String(pg), a, ty);
        throw unsupported(up);
    }

    Ex date(const QString &up, const QString &part, const std::vector<Ex> &a, Ty ty, TypeRef type) const override
    {
        Ex e;
        if (up == QLatin1String("DATEADD"))
            e.s = dateAdd(part, a[0], a[1]);
        else if (up == QLatin1String("DATEDIFF"))
            e.s = dateDiff(part, a[0], a[1]);
        else if (up == QLatin1String("DATEPART"))
            e.s = datePart(part, a[0]);
        else
            e.s = QStringLiteral("public.tsql_datename(") + text(part) + QStringLiteral(", ") + timestamp(a[0]) + QLatin1Char(')');
        e.t = ty;
        e.prec = Atom;
        e.type = std::move(type);
        return e;
    }

    // numeric divides at a scale of its own: rounded at the server's, as the SQLite helper does
    QString decimalDivision(const Ex &l, const Ex &r, bool mod, int scale) const override
    {
        if (mod)
            return op(l, QStringLiteral("%"), r, MulLevel, Ty::Number).s;
        return QStringLiteral("round(") + op(l, QStringLiteral("/"), r, MulLevel, Ty::Number).s + QStringLiteral(", ") + QString::number(scale)
               + QLatin1Char(')');
    }

    QString convert(const QString &type, const Ex &value, const QString &style, const SqlType &source) const override
    {
        using K = SqlType::Kind;
        const SqlType target = declaredType(type);
        const QString pg = castType(type);
        const auto cast = [&](const QString &v) { return QStringLiteral("CAST(") + v + QStringLiteral(" AS ") + pg + QLatin1Char(')'); };
        bool literalStyle = style.isEmpty();
        const int n = style.toInt(&literalStyle);
        if (!style.isEmpty() && !literalStyle)
            return fallback(type, value, style, source);
        const bool moneyOrDecimal = source.kind == K::Money || source.kind == K::Decimal;
        if (target.kind == K::Text) {
            if (const char *f = dateStyle(n); f && !moneyOrDecimal && !style.isEmpty())
                return cast(QStringLiteral("to_char(") + timestamp(value) + QStringLiteral(", '") + QLatin1String(f) + QStringLiteral("')"));
            if (source.kind == K::Money && (style.isEmpty() || n == 0 || n == 2))
                return cast(QStringLiteral("round(") + value.s + (n == 2 ? QStringLiteral(", 4)") : QStringLiteral(", 2)")));
            if (source.kind == K::Decimal)
                return cast(QStringLiteral("round(") + value.s + QStringLiteral(", ") + QString::number(source.s) + QLatin1Char(')'));
            if (source.kind == K::DateTime || source.kind == K::Money)
                return fallback(type, value, style, source);
            return cast(value.s);
        }
        if (target.kind == K::DateTime || target.kind == K::Date) {
            if (value.t == Ty::Number)
                return cast(timestamp(value));
            static const std::pair<int, const char *> dates[] = {{101, "MM/DD/YYYY"}, {102, "YYYY.MM.DD"}, {103, "DD/MM/YYYY"},
                                                                 {104, "DD.MM.YYYY"}, {105, "DD-MM-YYYY"}, {112, "YYYYMMDD"}};
            for (const auto &[s, f] : dates)
                if (!style.isEmpty() && n == s)
                    return cast(QStringLiteral("to_date(") + asText(value) + QStringLiteral(", '") + QLatin1String(f) + QStringLiteral("')"));
            if (style.isEmpty() || n == 0 || n == 100 || n == 20 || n == 120 || n == 21 || n == 121 || n == 23 || n == 126)
                return cast(value.s);
            return fallback(type, value, style, source);
        }
        // the server cuts a decimal to a whole number, PostgreSQL would round it
        if (target.kind == K::Int && (moneyOrDecimal || source.kind == K::Float))
            return cast(QStringLiteral("trunc(") + value.s + QLatin1Char(')'));
        return cast(value.s);
    }

    QString catalogView(const QString &view, const QString &schema) const override;
    QString columnType(const QString &type, bool textColumn) const override
    {
        return columnTypeName(type) + (textColumn ? QStringLiteral(" COLLATE public.tessela_ci") : QString());
    }
    // BY DEFAULT: a value given for the column is kept, as SET IDENTITY_INSERT allows
    QString identityColumn() const override { return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY"); }
    bool identityIsKey() const override { return false; }
    QString alteredType(const QString &type, bool textColumn, const QString &collation) const override
    {
        return columnTypeName(type) + (textColumn ? QStringLiteral(" COLLATE ") + (collation.isEmpty() ? QStringLiteral("public.tessela_ci") : collation) : QString());
    }

private:
    static TranslationError unsupported(const QString &construct)
    {
        return TranslationError(QStringLiteral("Construção de T-SQL não suportada pelo PostgreSQL: ") + construct);
    }

    static bool isNumber(const SqlType &t)
    {
        using K = SqlType::Kind;
        return t.kind == K::Int || t.kind == K::Decimal || t.kind == K::Money || t.kind == K::Float;
    }
    static bool isDate(const SqlType &t) { return t.kind == SqlType::Kind::DateTime || t.kind == SqlType::Kind::Date; }
    // a date moved by a number of days, its fraction being the time
    static QString days(const Ex &when, const QString &sign, const Ex &count)
    {
        return QStringLiteral("CAST(") + when.s + QStringLiteral(" AS timestamp)") + sign + wrap(count, MulLevel, false).s
               + QStringLiteral(" * INTERVAL '1 day'");
    }

    // A value as text for a function that takes only texts; T-SQL converts numbers itself.
    static QString asText(const Ex &e)
    {
        return e.t == Ty::Text ? e.s : QStringLiteral("CAST(") + e.s + QStringLiteral(" AS text)");
    }

    static QString fold(const Ex &e) { return QStringLiteral("public.tessela_fold(") + asText(e) + QStringLiteral(") COLLATE \"C\""); }

    // The text of a literal as written, none for anything else.
    static std::optional<QString> literal(const Ex &e)
    {
        const QString &s = e.s;
        if (s.size() < 2 || !s.startsWith(QLatin1Char('\'')) || !s.endsWith(QLatin1Char('\'')))
            return std::nullopt;
        QString inner = s.mid(1, s.size() - 2);
        for (qsizetype i = 0; i < inner.size(); ++i)
            if (inner[i] == u'\'') {
                if (i + 1 >= inner.size() || inner[i + 1] != u'\'')
                    return std::nullopt;
                inner.remove(i, 1);
            }
        return inner;
    }

    // A LIKE pattern of the server (%, _, [abc], [a-c], [^a], an escape character) as an
    // anchored regular expression.
    static QString likeRegex(const QString &p, QChar escape)
    {
        static const QString special = QStringLiteral(".^$*+?()[]{}|\\-");
        QString out = QStringLiteral("^");
        for (qsizetype i = 0; i < p.size(); ++i) {
            const QChar c = p[i];
            if (!escape.isNull() && c == escape && i + 1 < p.size()) {
                const QChar d = p[++i];
                out += special.contains(d) ? QStringLiteral("\\") + d : QString(d);
            } else if (c == u'%') {
                out += QStringLiteral(".*");
            } else if (c == u'_') {
                out += QLatin1Char('.');
            } else if (c == u'[' && p.indexOf(u']', i + 2) > i) {
                const qsizetype close = p.indexOf(u']', i + 2);
                QString set = p.mid(i + 1, close - i - 1);
                out += QLatin1Char('[');
                if (set.startsWith(u'^')) {
                    out += QLatin1Char('^');
                    set.remove(0, 1);
                }
                for (QChar s : set)
                    out += (s == u'\\' || s == u'[' || s == u']') ? QStringLiteral("\\") + s : QString(s);
                out += QLatin1Char(']');
                i = close;
            } else {
                out += special.contains(c) ? QStringLiteral("\\") + c : QString(c);
            }
        }
        return out + QLatin1Char('$');
    }

    // A value where a date is read. The server reads a number as days since 1900-01-01.
    static QString timestamp(const Ex &e)
    {
        if (e.s == QLatin1String("0"))
            return QStringLiteral("TIMESTAMP '1900-01-01'");
        if (e.t == Ty::Number)
            return QStringLiteral("(TIMESTAMP '1900-01-01' + ") + wrap(e, MulLevel, false).s + QStringLiteral(" * INTERVAL '1 day')");
        return QStringLiteral("CAST(") + e.s + QStringLiteral(" AS timestamp)");
    }

    static QString day(const Ex &e)
    {
        return QStringLiteral("CAST(") + (e.t == Ty::Number ? timestamp(e) : e.s) + QStringLiteral(" AS date)");
    }

    // Forms that name an operand twice are refused when the operand is long: nested, each
    // level would double the statement.
    static const QString &once(const QString &s)
    {
        if (s.size() > 20000)
            throw TranslationError(QStringLiteral("Comando SQL extenso demais: reescreva a consulta ou divida-a em consultas menores"));
        return s;
    }

    static QString dateAdd(const QString &part, const Ex &n, const Ex &d)
    {
        // the server takes the whole part of the number
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,9}$"));
        const QString count = whole.match(n.s).hasMatch() ? n.s : QStringLiteral("CAST(") + n.s + QStringLiteral(" AS integer)");
        QString interval;
        if (part == QLatin1String("year")) interval = QStringLiteral("years => ") + count;
        else if (part == QLatin1String("quarter")) interval = QStringLiteral("months => ") + count + QStringLiteral(" * 3");
        else if (part == QLatin1String("month")) interval = QStringLiteral("months => ") + count;
        else if (part == QLatin1String("week")) interval = QStringLiteral("weeks => ") + count;
        else if (part == QLatin1String("hour")) interval = QStringLiteral("hours => ") + count;
        else if (part == QLatin1String("minute")) interval = QStringLiteral("mins => ") + count;
        else if (part == QLatin1String("second")) interval = QStringLiteral("secs => ") + count;
        else if (part == QLatin1String("millisecond")) interval = QStringLiteral("secs => ") + count + QStringLiteral(" / 1000.0");
        else interval = QStringLiteral("days => ") + count;  // day, dayofyear, weekday
        return QLatin1Char('(') + timestamp(d) + QStringLiteral(" + make_interval(") + interval + QStringLiteral("))");
    }

    // DATEDIFF counts the boundaries crossed between the two dates: from 31 Dec to 1 Jan is a
    // year, from Saturday to Sunday a week, from 10:59 to 11:00 an hour.
    static QString dateDiff(const QString &part, const Ex &from, const Ex &to)
    {
        const QString a = timestamp(from), b = timestamp(to);
        const auto integer = [](const QString &s) { return QStringLiteral("CAST(") + s + QStringLiteral(" AS integer)"); };
        const auto extract = [](const char *field, const QString &v) { return QStringLiteral("extract(%1 from %2)").arg(QLatin1String(field), v); };
        if (part == QLatin1String("year"))
            return integer(extract("year", b) + QStringLiteral(" - ") + extract("year", a));
        if (part == QLatin1String("quarter") || part == QLatin1String("month")) {
            const bool q = part == QLatin1String("quarter");
            const auto index = [&](const QString &v) {
                return QLatin1Char('(') + extract("year", once(v)) + (q ? QStringLiteral(" * 4 + ") : QStringLiteral(" * 12 + "))
                       + extract(q ? "quarter" : "month", v) + QLatin1Char(')');
            };
            return integer(index(b) + QStringLiteral(" - ") + index(a));
        }
        if (part == QLatin1String("week")) {
            // weeks begin on Sunday; 1900-01-07 was one
            const auto week = [](const QString &v) { return QStringLiteral("floor((") + v + QStringLiteral(" - DATE '1900-01-07') / 7.0)"); };
            return integer(week(day(to)) + QStringLiteral(" - ") + week(day(from)));
        }
        if (part == QLatin1String("hour") || part == QLatin1String("minute") || part == QLatin1String("second")
            || part == QLatin1String("millisecond")) {
            const QString unit = part == QLatin1String("hour") ? QStringLiteral(" / 3600") : part == QLatin1String("minute") ? QStringLiteral(" / 60")
                                 : part == QLatin1String("second") ? QString() : QStringLiteral(" * 1000");
            const auto count = [&](const QString &v) { return QStringLiteral("floor(") + extract("epoch", v) + unit + QLatin1Char(')'); };
            return integer(count(b) + QStringLiteral(" - ") + count(a));
        }
        // day, dayofyear, weekday: a date less a date is a count of days
        return QLatin1Char('(') + day(to) + QStringLiteral(" - ") + day(from) + QLatin1Char(')');
    }

    static QString datePart(const QString &part, const Ex &value)
    {
        const QString v = timestamp(value);
        const auto integer = [](const QString &s) { return QStringLiteral("CAST(") + s + QStringLiteral(" AS integer)"); };
        if (part == QLatin1String("weekday"))  // Sunday 1 .. Saturday 7
            return QLatin1Char('(') + integer(QStringLiteral("extract(dow from ") + v + QLatin1Char(')')) + QStringLiteral(" + 1)");
        if (part == QLatin1String("dayofyear"))
            return integer(QStringLiteral("extract(doy from ") + v + QLatin1Char(')'));
        if (part == QLatin1String("week"))  // 1 January is in week 1, weeks begin on Sunday
            return integer(QStringLiteral("floor((extract(doy from ") + once(v) + QStringLiteral(") + extract(dow from date_trunc('year', ") + v
                           + QStringLiteral(")) + 6) / 7)"));
        if (part == QLatin1String("second"))
            return integer(QStringLiteral("floor(extract(second from ") + v + QStringLiteral("))"));
        if (part == QLatin1String("millisecond"))
            return QLatin1Char('(') + integer(QStringLiteral("floor(extract(milliseconds from ") + v + QStringLiteral("))")) + QStringLiteral(" % 1000)");
        return integer(QStringLiteral("extract(") + part + QStringLiteral(" from ") + v + QLatin1Char(')'));
    }

    // The to_char pattern of a CONVERT style of dates; none for another style. Styles of two-
    // digit years are left to the server's function: its window is the program's.
    static const char *dateStyle(int style)
    {
        switch (style) {
        case 101: return "MM/DD/YYYY";
        case 102: return "YYYY.MM.DD";
        case 103: return "DD/MM/YYYY";
        case 104: return "DD.MM.YYYY";
        case 105: return "DD-MM-YYYY";
        case 108: return "HH24:MI:SS";
        case 112: return "YYYYMMDD";
        case 114: return "HH24:MI:SS:MS";
        case 20: case 120: return "YYYY-MM-DD HH24:MI:SS";
        case 21: case 121: return "YYYY-MM-DD HH24:MI:SS.MS";
        case 23: return "YYYY-MM-DD";
        case 126: return "YYYY-MM-DD\"T\"HH24:MI:SS.MS";
        default: return nullptr;
        }
    }

    // What has no native form: the server's tsql_convert reads the value as text, as the SQLite
    // helper does, and the cast gives the result its type.
    QString fallback(const QString &type, const Ex &value, const QString &style, const SqlType &source) const
    {
        QString call = QStringLiteral("public.tsql_convert(") + text(type) + QStringLiteral(", ") + asText(value);
        if (!style.isEmpty() || source.kind == SqlType::Kind::Money || source.kind == SqlType::Kind::Decimal || source.kind == SqlType::Kind::DateTime)
            call += QStringLiteral(", ") + (style.isEmpty() ? (source.kind == SqlType::Kind::DateTime ? QStringLiteral("100") : QStringLiteral("0")) : style);
        if (source.kind == SqlType::Kind::Money)
            call += QStringLiteral(", 'money'");
        else if (source.kind == SqlType::Kind::Decimal)
            call += QStringLiteral(", 'numeric(%1,%2)'").arg(source.p).arg(source.s);
        return QStringLiteral("CAST(") + call + QStringLiteral(") AS ") + castType(type) + QLatin1Char(')');
    }

    // A type of the server as PostgreSQL names it; `column`: of a table, where a VARCHAR
    // without length holds one character (in CAST, thirty).
    static QString typeName(const QString &type, bool column)
    {
        QString base = type, args;
        if (const qsizetype open = type.indexOf(QLatin1Char('(')); open >= 0) {
            base = type.left(open).trimmed();
            args = type.mid(open);
        }
        base = base.toUpper();
        const bool max = args.contains(QLatin1String("MAX"));
        if (base == QLatin1String("INT") || base == QLatin1String("INTEGER")) return QStringLiteral("integer");
        if (base == QLatin1String("BIGINT")) return QStringLiteral("bigint");
        if (base == QLatin1String("SMALLINT") || base == QLatin1String("TINYINT") || base == QLatin1String("BIT")) return QStringLiteral("smallint");
        if (base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL") || base == QLatin1String("DEC"))
            return args.isEmpty() ? QStringLiteral("numeric(18,0)") : QStringLiteral("numeric") + args;
        if (base == QLatin1String("MONEY")) return QStringLiteral("numeric(19,4)");
        if (base == QLatin1String("SMALLMONEY")) return QStringLiteral("numeric(10,4)");
        if (base == QLatin1String("FLOAT"))
            return !args.isEmpty() && args.mid(1, args.size() - 2).toInt() <= 24 ? QStringLiteral("real") : QStringLiteral("double precision");
        if (base == QLatin1String("REAL")) return QStringLiteral("real");
        if (base == QLatin1String("DATETIME") || base == QLatin1String("SMALLDATETIME")) return QStringLiteral("timestamp(3)");
        if (base == QLatin1String("DATETIME2")) return QStringLiteral("timestamp");
        if (base == QLatin1String("DATE")) return QStringLiteral("date");
        if (base == QLatin1String("TIME")) return QStringLiteral("time");
        if (base == QLatin1String("TEXT") || base == QLatin1String("NTEXT")) return QStringLiteral("text");
        if (base == QLatin1String("SYSNAME")) return QStringLiteral("varchar(128)");
        if (base == QLatin1String("CHAR") || base == QLatin1String("NCHAR") || base == QLatin1String("CHARACTER"))
            return max ? QStringLiteral("text") : QStringLiteral("char") + (args.isEmpty() ? QString::fromLatin1(column ? "(1)" : "(30)") : args);
        if (base == QLatin1String("VARCHAR") || base == QLatin1String("NVARCHAR"))
            return max ? QStringLiteral("text") : QStringLiteral("varchar") + (args.isEmpty() ? QString::fromLatin1(column ? "(1)" : "(30)") : args);
        if (base == QLatin1String("IMAGE") || base == QLatin1String("VARBINARY") || base == QLatin1String("BINARY")) return QStringLiteral("bytea");
        if (base == QLatin1String("UNIQUEIDENTIFIER")) return QStringLiteral("uuid");
        return type;
    }
    static QString castType(const QString &type) { return typeName(type, false); }
    static QString columnTypeName(const QString &type) { return typeName(type, true); }
};


// The server's catalogue views on pg_catalog. The connection's own database stands for the
// schemas of its search path; the ids are those object_id() gives, tsql_object_id of the name.
QString PostgresEmitter::catalogView(const QString &view, const QString &schema) const
{
    const auto is = [&](const char *what) { return view.compare(QLatin1String(what), Qt::CaseInsensitive) == 0; };
    const auto in = [&](const QString &ns) {
        if (schema.isEmpty())
            return ns + QStringLiteral(".nspname = ANY (current_schemas(false))");
        if (schema == QLatin1String("pg_temp"))
            return ns + QStringLiteral(".oid = pg_my_temp_schema()");
        return ns + QStringLiteral(".nspname = ") + text(schema);
    };
    const QString relations = QStringLiteral("pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace");
    const QString namespaces = QStringLiteral(" JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace");
    const QString tables = QStringLiteral(" c.relkind IN ('r', 'p', 'v') AND ") + in(QStringLiteral("n"));
    const QString objects =
        QStringLiteral("SELECT CAST(c.relname AS text) COLLATE public.tessela_ci AS name, CASE c.relkind WHEN 'v' THEN 'V' ELSE 'U' END AS xtype, "
                       "0 AS parent FROM ")
        + relations + QStringLiteral(" WHERE") + tables
        + QStringLiteral(" UNION ALL SELECT CAST(t.tgname AS text), 'TR', 0 FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid")
        + namespaces + QStringLiteral(" WHERE NOT t.tgisinternal AND ") + in(QStringLiteral("n"))
        // the procedures, functions and triggers an operator's routine made, under its own name
        // (a trigger's function per event); the program's own functions in public are not listed
        + QStringLiteral(" UNION ALL SELECT CASE WHEN p.prorettype = 'pg_catalog.trigger'::pg_catalog.regtype "
                         "THEN regexp_replace(CAST(p.proname AS text), '\\$(insert|update|delete)$', '') ELSE CAST(p.proname AS text) END, "
                         "CASE WHEN p.prokind = 'p' THEN 'P' WHEN p.prorettype = 'pg_catalog.trigger'::pg_catalog.regtype THEN 'TR' ELSE 'FN' END, 0 "
                         "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE p.prokind IN ('p', 'f') "
                         "AND n.nspname <> 'public' AND ")
        + in(QStringLiteral("n"))
        + QStringLiteral(" UNION ALL SELECT CAST(k.conname AS text), 'F', public.tsql_object_id(CAST(c.relname AS text)) FROM pg_catalog.pg_constraint k "
                         "JOIN pg_catalog.pg_class c ON c.oid = k.conrelid")
        + namespaces + QStringLiteral(" WHERE k.contype = 'f' AND ") + in(QStringLiteral("n"));
    const QString columns = QStringLiteral(" FROM ") + relations
                            + QStringLiteral(" JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped WHERE")
                            + tables;
    const QString typeOf = QStringLiteral("format_type(a.atttypid, a.atttypmod)");
    const auto info = [&](const char *what) { return QStringLiteral("public.tsql_typeinfo(") + typeOf + QStringLiteral(", '") + QLatin1String(what) + QStringLiteral("')"); };
    // the indexes made by CREATE INDEX, not those of keys
    const QString indexes = QStringLiteral(" FROM ") + relations
                            + QStringLiteral(" JOIN pg_catalog.pg_index x ON x.indrelid = c.oid JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
                                             "WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint k WHERE k.conindid = x.indexrelid) AND")
                            + tables;
    if (is("sysobjects"))
        return QStringLiteral("SELECT name, public.tsql_object_id(name) AS id, xtype, xtype AS type, 1 AS uid, parent AS parent_obj FROM (") + objects
               + QStringLiteral(") AS tsql_objects");
    if (is("sys.objects"))
        return QStringLiteral("SELECT name, public.tsql_object_id(name) AS object_id, 1 AS schema_id, xtype AS type, "
                              "CASE xtype WHEN 'U' THEN 'USER_TABLE' WHEN 'V' THEN 'VIEW' WHEN 'F' THEN 'FOREIGN_KEY_CONSTRAINT' "
                              "ELSE 'SQL_TRIGGER' END AS type_desc, parent AS parent_object_id FROM (")
               + objects + QStringLiteral(") AS tsql_objects");
    if (is("syscolumns"))
        return QStringLiteral("SELECT CAST(a.attname AS text) COLLATE public.tessela_ci AS name, public.tsql_object_id(CAST(c.relname AS text)) AS id, "
                              "CAST(a.attnum AS integer) AS colid, ")
               + info("id") + QStringLiteral(" AS xtype, ") + info("id") + QStringLiteral(" AS type, ") + info("length") + QStringLiteral(" AS length, ")
               + info("precision") + QStringLiteral(" AS prec, ") + info("scale")
               + QStringLiteral(" AS scale, CASE WHEN a.attnotnull THEN 0 ELSE 1 END AS isnullable") + columns;
    if (is("sys.columns"))
        return QStringLiteral("SELECT CAST(a.attname AS text) COLLATE public.tessela_ci AS name, public.tsql_object_id(CAST(c.relname AS text)) AS object_id, "
                              "CAST(a.attnum AS integer) AS column_id, ")
               + info("id") + QStringLiteral(" AS system_type_id, ") + info("length") + QStringLiteral(" AS max_length, ") + info("precision")
               + QStringLiteral(" AS precision, ") + info("scale")
               + QStringLiteral(" AS scale, CASE WHEN a.attnotnull THEN 0 ELSE 1 END AS is_nullable, "
                                "CASE WHEN a.attidentity <> '' THEN 1 ELSE 0 END AS is_identity")
               + columns;
    if (is("sysindexes"))
        return QStringLiteral("SELECT CAST(i.relname AS text) COLLATE public.tessela_ci AS name, public.tsql_object_id(CAST(c.relname AS text)) AS id, "
                              "CAST(row_number() OVER (PARTITION BY c.oid ORDER BY i.oid) AS integer) AS indid, 1 AS \"rows\"")
               + indexes;
    if (is("sys.indexes"))
        return QStringLiteral("SELECT CAST(i.relname AS text) COLLATE public.tessela_ci AS name, public.tsql_object_id(CAST(c.relname AS text)) AS object_id, "
                              "CAST(row_number() OVER (PARTITION BY c.oid ORDER BY i.oid) AS integer) AS index_id, 2 AS type, "
                              "'NONCLUSTERED' AS type_desc, CASE WHEN x.indisunique THEN 1 ELSE 0 END AS is_unique, 0 AS is_primary_key")
               + indexes;
    // the names the server gives these columns, in capitals
    if (is("INFORMATION_SCHEMA.TABLES"))
        return QStringLiteral("SELECT CAST(n.nspname AS text) AS \"TABLE_CATALOG\", 'dbo' AS \"TABLE_SCHEMA\", CAST(c.relname AS text) COLLATE public.tessela_ci AS \"TABLE_NAME\", "
                              "CASE c.relkind WHEN 'v' THEN 'VIEW' ELSE 'BASE TABLE' END AS \"TABLE_TYPE\" FROM ")
               + relations + QStringLiteral(" WHERE") + tables;
    if (is("INFORMATION_SCHEMA.COLUMNS"))
        return QStringLiteral("SELECT CAST(n.nspname AS text) AS \"TABLE_CATALOG\", 'dbo' AS \"TABLE_SCHEMA\", CAST(c.relname AS text) COLLATE public.tessela_ci AS \"TABLE_NAME\", "
                              "CAST(a.attname AS text) COLLATE public.tessela_ci AS \"COLUMN_NAME\", CAST(a.attnum AS integer) AS \"ORDINAL_POSITION\", "
                              "pg_get_expr(d.adbin, d.adrelid) AS \"COLUMN_DEFAULT\", CASE WHEN a.attnotnull THEN 'NO' ELSE 'YES' END AS \"IS_NULLABLE\", ")
               + info("name") + QStringLiteral(" AS \"DATA_TYPE\", ") + info("length") + QStringLiteral(" AS \"CHARACTER_MAXIMUM_LENGTH\", ") + info("precision")
               + QStringLiteral(" AS \"NUMERIC_PRECISION\", ") + info("scale") + QStringLiteral(" AS \"NUMERIC_SCALE\" FROM ") + relations
               + QStringLiteral(" JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                "LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum WHERE")
               + tables;
    throw TranslationError::unsupported(view);
}

}

const Emitter &emitterFor(Engine engine)
{
    static const SqliteEmitter sqlite;
    static const PostgresEmitter postgres;
    if (engine == Engine::PostgreSQL)
        return postgres;
    return sqlite;
}

}
