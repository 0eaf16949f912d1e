/*
 * Runs translated T-SQL on a real in-memory SQLite database and checks the values that come back,
 * not the SQL text. The fixture builds and fills a new database for each test, so a test may
 * change rows or drop tables without affecting another. A batch passes through the translator, its
 * guard conditions are evaluated, and the statements left run in order on one connection. Results
 * are read as text, while the last column names and run-time error stay in the fixture for the
 * test to inspect.
 */
#include "TsqlTestSupport.h"
#include "platform/db/tsql/TranslationError.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using Row = QStringList;

// An in-memory company database with the general one attached, both made by the
// translator's own statements.
class Run : public testing::Test {
protected:
    // Order matters: the functions and the attached database must be in place before the first
    // translated batch, which already creates a table in Geral.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // SQLite keeps functions and collations per connection, so a new handle knows none of the
        // translator's until this call.
        db::tsql::installFunctions(db_);
        ASSERT_EQ(sqlite3_exec(db_, "ATTACH ':memory:' AS Geral", nullptr, nullptr, nullptr), SQLITE_OK);
        // The statements below write veiculo and aliquotaicms for these accented names, so each
        // use also checks that names resolve without case or accents.
        exec(QStringLiteral("CREATE TABLE DOCREC (NUMINT INT, VALOR NUMERIC(15,2), DATVENC DATETIME, NOME VARCHAR(40))\n"
                            "CREATE TABLE [Veículo] ([Código] INT IDENTITY(1,1), Placa VARCHAR(10), [AlíquotaICMS] NUMERIC(5,2))\n"
                            "CREATE TABLE Geral..Feriados (Data DATETIME, [Descrição] VARCHAR(40))"));
        // Expected values throughout depend on these rows: 1 has accents and a time, 2 is a leap
        // day without a time, 3 is the last minute of a year with trailing blanks in the name. The
        // vehicles get codes 1 and 2 from the identity column.
        exec(QStringLiteral("insert docrec values (1, 10.5, '2024-01-31 10:20:30', 'José da Conceição')\n"
                            "insert docrec values (2, 20, '2024-02-29', 'MARIA')\n"
                            "insert docrec values (3, 5, '2023-12-31 23:59:00', 'ana  ')\n"
                            "insert veiculo (placa, aliquotaicms) values ('ABC1234', 18)\n"
                            "insert veiculo (placa, aliquotaicms) values ('XYZ9876', 12)"));
    }
    // Closing discards both in-memory databases. SQLite refuses to close a connection that still
    // has open statements, which is why query() finalizes what it prepares.
    void TearDown() override { sqlite3_close(db_); }

    // Runs a batch; returns the rows of its last query.
    std::vector<Row> exec(const QString &tsql, const QVariantList &params = {})
    {
        std::vector<Row> rows;
        for (const auto &s : db::tsql::translate(tsql, names_)) {
            if (s.kind != db::tsql::Statement::Kind::Sql)
                continue;
            // The condition is itself a query. No row, a zero or a NULL, which reads as empty
            // text, counts as false; the statement is then skipped and the rows of the previous
            // one are kept.
            if (!s.condition.isEmpty()) {
                const auto c = query(s.condition, params);
                if (c.empty() || c[0][0] == QLatin1String("0") || c[0][0].isEmpty())
                    continue;
            }
            // Replaced by each statement that runs, even one that returns nothing, so a select
            // followed by an insert in the same batch yields no rows.
            rows = query(s.sql, params);
        }
        return rows;
    }

    // Runs one SQLite statement and has two ways to fail. A statement that does not compile fails
    // the test at once; an error while stepping is only stored in lastError_, so that a test can
    // expect it through value().
    std::vector<Row> query(const QString &sql, const QVariantList &params = {})
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << "\n  in: " << utf8.constData();
            return {};
        }
        // Parameters bind by position, from 1 in SQLite and 0 in the list. The second bound lets a
        // statement or condition use fewer values than the batch was given; parameters without a
        // value stay NULL.
        for (int i = 0; i < params.size() && i < sqlite3_bind_parameter_count(st); ++i) {
            // This buffer lives for one pass of the loop, so the text is bound as SQLITE_TRANSIENT
            // to make SQLite take its own copy.
            const QByteArray v = params[i].toString().toUtf8();
            if (params[i].typeId() == QMetaType::Int)
                sqlite3_bind_int(st, i + 1, params[i].toInt());
            else
                sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        std::vector<Row> rows;
        int rc;
        // The final rc outlives the loop: it tells a normal end from an error, after which the
        // rows read so far are still returned.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row r;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            rows.push_back(r);
        }
        // Names must be read before the statement is finalized. A statement without a result, such
        // as an insert, leaves the list empty.
        lastColumns_.clear();
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            lastColumns_ << QString::fromUtf8(sqlite3_column_name(st, c));
        if (rc != SQLITE_DONE)
            lastError_ = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return rows;
    }

    // Gives the first column of the first row as text. A run-time error takes precedence over
    // rows, and "<no row>" keeps an empty result apart from a NULL, which reads as an empty
    // string.
    QString value(const QString &tsql, const QVariantList &params = {})
    {
        lastError_.clear();
        const auto rows = exec(tsql, params);
        if (!lastError_.isEmpty())
            return QStringLiteral("ERROR ") + lastError_;
        return rows.empty() ? QStringLiteral("<no row>") : rows[0][0];
    }

    sqlite3 *db_ = nullptr;
    tsqltest::Names names_;
    QStringList lastColumns_;
    // Stays set through the rest of a batch, so value() reports an error even if later statements
    // succeed; value() clears it before each run.
    QString lastError_;
};

// A query and the text value() should give for it; an expected "" stands for NULL as well as for
// empty text.
struct ValueCase {
    const char *tsql;
    const char *expected;
};

TEST_F(Run, TextComparesWithoutCaseAccentsOrTrailingBlanks)
{
    // With '!' as escape, 'a!%%' means a literal percent sign followed by a wildcard; that test is
    // constant, so it counts all three rows or none. min(nome) gives 'ana  ' with its blanks,
    // where a byte order would put the capital J first. charindex gives 9 because it counts
    // characters: é takes two bytes in UTF-8, and a byte count would give 10.
    const std::vector<ValueCase> cases = {
        {"select count(*) from docrec where nome = 'JOSE DA CONCEICAO'", "1"},
        {"select count(*) from docrec where nome = 'josé da conceição   '", "1"},
        {"select count(*) from docrec where nome = 'Ana'", "1"},
        {"select count(*) from docrec where nome like 'jose%'", "1"},
        {"select count(*) from docrec where nome like '%CONCEI_AO'", "1"},
        {"select count(*) from docrec where nome like '[i-k]os[eé] %'", "1"},
        {"select count(*) from docrec where nome like '[^j]%'", "2"},
        {"select count(*) from docrec where nome like 'm_r%'", "1"},
        {"select count(*) from docrec where 'a%b' like 'a!%%' escape '!'", "3"},
        {"select count(*) from docrec where 'axb' like 'a!%%' escape '!'", "0"},
        {"select min(nome) from docrec", "ana  "},
        {"select count(*) from veiculo where placa in ('abc1234', 'xyz9876')", "2"},
        {"select charindex('CONC', nome) from docrec where numint = 1", "9"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(value(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
    }
}

// Plain ASCII texts are compared apart from accented ones: every pair, of either kind or
// mixed, orders as the folded texts without their trailing blanks do.
TEST_F(Run, EveryPairOfTextsOrdersAsTheirFoldedTexts)
{
    // '[' and '_' lie between the upper and lower case letters in ASCII, so their order depends on
    // which way case is folded. A tab sorts below a blank, so "ab" against "ab\tc" tells trimming
    // from padding the shorter text with blanks.
    const QStringList textos = {QStringLiteral(""), QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("A  "), QStringLiteral("ab"),
                                QStringLiteral("AB"), QStringLiteral("a b"), QStringLiteral("ab~"), QStringLiteral("ab["), QStringLiteral("aZ"),
                                QStringLiteral("á"), QStringLiteral("Ábc"), QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("ç"),
                                QStringLiteral("cz"), QStringLiteral("z1"), QStringLiteral("Z1 "), QStringLiteral("_x"), QStringLiteral("ab\tc")};
    // The reference order: folded, then without trailing blanks, so " " equals "". Tabs are not
    // removed.
    const auto dobrado = [](const QString &t) {
        QString d = db::tsql::fold(t);
        while (d.endsWith(u' '))
            d.chop(1);
        return d;
    };
    // Each text meets each other one in both orders, and itself, so an asymmetric comparison would
    // show up too.
    for (const QString &x : textos)
        for (const QString &y : textos) {
            const int esperado = dobrado(x).compare(dobrado(y));
            sqlite3_stmt *st = nullptr;
            // Bound parameters bring no collation of their own, so it is named in each comparison.
            // The numbered ?1 and ?2 let two bindings serve both of them.
            ASSERT_EQ(sqlite3_prepare_v2(db_, QStringLiteral("select case when ?1 < ?2 collate %1 then -1 when ?1 = ?2 collate %1 then 0 else 1 end")
                                                  .arg(QLatin1String(db::tsql::kCollation)).toUtf8().constData(),
                                         -1, &st, nullptr),
                      SQLITE_OK);
            const QByteArray a = x.toUtf8(), b = y.toUtf8();
            sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            // QString::compare promises only a sign, so the expected value is reduced to the -1, 0
            // or 1 of the case expression.
            EXPECT_EQ(sqlite3_column_int(st, 0), esperado < 0 ? -1 : esperado > 0 ? 1 : 0) << '"' << a.constData() << "\" and \"" << b.constData() << '"';
            sqlite3_finalize(st);
        }
}

TEST_F(Run, PlusJoinsTextsAndAddsNumbers)
{
    // The meaning of + follows its operands: numint + '1' is 3, text plus NULL is NULL, and a date
    // plus 1 moves one day, from 2024-02-29 to 2024-03-01. Date results keep a time only where the
    // stored value has one.
    const std::vector<ValueCase> cases = {
        {"select 'a' + nome from docrec where numint = 2", "aMARIA"},
        {"select nome + ' - ' + placa from docrec, veiculo where numint = 2 and codigo = 1", "MARIA - ABC1234"},
        {"select valor + numint from docrec where numint = 2", "22"},
        {"select numint + '1' from docrec where numint = 2", "3"},
        {"select valor + 2 * numint from docrec where numint = 1", "12.5"},
        {"select (valor + 2) * numint from docrec where numint = 2", "44"},
        {"select nome + null from docrec where numint = 2", ""},
        {"select datvenc + 1 from docrec where numint = 2", "2024-03-01"},
        {"select datvenc - 1 from docrec where numint = 1", "2024-01-30 10:20:30"},
        {"select valor - numint from docrec where numint = 2", "18"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(value(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
    }
    // 'MARIA' cannot become a number. The error has to arise while stepping, since a failure to
    // compile would never reach value() as "ERROR".
    EXPECT_TRUE(value(QStringLiteral("select nome + 1 from docrec where numint = 2")).startsWith(QLatin1String("ERROR")));
}

TEST_F(Run, ConvertStylesAndCasts)
{
    // Numeric casts round (3.456 to 3.46) while conversion to int cuts off (12.9 to 12). The '|'
    // makes the three blanks that char(5) adds visible, str() fills with stars when the number
    // does not fit, and len() ignores the trailing blanks of 'ana  '.
    const std::vector<ValueCase> cases = {
        {"select convert(varchar(10), datvenc, 103) from docrec where numint = 1", "31/01/2024"},
        {"select convert(varchar(8), datvenc, 112) from docrec where numint = 1", "20240131"},
        {"select convert(varchar(23), datvenc, 121) from docrec where numint = 1", "2024-01-31 10:20:30.000"},
        {"select convert(char(10), datvenc, 103) from docrec where numint = 2", "29/02/2024"},
        {"select convert(datetime, '31/01/2024', 103)", "2024-01-31 00:00:00.000"},
        {"select convert(datetime, '20240229', 112)", "2024-02-29 00:00:00.000"},
        {"select convert(datetime, '2024-01-31 10:20:30.5', 121)", "2024-01-31 10:20:30.500"},
        {"select convert(int, ' 12 ')", "12"},
        {"select convert(int, 12.9)", "12"},
        {"select cast('3.456' as numeric(15,2))", "3.46"},
        {"select cast(valor as varchar(10)) from docrec where numint = 1", "10.5"},
        {"select convert(char(5), 'ab') + '|'", "ab   |"},
        {"select str(valor, 10, 2) from docrec where numint = 1", "     10.50"},
        {"select str(123456, 3)", "***"},
        {"select len(nome) from docrec where numint = 3", "3"},
        {"select right(placa, 4) + left(placa, 1) from veiculo where codigo = 1", "1234A"},
        {"select upper(nome) from docrec where numint = 1", "JOSÉ DA CONCEIÇÃO"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(value(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
    }
    EXPECT_TRUE(value(QStringLiteral("select convert(int, 'abc')")).startsWith(QLatin1String("ERROR")));
}

TEST_F(Run, DateArithmeticAcrossMonthEnds)
{
    // dateadd clamps to the end of the month: January 31 plus a month is February 29 in 2024 and
    // 28 in 2023. datediff counts boundaries crossed, not time elapsed, so one second over
    // midnight is a whole minute. Weeks start on Sunday: 2024-06-01 is a Saturday, day 7, and the
    // next day begins a new week as day 1.
    const std::vector<ValueCase> cases = {
        {"select dateadd(month, 1, '2024-01-31')", "2024-02-29"},
        {"select dateadd(mm, 1, '2023-01-31')", "2023-02-28"},
        {"select dateadd(day, 1, datvenc) from docrec where numint = 2", "2024-03-01"},
        {"select dateadd(dd, 1, datvenc) from docrec where numint = 3", "2024-01-01 23:59:00"},
        {"select dateadd(year, 1, '2024-02-29')", "2025-02-28"},
        {"select dateadd(hh, 2, datvenc) from docrec where numint = 3", "2024-01-01 01:59:00"},
        {"select datediff(month, '2024-01-31', '2024-02-01')", "1"},
        {"select datediff(day, '2024-01-31 23:59:00', '2024-02-01 00:01:00')", "1"},
        {"select datediff(dd, datvenc, '2024-03-01') from docrec where numint = 2", "1"},
        {"select datediff(year, '2023-12-31', '2024-01-01')", "1"},
        {"select datediff(mi, '2024-01-31 23:59:59', '2024-02-01 00:00:00')", "1"},
        {"select datediff(day, '2024-03-01', '2024-02-01')", "-29"},
        {"select datediff(week, '2024-06-01', '2024-06-02')", "1"},
        {"select datepart(dw, '2024-06-02')", "1"},
        {"select datepart(weekday, '2024-06-01')", "7"},
        {"select datepart(week, '2024-01-06')", "1"},
        {"select datepart(wk, '2024-01-07')", "2"},
        {"select year(datvenc) * 100 + month(datvenc) from docrec where numint = 3", "202312"},
        {"select day(datvenc) from docrec where numint = 2", "29"},
        {"select count(*) from docrec where datvenc >= convert(datetime, '01/01/2024', 103)", "2"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(value(QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;
    }
    // The current time has no fixed value to compare with, so only its shape is checked, including
    // the three millisecond digits.
    const QString now = value(QStringLiteral("select GetDate() As Valor"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$")).match(now).hasMatch()) << now.toStdString();
    EXPECT_EQ(lastColumns_, QStringList{QStringLiteral("Valor")});
}

TEST_F(Run, TopAliasesAndParameters)
{
    // "Numero = numint" in a select list is an alias, not a comparison. By falling valor the
    // documents come as 20, 10.5 and 5, so the top two are 2 and 1.
    const auto rows = exec(QStringLiteral("select top 2 Numero = numint, nome as [Nome do cliente] from docrec (nolock) order by valor desc"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], QStringLiteral("2"));
    EXPECT_EQ(rows[1][0], QStringLiteral("1"));
    EXPECT_EQ(lastColumns_, (QStringList{QStringLiteral("Numero"), QStringLiteral("Nome do cliente")}));
    // One value must fill both spellings, :N and :n. With 2 the test is numint >= 2 and valor <
    // 12, which only document 3 meets; an unbound second parameter would be NULL and count 0.
    EXPECT_EQ(value(QStringLiteral("select count(*) from docrec where numint >= :N and valor < :n + 10"), {2}), QStringLiteral("1"));
}

TEST_F(Run, SelectIntoTemporaryTableAndUpdateFromJoin)
{
    // Keeps documents 1 and 2. The temporary table lasts across the exec() calls below because
    // they share one connection.
    exec(QStringLiteral("select numint, nome into #lista from docrec where valor > 6"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from #lista")), QStringLiteral("2"));
    // The target is named by its alias, and the new values come from the joined vehicle whose
    // codigo equals numint.
    exec(QStringLiteral("update d set valor = v.aliquotaicms, nome = v.placa from docrec d inner join veiculo v on v.codigo = d.numint "
                        "where d.numint in (select numint from #lista)"));
    const auto rows = exec(QStringLiteral("select numint, valor, nome from docrec order by numint"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Row{QStringLiteral("1"), QStringLiteral("18"), QStringLiteral("ABC1234")}));
    EXPECT_EQ(rows[1], (Row{QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("XYZ9876")}));
    EXPECT_EQ(rows[2][1], QStringLiteral("5"));   // not in the join
    // Only document 2 goes: the joined list filters the rows but loses none itself.
    exec(QStringLiteral("delete d from docrec d join #lista l on l.numint = d.numint where l.numint = 2\ndrop table #lista"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from docrec")), QStringLiteral("2"));
    // An empty result here means a row holding NULL, as a missing row would read "<no row>".
    EXPECT_EQ(value(QStringLiteral("select object_id('tempdb..#lista')")), QString());
}

TEST_F(Run, IdentityAndDefaults)
{
    exec(QStringLiteral("insert veiculo (placa) values ('NEW0001')"));
    // The fixture's two vehicles took 1 and 2. The value must survive from the insert's batch into
    // these later ones.
    EXPECT_EQ(value(QStringLiteral("select @@identity")), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("select placa from veiculo where codigo = scope_identity()")), QStringLiteral("NEW0001"));
    // No column is given a value, so the identity and both defaults have to fill the row.
    exec(QStringLiteral("create table T (id int identity(1,1), Quando datetime default (getdate()), N int default 7)\ninsert T default values"));
    EXPECT_EQ(value(QStringLiteral("select N from T where id = 1 and Quando is not null")), QStringLiteral("7"));
}

TEST_F(Run, CatalogueOfObjectsIndexesAndColumns)
{
    exec(QStringLiteral("CREATE INDEX [DOCRECIdx1] ON [DOCREC](numint)\nCREATE UNIQUE INDEX [DOCRECIdx2] ON [DOCREC](nome, numint)\n"
                        "create view VDoc as select numint from docrec"));
    const auto idx = exec(QStringLiteral("SELECT i.name FROM sys.indexes i inner join sys.objects t on i.object_id=t.object_id "
                                         "where t.name = 'docrec' and i.name is not null order by i.name"));
    ASSERT_EQ(idx.size(), 2u);
    EXPECT_EQ(idx[1][0], QStringLiteral("DOCRECIdx2"));
    EXPECT_EQ(exec(QStringLiteral("SELECT i.name FROM sysindexes i inner join sysobjects t on i.id=t.id where t.name = 'DOCREC' and i.rows>0")).size(), 2u);
    // T-SQL puts the table before the index name. The count after it covers the whole catalogue
    // view, so just DOCRECIdx2 may remain.
    exec(QStringLiteral("DROP INDEX [DOCREC].[DOCRECIdx1]"));
    EXPECT_EQ(exec(QStringLiteral("select name from sys.indexes")).size(), 1u);

    EXPECT_NE(value(QStringLiteral("select object_id('dbo.DOCREC')")), QString());
    // Object ids are not fixed numbers, so the lookup by name is compared with the id in the
    // catalogue.
    EXPECT_EQ(value(QStringLiteral("select object_id(N'dbo.[Veiculo]')")), value(QStringLiteral("select id from sysobjects where name = 'Veículo'")));
    EXPECT_EQ(value(QStringLiteral("select xtype from sysobjects where id = object_id('vdoc')")), QStringLiteral("V"));
    // Each database has its own catalogue; the two-dot form must look in that of Geral.
    EXPECT_EQ(value(QStringLiteral("select object_id('Geral..feriados')")), value(QStringLiteral("select id from Geral..sysobjects where name = 'Feriados'")));
    EXPECT_EQ(value(QStringLiteral("select object_id('nada')")), QString());

    // guarded statements run only when their condition holds
    const QString create = QStringLiteral("if not exists (select * from sysobjects where id = object_id('Nova')) create table dbo.[Nova] ([id_Nova] integer identity)");
    // The first run creates the table and the second must be skipped, since creating an existing
    // table would not compile and would fail the test in query().
    exec(create);
    exec(create);
    // The subquery gives NULL while the column is absent, so the condition holds once; the repeat
    // below finds Extra and adds nothing.
    exec(QStringLiteral("if (select name from syscolumns where id =object_id('Nova') and name = 'Extra') is null ALTER TABLE Nova ADD Extra varchar(1) null"));
    exec(QStringLiteral("if (select name from syscolumns where id =object_id('Nova') and name = 'Extra') is null ALTER TABLE Nova ADD Extra varchar(1) null"));
    // The two columns are id_Nova and Extra, which shows that both guarded statements took effect
    // exactly once.
    EXPECT_EQ(value(QStringLiteral("select count(*) from INFORMATION_SCHEMA.COLUMNS where TABLE_NAME = 'nova'")), QStringLiteral("2"));
    // The declared VARCHAR(40) is reported as a type name and a length. The length is converted to
    // text because + with a number would add instead of join.
    EXPECT_EQ(value(QStringLiteral("select DATA_TYPE + '/' + convert(varchar(5), CHARACTER_MAXIMUM_LENGTH) from INFORMATION_SCHEMA.COLUMNS "
                                   "where TABLE_NAME = 'DOCREC' and COLUMN_NAME = 'NOME'")),
              QStringLiteral("varchar/40"));
    // VDoc is the only view made here, so a count of 0 shows that the guarded drop really ran.
    exec(QStringLiteral("if exists (select * from sysobjects where id = object_id('VDoc')) drop view dbo.[VDoc]"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from sysobjects where xtype = 'V'")), QStringLiteral("0"));
}

}
