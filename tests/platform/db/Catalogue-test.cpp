// The catalogue and the translations are read once per schema version: a change of the
// schema, on the session, on an attached database or by another process on the same file,
// is seen by the next statement; a repeated statement is not translated again.
#include "platform/db/SqliteProvider.h"
#include "DbFixture.h"

#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Translator.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Both connections stay open for the whole test. T-SQL goes in through rows() and value(), which
// pass through the translator, while schema changes are made with executeNative() on the same
// session or with elsewhere() through a second handle.
class Catalogue : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        geral = connect(QStringLiteral("TabelasQVR"));  // attached to the one handle
    }

    // Runs the text as T-SQL without parameters. A db::Error passes through to the caller, so a
    // test that expects a refusal has to catch it.
    std::vector<QVariantList> rows(const QString &tsql)
    {
        return empresa->session().execute(*empresa, tsql, {}, 30).rows;
    }
    QString value(const QString &tsql)
    {
        const auto r = rows(tsql);
        return r.empty() ? QStringLiteral("<none>") : r.front().value(0).toString();
    }

    // Another process on the same file: a handle of its own.
    void elsewhere(const QString &database, const QString &sql)
    {
        sqlite3 *h = nullptr;
        // A failed ASSERT leaves only this helper, which is why it returns void; the calling test
        // goes on. The temporary from encodeName lives until the end of the full expression, so
        // constData() holds through the call.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(server->databaseFile(database)).constData(), &h), SQLITE_OK);
        char *error = nullptr;
        // sqlite3_exec runs the statements separated by semicolons in order and stops at the first
        // that fails, so one string can drop, create and fill a table.
        const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        // The engine allocated the message, so its own function frees it; on success the pointer
        // is still null and this does nothing.
        sqlite3_free(error);
        sqlite3_close(h);
    }

    // As members of the derived class these are destroyed before the members of DbFixture.
    std::unique_ptr<db::Connection> empresa, geral;
};

// Statements the engine starts on the session's handle while `f` runs.
template <typename F>
QStringList statementsDuring(db::Connection &c, F f)
{
    // The callback appends here through a plain pointer, so tracing has to be switched off before
    // the list is handed back.
    QStringList seen;
    // The lambda captures nothing, so that it converts to the C function pointer the engine takes;
    // the list travels in ctx instead.
    auto trace = [](unsigned, void *ctx, void *p, void *) {
        // For SQLITE_TRACE_STMT the third argument is the prepared statement. sqlite3_sql gives
        // its text as prepared, with parameters not filled in.
        static_cast<QStringList *>(ctx)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))));
        return 0;
    };
    // A handle has a single trace callback and this call replaces it, so one statementsDuring
    // can't run inside another on the same session.
    sqlite3_trace_v2(db::sqlite::handleOf(c.session()), SQLITE_TRACE_STMT, trace, &seen);
    f();
    sqlite3_trace_v2(db::sqlite::handleOf(c.session()), 0, nullptr, nullptr);
    return seen;
}

// Keeps the statements whose text names one of the engine's schema sources. The match is on plain
// text and case-sensitive, and a read of schema_version isn't counted, so checking the version is
// allowed where reading the catalogue is not.
QStringList catalogueReads(const QStringList &statements)
{
    QStringList out;
    for (const QString &s : statements)
        if (s.contains(QLatin1String("table_info")) || s.contains(QLatin1String("index_list"))
            || s.contains(QLatin1String("sqlite_master")) || s.contains(QLatin1String("sqlite_temp_master")))
            out << s;
    return out;
}

// The cases run in turn on the same databases and nothing is cleaned up between them, so each one
// uses table names of its own.
TEST_F(Catalogue, ASchemaChangeGivesTheNextTranslationItsNewMeaning)
{
    // Each case: the schema, a statement, a change, and what the statement reads before and after.
    struct Case {
        const char *what;
        // An empty string means there is nothing to prepare.
        const char *before;  // native
        const char *statement;
        const char *change;  // native; "other:" runs it in another process on TabelasQVR, "company:" on Empresa
        // "<error>" here stands for a statement that throws db::Error.
        const char *first;
        const char *second;
    };
    // The statements write names without accents, so the translation has to find the real name in
    // the catalogue. In the rename case both values are 7: the check is that the statement still
    // reads the column under its new name. In the last two cases the old table remains, so a kept
    // translation would raise no error and quietly return the old row.
    const Case cases[] = {
        {"a table dropped and made again with other accents",
         "CREATE TABLE \"Veículo\"(Placa TEXT); INSERT INTO \"Veículo\" VALUES ('AAA0001')", "select placa from veiculo",
         "DROP TABLE \"Veículo\"; CREATE TABLE \"Veiculo\"(Placa TEXT); INSERT INTO \"Veiculo\" VALUES ('BBB0002')",
         "AAA0001", "BBB0002"},
        {"a column renamed", "CREATE TABLE Taxa(\"Alíquota\" NUMERIC(5,2), Nome TEXT); INSERT INTO Taxa VALUES (7, 'x')",
         "select aliquota from taxa", "ALTER TABLE Taxa RENAME COLUMN \"Alíquota\" TO \"Aliquota\"", "7", "7"},
        {"a table of the attached database made by another process", "",
         "select count(*) from TabelasQVR..Regiao",
         "other:CREATE TABLE \"Região\"(Nome TEXT); INSERT INTO \"Região\" VALUES ('Sul')", "<error>", "1"},
        {"a table of the attached database replaced by another process",
         "CREATE TABLE TabelasQVR.\"Cidade\"(Nome TEXT); INSERT INTO TabelasQVR.\"Cidade\" VALUES ('Lages')",
         "select nome from TabelasQVR..cidade",
         "other:DROP TABLE \"Cidade\"; CREATE TABLE \"Cidadé\"(Nome TEXT); INSERT INTO \"Cidadé\" VALUES ('Tubarão')",
         "Lages", "Tubarão"},
        {"a table of the company database replaced by another process",
         "CREATE TABLE \"Pedido\"(Nome TEXT); INSERT INTO \"Pedido\" VALUES ('um')", "select nome from pedido",
         "company:DROP TABLE \"Pedido\"; CREATE TABLE \"Pédido\"(Nome TEXT); INSERT INTO \"Pédido\" VALUES ('dois')", "um",
         "dois"},
        {"a table of the company database in front of the attached one's",
         "CREATE TABLE TabelasQVR.Banco(Nome TEXT); INSERT INTO TabelasQVR.Banco VALUES ('geral')",
         "select nome from banco",
         "CREATE TABLE main.\"Bançó\"(Nome TEXT); INSERT INTO main.\"Bançó\" VALUES ('empresa')", "geral", "empresa"},
        {"a temporary table in front of the company's",
         "CREATE TABLE main.Lista(Nome TEXT); INSERT INTO main.Lista VALUES ('empresa')", "select nome from lista",
         "CREATE TEMP TABLE \"Listá\"(Nome TEXT); INSERT INTO temp.\"Listá\" VALUES ('temporária')", "empresa",
         "temporária"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.before)
            empresa->executeNative(QString::fromUtf8(c.before));
        // Turns a refusal into text, so that an expected failure is compared like any other value.
        // The missing Regiao table gives "<error>" first and "1" once it exists, which also shows
        // that a failure isn't remembered.
        auto read = [&] {
            try {
                return value(QString::fromUtf8(c.statement));
            } catch (const db::Error &) {
                return QStringLiteral("<error>");
            }
        };
        EXPECT_EQ(read(), QString::fromUtf8(c.first));
        EXPECT_EQ(read(), QString::fromUtf8(c.first));  // the second time from the cache
        // The prefix chooses who makes the change and is cut off before running: 6 characters for
        // "other:", 8 for "company:". Without a prefix the session makes the change itself.
        const QString change = QString::fromUtf8(c.change);
        if (change.startsWith(QLatin1String("other:")))
            elsewhere(QStringLiteral("TabelasQVR"), change.mid(6));
        else if (change.startsWith(QLatin1String("company:")))
            elsewhere(QStringLiteral("Empresa"), change.mid(8));
        else
            empresa->executeNative(change);
        // Nothing is reopened or reset between the change and this read; the statement has to
        // notice the new schema by itself.
        EXPECT_EQ(read(), QString::fromUtf8(c.second));
    }
}

TEST_F(Catalogue, ARepeatedStatementIsNotTranslatedAgainAndNamesCostNoCatalogueRead)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE Doc(\"Número\" INTEGER, Nome TEXT, Valor MONEY, Vencimento DATETIME, "
                                          "Situação TEXT, Observação TEXT); INSERT INTO Doc VALUES (1, 'a', 2, NULL, 'A', '')"));
    // Six columns are named, three of them again in the condition, so reading the catalogue once
    // for each name would show up clearly in the trace.
    const QString sql = QStringLiteral("select numero, nome, valor, vencimento, situacao, observacao from doc where numero = 1 "
                                       "and nome = 'a' and situacao = 'A'");
    // the first translation reads the table's columns once, not once a name
    const QStringList first = catalogueReads(statementsDuring(*empresa, [&] { rows(sql); }));
    // The bound is at most one, because the columns may already be known when the statement is
    // translated.
    EXPECT_LE(first.filter(QStringLiteral("table_info")).size(), 1) << first.join(u'\n').toStdString();

    // The counters already include earlier statements, so only the differences between two
    // snapshots mean anything.
    const auto before = db::tsql::cacheStatistics();
    const QStringList again = catalogueReads(statementsDuring(*empresa, [&] { rows(sql); }));
    const auto after = db::tsql::cacheStatistics();
    // Exactly one more hit and no more misses: the second run took the stored translation.
    EXPECT_EQ(after.hits, before.hits + 1);
    EXPECT_EQ(after.misses, before.misses);
    EXPECT_TRUE(again.isEmpty()) << again.join(u'\n').toStdString();

    // another text on the same table translates again without reading the catalogue
    const QStringList other = catalogueReads(statementsDuring(*empresa, [&] { rows(QStringLiteral("select nome from doc")); }));
    EXPECT_TRUE(other.isEmpty()) << other.join(u'\n').toStdString();
    // One miss more than before shows that this text really was translated, so the empty trace
    // above isn't just a cache hit.
    EXPECT_EQ(db::tsql::cacheStatistics().misses, after.misses + 1);

    // nor does the Catalog asked again at the same version
    const db::Catalog catalog = empresa->catalog();
    // This first call may read the catalogue; only the next one is traced. That one asks for "DOC"
    // instead of "doc", so the kept columns must be found whatever the case.
    ASSERT_EQ(catalog.columns(QStringLiteral("doc")).size(), 6u);
    const QStringList asked = catalogueReads(statementsDuring(*empresa, [&] { catalog.columns(QStringLiteral("DOC")); }));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
}

// A wide result finds its columns among the table's by their folded names, kept with the
// catalogue's columns: the table made again by another process, one more column first and
// each of another size, is read with the new ones.
TEST_F(Catalogue, AWideResultTakesItsColumnsFromTheSchemaItRunsOn)
{
    // Column i gets the size tamanho + i, so each size tells both the column and the table it came
    // from: Coluna3 is 5 + 3 = 8 in the first table and 20 + 3 = 23 in the second. The text in
    // antes goes before the columns and must bring its own trailing comma.
    const auto tabela = [](int tamanho, const QString &antes) {
        QStringList colunas;
        for (int i = 0; i < 18; ++i)
            colunas << QStringLiteral("\"Coluna%1\" VARCHAR(%2)").arg(i).arg(tamanho + i);
        // The insert names Coluna0, so it stays valid when another column comes first.
        return QStringLiteral("CREATE TABLE Larga (%1%2); INSERT INTO Larga (Coluna0) VALUES ('x')").arg(antes, colunas.join(u','));
    };
    empresa->executeNative(tabela(5, QString()));
    db::Dataset d;
    d.setConnection(empresa.get());
    // Coluna3 comes twice, once through the star and once under an alias. The alias isn't a column
    // of the table, so its size has to come from the column behind it.
    d.setSql(QStringLiteral("select *, coluna3 as Segunda from larga"));
    d.open();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Coluna3")).size(), 8);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Segunda")).size(), 8);
    d.close();
    elsewhere(QStringLiteral("Empresa"), QStringLiteral("DROP TABLE Larga; ") + tabela(20, QStringLiteral("\"Nova\" VARCHAR(4), ")));
    // The SQL text is not set again: the same dataset and text now meet a table with 19 columns
    // instead of 18.
    d.open();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Coluna3")).size(), 23);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Segunda")).size(), 23);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Nova")).size(), 4);
    // Coluna0 has moved from first to second place; reading the value by name shows that names and
    // positions moved together.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Coluna0")).asString(), QStringLiteral("x"));
}

// The first read succeeds and leaves a translation behind. The right is then taken away while the
// connection stays open, so the second read has to check access again although neither text nor
// schema has changed.
TEST_F(Catalogue, AnotherLoginOrAnotherRightNeverReusesATranslation)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE TabelasQVR.Moeda(Nome TEXT); INSERT INTO TabelasQVR.Moeda VALUES ('Real')"));
    const QString sql = QStringLiteral("select nome from TabelasQVR..moeda");
    EXPECT_EQ(value(sql), QStringLiteral("Real"));
    // the login loses its user in the general database: the same text is refused now
    server->removeUser(QStringLiteral("TabelasQVR"), QStringLiteral("ana"));
    try {
        value(sql);
        // Reached only when the statement returns normally.
        ADD_FAILURE() << "read a database the login no longer reaches";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), 916) << e.message().toStdString();
    }
}

TEST_F(Catalogue, KeysKeepTheirNamesAndIndexesTheirColumns)
{
    empresa->executeNative(QStringLiteral(
        "CREATE TABLE Pai (Empresa int NOT NULL, Numero int NOT NULL, CONSTRAINT \"PK_Pai\" PRIMARY KEY (Numero, Empresa));"
        "CREATE TABLE Filho (Id INTEGER PRIMARY KEY AUTOINCREMENT, Empresa int, Numero int, Outro int,"
        "  CONSTRAINT FK_Filho_Pai FOREIGN KEY (Empresa, Numero) REFERENCES Pai (Empresa, Numero));"
        "CREATE INDEX IX_Filho ON Filho (Outro, Numero)"));
    const db::Catalog catalog = empresa->catalog();
    const auto pai = catalog.table(QStringLiteral("pai"));
    ASSERT_TRUE(pai);
    // Guards the indexing below, which would be undefined on an empty list.
    ASSERT_FALSE(pai->indexes.empty());
    EXPECT_TRUE(pai->indexes[0].primaryKey);
    EXPECT_EQ(pai->indexes[0].name, QStringLiteral("PK_Pai"));
    EXPECT_EQ(pai->indexes[0].columns, (QStringList{QStringLiteral("Numero"), QStringLiteral("Empresa")}));

    const auto fks = catalog.foreignKeys(QStringLiteral("FILHO"));
    ASSERT_EQ(fks.size(), 1u);
    EXPECT_EQ(fks[0].name, QStringLiteral("FK_Filho_Pai"));
    EXPECT_EQ(fks[0].referencedTable, QStringLiteral("Pai"));
    EXPECT_EQ(fks[0].columns, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Numero")}));
    const auto filho = catalog.indexes(QStringLiteral("Filho"));
    // SQLite keeps no separate index for an INTEGER PRIMARY KEY, yet the catalogue lists it as the
    // first of the two entries, ahead of IX_Filho.
    ASSERT_EQ(filho.size(), 2u);
    EXPECT_TRUE(filho[0].primaryKey);
    EXPECT_EQ(filho[1].columns, (QStringList{QStringLiteral("Outro"), QStringLiteral("Numero")}));
    // AUTOINCREMENT in the native schema is reported as an identity column.
    EXPECT_TRUE(catalog.columns(QStringLiteral("filho"))[0].identity);

    // a view is in the catalogue, without keys
    empresa->execute(QStringLiteral("create view VPai as select Numero from Pai"));
    // The same Catalog object, obtained before the view existed, finds it now. table() answers for
    // views too, while tables() leaves them out.
    const auto view = catalog.table(QStringLiteral("vpai"));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->view);
    EXPECT_EQ(view->columns.size(), 1u);
    EXPECT_FALSE(catalog.tables().contains(QStringLiteral("VPai")));
}

// The version number alone can't identify a schema. If the table is made at version 7, adding B
// gives 8, the rollback returns to 7, and adding Crédito gives 8 again with other columns.
TEST_F(Catalogue, AChangeUndoneByARollbackIsNotTakenForTheOneThatFollows)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE Conta(A TEXT)"));
    const db::Catalog catalog = empresa->catalog();
    ASSERT_EQ(catalog.columns(QStringLiteral("conta")).size(), 1u);
    empresa->beginTransaction();
    empresa->executeNative(QStringLiteral("ALTER TABLE Conta ADD B TEXT"));
    // Asking inside the transaction matters: it makes the catalogue learn the columns with B at
    // the number that will come back.
    EXPECT_EQ(catalog.columns(QStringLiteral("conta")).size(), 2u);
    empresa->rollback();
    // the same version number again, with another schema
    empresa->executeNative(QStringLiteral("ALTER TABLE Conta ADD \"Crédito\" TEXT"));
    const auto cols = catalog.columns(QStringLiteral("conta"));
    ASSERT_EQ(cols.size(), 2u);
    // Both schemas have two columns, so only the name tells the right one from the undone one.
    EXPECT_EQ(cols[1].name, QStringLiteral("Crédito"));
}


// Inside the handle's own write transaction no other connection changes the schema: the
// versions are not read again statement after statement, and what the handle itself changes,
// or undoes to a savepoint, is still seen by the next statement.
TEST_F(Catalogue, InsideItsOwnWriteTransactionTheVersionsAreReadOnceAndItsOwnChangesSeen)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE Nota(A TEXT)"));
    // Returns the names of the result's columns joined by commas, so the expectations speak of the
    // schema and not of rows; a refused statement gives "<error>".
    const auto colunas = [&](const QString &tsql) {
        try {
            QStringList nomes;
            for (const db::ResultColumn &c : empresa->session().execute(*empresa, tsql, {}, 30).columns)
                nomes << c.name;
            return nomes.join(u',');
        } catch (const db::Error &) {
            return QStringLiteral("<error>");
        }
    };
    // Picks out the reads of the version number, which catalogueReads() doesn't count.
    const auto versoes = [](const QStringList &statements) { return statements.filter(QStringLiteral("schema_version")); };
    empresa->beginTransaction();
    // The insert makes this a write transaction for certain, whatever kind of begin was used.
    // SQLite allows one writer per database file, so from here no other connection can change this
    // one's schema.
    empresa->execute(QStringLiteral("insert into Nota values ('x')"));
    EXPECT_EQ(colunas(QStringLiteral("select * from nota")), u"A");
    // its translation reads the catalogue, which moves the touches once
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(colunas(QStringLiteral("select A from nota where A = 'x'")), u"A");
    // Traced only after the two runs above have settled the state; three more runs must not read
    // the version at all.
    const QStringList lidas = versoes(statementsDuring(*empresa, [&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(colunas(QStringLiteral("select A from nota where A = 'x'")), u"A");
    }));
    EXPECT_TRUE(lidas.isEmpty()) << lidas.join(u'\n').toStdString();

    // names the engine alone would not find: the translation looks them up in the catalogue
    empresa->executeNative(QStringLiteral("ALTER TABLE Nota ADD \"Observação\" TEXT"));
    // Asked for without accents, the column comes back under its real name, so the handle's own
    // change was seen although versions are not being read for each statement.
    EXPECT_EQ(colunas(QStringLiteral("select observacao from nota")), u"Observação");
    db::Session &s = empresa->session();
    s.savepoint(QStringLiteral("p"));
    empresa->executeNative(QStringLiteral("CREATE TABLE \"Lixó\"(A TEXT)"));
    // Leaves a translation that names Lixó, which must not be used once the table is undone.
    EXPECT_EQ(colunas(QStringLiteral("select A from lixo")), u"A");
    // Rolling back to a savepoint undoes the work but leaves the savepoint open; the release then
    // closes it, and the outer transaction goes on.
    s.rollbackTo(QStringLiteral("p"));
    s.release(QStringLiteral("p"));
    EXPECT_EQ(colunas(QStringLiteral("select A from lixo")), u"<error>");
    // the version number the undone table had comes again, with another schema
    empresa->executeNative(QStringLiteral("ALTER TABLE Nota ADD \"Crédito\" TEXT"));
    EXPECT_EQ(colunas(QStringLiteral("select credito from nota")), u"Crédito");
    empresa->commit();
    // Observação was added before the savepoint and Crédito after the rollback, so both survive
    // the commit, in that order.
    EXPECT_EQ(colunas(QStringLiteral("select * from nota")), u"A,Observação,Crédito");
}
}

namespace {

// The database's own scalar functions are written against the session, whatever the engine.
class DatabaseFunctions : public DbFixture {};

TEST_F(DatabaseFunctions, RunForTheCallingConnectionAndFailTheStatementWithTheirMessage)
{
    // Functions are registered without naming a connection and are not removed afterwards. The
    // static flag keeps a repeated run of the test in the same process from registering them
    // twice.
    static bool registered = false;
    if (!registered) {
        registered = true;
        db::registerScalarFunction(QStringLiteral("tst_Dobro"), 1, [](db::FunctionCall &f) -> QVariant {
            const QVariant &v = f.arguments.value(0);
            // Null has to be handled first: toLongLong() would turn it into 0, and the function
            // would answer 0 instead of null.
            return v.isNull() ? QVariant() : QVariant(v.toLongLong() * 2);
        });
        db::registerScalarFunction(QStringLiteral("tst_Quem"), 0, [](db::FunctionCall &f) -> QVariant {
            // reads through the session, as the connection whose statement calls
            const db::Rowset r = f.session.queryNative(*f.connection, QStringLiteral("SELECT suser_sname(), db_name()"));
            return r.rows.front().value(0).toString() + u'@' + r.rows.front().value(1).toString();
        });
        db::registerScalarFunction(QStringLiteral("tst_Dia"), 0, [](db::FunctionCall &) -> QVariant {
            // A date value is returned as QDateTime and reaches the caller as text with seconds,
            // separated by a space: 13:05 becomes "13:05:00".
            return QDateTime(QDate(2024, 2, 29), QTime(13, 5));
        });
        db::registerScalarFunction(QStringLiteral("tst_Falha"), 1, [](db::FunctionCall &) -> QVariant {
            // The exception has to cross the engine, which is C code, and come out of execute() as
            // a db::Error with this text still in it.
            throw db::Error(QStringLiteral("Não há plano válido"));
        });
    }
    auto empresa = connect(QStringLiteral("Empresa"));
    // Returns the QVariant itself instead of text, so that a null result can be told from an empty
    // string. It needs at least one row.
    auto value = [&](const QString &tsql) {
        const auto r = empresa->session().execute(*empresa, tsql, {}, 30).rows;
        return r.front().value(0);
    };
    EXPECT_EQ(value(QStringLiteral("select tst_Dobro(21)")).toLongLong(), 42);
    EXPECT_TRUE(value(QStringLiteral("select tst_Dobro(null)")).isNull());
    EXPECT_EQ(value(QStringLiteral("select dbo.tst_Quem()")).toString(), QStringLiteral("ana@Empresa"));
    EXPECT_EQ(value(QStringLiteral("select tst_Dia()")).toString(), QStringLiteral("2024-02-29 13:05:00"));
    try {
        value(QStringLiteral("select tst_Falha(1)"));
        ADD_FAILURE() << "the function's error was lost";
    } catch (const db::Error &e) {
        // Looks for the message inside the text, so other words may stand around it.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Não há plano válido"))) << e.message().toStdString();
    }
}

}

// A statement the program runs for an operator reaches the program's tables and views, never
// what the engine keeps of its own: those are refused by name as missing objects, while the
// server's catalogue views the program answers go on.
namespace {

// Each pair holds a statement and the name its error must quote. Qualifiers stay, as in
// "main.sqlite_master", while brackets and aliases are dropped. The rows reach the objects through
// a plain FROM, a subquery, a join, an INSERT with SELECT and a DELETE, so checking only the first
// table of a select would not be enough.
const char *const kDoMotor[][2] = {
    {"select name from sqlite_master", "sqlite_master"},
    {"select sql from sqlite_schema", "sqlite_schema"},
    {"select * from sqlite_temp_master", "sqlite_temp_master"},
    {"select * from main.sqlite_master", "main.sqlite_master"},
    {"select * from temp.sqlite_master", "temp.sqlite_master"},
    {"select * from Empresa.dbo.sqlite_master", "Empresa.dbo.sqlite_master"},
    {"select * from pragma_database_list", "pragma_database_list"},
    {"select file from [pragma_database_list]", "pragma_database_list"},
    {"select * from dbstat", "dbstat"},
    {"select * from pg_catalog.pg_class", "pg_catalog.pg_class"},
    {"select * from pg_roles", "pg_roles"},
    {"select 1 where exists (select 1 from sqlite_master)", "sqlite_master"},
    {"select * from CLIENTE c join sqlite_master m on m.name = c.NOME", "sqlite_master"},
    {"insert into CLIENTE (NOME) select name from sqlite_master", "sqlite_master"},
    {"delete from sqlite_sequence", "sqlite_sequence"},
};

class CatalogoDoMotor : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        // Goes through execute(), so the T-SQL identity column is translated; executeNative()
        // would hand this text to the engine as it is.
        empresa->execute(QStringLiteral("CREATE TABLE CLIENTE (ID int identity primary key, NOME varchar(40))"));
        // a table of the program whose name looks like a full-text shadow table's is the program's
        empresa->execute(QStringLiteral("CREATE TABLE Lista_data (ID int primary key)"));
    }
    std::unique_ptr<db::Connection> empresa;
};

TEST_F(CatalogoDoMotor, OQueOMotorGuardaDeSiERecusadoPeloNome)
{
    for (const auto &[sql, nome] : kDoMotor) {
        SCOPED_TRACE(sql);
        // Both logins must get the same refusal: it depends on the name and not on the rights of
        // the caller.
        for (const QString &login : {QStringLiteral("ana"), QStringLiteral("sa")}) {
            db::Connection c(QStringLiteral("Empresa"));
            c.setConnectionString(cs(QStringLiteral("Empresa"), login, login == u"sa" ? QStringLiteral("adm!n") : QStringLiteral("s3nha")));
            c.open();
            try {
                // Declared inside the try block, the dataset is destroyed before the connection
                // whose address it holds, also when an error is thrown.
                db::Dataset q;
                q.setConnection(&c);
                q.setSql(QString::fromLatin1(sql));
                // The test is case-sensitive, so selects in the table must be written in lower
                // case; anything else runs through execSQL().
                if (QByteArray(sql).startsWith("select"))
                    q.open();
                else
                    q.execSQL();
                ADD_FAILURE() << "aceito como " << login.toStdString();
            } catch (const db::Error &e) {
                EXPECT_EQ(e.category(), db::ErrorCategory::MissingObject) << e.message().toStdString();
                // The whole message is compared, so it must quote the name just as the table gives
                // it and add nothing from the engine.
                EXPECT_EQ(e.message(), QStringLiteral("Invalid object name '%1'.").arg(QLatin1String(nome)));
            }
        }
    }
}

TEST_F(CatalogoDoMotor, OCatalogoDoServidorEAsTabelasDoProgramaContinuam)
{
    // Each statement must return at least one row. Lista_data is empty, but count(*) still gives
    // one row holding 0, so eof() is false there too.
    for (const char *sql : {"select name from sysobjects where name = 'CLIENTE'", "select TABLE_NAME from INFORMATION_SCHEMA.TABLES where TABLE_NAME = 'CLIENTE'",
"select count(*) from Lista_data",
                            "select c.name from syscolumns c where c.id = object_id('CLIENTE') and c.name = 'NOME'"}) {
        SCOPED_TRACE(sql);
        db::Dataset q;
        q.setConnection(empresa.get());
        q.setSql(QString::fromLatin1(sql));
        EXPECT_NO_THROW(q.open());
        EXPECT_FALSE(q.eof());
    }
}

}
