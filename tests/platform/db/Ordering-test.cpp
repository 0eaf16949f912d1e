// ORDER BY reads a bare name as the server does: first as an output column of the select
// list (its alias, or the name of a column read as it stands), then against the tables.
#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Session.h"

namespace {

// Runs T-SQL statements against two small joined tables and compares the first column of the rows,
// as one string, with the order expected of ORDER BY. SetUp fills the tables through one
// connection, firstColumn sends a statement through that connection's session and folds rows or
// error into text, and the test walks two case lists over it. The statements only read, so a case
// leaves nothing behind for the next. Both tables have Código and Descrição, which is what makes a
// bare name ambiguous unless the select list settles it.
class Ordering : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        // both tables have Código and Descrição; a class's order by code, by its own
        // description and by its area's description all differ
        empresa->execute(QStringLiteral(
            "CREATE TABLE especialização (Código INT PRIMARY KEY, Descrição VARCHAR(40))\n"
            "CREATE TABLE turma (Código INT PRIMARY KEY, Área INT, Descrição VARCHAR(40))\n"
            "INSERT INTO especialização VALUES (1, 'Elétrica')\n"
            "INSERT INTO especialização VALUES (2, 'Mecânica')\n"
            "INSERT INTO turma VALUES (1, 2, 'Caldeiraria')\n"
            "INSERT INTO turma VALUES (2, 1, 'Automação')\n"
            "INSERT INTO turma VALUES (3, 1, 'Bobinagem')"));
    }

    // The first column of each row, in order, or the error the statement raises.
    QString firstColumn(const QString &tsql)
    {
        // A raised error becomes part of the returned text, so a case can expect a refusal in the
        // same field where another expects rows.
        try {
            const db::Result r = empresa->session().execute(*empresa, tsql, [](const QString &) { return QVariant(); }, 30);
            QStringList values;
            // Only column 0 is kept, joined with single spaces: codes 2, 3, 1 give "2 3 1". A
            // statement without rows gives an empty string.
            for (const auto &row : r.rows)
                values << row.value(0).toString();
            return values.join(QLatin1Char(' '));
        } catch (const db::Error &e) {
            // The message goes in last, so a percent sign in it cannot be taken for a place
            // marker.
            return QStringLiteral("ERROR %1 %2").arg(e.number()).arg(e.message());
        }
    }

    std::unique_ptr<db::Connection> empresa;
};

// The strings are UTF-8 literals and have to pass through fromUtf8, or the accented names would
// not match the tables.
struct Case {
    const char *name;
    const char *statement;
    const char *expected;  // the first column of the rows, or "ERROR <number> <message>"
};

// Four output columns, of which only one is named Código although both tables have it; that is why
// ORDER BY [Código] works here while Código + 0 is ambiguous. The trailing space lets a case
// append its ORDER BY directly.
const char *const kLookup =
    "select turma.Código, turma.Área, especialização.Descrição as [Descrição da área], turma.Descrição "
    "from turma inner join especialização on turma.área=especialização.código ";
// Stands in for %1 in the second list. It joins class 1 to area 2 and classes 2 and 3 to area 1,
// so sorting by the area's description puts 2 and 3 (Elétrica) before 1 (Mecânica).
const char *const kJoin = "from turma t inner join especialização e on t.Área = e.Código ";

TEST_F(Ordering, ABareNameIsFirstAnOutputColumnOfTheSelectList)
{
    const QString lookup = QString::fromUtf8(kLookup);
    const QString join = QString::fromUtf8(kJoin);
    // These cases are only the tail of a statement, appended to kLookup. In the alias case 2 and 3
    // tie on Elétrica and codigo breaks the tie, hence "2 3 1".
    const Case cases[] = {
        {"the lookup's own sort", "ORDER BY [Código]", "1 2 3"},
        {"descending", "ORDER BY [Código] desc", "3 2 1"},
        {"an alias, compared without case or accents", "order by [descricao da AREA], codigo", "2 3 1"},
        {"a name in an expression reads the tables", "order by Código + 0", "ERROR 209 Ambiguous column name 'Código'."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstColumn(lookup + QString::fromUtf8(c.statement)), QString::fromUtf8(c.expected)) << c.name;

    // Whole statements, with %1 where the shared join goes. Where an alias hides a column, sorting
    // by the table's Código would give Caldeiraria first; the expected Automação first shows the
    // alias won. In the window case row_number counts descriptions downwards, 1 for class 1, 2 for
    // class 3, 3 for class 2, so ordering by Ordem gives "1 3 2".
    const Case others[] = {
        {"an unaliased qualified column", "select t.Descrição, e.Código %1 order by descrição desc", "Caldeiraria Bobinagem Automação"},
        {"COLLATE and DESC", "select t.Descrição %1 order by Descrição collate Latin1_General_CI_AI desc", "Caldeiraria Bobinagem Automação"},
        {"an alias with COLLATE", "select t.Descrição as Nome %1 order by nome collate Latin1_General_CI_AI desc", "Caldeiraria Bobinagem Automação"},
        {"two output columns of the name", "select turma.Código, especialização.Código from turma inner join especialização "
                                           "on turma.Área = especialização.Código order by Código",
         "ERROR 209 Ambiguous column name 'Código'."},
        {"one column selected twice", "select t.Código, t.Código %1 order by Código desc", "3 2 1"},
        {"an alias and a column of the name", "select t.Descrição, e.Código as descricao %1 order by Descrição",
         "ERROR 209 Ambiguous column name 'Descrição'."},
        {"an alias hides a table's column", "select Descrição as Código, Código as Número from turma order by Código",
         "Automação Bobinagem Caldeiraria"},
        {"a column read in an expression has no name", "select -Código from turma order by Código desc", "-3 -2 -1"},
        {"a name only in FROM", "select Descrição from turma order by Área desc, Código", "Caldeiraria Automação Bobinagem"},
        {"a name only in FROM, in two tables", "select t.Descrição %1 order by Código", "ERROR 209 Ambiguous column name 'Código'."},
        {"a union, by the first member's names", "select t.Código, e.Descrição %1 union all select 9, 'Civil' order by Descrição, Código",
         "9 2 3 1"},
        {"a union, by an alias, descending", "select t.Código as Número %1 union select 9 order by numero desc", "9 3 2 1"},
        {"a union with COLLATE", "select t.Código, e.Descrição %1 union all select 9, 'civil' order by Descrição collate Latin1_General_CS_AS, Código",
         "2 3 1 9"},
        {"a union whose first member has TOP", "select top 3 t.Código, e.Descrição %1 union all select 9, 'Civil' order by Descrição desc, Código",
         "1 2 3 9"},
        {"DISTINCT", "select distinct e.Código %1 order by Código desc", "2 1"},
        {"TOP", "select top 2 t.Código, e.Descrição %1 order by Código desc", "3 2"},
        {"a window function's own ORDER BY", "select t.Código, row_number() over (order by t.Descrição desc) as Ordem %1 order by Ordem",
         "1 3 2"},
        {"a subquery keeps its own scope", "select t.Código %1 order by (select max(x.Descrição) from especialização x where x.Código = t.Área), Código",
         "2 3 1"},
        {"a derived table", "select x.Código from (select t.Código, e.Descrição %1) x order by Descrição, Código", "2 3 1"},
        {"a subquery's own ORDER BY", "select t.Descrição %1 where t.Código = (select top 1 t2.Código from turma t2 "
                                      "inner join especialização e2 on t2.Área = e2.Código order by Código desc)",
         "Bobinagem"},
    };
    // A statement that spells out its own FROM has no %1, and arg then returns it unchanged.
    for (const Case &c : others)
        EXPECT_EQ(firstColumn(QString::fromUtf8(c.statement).arg(join)), QString::fromUtf8(c.expected)) << c.name;
}

}
