// Statements whose meaning on SQLite must be the server's: division and CONVERT follow the
// declared types, FORMAT writes the session's culture, window functions run, and functions
// of the database that return rows are read in FROM.
#include "DbFixture.h"

#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"
#include "platform/db/tsql/TranslationError.h"

#include <QDate>

namespace {

class Meaning : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->execute(QStringLiteral(
            "CREATE TABLE CONTA (Codigo INT PRIMARY KEY, Grupo VARCHAR(10), Valor NUMERIC(15,2), Preco MONEY, "
            "Qtd INT, Fator FLOAT, Quando DATETIME, Texto VARCHAR(30))"));
        empresa->execute(QStringLiteral(
            "INSERT INTO CONTA VALUES (1, 'A', 10.00, 99.90, 10, 5, '2024-01-31 10:20:30', '2024-01-31')\n"
            "INSERT INTO CONTA VALUES (2, 'A', 10.50, 1234567.50, 4, 2.5, '2024-02-05 21:07:00', 'x')\n"
            "INSERT INTO CONTA VALUES (3, 'B', 30.00, 12.00, 3, 1, '2024-12-25 00:00:00', 'y')\n"
            "INSERT INTO CONTA VALUES (4, 'A', 10.50, 5.00, 7, 1, '2024-03-01 12:00:00', 'z')"));
    }

    db::Result run(const QString &tsql, const QVariantMap &params = {})
    {
        return empresa->session().execute(
            *empresa, tsql, [params](const QString &name) { return params.value(name); }, 30);
    }
    QVariant value(const QString &tsql, const QVariantMap &params = {})
    {
        const db::Result r = run(tsql, params);
        if (r.rows.empty() || r.rows.front().isEmpty())
            return QStringLiteral("<no rows>");
        return r.rows.front().front();
    }
    QString text(const QString &tsql) { return value(tsql).toString(); }
    // The error a statement raises, translating or running.
    QString failure(const QString &tsql, const QVariantMap &params = {})
    {
        try {
            run(tsql, params);
        } catch (const db::Error &e) {
            return e.message();
        } catch (const db::tsql::TranslationError &e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    }

    std::unique_ptr<db::Connection> empresa;
};

struct Division {
    const char *expression;
    int row;                  // the Codigo of the row it reads
    double expected;          // what the server gives
    bool whole;               // the server's result is an integer
};

TEST_F(Meaning, DivisionFollowsTheDeclaredTypesAsTheServerDivides)
{
    // Valor NUMERIC(15,2) = 10.00 is stored as the integer 10; Preco MONEY = 99.90; Qtd INT = 10
    const Division cases[] = {
        {"10.00 / 3", 1, 3.333333, false},                    // NUMERIC(4,2) / int: scale 6
        {"Valor / 3", 1, 3.333333, false},
        {"Valor / Qtd", 1, 1.0, false},                       // NUMERIC(15,2) / int: scale 13
        {"Valor / 4", 1, 2.5, false},
        {"Preco / 3", 1, 33.3, false},                        // money / int stays money: 4 decimals
        {"Preco / 7", 1, 14.2714, false},
        {"Qtd / 3", 1, 3, true},                              // int / int stays integer division
        {"10 / 4", 1, 2, true},
        {"Fator / 2", 1, 2.5, false},                         // float
        {"CAST(10 AS NUMERIC(10,2)) / 4", 1, 2.5, false},
        {"(Valor + 0) / 4", 1, 2.5, false},
        {"ISNULL(Valor, 0) / 4", 1, 2.5, false},
        {"CASE WHEN Codigo = 1 THEN Valor ELSE 0 END / 4", 1, 2.5, false},
        {"c.Valor / 4", 1, 2.5, false},
        {"Valor / Qtd", 3, 10.0, false},
        {"2 * Valor / 8", 1, 2.5, false},
        {"Valor / 8 * 2", 1, 2.5, false},
        {"1 + Valor / 4", 1, 3.5, false},
        {"Valor % 3", 1, 1, false},
        {"Valor % 3", 2, 1.5, false},  // SQLite's "%" would give 1
    };
    for (const Division &c : cases) {
        const QVariant v = value(QStringLiteral("select %1 from CONTA c where Codigo = %2").arg(QLatin1String(c.expression)).arg(c.row));
        EXPECT_NEAR(v.toDouble(), c.expected, 1e-9) << c.expression;
        EXPECT_EQ(v.typeId() == QMetaType::LongLong, c.whole) << c.expression << " gave " << v.toString().toStdString();
    }
    // the scale of the result is the server's: six decimals here, thirteen for NUMERIC / INT
    EXPECT_NEAR(value(QStringLiteral("select 10.00 / 3")).toDouble(), 3.333333, 1e-12);
    EXPECT_NEAR(value(QStringLiteral("select Valor / (Qtd * 3) from CONTA where Codigo = 1")).toDouble(), 0.3333333333333, 1e-15);
    EXPECT_NEAR(value(QStringLiteral("select Valor / 7 from CONTA where Codigo = 1")).toDouble(), 1.428571, 1e-12);
    // a derived table's and a view's columns keep the types they read
    empresa->execute(QStringLiteral("create view VCONTA as select Codigo, Valor, Qtd from CONTA"));
    const char *const throughOthers[] = {
        "select x.V / 4 from (select Valor as V from CONTA where Codigo = 1) x",
        "select V / 4 from (select Valor V from CONTA where Codigo = 1) x",
        "select Valor / 4 from (select Codigo, Valor from CONTA where Codigo = 1) x",
        "select y.V / 4 from (select x.V from (select V = Valor from CONTA where Codigo = 1) x) y",
        "select t.V / 4 from (select 0 as V union all select Valor from CONTA where Codigo = 1) t where t.V > 0",
        "select Valor / 4 from VCONTA where Codigo = 1",
        "select (select Valor from CONTA where Codigo = 1) / 4",
    };
    for (const char *statement : throughOthers) {
        const QVariant v = value(QString::fromUtf8(statement));
        EXPECT_NEAR(v.toDouble(), 2.5, 1e-9) << statement;
    }
    EXPECT_EQ(value(QStringLiteral("select x.Q / 4 from (select Qtd Q from CONTA where Codigo = 1) x")).typeId(), QMetaType::LongLong);

    // a condition on a division reads the decimal value
    EXPECT_EQ(text(QStringLiteral("select count(*) from CONTA where Valor / 4 = 2.5")), QStringLiteral("1"));
    // the server refuses a decimal division by zero
    EXPECT_EQ(failure(QStringLiteral("select Valor / 0 from CONTA")).contains(QLatin1String("Divide by zero error encountered.")), true);
}

TEST_F(Meaning, ConvertToTextWritesTheTypeAsTheServerDoes)
{
    const std::pair<const char *, const char *> cases[] = {
        // a date without a style: the default style, the session's month names
        {"convert(varchar(30), Quando) from CONTA where Codigo = 1", "Jan 31 2024 10:20AM"},
        {"cast(Quando as varchar(30)) from CONTA where Codigo = 2", "Fev  5 2024  9:07PM"},
        {"convert(varchar(30), Quando, 0) from CONTA where Codigo = 3", "Dez 25 2024 12:00AM"},
        {"convert(varchar(30), Quando, 100) from CONTA where Codigo = 4", "Mar  1 2024 12:00PM"},
        {"convert(varchar(10), Quando, 103) from CONTA where Codigo = 1", "31/01/2024"},
        // a text that looks like a date is a text
        {"convert(varchar(30), Texto) from CONTA where Codigo = 1", "2024-01-31"},
        // back to a date: the minutes the text kept
        {"convert(datetime, convert(nvarchar(20), Quando)) from CONTA where Codigo = 1", "2024-01-31 10:20:00.000"},
        {"convert(datetime, convert(nvarchar(20), Quando)) from CONTA where Codigo = 2", "2024-02-05 21:07:00.000"},
        // money: two decimals; style 1 groups, style 2 keeps four
        {"convert(varchar, Preco) from CONTA where Codigo = 1", "99.90"},
        {"convert(varchar, Preco, 1) from CONTA where Codigo = 2", "1,234,567.50"},
        {"convert(varchar, Preco, 2) from CONTA where Codigo = 1", "99.9000"},
        {"convert(varchar, cast(2.675 as money))", "2.68"},
        {"convert(varchar, cast(-0.125 as numeric(10,2)))", "-0.13"},
        // a decimal: its scale, also when the engine holds it as an integer
        {"convert(varchar, Valor) from CONTA where Codigo = 1", "10.00"},
        {"cast(Valor as varchar(10)) from CONTA where Codigo = 2", "10.50"},
        {"convert(varchar, 10.00 / 3)", "3.333333"},
        {"convert(varchar, Qtd) from CONTA where Codigo = 1", "10"},
    };
    for (const auto &[expression, expected] : cases) {
        EXPECT_EQ(text(QStringLiteral("select ") + QLatin1String(expression)), QString::fromUtf8(expected)) << expression;
    }
    EXPECT_TRUE(failure(QStringLiteral("select convert(varchar(4), Preco) from CONTA where Codigo = 2")).contains(QLatin1String("Arithmetic overflow")));
}

TEST_F(Meaning, FormatWritesTheSessionCulture)
{
    const std::pair<const char *, const char *> cases[] = {
        {"format(1234.5, 'N')", "1.234,50"},
        {"format(1234.5, 'N2')", "1.234,50"},
        {"format(1234.5, 'N0')", "1.235"},
        {"format(-1234.5, 'N1')", "-1.234,5"},
        {"format(1234567.891, 'N', 'pt-BR')", "1.234.567,89"},
        {"format(1234.5, 'N', 'en-US')", "1,234.50"},
        {"format(2.675, 'N2')", "2,68"},   // half away from zero on the decimal written
        {"format(1234.5, 'C')", "R$ 1.234,50"},
        {"format(-1234.5, 'C')", "-R$ 1.234,50"},
        {"format(1234.5, 'C', 'en-US')", "$1,234.50"},
        {"format(-1234.5, 'C', 'en-US')", "($1,234.50)"},
        {"format(42, 'D5')", "00042"},
        {"format(1234.5, 'F3')", "1234,500"},
        {"format(1234.5, '#,##0.00')", "1.234,50"},
        {"format(0.5, '#.##')", ",5"},
        {"format(7, '000')", "007"},
        {"format(Valor, 'N') from CONTA where Codigo = 1", "10,00"},
        {"format(Quando, 'dd/MM/yyyy HH:mm') from CONTA where Codigo = 2", "05/02/2024 21:07"},
        {"format(Quando, 'd') from CONTA where Codigo = 1", "31/01/2024"},
        {"format(Quando, 'd', 'en-US') from CONTA where Codigo = 1", "1/31/2024"},
        {"format(Quando, 'D') from CONTA where Codigo = 1", "quarta-feira, 31 de janeiro de 2024"},
        {"format(Quando, 'MMMM \"de\" yyyy') from CONTA where Codigo = 3", "dezembro de 2024"},
        {"format(Quando, 'ddd, MMM yy') from CONTA where Codigo = 3", "qua, dez 24"},
    };
    for (const auto &[expression, expected] : cases) {
        EXPECT_EQ(text(QStringLiteral("select ") + QLatin1String(expression)), QString::fromUtf8(expected)) << expression;
    }
    EXPECT_TRUE(value(QStringLiteral("select format(null, 'N')")).isNull());

    // what is not written here is refused, never written wrongly
    const std::pair<const char *, const char *> refused[] = {
        {"select format(0.5, 'P')", "FORMAT: o padrão 'P' não é suportado"},
        {"select format(1, 'N', 'fr-FR')", "FORMAT: a cultura 'fr-FR' não é suportada"},
        {"select format(Quando, 'hh:mm tt') from CONTA", "FORMAT: o padrão 'hh:mm tt' não é suportado"},
        {"select format(1, 'N', :Cultura)", "FORMAT: a cultura 'de-DE' não é suportada"},
        {"select format(Quando, 'N') from CONTA", "FORMAT: o padrão 'N' não se aplica a datas"},
        {"select format(Valor, 'dd/MM') from CONTA", "FORMAT: o padrão 'dd/MM' não se aplica a números"},
    };
    for (const auto &[statement, message] : refused) {
        EXPECT_TRUE(failure(QString::fromUtf8(statement), {{QStringLiteral("Cultura"), QStringLiteral("de-DE")}})
                        .contains(QString::fromUtf8(message)))
            << statement << ": " << failure(QString::fromUtf8(statement), {{QStringLiteral("Cultura"), QStringLiteral("de-DE")}}).toStdString();
    }
}

TEST_F(Meaning, WindowFunctionsRunAsOnTheServer)
{
    const db::Result r = run(QStringLiteral(
        "select Codigo, ROW_NUMBER() OVER (PARTITION BY Grupo ORDER BY Valor DESC, Codigo) AS Ordem, "
        "RANK() OVER (ORDER BY Valor) AS Posicao, DENSE_RANK() OVER (ORDER BY Valor) AS Densa, "
        "NTILE(2) OVER (ORDER BY Codigo) AS Metade, SUM(Valor) OVER (PARTITION BY Grupo) AS DoGrupo, "
        "SUM(Qtd) OVER (ORDER BY Codigo ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS Acumulado, "
        "COUNT(*) OVER () AS Total, LAG(Codigo, 1, 0) OVER (ORDER BY Codigo) AS Anterior "
        "from CONTA order by Codigo"));
    ASSERT_EQ(r.rows.size(), 4u);
    const int expected[4][9] = {
        // Codigo, Ordem, Posicao, Densa, Metade, DoGrupo, Acumulado, Total, Anterior
        {1, 3, 1, 1, 1, 31, 10, 4, 0},
        {2, 1, 2, 2, 1, 31, 14, 4, 1},
        {3, 1, 4, 3, 2, 30, 17, 4, 2},
        {4, 2, 2, 2, 2, 31, 24, 4, 3},
    };
    for (size_t i = 0; i < 4; ++i)
        for (int c = 0; c < 9; ++c) {
            EXPECT_NEAR(r.rows[i][c].toDouble(), expected[i][c], 1e-9) << "row " << i << " column " << r.columns[size_t(c)].name.toStdString();
        }

    const std::pair<const char *, const char *> refused[] = {
        {"select ROW_NUMBER() OVER () from CONTA", "The function 'ROW_NUMBER' must have an OVER clause with ORDER BY."},
        {"select RANK() from CONTA", "The function 'RANK' must have an OVER clause."},
        {"select SUM(Valor) OVER (ORDER BY Codigo RANGE BETWEEN 1 PRECEDING AND CURRENT ROW) from CONTA",
         "RANGE is only supported with UNBOUNDED and CURRENT ROW window frame delimiters."},
        {"select COUNT(DISTINCT Grupo) OVER () from CONTA", "Use of DISTINCT is not allowed with the OVER clause."},
    };
    for (const auto &[statement, message] : refused) {
        EXPECT_TRUE(failure(QString::fromUtf8(statement)).contains(QString::fromUtf8(message))) << statement;
    }
}

// A function of the database that returns rows: a value split into equal instalments, the
// last taking the cents left over.
class TableFunctionTest : public Meaning {
protected:
    static inline int chamadas = 0;

    void SetUp() override
    {
        db::TableFunction f;
        f.name = QStringLiteral("fn_Parcelas");
        f.parameters = {QStringLiteral("Valor"), QStringLiteral("Quantidade")};
        f.columns = {QStringLiteral("Numero"), QStringLiteral("Valor")};
        f.columnTypes = {QStringLiteral("INT"), QStringLiteral("NUMERIC(15,2)")};
        f.body = [](db::TableFunctionCall &call) {
            const qint64 cents = qRound64(call.argument(QStringLiteral("@Valor")).toDouble() * 100);
            const qint64 n = call.argument(QStringLiteral("Quantidade")).toLongLong();
            if (n <= 0)
                throw db::Error(QStringLiteral("Quantidade de parcelas inválida"));
            for (qint64 i = 1; i <= n; ++i) {
                const qint64 part = i < n ? cents / n : cents - (cents / n) * (n - 1);
                call.rows.push_back({i, double(part) / 100.0});
            }
        };
        db::registerTableFunction(f);

        // one that reads the database: the groups and how many rows each has, from a value on
        db::TableFunction g;
        g.name = QStringLiteral("fn_Grupos");
        g.parameters = {QStringLiteral("Minimo")};
        g.columns = {QStringLiteral("Grupo"), QStringLiteral("Quantos")};
        g.columnTypes = {QStringLiteral("VARCHAR(10)"), QStringLiteral("INT")};
        g.body = [](db::TableFunctionCall &call) {
            const db::Result r = call.session.execute(
                *call.connection, QStringLiteral("select Grupo, count(*) from CONTA where Valor >= :Minimo group by Grupo order by Grupo"),
                [&](const QString &) { return call.argument(QStringLiteral("Minimo")); }, 30);
            for (const QVariantList &row : r.rows)
                call.rows.push_back(row);
        };
        db::registerTableFunction(g);
        // the same, counting the times its body runs
        g.name = QStringLiteral("fn_GruposContados");
        g.body = [body = g.body](db::TableFunctionCall &call) {
            ++chamadas;
            body(call);
        };
        db::registerTableFunction(g);
        chamadas = 0;
        Meaning::SetUp();
    }
};

TEST_F(TableFunctionTest, ReadsInFromWithBoundArgumentsAndJoinsATable)
{
    const db::Result r = run(QStringLiteral("select c.Codigo, t.Numero, t.Valor, c.Grupo from dbo.fn_Parcelas(:Total, 3) t "
                                            "inner join CONTA c on c.Codigo = t.Numero order by t.Numero"),
                             {{QStringLiteral("Total"), 100.0}});
    ASSERT_EQ(r.rows.size(), 3u);
    const double parts[] = {33.33, 33.33, 33.34};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.rows[i][0].toInt(), int(i) + 1);
        EXPECT_NEAR(r.rows[i][2].toDouble(), parts[i], 1e-9);
    }
    EXPECT_EQ(r.rows[2][3].toString(), QStringLiteral("B"));
    // without an alias and without "dbo.", in an aggregate
    EXPECT_NEAR(value(QStringLiteral("select sum(Valor) from FN_PARCELAS(10, 4)")).toDouble(), 10.0, 1e-9);

    // its columns have the types it declares: a NUMERIC(15,2) is written with its scale
    EXPECT_EQ(text(QStringLiteral("select convert(varchar, t.Valor) from fn_Parcelas(40, 2) t where t.Numero = 1")), QStringLiteral("20.00"));
    EXPECT_EQ(text(QStringLiteral("select convert(varchar, Valor) from fn_Parcelas(40, 2) where Numero = 2")), QStringLiteral("20.00"));
    EXPECT_EQ(text(QStringLiteral("select convert(varchar, Numero) from fn_Parcelas(40, 2) where Numero = 2")), QStringLiteral("2"));

    // APPLY reads the arguments from the row beside it
    const db::Result applied = run(QStringLiteral("select c.Codigo, count(*), sum(p.Valor) from CONTA c cross apply dbo.fn_Parcelas(c.Valor, c.Qtd) p "
                                                  "where c.Codigo in (1, 3) group by c.Codigo order by c.Codigo"));
    ASSERT_EQ(applied.rows.size(), 2u);
    EXPECT_EQ(applied.rows[0][1].toInt(), 10);
    EXPECT_NEAR(applied.rows[0][2].toDouble(), 10.0, 1e-9);
    EXPECT_EQ(applied.rows[1][1].toInt(), 3);
    EXPECT_NEAR(applied.rows[1][2].toDouble(), 30.0, 1e-9);
    EXPECT_EQ(text(QStringLiteral("select count(*) from CONTA c outer apply fn_Parcelas(c.Valor, 2) p")), QStringLiteral("8"));
    EXPECT_TRUE(failure(QStringLiteral("select * from CONTA c cross apply (select top 1 * from CONTA d) x")).contains(QLatin1String("CROSS APPLY")));

    // a body reads the database on the caller's session, inside the statement that calls it
    const db::Result groups = run(QStringLiteral("select g.Grupo, g.Quantos, (select max(Codigo) from CONTA c where c.Grupo = g.Grupo) "
                                                 "from fn_Grupos(10.5) g order by g.Grupo"));
    ASSERT_EQ(groups.rows.size(), 2u);
    EXPECT_EQ(groups.rows[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(groups.rows[0][1].toInt(), 2);
    EXPECT_EQ(groups.rows[0][2].toInt(), 4);
    EXPECT_EQ(groups.rows[1][1].toInt(), 1);

    // a dataset opens it with its parameters and walks its rows
    db::Dataset q;
    q.setConnection(empresa.get());
    q.setSql(QStringLiteral("select t.Numero, t.Valor from fn_Parcelas(:Total, :Vezes) t order by t.Numero desc"));
    q.paramByName(QStringLiteral("Total")).setValue(50);
    q.paramByName(QStringLiteral("Vezes")).setValue(4);
    q.open();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Numero")).asInteger(), 4);
    EXPECT_NEAR(q.fieldByName(QStringLiteral("Valor")).asFloat(), 12.5, 1e-9);

    EXPECT_TRUE(failure(QStringLiteral("select * from fn_Parcelas(10)")).contains(QLatin1String("An insufficient number of arguments")));
    EXPECT_TRUE(failure(QStringLiteral("select * from fn_Parcelas(10, 2, 3)")).contains(QLatin1String("too many arguments")));
    // the body's error is the statement's
    EXPECT_TRUE(failure(QStringLiteral("select * from fn_Parcelas(10, 0)")).contains(QStringLiteral("Quantidade de parcelas inválida")))
        << failure(QStringLiteral("select * from fn_Parcelas(10, 0)")).toStdString();
}

}

namespace {

TEST_F(TableFunctionTest, WhatABodyReadsIsTheFunctionsOwnAndSelectOnItIsChecked)
{
    db::Connection sa(QStringLiteral("sa"));
    sa.setConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("sa"), QStringLiteral("adm!n")));
    sa.open();
    sa.execute(QStringLiteral("DENY SELECT ON CONTA TO ana"));
    EXPECT_TRUE(failure(QStringLiteral("select * from CONTA")).contains(QLatin1String("The SELECT permission was denied")));
    // as on the server, a function's reads of its owner's tables need no right on them
    EXPECT_EQ(run(QStringLiteral("select * from fn_Grupos(0)")).rows.size(), 2u);
    sa.execute(QStringLiteral("DENY SELECT ON fn_Grupos TO ana"));
    EXPECT_TRUE(failure(QStringLiteral("select * from fn_Grupos(0)"))
                    .contains(QLatin1String("The SELECT permission was denied on the object 'fn_Grupos'")))
        << failure(QStringLiteral("select * from fn_Grupos(0)")).toStdString();
}


// Every member of a union reading the function with the same arguments gets the rows the first
// read, within one run of the statement; other arguments, and every new run, read it again.
TEST_F(TableFunctionTest, OneRunOfAStatementReadsTheFunctionOnceForTheSameArguments)
{
    const QString uniao = QStringLiteral("select Grupo, Quantos from fn_GruposContados(10.5) union all select Grupo, Quantos from fn_GruposContados(10.5)\n"
                                         "union all select Grupo, Quantos from fn_GruposContados(:Minimo) order by 1, 2");
    const auto grupos = [&](double minimo) {
        QStringList out;
        for (const QVariantList &r : run(uniao, {{QStringLiteral("Minimo"), minimo}}).rows)
            out << r.value(0).toString() + r.value(1).toString();
        return out.join(u' ');
    };
    EXPECT_EQ(grupos(10.5), QStringLiteral("A2 A2 A2 B1 B1 B1"));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(grupos(0), QStringLiteral("A2 A2 A3 B1 B1 B1"));
    EXPECT_EQ(chamadas, 3);
    // the same statement again, kept prepared, after a change: read anew, the change in it
    db::Connection sa(QStringLiteral("sa"));
    sa.setConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("sa"), QStringLiteral("adm!n")));
    sa.open();
    sa.execute(QStringLiteral("update CONTA set Valor = 100 where Grupo = 'B'"));
    EXPECT_EQ(grupos(0), QStringLiteral("A2 A2 A3 B1 B1 B1"));
    sa.execute(QStringLiteral("insert into CONTA (Codigo, Grupo, Valor, Qtd) select max(Codigo) + 1, 'B', 50, 1 from CONTA"));
    EXPECT_EQ(grupos(10.5), QStringLiteral("A2 A2 A2 B2 B2 B2"));
    EXPECT_EQ(chamadas, 6);
}
}
