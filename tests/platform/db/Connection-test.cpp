/*
 * Checks how connections are opened, refused and shared, from the parsing of the connection string
 * through login to transactions, rights and the catalog. The login cases run twice over one table,
 * with and without the check started ahead, and both routes must end alike. The later tests work
 * on two open connections to different databases that must share one session, so a rollback, a
 * temporary table or an insert made through one shows through the other. A further table of cases
 * pins the column type reported for the text of a declared type.
 */
#include "platform/db/SqliteProvider.h"
#include "DbFixture.h"

#include "platform/db/Catalog.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Provider.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/os/SystemUser.h"

#include <QDir>
#include <sqlite3.h>
#include <QFileInfo>

namespace {

TEST(ConnectionStringTest, KeysIgnoreCaseAndPasswordStaysOut)
{
    // Keys come in mixed case and the data source holds a space, so keys must be matched without
    // case while values are kept as typed. Persist Security Info=True does not change what
    // withoutPassword() gives.
    const db::ConnectionString cs(QStringLiteral("provider=SQLite;DATA SOURCE=/srv/a b;Initial Catalog=Empresa;"
                                                 "user id=ana;PASSWORD=segredo;Persist Security Info=True"));
    EXPECT_EQ(cs.provider(), QStringLiteral("SQLite"));
    EXPECT_EQ(cs.dataSource(), QStringLiteral("/srv/a b"));
    EXPECT_EQ(cs.userId(), QStringLiteral("ana"));
    EXPECT_EQ(cs.password(), QStringLiteral("segredo"));
    // The password's text must be gone altogether, while the other pairs keep the spelling they
    // came with, as the lower-case "user id=ana" shows.
    EXPECT_FALSE(cs.withoutPassword().contains(QStringLiteral("segredo")));
    EXPECT_TRUE(cs.withoutPassword().contains(QStringLiteral("user id=ana")));
    // A missing key means false. Its presence alone does not mean true either: SSPI counts as true
    // and the text False as false.
    EXPECT_FALSE(cs.integratedSecurity());
    EXPECT_TRUE(db::ConnectionString(QStringLiteral("Integrated Security=SSPI")).integratedSecurity());
    EXPECT_FALSE(db::ConnectionString(QStringLiteral("Integrated Security=False")).integratedSecurity());
}

// One login attempt and its expected end. loginError counts only when message is filled, because
// an empty message ends the check before it is looked at.
struct LoginCase {
    const char *label;
    const char *database;
    const char *user;
    const char *password;
    bool loginError;     // refused as a login (LoginError) rather than another Error
    const char *message; // empty: the connection opens
};

// GoogleTest builds a new object for each case of each TEST_P, so no case sees what another did.
// GetParam() comes from WithParamInterface because the fixture already has DbFixture as its base.
class LoginTest : public DbFixture, public ::testing::WithParamInterface<LoginCase> {
protected:
    // With `ahead`, the login's check is started first, as the program's start does.
    void openOrRefuse(bool ahead)
    {
        const LoginCase c = GetParam();
        // Must exist before any case opens: two cases ask for this database, one as sa, who gets
        // in, and one as ana, who has no user there and is refused as a login.
        server->createDatabase(QStringLiteral("Outra"));
        db::Connection con(QStringLiteral("Empresa"));
        con.setConnectionString(cs(QString::fromUtf8(c.database), QString::fromUtf8(c.user), QString::fromUtf8(c.password)));
        // The text is read back from the connection, so the check started ahead and the open that
        // follows speak of the same login, password and database.
        if (ahead)
            db::prepareLogin(db::ConnectionString(con.connectionString()));
        // An empty message marks a case that must open; the return keeps it away from the refusal
        // checks below.
        if (!*c.message) {
            EXPECT_NO_THROW(con.open());
            EXPECT_TRUE(con.isConnected());
            return;
        }
        try {
            con.open();
            // FAIL() records the failure and returns from the function, so a connection that opens
            // against expectation does not go on to the last check.
            FAIL() << "opened";
        } catch (const db::LoginError &e) {
            // This clause has to stand before the one for db::Error, which would otherwise take
            // login refusals too and fail them on the flag.
            EXPECT_TRUE(c.loginError);
            EXPECT_EQ(e.message().toStdString(), c.message);
        } catch (const db::Error &e) {
            // The unknown database "Nenhum" ends here: its text speaks of the logon, but the
            // refusal must not be a LoginError, so code that asks for another password on a
            // LoginError would not do so for it.
            EXPECT_FALSE(c.loginError) << e.message().toStdString();
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
        // Reached after a refusal of either kind: a failed open must leave the connection closed,
        // not half open.
        EXPECT_FALSE(con.isConnected());
    }
};

TEST_P(LoginTest, OpensOrRefusesAsTheServerDoes)
{
    openOrRefuse(false);
}

TEST_P(LoginTest, OpensOrRefusesTheSameWithTheCheckStartedAhead)
{
    // Uses the same table of cases as the test above. Only the prepareLogin() call differs, so a
    // case that fails here alone points to the check started ahead.
    openOrRefuse(true);
}

// A check started ahead holds no verdict: the password changed before the open is the one
// that counts, and the old one is refused.
TEST_F(DbFixture, ACheckStartedAheadGivesWayToAChangedPassword)
{
    // Started while this password is still the valid one; the next line replaces it before any
    // connection opens.
    db::prepareLogin(db::ConnectionString(cs(QStringLiteral("Empresa"))));
    server->setPassword(QStringLiteral("ana"), QStringLiteral("n0va"));
    db::Connection antiga(QStringLiteral("Empresa"));
    antiga.setConnectionString(cs(QStringLiteral("Empresa")));
    // If the early check's success were kept as the answer, this open would go through with a
    // password that no longer holds.
    EXPECT_THROW(antiga.open(), db::LoginError);
    // The other direction: with the new password both in the check and in the open, the earlier
    // refusal must not linger either.
    db::prepareLogin(db::ConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("ana"), QStringLiteral("n0va"))));
    db::Connection nova(QStringLiteral("Empresa"));
    nova.setConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("ana"), QStringLiteral("n0va")));
    EXPECT_NO_THROW(nova.open());
}

// Database and user names match without regard to case ("empresa" and "ANA" open), the password
// does not ("S3nha" is refused). A wrong password, an unknown login and a login without a user in
// the database share one message that names the user as it was typed; an unknown database has a
// message of its own.
INSTANTIATE_TEST_SUITE_P(
    Casos, LoginTest,
    ::testing::Values(LoginCase{"operador", "Empresa", "ana", "s3nha", false, ""},
                      LoginCase{"nome em outra caixa", "empresa", "ANA", "s3nha", false, ""},
                      LoginCase{"administrador em qualquer banco", "Outra", "sa", "adm!n", false, ""},
                      LoginCase{"senha errada", "Empresa", "ana", "S3nha", true, "Falha de logon do usuário 'ana'."},
                      LoginCase{"logon desconhecido", "Empresa", "bia", "s3nha", true, "Falha de logon do usuário 'bia'."},
                      LoginCase{"sem usuário no banco", "Outra", "ana", "s3nha", true, "Falha de logon do usuário 'ana'."},
                      LoginCase{"banco desconhecido", "Nenhum", "ana", "s3nha", false,
                                "Não é possível abrir o banco de dados \"Nenhum\" solicitado pelo logon. Falha de logon."}),
    [](const auto &info) {
        // GoogleTest takes only letters, digits and underscores in a case name and refuses
        // duplicates, so "senha errada" becomes senha_errada. Labels must still differ after this
        // replacement.
        std::string n;
        // isalnum() is defined only for values of an unsigned char, while a plain char may be
        // negative for bytes above 127; hence the cast for each character.
        for (const char *p = info.param.label; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST_F(DbFixture, IntegratedSecurityMapsTheSystemUser)
{
    // Carries neither user nor password, so the server can only go by the account that runs the
    // program.
    const QString integrated = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;Integrated Security=SSPI")
                                   .arg(server->folder());
    db::Connection con(QStringLiteral("Empresa"));
    con.setConnectionString(integrated);
    EXPECT_THROW(con.open(), db::LoginError);  // no login bound yet

    // The binding changes the server and not the connection: the same object with the same string
    // opens next, and login() gives the server's login ana, not the name of the system user.
    server->bindLoginToSystemUser(QStringLiteral("ana"), os::currentUserName());
    con.open();
    EXPECT_EQ(con.login(), QStringLiteral("ana"));
}

TEST_F(DbFixture, MissingServerIsNamedAndSecretsStayOut)
{
    db::Connection con(QStringLiteral("Empresa"));
    // The folder is created but left empty, so what is missing is the server file inside it and
    // not the folder. The message must name both.
    const QString folder = pasta.caminho(QStringLiteral("nada"));
    QDir().mkpath(folder);
    con.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=ana;Password=s3nha").arg(folder));
    try {
        con.open();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(folder));
        EXPECT_TRUE(e.message().contains(QStringLiteral("servidor.db")));
        // The password was part of the connection string, so a message that quoted the whole
        // string would show it.
        EXPECT_FALSE(e.message().contains(QStringLiteral("s3nha")));
    }
    // the server file keeps hashes only, and the folder is its owner's
    QFile f(server->serverFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Searches the raw bytes, so the password would be found wherever in the file it stood as
    // plain text.
    EXPECT_FALSE(f.readAll().contains("s3nha"));
    // The mask keeps two bits, reading by the group and by others, and both must be off. The
    // remaining permissions are not looked at.
    EXPECT_EQ(QFileInfo(server->folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// Puts DOCFIN in Empresa and CADASTRO in TabelasQVR, one table to each database, so a test can
// tell which database a statement has reached.
class SharedSession : public DbFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the last override of SetUp(), so the base's must be called by
        // hand, before connect() is used.
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        geral = connect(QStringLiteral("TabelasQVR"), QStringLiteral("Geral"));
        empresa->executeNative(QStringLiteral("CREATE TABLE DOCFIN(Codigo INTEGER PRIMARY KEY, Valor MONEY)"));
        geral->executeNative(QStringLiteral("CREATE TABLE TabelasQVR.CADASTRO(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(40))"));
    }
    // Counts through the connection given, so the same table counted through both shows what each
    // of them sees. The name is pasted into the statement, which lets a caller pass "#Lista" too.
    int count(db::Connection &c, const QString &table)
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) as N from ") + table);
        q.open();
        return q.fieldByName(QStringLiteral("N")).asInteger();
    }
    // As members of the derived class, both connections are destroyed before the members of
    // DbFixture, geral first.
    std::unique_ptr<db::Connection> empresa, geral;
};

TEST_F(SharedSession, OneHandleAndPlainNamesReachTheGeneralDatabase)
{
    // Compares addresses: there must be one session object, not two that look alike.
    EXPECT_EQ(&empresa->session(), &geral->session());
    EXPECT_EQ(empresa->session().databases(), (QStringList{QStringLiteral("Empresa"), QStringLiteral("TabelasQVR")}));
    // Three spellings must reach the one table: the plain name, the bracketed name with the owner
    // left empty, and the engine's quoted form through executeNative(). Each adds a row, so a
    // count of 3 proves all of them.
    empresa->execute(QStringLiteral("insert into CADASTRO(Nome) values ('Ana')"));
    empresa->execute(QStringLiteral("insert into [TabelasQVR]..CADASTRO(Nome) values ('Bia')"));
    empresa->executeNative(QStringLiteral("insert into \"TabelasQVR\".CADASTRO(Nome) values ('Caio')"));
    EXPECT_EQ(count(*geral, QStringLiteral("CADASTRO")), 3);
    // Asked from Empresa, which has no CADASTRO of its own, with a plain name in lower case: the
    // lookup has to go on to TabelasQVR and find the same 3 rows.
    EXPECT_EQ(count(*empresa, QStringLiteral("cadastro")), 3);
}

TEST_F(SharedSession, RollbackOnOneConnectionUndoesBothAndTheOtherCommitRaises)
{
    // Both connections begin a transaction on the same handle, so the engine can hold only one for
    // the two of them. The rollback through empresa therefore takes geral's insert away as well.
    geral->beginTransaction();
    empresa->beginTransaction();
    geral->execute(QStringLiteral("insert into CADASTRO(Nome) values ('Ana')"));
    empresa->execute(QStringLiteral("insert into DOCFIN(Valor) values (10)"));
    empresa->rollback();
    try {
        // geral has not been told of the rollback until now. Its commit must raise, or the caller
        // would believe that a row already undone was stored.
        geral->commit();
        FAIL() << "commit after the other's rollback";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A transação foi desfeita por outra conexão"));
    }
    EXPECT_EQ(count(*geral, QStringLiteral("CADASTRO")), 0);
    EXPECT_EQ(count(*empresa, QStringLiteral("DOCFIN")), 0);

    // both committed: the physical commit comes with the last one
    geral->beginTransaction();
    empresa->beginTransaction();
    geral->execute(QStringLiteral("insert into CADASTRO(Nome) values ('Ana')"));
    empresa->execute(QStringLiteral("insert into DOCFIN(Valor) values (10)"));
    empresa->commit();
    // sqlite3_get_autocommit() gives 0 while a transaction is open, so the first commit has left
    // the engine's transaction standing; only geral's commit ends it.
    EXPECT_FALSE(sqlite3_get_autocommit(db::sqlite::handleOf(empresa->session())));
    geral->commit();
    EXPECT_EQ(count(*geral, QStringLiteral("CADASTRO")), 1);
    EXPECT_EQ(count(*empresa, QStringLiteral("DOCFIN")), 1);
}

TEST_F(SharedSession, GuardRollsBackWhenLeftByAnException)
{
    try {
        // The guard's destructor runs as the exception leaves the block, before the catch clause
        // is entered, and no commit was called, so the insert must be undone there.
        db::TransactionGuard t(*empresa);
        empresa->execute(QStringLiteral("insert into DOCFIN(Valor) values (10)"));
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error &) {
    }
    // Undoing the row is not enough: the transaction has to be closed too, or later statements on
    // this connection would still run inside it.
    EXPECT_FALSE(empresa->inTransaction());
    EXPECT_EQ(count(*empresa, QStringLiteral("DOCFIN")), 0);
}

TEST_F(SharedSession, TemporaryTablesBelongToTheHandle)
{
    // A # before the name marks a temporary table. In SQLite such a table is visible only to the
    // handle that made it, so geral can count the row because it uses the same handle as empresa.
    empresa->execute(QStringLiteral("create table #Lista (Codigo int)"));
    empresa->execute(QStringLiteral("insert into #Lista values (1)"));
    EXPECT_EQ(count(*geral, QStringLiteral("#Lista")), 1);
}

TEST_F(SharedSession, GrantIsRecordedInTheServerOnlyFromWhoMayGrant)
{
    EXPECT_THROW(empresa->execute(QStringLiteral("GRANT ALL ON DOCFIN TO PUBLIC")), db::Error) << "ana may not grant";
    // A second connection to the same database with the administrator's login. The statement below
    // is the same one that was refused, so the login alone makes the difference.
    db::Connection sa(QStringLiteral("EmpresaAdm"));
    sa.setConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("sa"), QStringLiteral("adm!n")));
    sa.open();
    sa.execute(QStringLiteral("GRANT ALL ON DOCFIN TO PUBLIC"));
    QStringList recorded;
    // Rights on other objects are passed over, and for DOCFIN both content and order are compared.
    // Each right is joined as action, permission and grantee, as in "GRANT SELECT PUBLIC".
    for (const auto &r : server->rights(QStringLiteral("Empresa")))
        if (r.object == u"DOCFIN")
            recorded << r.action + u' ' + r.permission + u' ' + r.grantee;
    // ALL is the table's rights (and EXECUTE, for a procedure of that name)
    EXPECT_EQ(recorded, (QStringList{QStringLiteral("GRANT SELECT PUBLIC"), QStringLiteral("GRANT INSERT PUBLIC"),
                                     QStringLiteral("GRANT UPDATE PUBLIC"), QStringLiteral("GRANT DELETE PUBLIC"),
                                     QStringLiteral("GRANT REFERENCES PUBLIC"), QStringLiteral("GRANT EXECUTE PUBLIC")}));
}

// A size or precision of -1 means that the case does not check it, and scale is looked at only
// together with a precision.
struct TypeCase {
    const char *declared;
    db::ColumnType type;
    int size, precision, scale;
    bool fixed;
};

class DeclaredTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(DeclaredTypeTest, ReportsTheServerColumnType)
{
    const TypeCase c = GetParam();
    const db::ColumnInfo i = db::describeDeclaredType(QString::fromUtf8(c.declared));
    EXPECT_EQ(int(i.type), int(c.type));
    if (c.size >= 0) {
        EXPECT_EQ(i.definedSize, c.size);
    }
    // For NUMERIC(15,2) the precision 15 and the scale 2 are compared and the size is passed over;
    // for VARCHAR(40) it is the other way round.
    if (c.precision >= 0) {
        EXPECT_EQ(i.precision, c.precision);
        EXPECT_EQ(i.scale, c.scale);
    }
    EXPECT_EQ(i.fixedLength, c.fixed);
}

using CT = db::ColumnType;
// A type without numbers gets fixed ones: INT reports precision 10, MONEY precision 19 and scale
// 4. MAX turns VARCHAR and VARBINARY into the long types, while letter case, spaces and a COLLATE
// clause make no difference. Among these cases only CHAR and NCHAR have a fixed length.
INSTANTIATE_TEST_SUITE_P(
    Casos, DeclaredTypeTest,
    ::testing::Values(TypeCase{"CHAR(250)", CT::Char, 250, -1, 0, true}, TypeCase{"VARCHAR(40)", CT::VarChar, 40, -1, 0, false},
                      TypeCase{"varchar ( 12 )", CT::VarChar, 12, -1, 0, false},
                      TypeCase{"NVARCHAR(40)", CT::VarWChar, 40, -1, 0, false}, TypeCase{"NCHAR(3)", CT::WChar, 3, -1, 0, true},
                      TypeCase{"NUMERIC(15,2)", CT::Numeric, -1, 15, 2, false},
                      TypeCase{"DECIMAL(15, 4)", CT::Numeric, -1, 15, 4, false}, TypeCase{"INT", CT::Integer, -1, 10, 0, false},
                      TypeCase{"INTEGER", CT::Integer, -1, 10, 0, false}, TypeCase{"SMALLINT", CT::SmallInt, -1, 5, 0, false},
                      TypeCase{"BIGINT", CT::BigInt, -1, 19, 0, false}, TypeCase{"MONEY", CT::Currency, -1, 19, 4, false},
                      TypeCase{"FLOAT", CT::Double, -1, -1, 0, false}, TypeCase{"REAL", CT::Double, -1, -1, 0, false},
                      TypeCase{"DATETIME", CT::DateTime, -1, -1, 0, false}, TypeCase{"DATE", CT::DateTime, -1, -1, 0, false},
                      TypeCase{"SMALLDATETIME", CT::DateTime, -1, -1, 0, false},
                      TypeCase{"TEXT", CT::LongVarChar, -1, -1, 0, false}, TypeCase{"NTEXT", CT::LongVarWChar, -1, -1, 0, false},
                      TypeCase{"IMAGE", CT::LongVarBinary, -1, -1, 0, false},
                      TypeCase{"VARBINARY(MAX)", CT::LongVarBinary, -1, -1, 0, false},
                      TypeCase{"VARCHAR(MAX)", CT::LongVarChar, -1, -1, 0, false}, TypeCase{"BIT", CT::Boolean, -1, -1, 0, false},
                      TypeCase{"VARCHAR(40) COLLATE PTBR_CI_AI", CT::VarChar, 40, -1, 0, false}));

TEST_F(SharedSession, CatalogFindsTablesColumnsAndIndexesWithoutRegardToAccents)
{
    empresa->executeNative(QStringLiteral(
        "CREATE TABLE \"Veículo\"(Codigo INTEGER PRIMARY KEY, Placa CHAR(7) NOT NULL, \"AlíquotaICMS\" NUMERIC(5,2));"
        "CREATE UNIQUE INDEX IX_Placa ON \"Veículo\"(Placa)"));
    const db::Catalog cat = empresa->catalog();
    // The answer is the name as the table was created, accent included: VEICULO gives Veículo.
    // When nothing is found, value_or() yields an empty string, which fails the comparison instead
    // of raising.
    EXPECT_EQ(cat.findTable(QStringLiteral("VEICULO")).value_or(QString()), QStringLiteral("Veículo"));
    EXPECT_TRUE(cat.tables().contains(QStringLiteral("DOCFIN")));
    // Without an argument tables() lists the connection's own database only, although a plain name
    // in a statement also reaches TabelasQVR.
    EXPECT_FALSE(cat.tables().contains(QStringLiteral("CADASTRO")));
    EXPECT_TRUE(cat.tables(QStringLiteral("TabelasQVR")).contains(QStringLiteral("CADASTRO")));
    const auto cols = cat.columns(QStringLiteral("veiculo"));
    // An assertion that stops the test, since the lines below index the vector and would read past
    // its end if a column were missing.
    ASSERT_EQ(cols.size(), 3u);
    // The declaration has no word for identity, but in SQLite an INTEGER PRIMARY KEY is the row id
    // and is filled in when left out, so it must be reported as one.
    EXPECT_TRUE(cols[0].identity);
    EXPECT_TRUE(cols[0].primaryKey);
    EXPECT_FALSE(cols[1].nullable);
    EXPECT_EQ(cols[1].definedSize, 7);
    EXPECT_EQ(cols[2].name, QStringLiteral("AlíquotaICMS"));
    // Taken from the declared text NUMERIC(5,2), as the 7 above comes from CHAR(7).
    EXPECT_EQ(cols[2].precision, 5);
    const auto idx = cat.indexes(QStringLiteral("Veiculo"));
    // Only IX_Placa was created by hand. SQLite keeps no separate index for an INTEGER PRIMARY
    // KEY, yet the catalog must list the key as an index, and first.
    ASSERT_EQ(idx.size(), 2u);
    EXPECT_TRUE(idx[0].primaryKey);
    EXPECT_EQ(idx[1].name, QStringLiteral("IX_Placa"));
    EXPECT_TRUE(idx[1].unique);
    // A qualified name leads Empresa's catalog to the other database; the owner between the two
    // dots may stay empty.
    EXPECT_EQ(cat.columns(QStringLiteral("TabelasQVR..CADASTRO")).size(), 2u);
}

}

TEST_F(SharedSession, GuardedStatementsRunOnlyWhenTheirConditionHolds)
{
    // SQLite has neither an IF statement nor sysobjects, so execute() must answer the condition
    // itself and run the creation only when it holds.
    const QString criar = QStringLiteral("IF NOT EXISTS (SELECT * FROM sysobjects WHERE name = 'AUXILIAR') "
                                         "CREATE TABLE AUXILIAR (X INT)");
    empresa->execute(criar);
    // A second run finds the table and skips the creation instead of failing.
    EXPECT_NO_THROW(empresa->execute(criar));
    // Counting proves two things: the table exists, as a missing one would raise, and the second
    // run put nothing into it.
    EXPECT_EQ(count(*empresa, QStringLiteral("AUXILIAR")), 0);
}

TEST_F(SharedSession, ServerFunctionsNameTheConnectionThatRuns)
{
    db::Dataset q;
    // geral shares its session with empresa, so the database name must come from the connection
    // that runs the statement. The session alone could not tell TabelasQVR from Empresa.
    q.setConnection(geral.get());
    q.setSql(QStringLiteral("select suser_sname() as Login, db_name() as Banco"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Login")).asString(), QStringLiteral("ana"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Banco")).asString(), QStringLiteral("TabelasQVR"));
}
