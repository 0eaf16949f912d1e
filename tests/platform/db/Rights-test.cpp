// Rights recorded by GRANT, DENY and REVOKE are enforced on the program's statements, per
// table and column, for users, roles and public, with the server's precedence.
#include "platform/db/SqliteProvider.h"
#include "DbFixture.h"

#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Logins: "sa" administrator; "ana" a user of both databases; "bia" a member of the role
// SemAutorizar; "gil" a member of db_owner; "dono" the user dbo; "carla" a user of the
// company database only.
class Rights : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // "ana" is used below but not added here, as she already comes from DbFixture together
        // with the databases.
        for (const char *l : {"bia", "gil", "dono", "carla"})
            server->addLogin(QString::fromLatin1(l), QStringLiteral("s3nha"));
        server->addUser(QStringLiteral("Empresa"), QStringLiteral("bia"), QStringLiteral("bia"));
        server->addUser(QStringLiteral("Empresa"), QStringLiteral("gil"), QStringLiteral("gil"));
        // The user's name and the login's differ here: the login dono acts as the user dbo, and it
        // is the user that lets it past a deny.
        server->addUser(QStringLiteral("Empresa"), QStringLiteral("dbo"), QStringLiteral("dono"));
        server->addUser(QStringLiteral("Empresa"), QStringLiteral("carla"), QStringLiteral("carla"));
        server->addRole(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar"));
        server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar"), QStringLiteral("bia"));
        // db_owner is given a member without an addRole() before it, being a fixed role.
        server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("db_owner"), QStringLiteral("gil"));

        sa = open(QStringLiteral("Empresa"), QStringLiteral("sa"), QStringLiteral("adm!n"));
        saGeral = open(QStringLiteral("TabelasQVR"), QStringLiteral("sa"), QStringLiteral("adm!n"));
        sa->executeNative(QStringLiteral("CREATE TABLE DOCPAG(NUMINT INTEGER PRIMARY KEY, SITAUTQUI CHAR(1), VALOR MONEY)"));
        sa->executeNative(QStringLiteral("CREATE TABLE MAPCOTIT(NUMERO INTEGER PRIMARY KEY, SITAUT CHAR(1), OBS VARCHAR(20))"));
        sa->executeNative(QStringLiteral("CREATE TABLE T(A INTEGER PRIMARY KEY, B VARCHAR(10))"));
        sa->executeNative(QStringLiteral("CREATE VIEW VT AS SELECT A, B FROM T"));
        // Lets a test update MAPCOTIT as someone who is denied T. It fires just for updates that
        // set OBS, so one that sets SITAUT alone leaves T untouched. With the single seed row of
        // T, the first firing adds A = 2.
        sa->executeNative(QStringLiteral("CREATE TRIGGER MAPCOTIT_T AFTER UPDATE OF OBS ON MAPCOTIT BEGIN "
                                         "INSERT INTO T (A, B) SELECT max(A) + 1, NEW.OBS FROM T; END"));
        saGeral->executeNative(QStringLiteral("CREATE TABLE TabelasQVR.CADASTRO(NUMCAD INTEGER PRIMARY KEY, NOMECAD VARCHAR(40))"));
        // The last insert reaches the other database from the Empresa connection by its qualified
        // name. The values 10 and 'N' in DOCPAG are what the rollback test expects to find again.
        sa->execute(QStringLiteral("insert into DOCPAG values (1, 'N', 10); insert into MAPCOTIT values (1, 'N', '');"
                                   "insert into T values (1, 'x'); insert into TabelasQVR..CADASTRO values (1, 'Ana')"));
    }

    // The caller owns the connection, and a dataset set on it has to be destroyed first. The
    // default password suits the logins other than the administrator, whose own must be passed.
    std::unique_ptr<db::Connection> open(const QString &database, const QString &login,
                                         const QString &password = QStringLiteral("s3nha"))
    {
        auto c = std::make_unique<db::Connection>(database + u'-' + login);
        c->setConnectionString(cs(database, login, password));
        c->open();
        return c;
    }

    // Runs a statement as a login; the refusal's message, or empty when it ran.
    QString as(const QString &login, const QString &statement, const QString &database = QStringLiteral("Empresa"))
    {
        // Each call opens its own connection and drops it on return, so the statement is judged by
        // the rights recorded up to that moment. A test about what a connection keeps between
        // statements has to hold one open itself.
        auto c = open(database, login, login == u"sa" ? QStringLiteral("adm!n") : QStringLiteral("s3nha"));
        try {
            c->execute(statement);
            return {};
        } catch (const db::Error &e) {
            // An error of another kind, such as a syntax error, fails the test here instead of
            // passing as a refusal.
            EXPECT_EQ(e.category(), db::ErrorCategory::Permission) << e.message().toStdString();
            // The error has to carry the statement as the caller wrote it, not a form made from it
            // on the way to the engine.
            EXPECT_EQ(e.statement(), statement);
            return e.message();
        }
    }

    std::unique_ptr<db::Connection> sa, saGeral;
};

// The database and schema are fixed in the text, so this suits refusals in Empresa; the tests on
// TabelasQVR spell the message out. Used when the right is missing for the object as a whole.
QString objeto(const char *permission, const char *object)
{
    return QStringLiteral("The %1 permission was denied on the object '%2', database 'Empresa', schema 'dbo'.")
        .arg(QLatin1String(permission), QLatin1String(object));
}

// Used when the refusal comes from a right on one column. The column is passed before the object,
// in the order the message names them.
QString coluna(const char *permission, const char *column, const char *object)
{
    return QStringLiteral("The %1 permission was denied on the column '%2' of the object '%3', database 'Empresa', schema 'dbo'.")
        .arg(QLatin1String(permission), QLatin1String(column), QLatin1String(object));
}

struct RightsCase {
    const char *label;
    // Run in the order given, which matters: a GRANT after a DENY on the same column and role
    // leaves the column writable.
    std::vector<const char *> rights;  // run by the administrator first
    const char *login;
    const char *statement;
    QString refusal;                   // empty: the statement runs
};

// Each case is a test of its own and goes through SetUp() again, so the rights of one case do not
// carry into the next.
class RightsTable : public Rights, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(RightsTable, EachStatementRunsOrIsRefusedAsTheServerDecides)
{
    const RightsCase &c = GetParam();
    for (const char *r : c.rights)
        sa->execute(QString::fromUtf8(r));
    // Compared as std::string so that a failure prints the two messages as readable text.
    EXPECT_EQ(as(QString::fromLatin1(c.login), QString::fromUtf8(c.statement)).toStdString(), c.refusal.toStdString());
}

// Leaves public with SELECT but without the three writes. Being a REVOKE and not a DENY, it takes
// the right away without forbidding it, so a later GRANT UPDATE to ana works; a DENY to public
// would have beaten that grant.
const char *const kSomenteLeitura[] = {"REVOKE INSERT, UPDATE, DELETE FROM public"};

// An empty last value means the statement must run. A refusal names the column when the right was
// denied on the column, and the object otherwise: count(*) and a constant name no column, yet
// still need SELECT on the table. In "a where clause reads too" ana may update SITAUTQUI, but the
// condition on VALOR needs SELECT on that column and is refused for it. Views and triggers go the
// other way: what they read or write inside is not charged to the caller.
INSTANTIATE_TEST_SUITE_P(
    Casos, RightsTable,
    ::testing::Values(
        // what public holds on a new database
        RightsCase{"public reads", {}, "ana", "select * from T", {}},
        RightsCase{"public writes", {}, "ana", "update T set B = 'y'", {}},
        // a login with SELECT only
        RightsCase{"select only reads", {kSomenteLeitura[0], "GRANT SELECT ON T TO ana"}, "ana", "select A, B from T", {}},
        RightsCase{"select only cannot update", {kSomenteLeitura[0]}, "ana", "update T set B = 'y' where A = 1", objeto("UPDATE", "T")},
        RightsCase{"select only cannot insert", {kSomenteLeitura[0]}, "ana", "insert into T values (2, 'z')", objeto("INSERT", "T")},
        RightsCase{"select only cannot delete", {kSomenteLeitura[0]}, "ana", "delete from T", objeto("DELETE", "T")},
        RightsCase{"a grant on the table gives it back", {kSomenteLeitura[0], "GRANT UPDATE ON T TO ana"}, "ana", "update T set B = 'y'", {}},
        // the column rights of the authorisation options, for their role
        RightsCase{"column denied to the role", {"DENY UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]"}, "bia",
             "update DOCPAG set SITAUTQUI = 'S' where NUMINT = 1", coluna("UPDATE", "SITAUTQUI", "DOCPAG")},
        RightsCase{"the role's other columns", {"DENY UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]"}, "bia",
             "update DOCPAG set VALOR = 20 where NUMINT = 1", {}},
        RightsCase{"not a member of the role", {"DENY UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]"}, "ana",
             "update DOCPAG set SITAUTQUI = 'S'", {}},
        RightsCase{"the column form before ON", {"DENY UPDATE (SITAUT) ON MAPCOTIT TO [SemAutorizar]"}, "bia",
             "update MAPCOTIT set OBS = 'a', SITAUT = 'S'", coluna("UPDATE", "SITAUT", "MAPCOTIT")},
        RightsCase{"granted back, the newest decides",
             {"DENY UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]", "GRANT UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]"},
             "bia", "update DOCPAG set SITAUTQUI = 'S'", {}},
        RightsCase{"a column read denied", {"DENY SELECT ON DOCPAG (VALOR) TO ana"}, "ana", "select NUMINT, VALOR from DOCPAG",
             coluna("SELECT", "VALOR", "DOCPAG")},
        RightsCase{"a count names no column", {"DENY SELECT ON T TO ana"}, "ana", "select count(*) from T", objeto("SELECT", "T")},
        RightsCase{"a constant names no column", {"DENY SELECT ON T TO ana"}, "ana", "select 1 from T", objeto("SELECT", "T")},
        RightsCase{"other columns still read", {"DENY SELECT ON DOCPAG (VALOR) TO ana"}, "ana", "select NUMINT from DOCPAG", {}},
        RightsCase{"a where clause reads too", {"DENY SELECT ON DOCPAG (VALOR) TO ana"}, "ana",
             "update DOCPAG set SITAUTQUI = 'S' where VALOR > 0", coluna("SELECT", "VALOR", "DOCPAG")},
        // DENY wins over GRANT at every level
        RightsCase{"deny to public over a user's grant", {"GRANT SELECT ON T TO ana", "DENY SELECT ON T TO public"}, "ana",
             "select * from T", objeto("SELECT", "T")},
        RightsCase{"deny to the role over the user's grant", {"GRANT UPDATE ON MAPCOTIT TO bia", "DENY UPDATE ON MAPCOTIT TO SemAutorizar"},
             "bia", "update MAPCOTIT set OBS = 'b'", objeto("UPDATE", "MAPCOTIT")},
        RightsCase{"a table deny over the database grant", {"DENY DELETE ON T TO ana"}, "ana", "delete from T", objeto("DELETE", "T")},
        RightsCase{"a view is read with its own rights", {"DENY SELECT ON T TO ana"}, "ana", "select * from VT", {}},
        RightsCase{"a view denied", {"DENY SELECT ON VT TO ana"}, "ana", "select * from VT", objeto("SELECT", "VT")},
        RightsCase{"a trigger's own reads and writes", {"DENY SELECT, INSERT ON T TO ana"}, "ana",
             "update MAPCOTIT set OBS = 'gatilho' where NUMERO = 1", {}},
        RightsCase{"revoke removes a deny", {"DENY SELECT ON T TO ana", "REVOKE SELECT ON T FROM ana"}, "ana", "select * from T", {}},
        // who passes everything
        RightsCase{"administrator", {"DENY SELECT ON T TO public"}, "sa", "select * from T", {}},
        RightsCase{"dbo", {"DENY UPDATE ON T TO public"}, "dono", "update T set B = 'y'", {}},
        RightsCase{"db_owner", {"DENY DELETE ON T TO public", kSomenteLeitura[0]}, "gil", "delete from T", {}},
        // defining the database's objects
        RightsCase{"create table", {}, "bia", "create table X (a int)",
             QStringLiteral("CREATE TABLE permission denied in database 'Empresa'.")},
        RightsCase{"create table granted", {"GRANT CREATE TABLE TO bia"}, "bia", "create table X (a int)", {}},
        RightsCase{"a view past a deny", {"DENY SELECT ON T TO bia"}, "bia", "create view VX as select * from T",
             QStringLiteral("CREATE VIEW permission denied in database 'Empresa'.")},
        RightsCase{"drop table", {}, "bia", "drop table T",
             QStringLiteral("Cannot drop the object 'T', because it does not exist or you do not have permission.")},
        RightsCase{"alter table", {}, "bia", "alter table T add C int",
             QStringLiteral("Cannot alter the table 'T', because it does not exist or you do not have permission.")},
        RightsCase{"db_owner defines", {}, "gil", "create table X (a int); alter table X add b int; drop table X", {}},
        // the layer's own work: temporary tables
        RightsCase{"temporary tables", {kSomenteLeitura[0], "DENY SELECT TO public"}, "ana",
             "create table #x (a int); insert into #x values (1); select * from #x", {}}),
    [](const auto &info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "the role's other
        // columns" becomes "the_role_s_other_columns". Two labels must not become equal after
        // this, since test names have to be unique.
        QString n = QString::fromLatin1(info.param.label);
        for (QChar &ch : n)
            if (!ch.isLetterOrNumber())
                ch = u'_';
        return n.toStdString();
    });

TEST_F(Rights, OnlyWhoMayGrantChangesRights)
{
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("GRANT UPDATE ON T TO ana")), QStringLiteral("Grantor does not have GRANT permission."));
    // Being a member of SemAutorizar gives bia no say over the rights of that role.
    EXPECT_EQ(as(QStringLiteral("bia"), QStringLiteral("REVOKE UPDATE ON DOCPAG FROM SemAutorizar")),
              QStringLiteral("Grantor does not have GRANT permission."));
    // Joining db_securityadmin is enough to grant and deny; ana is neither an owner nor an
    // administrator. The empty answer next means that her DENY ran, and bia's refused update shows
    // that it was recorded.
    server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("db_securityadmin"), QStringLiteral("ana"));
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("DENY UPDATE ON T TO bia")), QString());
    EXPECT_EQ(as(QStringLiteral("bia"), QStringLiteral("update T set B = 'q'")), objeto("UPDATE", "T"));
}

TEST_F(Rights, ARefusedStatementOfATransactionLeavesNothingWhenRolledBack)
{
    // The deny covers one column, so within the same transaction bia can have one update accepted,
    // on VALOR, and one refused.
    sa->execute(QStringLiteral("DENY UPDATE ON DOCPAG (SITAUTQUI) TO SemAutorizar"));
    auto bia = open(QStringLiteral("Empresa"), QStringLiteral("bia"));
    bia->beginTransaction();
    bia->execute(QStringLiteral("update DOCPAG set VALOR = 99 where NUMINT = 1"));
    // The refusal raises but leaves the transaction for the caller to end, so rollback() still has
    // to be called and has to work.
    EXPECT_THROW(bia->execute(QStringLiteral("update DOCPAG set SITAUTQUI = 'S' where NUMINT = 1")), db::Error);
    bia->rollback();
    db::Dataset q;
    // Read through the administrator's connection, so the result does not depend on the rights of
    // bia.
    q.setConnection(sa.get());
    q.setSql(QStringLiteral("select VALOR, SITAUTQUI from DOCPAG where NUMINT = 1"));
    q.open();
    // The seed value: the accepted update to 99 is undone along with the rest of the transaction.
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), 10.0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("SITAUTQUI")).asString(), QStringLiteral("N"));
}

TEST_F(Rights, ADatasetsAppliedUpdateIsCheckedLikeAStatement)
{
    sa->execute(QStringLiteral("DENY UPDATE ON DOCPAG (SITAUTQUI) TO SemAutorizar"));
    auto bia = open(QStringLiteral("Empresa"), QStringLiteral("bia"));
    // No lock type is set, and with the default one post() writes at once. That is why the refusal
    // is expected from post() and not from a later apply.
    db::Dataset q;
    q.setConnection(bia.get());
    q.setSql(QStringLiteral("select * from DOCPAG where NUMINT = 1"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("SITAUTQUI")).setValue(QStringLiteral("S"));
    try {
        q.post();
        FAIL() << "applied";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Permission);
        // The same text a typed UPDATE gets, naming the column that was changed.
        EXPECT_EQ(e.message(), coluna("UPDATE", "SITAUTQUI", "DOCPAG"));
    }
}

// The writer keeps its statements prepared; the rights are checked when one is prepared, so
// a kept statement must never carry one login's check to another, nor outlive a change.
TEST_F(Rights, AKeptWriterStatementIsCheckedAgainForAnotherLoginAndAfterARightsChange)
{
    // Both connections stay open through the whole test, unlike those made by as(), so that a
    // statement kept from one post can still be there for the next.
    auto bia = open(QStringLiteral("Empresa"), QStringLiteral("bia"));
    auto ana = open(QStringLiteral("Empresa"), QStringLiteral("ana"));
    // Inserts one row into T through a new dataset and gives the refusal's message, or an empty
    // string when the row went in. As the dataset is new each time, whatever survives between
    // calls is kept below it.
    auto insere = [](db::Connection &c, int a) {
        db::Dataset q;
        q.setConnection(&c);
        // Opens with the fields of T but no rows, which is enough to append one.
        q.setSql(QStringLiteral("select * from T where 1 = 0"));
        q.open();
        q.append();
        q.fieldByName(QStringLiteral("A")).setValue(a);
        q.fieldByName(QStringLiteral("B")).setValue(QStringLiteral("n"));
        try {
            q.post();
            return QString();
        } catch (const db::Error &e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::Permission);
            return e.message();
        }
    };
    sa->execute(QStringLiteral("DENY INSERT ON T TO SemAutorizar"));
    EXPECT_EQ(insere(*ana, 10), QString());   // the statement is prepared and kept for ana
    // The insert is the same as the one just kept for ana; if it were reused without a new check,
    // bia's row would go in.
    EXPECT_EQ(insere(*bia, 11), objeto("INSERT", "T"));
    // The refusal given to bia must not stick to the statement either: ana inserts again.
    EXPECT_EQ(insere(*ana, 12), QString());
    // This time the login and the connection stay the same and just the rights change, once to
    // deny and once to give back.
    sa->execute(QStringLiteral("DENY INSERT ON T TO ana"));
    EXPECT_EQ(insere(*ana, 13), objeto("INSERT", "T"));
    sa->execute(QStringLiteral("REVOKE INSERT ON T FROM ana"));
    EXPECT_EQ(insere(*ana, 14), QString());
    auto linhas = std::make_unique<db::Dataset>();
    linhas->setConnection(sa.get());
    linhas->setSql(QStringLiteral("select count(*) from T where A between 10 and 14"));
    linhas->open();
    // Rows 10, 12 and 14 went in; 11 and 13 were refused and left nothing behind.
    EXPECT_EQ(linhas->field(0).asInteger(), 3);
}

TEST_F(Rights, ExecuteOfAProcedureIsARightToo)
{
    // The name is registered for the program and not in one database, while the right to execute
    // it is recorded per database below.
    db::registerProcedure(QStringLiteral("ProcDeTeste"), [](db::ProcedureCall &c) {
        // what it reads is its owner's work
        db::sqlite::handleOf(c.session);
        c.outputs.insert(QStringLiteral("Saida"), 1);
    });
    // Runs without a grant having been given, because public holds EXECUTE at the start.
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("exec ProcDeTeste")), QString());
    sa->execute(QStringLiteral("DENY EXECUTE ON ProcDeTeste TO ana"));
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("exec ProcDeTeste")), objeto("EXECUTE", "ProcDeTeste"));
    // The owner prefix and the ";1" suffix still lead to the same procedure, and the deny recorded
    // for ana does not touch bia.
    EXPECT_EQ(as(QStringLiteral("bia"), QStringLiteral("exec dbo.ProcDeTeste;1")), QString());
    // Without ON it takes the right for the database as a whole. bia has no deny against her, but
    // nothing grants her EXECUTE any more, and the message is the same as for a deny.
    sa->execute(QStringLiteral("REVOKE EXECUTE FROM public"));
    EXPECT_EQ(as(QStringLiteral("bia"), QStringLiteral("exec ProcDeTeste")), objeto("EXECUTE", "ProcDeTeste"));
    // a stored procedure dataset takes the same road
    auto ana = open(QStringLiteral("Empresa"), QStringLiteral("ana"));
    db::Dataset p;
    p.setConnection(ana.get());
    // By now ana is stopped twice over, by her own deny and by the right taken from public. The
    // point is that execProc() is checked as well as a typed exec.
    p.setProcedureName(QStringLiteral("ProcDeTeste;1"));
    EXPECT_THROW(p.execProc(), db::Error);
}

TEST_F(Rights, WhatTheDatabasesFunctionsReadIsTheirOwnWork)
{
    // a scalar function of the database that reads a table the operator may not read
    sqlite3_create_function_v2(db::sqlite::handleOf(sa->session()), "ContarT", 0, SQLITE_UTF8, nullptr,
                               [](sqlite3_context *ctx, int, sqlite3_value **) {
                                   // Takes the connection the outer statement is running on, so
                                   // the inner query goes through the same authorizer as that
                                   // statement.
                                   sqlite3 *h = sqlite3_context_db_handle(ctx);
                                   sqlite3_stmt *st = nullptr;
                                   // SQLite consults the authorizer while preparing, so a wrongly
                                   // applied deny would show up here and become an error of the
                                   // outer select.
                                   if (sqlite3_prepare_v2(h, "SELECT count(*) FROM T", -1, &st, nullptr) != SQLITE_OK) {
                                       sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
                                       return;
                                   }
                                   // A count without grouping gives exactly one row, so a single
                                   // step is enough.
                                   sqlite3_step(st);
                                   // The value has to be taken before the statement is finalized,
                                   // since its columns cannot be read after that.
                                   sqlite3_result_int(ctx, sqlite3_column_int(st, 0));
                                   sqlite3_finalize(st);
                               },
                               nullptr, nullptr, nullptr);
    sa->execute(QStringLiteral("DENY SELECT ON T TO ana"));
    // The function was created on the handle of sa's session, and ana's statement finds it because
    // her connection works on that same handle. The identical count typed by her, on the next
    // line, is refused.
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("select ContarT() as N")), QString());
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("select count(*) from T")), objeto("SELECT", "T"));
}

TEST_F(Rights, ALoginWithoutAUserInAnAttachedDatabaseCannotReachIt)
{
    // ana's general connection has TabelasQVR attached on the shared handle
    auto anaGeral = open(QStringLiteral("TabelasQVR"), QStringLiteral("ana"));
    auto carla = open(QStringLiteral("Empresa"), QStringLiteral("carla"));
    // Guards the meaning of the test: if carla had a session of her own, TabelasQVR would simply
    // not be there, and the refusals below would prove nothing about rights on a shared handle.
    ASSERT_EQ(&carla->session(), &anaGeral->session());
    ASSERT_TRUE(carla->session().databases().contains(QStringLiteral("TabelasQVR")));
    const QString recusa = QStringLiteral("The server principal \"carla\" is not able to access the database \"TabelasQVR\" "
                                          "under the current security context.");
    // Several roads to the same database: qualified with and without the owner, the bare table
    // name found through the search order, the schema table, and counts, which name no column for
    // a column check to stop. All of them must end in the same message.
    for (const char *statement : {"select * from TabelasQVR..CADASTRO", "select * from TabelasQVR.dbo.CADASTRO",
                                  "update TabelasQVR..CADASTRO set NOMECAD = 'x'", "select * from CADASTRO",
                                  "select name from TabelasQVR..sqlite_master", "select count(*) from CADASTRO",
                                  "select count(*) from TabelasQVR..CADASTRO"}) {
        // Adds the statement to the output of a failed check, since the loop runs the same checks
        // for several of them.
        SCOPED_TRACE(statement);
        try {
            carla->execute(QString::fromLatin1(statement));
            // Does not leave the test, so the remaining statements are still tried after one gets
            // through.
            ADD_FAILURE() << "reached";
        } catch (const db::Error &e) {
            // by name resolution or by the authorizer, never the rows
            EXPECT_EQ(e.message(), recusa);
            EXPECT_EQ(e.category(), db::ErrorCategory::Permission);
        }
    }
    // The database is attached to the session, as asserted above, yet these answers depend on the
    // connection passed in: for carla it has no schema and no place in the search order.
    EXPECT_FALSE(carla->session().schemaOf(QStringLiteral("TabelasQVR"), *carla));
    EXPECT_FALSE(carla->session().searchOrder(*carla).contains(QStringLiteral("TabelasQVR")));
    // ana, who has a user there, still reaches it from her company connection
    auto ana = open(QStringLiteral("Empresa"), QStringLiteral("ana"));
    // Shows that the block follows the login and not the session or the company connection.
    EXPECT_NO_THROW(ana->execute(QStringLiteral("select * from TabelasQVR..CADASTRO")));
}

TEST_F(Rights, ARightOnAnotherDatabasesObjectIsKeptThere)
{
    // Typed on the Empresa connection, but the right belongs to the database named in the
    // statement and has to be stored under TabelasQVR.
    sa->execute(QStringLiteral("DENY UPDATE ON TabelasQVR..CADASTRO (NOMECAD) TO ana"));
    bool recorded = false;
    // Looks the rule up in the server's own list, so a deny filed under Empresa would be noticed
    // even if the updates below were refused for some other reason.
    for (const auto &r : server->rights(QStringLiteral("TabelasQVR")))
        recorded = recorded || (r.action == u"DENY" && r.object == u"CADASTRO" && r.column == u"NOMECAD" && r.grantee == u"ana");
    EXPECT_TRUE(recorded);
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("update TabelasQVR..CADASTRO set NOMECAD = 'b'")),
              QStringLiteral("The UPDATE permission was denied on the column 'NOMECAD' of the object 'CADASTRO', "
                             "database 'TabelasQVR', schema 'dbo'."));
    // The same refusal has to come from a connection opened on that database with the bare table
    // name, not just from the qualified form.
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("update CADASTRO set NOMECAD = 'b'"), QStringLiteral("TabelasQVR")),
              QStringLiteral("The UPDATE permission was denied on the column 'NOMECAD' of the object 'CADASTRO', "
                             "database 'TabelasQVR', schema 'dbo'."));
    // granting there takes a right to grant there: carla has no user in it
    server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("db_securityadmin"), QStringLiteral("carla"));
    EXPECT_FALSE(as(QStringLiteral("carla"), QStringLiteral("GRANT UPDATE ON TabelasQVR..CADASTRO TO ana")).isEmpty());
}

TEST_F(Rights, SeveralStatementsAreRecordedAllOrNone)
{
    // the second statement names a database the server lacks: the first is not kept either
    EXPECT_THROW(server->recordRights(QStringLiteral("Empresa"), QStringList{QStringLiteral("DENY UPDATE ON T TO ana"),
                                                                             QStringLiteral("DENY UPDATE ON Nenhum..T TO ana")}),
                 db::Error);
    // The first statement is valid by itself, so the update running shows that it was undone when
    // the second one failed.
    EXPECT_EQ(as(QStringLiteral("ana"), QStringLiteral("update T set B = 'r'")), QString());
    server->recordRights(QStringLiteral("Empresa"),
                         QStringList{QStringLiteral("DENY UPDATE (B) ON T TO ana"), QStringLiteral("DENY DELETE ON T TO ana")});
    // Both statements are valid this time and both take effect: the first stops the update through
    // its column, the second stops the delete.
    EXPECT_FALSE(as(QStringLiteral("ana"), QStringLiteral("update T set B = 'r'")).isEmpty());
    EXPECT_FALSE(as(QStringLiteral("ana"), QStringLiteral("delete from T")).isEmpty());
}

TEST_F(Rights, RolesAreKeptPerDatabase)
{
    // Role names are compared without regard to case, so this is the SemAutorizar made in SetUp().
    // The two checks after it show that a role cannot take the name of a user or of a fixed role
    // either.
    EXPECT_THROW(server->addRole(QStringLiteral("Empresa"), QStringLiteral("semautorizar")), db::Error) << "exists";
    EXPECT_THROW(server->addRole(QStringLiteral("Empresa"), QStringLiteral("bia")), db::Error) << "a user's name";
    EXPECT_THROW(server->addRole(QStringLiteral("Empresa"), QStringLiteral("db_owner")), db::Error) << "fixed";
    // Both ends have to exist: first the role is missing, then the member.
    EXPECT_THROW(server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Nenhum"), QStringLiteral("bia")), db::Error);
    EXPECT_THROW(server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar"), QStringLiteral("ninguem")),
                 db::Error);
    // A role with members is not dropped, so they have to be taken out first, as is done at the
    // end of this test.
    EXPECT_THROW(server->dropRole(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar")), db::Error) << "has members";
    // a role inside a role passes its rights down
    server->addRole(QStringLiteral("Empresa"), QStringLiteral("Financeiro"));
    // Financeiro becomes a member of SemAutorizar, so it receives that role's rights and not the
    // reverse. That is why bia, who is in SemAutorizar, does not get Financeiro among her
    // principals below.
    server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar"), QStringLiteral("Financeiro"));
    server->addUser(QStringLiteral("Empresa"), QStringLiteral("dan"), QStringLiteral("carla")) ;
    // The names come folded to lower case and in a fixed order: the user, then her roles, then
    // public.
    EXPECT_EQ(server->permissionsOf(QStringLiteral("Empresa"), QStringLiteral("bia")).principals,
              (QStringList{QStringLiteral("bia"), QStringLiteral("semautorizar"), QStringLiteral("public")}));
    server->dropRoleMember(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar"), QStringLiteral("bia"));
    sa->execute(QStringLiteral("DENY UPDATE ON T TO SemAutorizar"));
    // The deny went to the role after bia had left it, so it does not reach her.
    EXPECT_EQ(as(QStringLiteral("bia"), QStringLiteral("update T set B = 'r'")), QString());
    // Financeiro is the last member; with it out the role can be dropped, and Financeiro itself
    // remains as a role.
    server->dropRoleMember(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar"), QStringLiteral("Financeiro"));
    server->dropRole(QStringLiteral("Empresa"), QStringLiteral("SemAutorizar"));
    EXPECT_TRUE(server->roles(QStringLiteral("Empresa")).contains(QStringLiteral("Financeiro")));
    EXPECT_FALSE(server->roles(QStringLiteral("Empresa")).contains(QStringLiteral("SemAutorizar")));
}

TEST_F(DbFixture, AServerFileFromBeforeKeepsWhatPublicReached)
{
    // a folder whose server file has the rights table without column rights, as older
    // versions of the program made it
    const QString folder = pasta.caminho(QStringLiteral("antigo"));
    ASSERT_TRUE(QDir().mkpath(folder));
    sqlite3 *h = nullptr;
    // The file is built with plain SQLite calls, because Server would create it in its present
    // shape. Its one rule is on the object CONFIG, so nothing in it says what public may do in the
    // database as a whole.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder + QStringLiteral("/servidor.db")).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h,
                           "CREATE TABLE logins(key TEXT PRIMARY KEY, name TEXT NOT NULL, salt BLOB NOT NULL,"
                           " hash BLOB NOT NULL, iterations INTEGER NOT NULL, administrator INTEGER NOT NULL DEFAULT 0,"
                           " system_user TEXT);"
                           "CREATE TABLE users(database_key TEXT NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,"
                           " login_key TEXT NOT NULL, PRIMARY KEY(database_key, key));"
                           "CREATE TABLE rights(database_key TEXT NOT NULL, action TEXT NOT NULL,"
                           " permission TEXT NOT NULL, object TEXT NOT NULL, grantee TEXT NOT NULL);"
                           "INSERT INTO rights VALUES('empresa', 'GRANT', 'ALL', 'CONFIG', 'PUBLIC');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before Server opens the folder, so the file is complete and no longer held by this
    // handle.
    sqlite3_close(h);
    // Gives the folder an Empresa database for the user and the connection below, with a table X
    // to write to.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder + QStringLiteral("/Empresa.db")).constData(), &h), SQLITE_OK);
    sqlite3_exec(h, "CREATE TABLE X(a)", nullptr, nullptr, nullptr);
    sqlite3_close(h);

    // Opening the folder must cope with the narrower rights table and add what it does not say
    // about public.
    db::sqlite::Server antigo(folder);
    antigo.addLogin(QStringLiteral("ana"), QStringLiteral("s3nha"));
    antigo.addUser(QStringLiteral("Empresa"), QStringLiteral("ana"), QStringLiteral("ana"));
    const auto p = antigo.permissionsOf(QStringLiteral("Empresa"), QStringLiteral("ana"));
    QStringList publicas;
    for (const auto &r : p.rules)
        if (r.object.isEmpty())
            publicas << r.permission;
    EXPECT_EQ(publicas, (QStringList{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                     QStringLiteral("DELETE"), QStringLiteral("EXECUTE")}));
    db::Connection c;
    c.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=ana;Password=s3nha").arg(folder));
    c.open();
    // ana has no grant of her own here, so the insert runs on what public holds.
    EXPECT_NO_THROW(c.execute(QStringLiteral("insert into X values (1)")));
}

}
