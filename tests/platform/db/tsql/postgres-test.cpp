// What the translator writes for PostgreSQL where it decides otherwise than for SQLite. No
// server is needed: the forms are checked as text, the patterns against SQLite's LIKE.
#include "TsqlTestSupport.h"
#include "platform/db/tsql/TranslationError.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The schema's declared types, as the provider answers them, and a #t the session holds.
struct TypedPgNames : tsqltest::PgNames {
    // Answers for tempdb itself, since the inherited map has no such database and would give
    // nullopt. "#T" folds to "#t" and comes back in that spelling.
    std::optional<QString> table(const QString &database, const QString &name) const override
    {
        if (database == QLatin1String("tempdb"))
            return db::tsql::fold(name) == QLatin1String("#t") ? std::optional<QString>(QStringLiteral("#t")) : std::nullopt;
        return PgNames::table(database, name);
    }
    std::optional<QString> column(const QString &database, const QString &table, const QString &name) const override
    {
        // The table is compared without folding, so it must arrive as table() spelled it. NOME is
        // the one column known of #t; another, such as Valor, gives nullopt and is expected in the
        // SQL as the batch wrote it.
        if (database == QLatin1String("tempdb"))
            return table == QLatin1String("#t") && db::tsql::fold(name) == QLatin1String("nome") ? std::optional<QString>(QStringLiteral("NOME"))
                                                                                            : std::nullopt;
        return PgNames::column(database, table, name);
    }
    // The database is not looked at. A column missing from this list has no known type, and the
    // tests use that: NOME + NUMINT goes to public.tsql_add, while VALOR + 1 stays a native sum.
    std::optional<QString> columnType(const QString &, const QString &table, const QString &name) const override
    {
        const QString t = db::tsql::fold(table), n = db::tsql::fold(name);
        if (t == QLatin1String("docrec") && n == QLatin1String("valor")) return QStringLiteral("NUMERIC(15,2)");
        if (t == QLatin1String("docrec") && n == QLatin1String("datvenc")) return QStringLiteral("DATETIME");
        if (t == QLatin1String("docrec") && n == QLatin1String("numint")) return QStringLiteral("INT");
        if (t == QLatin1String("veiculo") && n == QLatin1String("aliquotaicms")) return QStringLiteral("MONEY");
        return std::nullopt;
    }
};

// Translates with the typed resolver and turns a refusal into "ERROR " and its message, so that a
// test can compare refusals as plain strings.
QString pg(const QString &tsql)
{
    try {
        return tsqltest::render(db::tsql::translate(tsql, TypedPgNames()));
    } catch (const db::tsql::TranslationError &e) {
        return QStringLiteral("ERROR ") + e.message();
    }
}

// The SQLite counterpart of pg, with the same form for errors, so that the two results of one
// refused batch can be compared directly. It uses the plain resolver, which has neither the
// declared types nor #t.
QString sqlite(const QString &tsql)
{
    try {
        return tsqltest::render(db::tsql::translate(tsql, tsqltest::Names()));
    } catch (const db::tsql::TranslationError &e) {
        return QStringLiteral("ERROR ") + e.message();
    }
}

// A batch and the whole rendered text expected for it, both in UTF-8, with the IF and PARAMS parts
// that render adds.
struct Form {
    const char *tsql;
    const char *expected;
};

void expectForms(std::initializer_list<Form> forms)
{
    // EXPECT rather than ASSERT: one wrong form does not hide the results of those after it, and
    // each failure prints the batch it came from.
    for (const Form &f : forms)
        EXPECT_EQ(pg(QString::fromUtf8(f.tsql)).toStdString(), f.expected) << f.tsql;
}

// Markers are numbered by first appearance, and a repeated name takes its first number again. In
// the first form :a is $1 and :b is $2; the later :A is the same name in another case, so it is $1
// too and PARAMS lists a and b.
TEST(Postgres, WritesParameterMarkersWithDollars)
{
    // In the second form [$1] is a column name and comes out quoted, so it cannot be taken for the
    // marker $1 that :y receives. In the third, the condition and the DELETE use one numbering and
    // one parameter list, because they belong to a single statement.
    expectForms({
        {"select nome from docrec where numint = :a and nome = :b or numint = :A",
         R"(SELECT "NOME" FROM "DOCREC" WHERE "NUMINT" = $1 AND "NOME" = $2 OR "NUMINT" = $1  PARAMS a,b)"},
        // literals, names and comments keep what looks like a marker
        {"select '?1', ':x', [$1], :y -- :z", R"(SELECT '?1', ':x', "$1", $1  PARAMS y)"},
        {"if exists (select 1 from docrec where numint = :n) delete docrec where numint = :n",
         R"(IF SELECT EXISTS (SELECT 1 FROM "DOCREC" WHERE "NUMINT" = $1) THEN DELETE FROM "DOCREC" WHERE "NUMINT" = $1  PARAMS n)"},
        {"exec ProximoDiaUtil @Data = :d, @Outro = :e", "PROCEDURE ProximoDiaUtil(Data=$1, Outro=$2)  PARAMS d,e"},
        {"select top (:n) nome from docrec", R"(SELECT "NOME" FROM "DOCREC" LIMIT $1  PARAMS n)"},
    });
}

// Three ways to write LIKE are checked. A literal pattern without brackets stays a LIKE; a literal
// one with brackets becomes a regular expression at translation; a pattern from a parameter is
// unknown until the statement runs, so public.tsql_like_regex converts it on the server. NOT LIKE
// becomes !~ in the last two.
TEST(Postgres, FoldsBothSidesOfLikeUnderADeterministicCollation)
{
    // PostgreSQL's LIKE takes a backslash as escape by default; ESCAPE '' turns that off, so a\b
    // matches its own backslash. With escape '!', the pattern 10!%% means "10", a real percent
    // sign and then anything. The regular expression needs ^ and $ because ~ matches anywhere in a
    // value, while LIKE must cover all of it: [a-c]% becomes ^[a-c].*$.
    expectForms({
        {"select 1 from docrec where nome like 'Jo%'",
         R"(SELECT 1 FROM "DOCREC" WHERE public.tessela_fold(CAST("NOME" AS text)) COLLATE "C" LIKE public.tessela_fold('Jo%') COLLATE "C" ESCAPE '')"},
        {"select 1 from docrec where nome not like :p",
         R"(SELECT 1 FROM "DOCREC" WHERE public.tessela_fold(CAST("NOME" AS text)) COLLATE "C" !~ public.tessela_fold(public.tsql_like_regex((CAST($1 AS text)) COLLATE "C", '')) COLLATE "C"  PARAMS p)"},
        // T-SQL has no escape character of its own: a backslash is a character
        {"select 1 from docrec where nome like 'a\\b'",
         R"(SELECT 1 FROM "DOCREC" WHERE public.tessela_fold(CAST("NOME" AS text)) COLLATE "C" LIKE public.tessela_fold('a\b') COLLATE "C" ESCAPE '')"},
        {"select 1 from docrec where nome like '10!%%' escape '!'",
         R"(SELECT 1 FROM "DOCREC" WHERE public.tessela_fold(CAST("NOME" AS text)) COLLATE "C" LIKE public.tessela_fold('10!%%') COLLATE "C" ESCAPE '!')"},
        {"select 1 from docrec where nome not like '[a-c]%'",
         R"(SELECT 1 FROM "DOCREC" WHERE public.tessela_fold(CAST("NOME" AS text)) COLLATE "C" !~ public.tessela_fold('^[a-c].*$') COLLATE "C")"},
        // a LIKE inside an expression keeps its operands apart
        {"select case when nome + 'x' like 'a%' then 1 end from docrec",
         R"(SELECT CASE WHEN public.tessela_fold(CAST(public.tsql_add("NOME", 'x') AS text)) COLLATE "C" LIKE public.tessela_fold('a%') COLLATE "C" ESCAPE '' THEN 1 END FROM "DOCREC")"},
    });
}

// A bracket pattern becomes a regular expression: it must match what the server's LIKE
// matches, which SQLite's LIKE helper does.
TEST(Postgres, BracketPatternsMatchAsTheServersLike)
{
    // The reference answers come from a database in memory. SQLite runs its LIKE operator through
    // the SQL function like(), which is how functions installed on the handle can decide the
    // result.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    db::tsql::installFunctions(db);
    // Gives the reference answer for one value and pattern. The form with ESCAPE has a third
    // parameter, so the text prepared and the number of values bound must change together.
    const auto likes = [&](const QString &value, const QString &pattern, const QString &escape) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = escape.isEmpty() ? QByteArray("SELECT ?1 LIKE ?2") : QByteArray("SELECT ?1 LIKE ?2 ESCAPE ?3");
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
        const QByteArray v = value.toUtf8(), p = pattern.toUtf8(), e = escape.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes. An empty value is still bound as empty
        // text and not as NULL, because constData() does not return a null pointer.
        sqlite3_bind_text(st, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        if (!escape.isEmpty())
            sqlite3_bind_text(st, 3, e.constData(), int(e.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        const bool r = sqlite3_column_int(st, 0) != 0;
        // Each statement is finalized before the lambda returns; sqlite3_close refuses a handle
        // that still has open statements.
        sqlite3_finalize(st);
        return r;
    };
    struct Pattern { const char *like; const char *escape; };
    // Each pattern holds something that a regular expression reads differently. In %[[]x] the set
    // [[] is a plain bracket, so it matches [x] and a[x]. The dot of a.b[0-9] must match a.b7 but
    // not axb7. With escape '!', [a-c]!_% wants a real underscore: c_d matches and cxd does not.
    // In x[\]y the backslash is a member of the set and must not escape the bracket after it.
    const Pattern patterns[] = {{"[a-c]%", ""}, {"%[[]x]", ""}, {"_[^0-9]%", ""}, {"[%]%", ""}, {"a.b[0-9]", ""},
                                {"%(1)[*]%", ""}, {"[a-c]!_%", "!"}, {"[$^]x%", ""}, {"x[\\]y", ""}};
    // The values come in near pairs, one that a pattern takes and one that it should refuse.
    // "Ação" has case and accents to fold, and the empty string must fail wherever a character is
    // required.
    const char *values[] = {"abc", "Ação", "[x]", "a[x]", "1a", "12", "%x", "a.b7", "axb7", "(1)*", "c_d", "cxd",
                            "$x", "^xy", "x\\y", "xy", ""};
    // Takes the pattern out of the SQL literal inside the tessela_fold call. It looks for "~", so
    // a bracket pattern written as a plain LIKE fails at hasMatch below.
    static const QRegularExpression extract(QStringLiteral("~ public\\.tessela_fold\\('(.*)'\\) COLLATE"));
    for (const Pattern &p : patterns) {
        const QString like = QString::fromUtf8(p.like), escape = QString::fromUtf8(p.escape);
        QString tsql = QStringLiteral("select 1 from docrec where nome like '%1'").arg(like);
        // The clause is filled in on its own and then appended, so the percent signs of the
        // pattern already in tsql are not read as place markers.
        if (!escape.isEmpty())
            tsql += QStringLiteral(" escape '%1'").arg(escape);
        const QString sql = pg(tsql);
        const auto m = extract.match(sql);
        ASSERT_TRUE(m.hasMatch()) << sql.toStdString();
        // An SQL literal doubles its apostrophes, and this undoes it. Qt's regular expressions are
        // Perl-compatible ones and stand in for the server's, so the patterns must keep to syntax
        // that both read alike.
        const QRegularExpression regex(m.captured(1).replace(QLatin1String("''"), QLatin1String("'")));
        ASSERT_TRUE(regex.isValid()) << m.captured(1).toStdString();
        for (const char *v : values) {
            const QString value = QString::fromUtf8(v);
            // The value is folded here because the server would fold it through tessela_fold. The
            // pattern is used as it stands in the SQL, so a pattern added to the list should be in
            // lower case and without accents. The SQLite side receives the value unfolded.
            EXPECT_EQ(regex.match(db::tsql::fold(value)).hasMatch(), likes(value, like, escape)) << p.like << " on '" << v << "'";
        }
    }
    sqlite3_close(db);
}

// DATEDIFF counts boundaries: 31 Dec 23:59:59 to 1 Jan 00:00:00 is a year, a month, a day, an
// hour, ...; Saturday to Sunday is a week.
TEST(Postgres, DateDiffCountsBoundariesCrossed)
{
    // The table x is not in the schema, so a and b have no declared type and each is expected with
    // a cast to timestamp.
    const QString a = QStringLiteral("CAST(\"a\" AS timestamp)"), b = QStringLiteral("CAST(\"b\" AS timestamp)");
    // In these templates %1 is the start and %2 the end. Each date is reduced to a whole number of
    // units before the subtraction, which is what counts boundaries: 10:59 to 11:01 gives 11 - 10
    // = 1 hour, although two minutes passed. For quarters, 31 Dec 2023 is 2023 * 4 + 4 = 8096 and
    // 1 Jan 2024 is 2024 * 4 + 1 = 8097, so the difference is 1.
    const struct {
        const char *part;
        QString expected;
    } cases[] = {
        {"yy", QStringLiteral("CAST(extract(year from %2) - extract(year from %1) AS integer)").arg(a, b)},
        {"qq", QStringLiteral("CAST((extract(year from %2) * 4 + extract(quarter from %2)) - (extract(year from %1) * 4 + extract(quarter from %1)) AS integer)").arg(a, b)},
        {"month", QStringLiteral("CAST((extract(year from %2) * 12 + extract(month from %2)) - (extract(year from %1) * 12 + extract(month from %1)) AS integer)").arg(a, b)},
        {"dd", QStringLiteral("(CAST(\"b\" AS date) - CAST(\"a\" AS date))")},
        {"dy", QStringLiteral("(CAST(\"b\" AS date) - CAST(\"a\" AS date))")},
        {"wk", QStringLiteral("CAST(floor((CAST(\"b\" AS date) - DATE '1900-01-07') / 7.0) - floor((CAST(\"a\" AS date) - DATE '1900-01-07') / 7.0) AS integer)")},
        {"hh", QStringLiteral("CAST(floor(extract(epoch from %2) / 3600) - floor(extract(epoch from %1) / 3600) AS integer)").arg(a, b)},
        {"mi", QStringLiteral("CAST(floor(extract(epoch from %2) / 60) - floor(extract(epoch from %1) / 60) AS integer)").arg(a, b)},
        {"ss", QStringLiteral("CAST(floor(extract(epoch from %2)) - floor(extract(epoch from %1)) AS integer)").arg(a, b)},
        {"ms", QStringLiteral("CAST(floor(extract(epoch from %2) * 1000) - floor(extract(epoch from %1) * 1000) AS integer)").arg(a, b)},
    };
    // The week form counts from Sunday 1900-01-07. Saturday 1900-01-13 is day 6 and floor(6 / 7.0)
    // is 0; Sunday the 14th is day 7 and gives 1, so one week is counted. Using floor, not
    // truncation, keeps this true before that date: the 6th is day -1 and gives -1, one less than
    // the 7th.
    for (const auto &c : cases)
        EXPECT_EQ(pg(QStringLiteral("select datediff(%1, a, b) from x").arg(QLatin1String(c.part))).toStdString(),
                  (QStringLiteral("SELECT ") + c.expected + QStringLiteral(" FROM \"x\"")).toStdString())
            << c.part;
    // a number is a count of days since 1900-01-01, as the server reads it
    expectForms({
        {"select dateadd(day, datediff(day, 0, datvenc), 0) from docrec",
         R"(SELECT (TIMESTAMP '1900-01-01' + make_interval(days => CAST((CAST("DATVENC" AS date) - CAST(TIMESTAMP '1900-01-01' AS date)) AS integer))) FROM "DOCREC")"},
        {"select datepart(dw, a), datepart(wk, a), datename(month, a) from x",
         R"(SELECT (CAST(extract(dow from CAST("a" AS timestamp)) AS integer) + 1), CAST(floor((extract(doy from CAST("a" AS timestamp)) + extract(dow from date_trunc('year', CAST("a" AS timestamp))) + 6) / 7) AS integer), public.tsql_datename('month', CAST("a" AS timestamp)) FROM "x")"},
        {"select dateadd(qq, :n, a), dateadd(ms, 5, a) from x",
         R"(SELECT (CAST("a" AS timestamp) + make_interval(months => CAST($1 AS integer) * 3)), (CAST("a" AS timestamp) + make_interval(secs => 5 / 1000.0)) FROM "x"  PARAMS n)"},
    });
}

// The month form writes each operand twice, so every level of nesting doubles the text under it.
// Forty levels would need about 2^40 copies of the innermost operand, which no memory could hold.
TEST(Postgres, NamingAnOperandTwiceDoesNotDoubleTheStatementWithoutBound)
{
    QString nested = QStringLiteral("a");
    // Each pass puts the whole expression in the first operand: after two passes it is
    // datediff(month, datediff(month, a, b), b).
    for (int i = 0; i < 40; ++i)
        nested = QStringLiteral("datediff(month, %1, b)").arg(nested);
    const QString got = pg(QStringLiteral("select ") + nested + QStringLiteral(" from x"));
    // Two outcomes are accepted, a refusal for length or a result that stays under 200000
    // characters. The test does not fix the translator's own limit.
    EXPECT_TRUE(got.startsWith(QLatin1String("ERROR Comando SQL extenso demais")) || got.size() < 200000) << got.size();
    // The limit must not reach ordinary nesting: two levels, with both operands nested, still
    // translate.
    EXPECT_FALSE(pg(QStringLiteral("select datediff(month, datediff(month, a, b), datediff(month, a, b)) from x")).startsWith(QLatin1String("ERROR")));
}

// In PostgreSQL the target of an UPDATE is not repeated in FROM: a second mention would be another
// reading of the table, not tied to the row being updated. The target's entry is therefore taken
// out of the join, and the condition that tied it moves to WHERE.
TEST(Postgres, UpdateFromMovesTheTargetsJoinIntoWhere)
{
    // The moved condition and the original WHERE each get parentheses, so that an OR in either
    // could not change how AND joins them. An alias of the target goes after UPDATE and the
    // columns in SET stay unqualified. DELETE keeps its joins whole in a subquery and picks the
    // target's rows by ctid, the row's physical place; with a single table it needs none of this.
    expectForms({
        {"update d set valor = v.aliquotaicms from docrec d join veiculo v on v.codigo = d.numint where d.nome = 'A'",
         R"(UPDATE "DOCREC" AS "d" SET "VALOR" = "v"."AlíquotaICMS" FROM "Veículo" AS "v" WHERE ("v"."Código" = "d"."NUMINT") AND ("d"."NOME" = 'A'))"},
        {"update docrec set nome = 'x' from docrec inner join veiculo v on v.codigo = docrec.numint",
         R"(UPDATE "DOCREC" SET "NOME" = 'x' FROM "Veículo" AS "v" WHERE ("v"."Código" = "DOCREC"."NUMINT"))"},
        // an outer join after the one to the target stays in FROM
        {"update d set valor = 1 from docrec d join veiculo v on v.codigo = d.numint left join geral..feriados f on f.descricao = v.placa",
         R"(UPDATE "DOCREC" AS "d" SET "VALOR" = 1 FROM "Veículo" AS "v" LEFT JOIN "geral"."Feriados" AS "f" ON "f"."Descrição" = "v"."Placa" WHERE ("v"."Código" = "d"."NUMINT"))"},
        {"delete d from docrec d join veiculo v on v.codigo = d.numint",
         R"(DELETE FROM "DOCREC" WHERE ctid IN (SELECT "d".ctid FROM "DOCREC" AS "d" JOIN "Veículo" AS "v" ON "v"."Código" = "d"."NUMINT"))"},
        {"delete docrec where numint = 1", R"(DELETE FROM "DOCREC" WHERE "NUMINT" = 1)"},
    });
    // Here the target is the side that a left join preserves. Moving the condition into WHERE
    // would drop the DOCREC rows that have no vehicle, which T-SQL does update.
    const QString refused = QStringLiteral("update d set valor = 0 from docrec d left join veiculo v on v.codigo = d.numint");
    EXPECT_EQ(pg(refused), sqlite(refused));
    // The comparison before this one would also pass if both engines translated the batch to equal
    // text; this makes sure that it was refused.
    EXPECT_TRUE(pg(refused).startsWith(QLatin1String("ERROR ")));
}

// A derived table's column read as it stands comes out under the catalogue's spelling; the
// outer query names it so, however it writes the name.
TEST(Postgres, ADerivedTablesColumnIsNamedAsTheServerNamesIt)
{
    // The inner query writes numint but comes out with "NUMINT", and since quoted names compare by
    // case the outer WHERE must use that spelling. The alias P is kept as written. In the second
    // form t.Numint, in a third spelling, also has to end as "NUMINT".
    expectForms({
        {"select * from (select d.numint, v.placa as P from docrec d join veiculo v on v.codigo = d.numint) t where numint = 1 and P = 'x'",
         R"(SELECT * FROM (SELECT "d"."NUMINT", "v"."Placa" AS "P" FROM "DOCREC" AS "d" JOIN "Veículo" AS "v" ON "v"."Código" = "d"."NUMINT") AS "t" WHERE "NUMINT" = 1 AND "P" = 'x')"},
        {"select t.Numint from (select numint from docrec) t",
         R"(SELECT "t"."NUMINT" FROM (SELECT "NUMINT" FROM "DOCREC") AS "t")"},
    });
}

// NULL sorts first ascending and last descending, as on the server and on SQLite; PostgreSQL
// sorts it the other way, so a term that may be NULL says where. DOCREC.NUMINT and
// Veículo.Código are NOT NULL: read as they stand they keep their index's order.
TEST(Postgres, NullSortsFirstAscendingAndLastDescending)
{
    // A term stays bare when it can be followed back to a NOT NULL column, through an alias, a
    // position or a derived table. Here N and position 1 lead to NUMINT and get no clause, while
    // NUMINT + 1 is an expression and gets one. After SELECT * the position 2 counts the star's
    // columns, so it may not be the item written second, and it is treated as nullable. A left
    // join makes its right side nullable, and a right join its left side.
    expectForms({
        // a nullable column, each way, TOP through the same ORDER BY
        {"select nome from docrec order by nome", R"(SELECT "NOME" FROM "DOCREC" ORDER BY "NOME" NULLS FIRST)"},
        {"select top 3 nome from docrec order by nome desc", R"(SELECT "NOME" FROM "DOCREC" ORDER BY "NOME" DESC NULLS LAST LIMIT 3)"},
        {"select nome from docrec order by nome asc, datavenc desc",
         R"(SELECT "NOME" FROM "DOCREC" ORDER BY "NOME" ASC NULLS FIRST, "DATAVENC" DESC NULLS LAST)"},
        {"select nome from docrec order by nome collate Latin1_General_CS_AS",
         R"(SELECT "NOME" FROM "DOCREC" ORDER BY "NOME" COLLATE "C" NULLS FIRST)"},
        // NOT NULL columns, qualified or not
        {"select d.nome from docrec d join veiculo v on v.codigo = d.numint order by d.numint desc, v.codigo",
         R"(SELECT "d"."NOME" FROM "DOCREC" AS "d" JOIN "Veículo" AS "v" ON "v"."Código" = "d"."NUMINT" ORDER BY "d"."NUMINT" DESC, "v"."Código")"},
        // expressions, even of a NOT NULL column
        {"select nome from docrec order by isnull(nome, '')", R"(SELECT "NOME" FROM "DOCREC" ORDER BY coalesce("NOME", '') NULLS FIRST)"},
        {"select nome from docrec order by numint + 1 desc", R"(SELECT "NOME" FROM "DOCREC" ORDER BY ("NUMINT" + 1) DESC NULLS LAST)"},
        // an alias of the select list: as the column or the expression it names
        {"select numint as N, nome as X, valor * 2 as V from docrec order by n, x desc, v",
         R"(SELECT "NUMINT" AS "N", "NOME" AS "X", "VALOR" * 2 AS "V" FROM "DOCREC" ORDER BY "N", "X" DESC NULLS LAST, "V" NULLS FIRST)"},
        {"select Chave = numint from docrec order by chave", R"(SELECT "NUMINT" AS "Chave" FROM "DOCREC" ORDER BY "Chave")"},
        // by position
        {"select numint, nome from docrec order by 2 desc, 1", R"(SELECT "NUMINT", "NOME" FROM "DOCREC" ORDER BY 2 DESC NULLS LAST, 1)"},
        {"select *, numint from docrec order by 2", R"(SELECT *, "NUMINT" FROM "DOCREC" ORDER BY 2 NULLS FIRST)"},
        // a window's own ORDER BY
        {"select row_number() over (partition by nome order by numint), rank() over (order by nome desc) from docrec",
         R"(SELECT row_number() OVER (PARTITION BY "NOME" ORDER BY "NUMINT"), rank() OVER (ORDER BY "NOME" DESC NULLS LAST) FROM "DOCREC")"},
        // a union's column is its members' together
        {"select numint from docrec union select codigo from veiculo order by numint",
         R"(SELECT "NUMINT" FROM "DOCREC" UNION SELECT "Código" FROM "Veículo" ORDER BY 1 NULLS FIRST)"},
        // a derived table's column read as it stands is the column it reads
        {"select n from (select numint as n, nome from docrec) t order by n, t.nome",
         R"(SELECT "n" FROM (SELECT "NUMINT" AS "n", "NOME" FROM "DOCREC") AS "t" ORDER BY "n", "t"."NOME" NULLS FIRST)"},
        {"select n from (select numint + 0 as n from docrec) t order by n",
         R"(SELECT "n" FROM (SELECT ("NUMINT" + 0) AS "n" FROM "DOCREC") AS "t" ORDER BY "n" NULLS FIRST)"},
        {"select n from (select numint as n from docrec union all select null) t order by n",
         R"(SELECT "n" FROM (SELECT "NUMINT" AS "n" FROM "DOCREC" UNION ALL SELECT NULL) AS "t" ORDER BY "n" NULLS FIRST)"},
        // an outer join's other side reads NULL for the rows it lacks
        {"select d.nome from docrec d left join veiculo v on v.codigo = d.numint order by v.codigo, d.numint",
         R"(SELECT "d"."NOME" FROM "DOCREC" AS "d" LEFT JOIN "Veículo" AS "v" ON "v"."Código" = "d"."NUMINT" ORDER BY "v"."Código" NULLS FIRST, "d"."NUMINT")"},
        {"select d.nome from docrec d right join veiculo v on v.codigo = d.numint order by v.codigo, d.numint",
         R"(SELECT "d"."NOME" FROM "DOCREC" AS "d" RIGHT JOIN "Veículo" AS "v" ON "v"."Código" = "d"."NUMINT" ORDER BY "v"."Código", "d"."NUMINT" NULLS FIRST)"},
        {"select x.n from docrec d left join (select numint as n from docrec) x on x.n = d.numint order by x.n",
         R"(SELECT "x"."n" FROM "DOCREC" AS "d" LEFT JOIN (SELECT "NUMINT" AS "n" FROM "DOCREC") AS "x" ON "x"."n" = "d"."NUMINT" ORDER BY "x"."n" NULLS FIRST)"},
        // a common table expression that hides a table of its name is not that table
        {"with Veiculo as (select nome as Codigo from docrec) select codigo from veiculo order by codigo",
         R"(WITH "Veiculo" AS (SELECT "NOME" AS "Codigo" FROM "DOCREC") SELECT "Código" FROM "Veículo" ORDER BY "Código" NULLS FIRST)"},
    });
    // SQLite sorts NULL as the server does: nothing is added
    EXPECT_EQ(sqlite(QStringLiteral("select nome from docrec order by nome desc, 2")).toStdString(),
              "SELECT NOME FROM DOCREC ORDER BY NOME DESC, 2");
}

// A name that starts with # makes a TEMP table, which PostgreSQL keeps for the session; the #
// stays in the quoted name. SELECT INTO becomes CREATE TABLE AS, with TEMP for #t and without it
// for Copia.
TEST(Postgres, TemporaryTablesAreTheSessions)
{
    // A new table keeps the spelling of its CREATE, and its character columns get the tessela_ci
    // collation. For #T the resolver gives "#t" and "NOME", so later statements must use these and
    // not their own spelling. Valor is unknown in #t and passes unchanged, and the tempdb prefix
    // disappears because the session finds its temporary table without it.
    expectForms({
        {"create table #Lista (Código int, Nome varchar(10))",
         R"(CREATE TEMP TABLE "#Lista" ("Código" integer, "Nome" varchar(10) COLLATE public.tessela_ci))"},
        {"select nome into #t from docrec", R"(CREATE TEMP TABLE "#t" AS SELECT "NOME" FROM "DOCREC")"},
        {"select * into Copia from docrec", R"(CREATE TABLE "Copia" AS SELECT * FROM "DOCREC")"},
        // names compare by case: a #table the session has and its columns are written as they
        // are spelled, which the resolver tells
        {"select t.nome, Valor from #T t where t.Nome = 'a'", R"(SELECT "t"."NOME", "Valor" FROM "#t" AS "t" WHERE "t"."NOME" = 'a')"},
        {"create index ix on #T (Nome)", R"(CREATE INDEX "ix" ON "#t" ("NOME"))"},
        {"select * from tempdb..#t", R"(SELECT * FROM "#t")"},
        {"drop table #T", R"(DROP TABLE "#t")"},
        {"insert #t default values", R"(INSERT INTO "#t" DEFAULT VALUES)"},
    });
}

// An identity declared as the primary key stays the table's key; on SQLite the identity is the
// rowid and the key already.
TEST(Postgres, AnIdentityKeptAsThePrimaryKey)
{
    // PRIMARY KEY is written on the column that declares it: on idRoda in the first form, on Serie
    // in the second, where the identity is not the key. BY DEFAULT lets an INSERT give its own
    // value for the identity column, which GENERATED ALWAYS would refuse.
    expectForms({
        {"create table Roda (idRoda int identity primary key, Serie varchar(3))",
         R"(CREATE TABLE "Roda" ("idRoda" INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "Serie" varchar(3) COLLATE public.tessela_ci))"},
        {"create table Roda (idRoda int identity, Serie varchar(3) primary key)",
         R"(CREATE TABLE "Roda" ("idRoda" INTEGER GENERATED BY DEFAULT AS IDENTITY, "Serie" varchar(3) COLLATE public.tessela_ci PRIMARY KEY))"},
    });
    // SQLite accepts AUTOINCREMENT only on a column declared INTEGER PRIMARY KEY, so int has to
    // become exactly that type name.
    EXPECT_EQ(sqlite(QStringLiteral("create table Roda (idRoda int identity primary key)")).toStdString(),
              "CREATE TABLE Roda (idRoda INTEGER PRIMARY KEY AUTOINCREMENT)");
}

// Types follow the declared ones, as on SQLite: a decimal divides at the server's scale, a
// decimal made whole is cut, a date is written in its style.
TEST(Postgres, ConversionsAndDivisionsFollowTheDeclaredTypes)
{
    // PostgreSQL rounds a decimal cast to integer, so trunc comes first: 2.70 must give 2, not 3.
    // Its division also keeps more digits, and round brings back the server's scale: 10.00 / 3 is
    // 3.333333. NUMINT / 2 has two integers and stays as it is. A number added to a date counts
    // days, so it is multiplied by an interval of one day; in 2 + DATVENC the date is moved to the
    // front. NOME has no declared type, so its "+" is left to a function that decides when it
    // runs. A varchar without a length becomes varchar(30) in a cast.
    expectForms({
        {"select convert(varchar(10), datvenc, 103) from docrec",
         R"(SELECT CAST(to_char(CAST("DATVENC" AS timestamp), 'DD/MM/YYYY') AS varchar(10)) FROM "DOCREC")"},
        {"select convert(char(8), datvenc, 112), convert(varchar(10), datvenc, 121) from docrec",
         R"(SELECT CAST(to_char(CAST("DATVENC" AS timestamp), 'YYYYMMDD') AS char(8)), CAST(to_char(CAST("DATVENC" AS timestamp), 'YYYY-MM-DD HH24:MI:SS.MS') AS varchar(10)) FROM "DOCREC")"},
        {"select cast(valor as int), cast(valor as varchar(20)), cast(numint as varchar) from docrec",
         R"(SELECT CAST(trunc("VALOR") AS integer), CAST(round("VALOR", 2) AS varchar(20)), CAST("NUMINT" AS varchar(30)) FROM "DOCREC")"},
        {"select cast(aliquotaicms as varchar(20)), convert(varchar(20), aliquotaicms, 2) from veiculo",
         R"(SELECT CAST(round("AlíquotaICMS", 2) AS varchar(20)), CAST(round("AlíquotaICMS", 4) AS varchar(20)) FROM "Veículo")"},
        {"select convert(datetime, :d, 103), convert(datetime, '20240131', 112), cast('2024-01-31' as datetime) from docrec",
         R"(SELECT CAST(to_date(CAST($1 AS text), 'DD/MM/YYYY') AS timestamp(3)), CAST(to_date('20240131', 'YYYYMMDD') AS timestamp(3)), CAST('2024-01-31' AS timestamp(3)) FROM "DOCREC"  PARAMS d)"},
        // what has no native form goes to the server's function, which reads it as text
        {"select convert(varchar(30), datvenc), convert(varchar(8), datvenc, 3) from docrec",
         R"(SELECT CAST(public.tsql_convert('VARCHAR(30)', CAST("DATVENC" AS text), 100) AS varchar(30)), CAST(public.tsql_convert('VARCHAR(8)', CAST("DATVENC" AS text), 3) AS varchar(8)) FROM "DOCREC")"},
        // "+" and "-" of typed columns are PostgreSQL's; of unknown ones, the server's functions
        {"select valor + 1, numint - valor, datvenc + 1, datvenc - 0.5, 2 + datvenc, nome + numint, datvenc - datvenc from docrec",
         R"(SELECT ("VALOR" + 1), ("NUMINT" - "VALOR"), (CAST("DATVENC" AS timestamp) + 1 * INTERVAL '1 day'), (CAST("DATVENC" AS timestamp) - 0.5 * INTERVAL '1 day'), (CAST("DATVENC" AS timestamp) + 2 * INTERVAL '1 day'), public.tsql_add("NOME", "NUMINT"), public.tsql_sub("DATVENC", "DATVENC") FROM "DOCREC")"},
        {"select valor / 3, valor % 2, numint / 2, 10.00 / 3 from docrec",
         R"(SELECT round("VALOR" / 3, 6), "VALOR" % 2, "NUMINT" / 2, round(10.00 / 3, 6) FROM "DOCREC")"},
        {"select len(numint), charindex('a', nome, 2), replace(nome, 'a', 'b') from docrec",
         R"(SELECT length(rtrim(CAST("NUMINT" AS text))), public.charindex('a', CAST("NOME" AS text), 2), replace("NOME" COLLATE "C", 'a', 'b') COLLATE public.tessela_ci FROM "DOCREC")"},
        {"select round(valor, 1), round(valor, 0, 1), isnull(nome, ''), getdate(), @@identity, 0x1F from docrec",
         R"(SELECT round(CAST("VALOR" AS numeric), 1), trunc(CAST("VALOR" AS numeric), 0), coalesce("NOME", ''), CAST(statement_timestamp() AS timestamp), lastval(), CAST('\x1F' AS bytea) FROM "DOCREC")"},
    });
}

// A program must meet the same limits on either engine, so a batch that one cannot run is refused
// by both, and the messages are compared whole.
TEST(Postgres, RefusesWhatSqliteRefusesWithTheSameMessage)
{
    // The list mixes syntax without a translation, such as variables outside a routine, with an
    // unknown database and options that are not supported. A batch added here must be refused for
    // a reason that does not depend on the declared types, since the two resolvers differ in them.
    const char *refused[] = {"declare @x int", "select @x", "select top 10 percent * from docrec",
                             "if exists (select 1 from docrec) delete docrec else delete veiculo", "set rowcount 10",
                             "select * from Outro..docrec", "alter table docrec add constraint PK_D primary key (numint)",
                             "select row_number() over (partition by nome) from docrec", "select format(valor, 'E3') from docrec",
                             "alter table docrec add nova int identity", "select ident_current('docrec')"};
    for (const char *r : refused) {
        const QString s = sqlite(QString::fromUtf8(r));
        // Without this check, two equal translations would pass for two equal refusals.
        EXPECT_TRUE(s.startsWith(QLatin1String("ERROR "))) << r;
        EXPECT_EQ(pg(QString::fromUtf8(r)).toStdString(), s.toStdString()) << r;
    }
}

// The server cannot call back into the program: a function that returns rows is read from a
// table of the session, which the provider fills from the arguments recorded here.
TEST(Postgres, ARowFunctionIsReadFromATableTheProviderFillsBeforeTheStatement)
{
    // Translates a batch that must give one statement and returns the statement itself, not its
    // rendered text, because render does not show the functions recorded in it.
    const auto one = [](const char *tsql) {
        const auto st = db::tsql::translate(QString::fromUtf8(tsql), TypedPgNames());
        EXPECT_EQ(st.size(), 1u) << tsql;
        return st.front();
    };
    // The columns are definitions ready for a CREATE TABLE: the resolver's T-SQL types have become
    // PostgreSQL's, and the character ones carry the collation that ordinary tables get.
    const QStringList columns{QStringLiteral(R"("cep" varchar(10) COLLATE public.tessela_ci)"),
                              QStringLiteral(R"("uf" char(2) COLLATE public.tessela_ci)"), QStringLiteral(R"("ibge" integer)")};

    // the same function twice: two tables, each with its own arguments; the function's name
    // stands for the table when no alias is given
    const auto st = one("select FConsulta_CEP.cep, x.uf from dbo.fconsulta_cep(:cep) join docrec d on d.nome = FConsulta_CEP.uf "
                        "cross join FConsulta_CEP(:outro + '0') x where d.numint = :n");
    // The number in each table name counts the calls in the statement, so two calls of the same
    // function do not share rows. Of the three markers just $3 is left in the SQL; $1 and $2 are
    // used in the arguments of the two calls.
    EXPECT_EQ(st.sql.toStdString(),
              R"(SELECT "FConsulta_CEP"."cep", "x"."uf" FROM pg_temp."tessela_fn_1_FConsulta_CEP" AS "FConsulta_CEP" JOIN "DOCREC" AS "d" )"
              R"(ON "d"."NOME" = "FConsulta_CEP"."uf" CROSS JOIN pg_temp."tessela_fn_2_FConsulta_CEP" AS "x" WHERE "d"."NUMINT" = $3)");
    ASSERT_EQ(st.functions.size(), 2u);
    EXPECT_EQ(st.functions[0].function, QStringLiteral("FConsulta_CEP"));
    // An argument is SQL text with the statement's own marker numbers, not a value, so whoever
    // evaluates it needs the statement's parameters.
    EXPECT_EQ(st.functions[0].arguments, QStringList{QStringLiteral("$1")});
    EXPECT_EQ(st.functions[0].table, QStringLiteral(R"(pg_temp."tessela_fn_1_FConsulta_CEP")"));
    EXPECT_EQ(st.functions[0].columns, columns);
    EXPECT_EQ(st.functions[1].table, QStringLiteral(R"(pg_temp."tessela_fn_2_FConsulta_CEP")"));
    ASSERT_EQ(st.functions[1].arguments.size(), 1);
    // This looks for the marker alone, so the way in which :outro + '0' is joined may change
    // without breaking the test.
    EXPECT_TRUE(st.functions[1].arguments[0].contains(QLatin1String("$2"))) << st.functions[1].arguments[0].toStdString();
    // All three names stay in the list although the SQL mentions one marker: $n is the nth name,
    // and removing cep or outro would make $3 point at nothing.
    EXPECT_EQ(st.parameters, (QStringList{QStringLiteral("cep"), QStringLiteral("outro"), QStringLiteral("n")}));

    // read only by the condition of what remains of IF EXISTS, and in a subquery
    const auto cond = one("if exists (select 1 from FConsulta_CEP(:c) where uf = 'SP') delete docrec where numint in (select ibge from FConsulta_CEP('1'))");
    // The condition and the DELETE share one list of functions, with the condition's call first.
    // Both tables must be filled before the condition is evaluated, since it already reads the
    // first of them.
    ASSERT_EQ(cond.functions.size(), 2u);
    EXPECT_EQ(cond.functions[0].arguments, QStringList{QStringLiteral("$1")});
    // A literal argument keeps its quotes, as it is still SQL to be evaluated.
    EXPECT_EQ(cond.functions[1].arguments, QStringList{QStringLiteral("'1'")});

    // SQLite calls it on the handle, as before
    const auto lite = db::tsql::translate(QStringLiteral("select cep from dbo.FConsulta_CEP(:c)"), tsqltest::Names());
    ASSERT_EQ(lite.size(), 1u);
    EXPECT_TRUE(lite.front().functions.empty());
    // The dbo prefix goes away and the call stays in FROM with its argument as ?1, so there is
    // nothing to fill beforehand.
    EXPECT_EQ(lite.front().sql.toStdString(), "SELECT cep FROM FConsulta_CEP(?1)");

    // an argument read from another table's row has no value before the statement, and a view
    // would keep reading a table of the session that made it
    const char *refused[] = {"select * from docrec d cross apply FConsulta_CEP(d.nome) c",
                             "select * from docrec d outer apply FConsulta_CEP(nome) c",
                             "create view VCep as select * from FConsulta_CEP('01001000')"};
    // The second batch writes nome without its table; it still has to be recognised as a column of
    // DOCREC and refused like d.nome.
    for (const char *r : refused) {
        const QString e = pg(QString::fromUtf8(r));
        // Only the start of the message is compared, because the reason that follows the
        // function's name may differ between APPLY and the view.
        EXPECT_TRUE(e.startsWith(QString::fromUtf8("ERROR A função FConsulta_CEP "))) << r << " -> " << e.toStdString();
    }
    // an APPLY of constants is a join the server reads
    EXPECT_EQ(pg(QStringLiteral("select d.nome, c.uf from docrec d outer apply FConsulta_CEP('1') c")).toStdString(),
              R"(SELECT "d"."NOME", "c"."uf" FROM "DOCREC" AS "d" LEFT JOIN pg_temp."tessela_fn_1_FConsulta_CEP" AS "c" ON TRUE)");
}

TEST(Postgres, TranslationsOfEachEngineAreCachedApart)
{
    // The key is the same whichever engine is chosen, so nothing but the engine itself can keep
    // the two translations apart in the cache.
    struct Keyed : tsqltest::Names {
        db::tsql::Engine chosen = db::tsql::Engine::SQLite;
        db::tsql::Engine engine() const override { return chosen; }
        std::optional<QString> cacheKey() const override { return QStringLiteral("same key"); }
    } names;
    const QString sql = QStringLiteral("select nome from docrec where numint = :n order by nome -- both engines");
    // The statistics count for the whole process, so the test compares two readings. It relies on
    // this text not having been translated earlier under the same key; otherwise the first two
    // calls would be hits.
    const auto before = db::tsql::cacheStatistics();
    const QString first = tsqltest::render(db::tsql::translate(sql, names));
    // The engine changes on the same resolver object, between calls with the same text. A cache
    // that ignored the engine would return the SQLite text here.
    names.chosen = db::tsql::Engine::PostgreSQL;
    const QString second = tsqltest::render(db::tsql::translate(sql, names));
    names.chosen = db::tsql::Engine::SQLite;
    const QString third = tsqltest::render(db::tsql::translate(sql, names));
    names.chosen = db::tsql::Engine::PostgreSQL;
    const QString fourth = tsqltest::render(db::tsql::translate(sql, names));
    EXPECT_EQ(first.toStdString(), "SELECT NOME FROM DOCREC WHERE NUMINT = ?1 ORDER BY NOME  PARAMS n");
    EXPECT_EQ(second.toStdString(), R"(SELECT "NOME" FROM "DOCREC" WHERE "NUMINT" = $1 ORDER BY "NOME" NULLS FIRST  PARAMS n)");
    // The third and fourth calls go back to each engine, which shows that the second translation
    // did not replace the first.
    EXPECT_EQ(third, first);
    EXPECT_EQ(fourth, second);
    const auto after = db::tsql::cacheStatistics();
    // One miss for each engine's first translation and one hit for each repetition. The texts
    // alone could not show this, since translating again would give the same result.
    EXPECT_EQ(after.misses - before.misses, 2u);
    EXPECT_EQ(after.hits - before.hits, 2u);
}

}

namespace {

// A routine's T-SQL as the PL/pgSQL the server is handed: parameters with their defaults (an
// input without one refuses a call that leaves it out) and outputs, variables declared at the head, assignments, the statements of data through the same
// reading as any other; a trigger as one function and one statement trigger per event.
TEST(Postgres, RoutinesBecomePlpgsql)
{
    // SELECT @n = ... becomes a loop over the rows read: the last row's value remains, and without
    // rows the variable keeps what it had. SET NOCOUNT leaves no trace, and BREAK becomes EXIT.
    // The trigger needs one function per event because an insert has no old rows: there "deleted"
    // is replaced by an empty selection from DOCREC with the same columns, while the update reads
    // both transition tables. DROP PROCEDURE searches the catalogue by lower-case name, since the
    // batch may spell it differently from the CREATE, drops each match and raises an error when
    // there is none.
    expectForms({
        {"create procedure dbo.[Calc] @id integer, @@msg varchar(1000) output as\n"
         "declare @n numeric(15,2)\nset nocount on\nselect @n = sum(valor) from docrec where numint = @id\n"
         "if @n > 0 begin set @@msg = 'ok' end else set @@msg = null",
         "CREATE PROCEDURE \"Calc\"(\"@id\" integer DEFAULT public.tsql_missing_parameter('Calc', '@id', NULL::integer), "
         "INOUT \"@@msg\" varchar(1000) DEFAULT NULL) LANGUAGE plpgsql AS $tsql$\n"
         "DECLARE\n"
         "    \"@n\" numeric(15,2);\n"
         "    \"$fila\" record;\n"
         "BEGIN\n"
         "    \"@n\" := NULL;\n"
         "    FOR \"$fila\" IN SELECT * FROM (SELECT sum(\"VALOR\") FROM \"DOCREC\" WHERE \"NUMINT\" = \"@id\") AS \"$consulta\" (\"$1\") LOOP\n"
         "        \"@n\" := \"$fila\".\"$1\";\n"
         "    END LOOP;\n"
         "    IF \"@n\" > 0 THEN\n"
         "        \"@@msg\" := 'ok';\n"
         "    ELSE\n"
         "        \"@@msg\" := NULL;\n"
         "    END IF;\n"
         "END\n"
         "$tsql$"},
        {"create function F(@x int) returns int as begin while @x > 10 begin set @x = @x - 1; if @x = 12 break end return @x end", "CREATE FUNCTION \"F\"(\"@x\" integer) RETURNS integer LANGUAGE plpgsql AS $tsql$\n"
         "BEGIN\n"
         "    WHILE \"@x\" > 10 LOOP\n"
         "        \"@x\" := \"@x\" - 1;\n"
         "        IF \"@x\" = 12 THEN\n"
         "            EXIT;\n"
         "        END IF;\n"
         "    END LOOP;\n"
         "    RETURN \"@x\";\n"
         "END\n"
         "$tsql$"},
        {"create trigger T on docrec for insert, update as update docrec set nome = i.nome from docrec join inserted i on i.numint = docrec.numint "
         "where exists (select 1 from deleted)",
         "CREATE FUNCTION \"T$insert\"() RETURNS trigger LANGUAGE plpgsql AS $tsql$\n"
         "BEGIN\n"
         "    UPDATE \"DOCREC\" SET \"NOME\" = \"i\".\"NOME\" FROM \"inserted\" AS \"i\" WHERE (\"i\".\"NUMINT\" = \"DOCREC\".\"NUMINT\") AND (EXISTS (SELECT 1 FROM (SELECT * FROM \"DOCREC\" WHERE false) AS \"deleted\"));\n"
         "    RETURN NULL;\n"
         "END\n"
         "$tsql$\n"
         "CREATE TRIGGER \"T$insert\" AFTER INSERT ON \"DOCREC\" REFERENCING NEW TABLE AS inserted FOR EACH STATEMENT EXECUTE FUNCTION \"T$insert\"()\n"
         "CREATE FUNCTION \"T$update\"() RETURNS trigger LANGUAGE plpgsql AS $tsql$\n"
         "BEGIN\n"
         "    UPDATE \"DOCREC\" SET \"NOME\" = \"i\".\"NOME\" FROM \"inserted\" AS \"i\" WHERE (\"i\".\"NUMINT\" = \"DOCREC\".\"NUMINT\") AND (EXISTS (SELECT 1 FROM \"deleted\"));\n"
         "    RETURN NULL;\n"
         "END\n"
         "$tsql$\n"
         "CREATE TRIGGER \"T$update\" AFTER UPDATE ON \"DOCREC\" REFERENCING OLD TABLE AS deleted NEW TABLE AS inserted FOR EACH STATEMENT EXECUTE FUNCTION \"T$update\"()"},
        {"drop procedure Calc",
         "DO $tsql$ DECLARE r record; n integer := 0; BEGIN FOR r IN SELECT p.oid::regprocedure::text AS f FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace s ON s.oid = p.pronamespace WHERE p.prokind = 'p' AND s.nspname = ANY (pg_catalog.current_schemas(false)) AND s.nspname <> 'public' AND lower(p.proname) = 'calc' LOOP EXECUTE 'DROP PROCEDURE ' || r.f; n := n + 1; END LOOP; IF n = 0 THEN RAISE EXCEPTION '%', 'Cannot drop the procedure ''Calc'', because it does not exist or you do not have permission.' USING ERRCODE = '42883'; END IF; END $tsql$"},
    });
}

}
