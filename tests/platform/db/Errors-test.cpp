// An engine error reaches the caller as data: its category, the engine's native code, the
// server-like number, the statement that was sent and a message in the server's words.
#include "platform/db/SqliteProvider.h"
#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QFile>
#include <sqlite3.h>

namespace {

struct ErrorCase {
    const char *label;
    const char *statement;
    db::ErrorCategory category;
    int nativeCode;
    int number;
    const char *message;  // the start of it
    const char *table = "";    // what the refusal names, as data
    const char *columns = "";  // comma-separated
    const char *constraint = "";
};

class EngineErrors : public DbFixture, public ::testing::WithParamInterface<ErrorCase> {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        c = connect(QStringLiteral("Empresa"));
        c->executeNative(QStringLiteral("CREATE TABLE PAI(COD INTEGER PRIMARY KEY, NOME VARCHAR(10) UNIQUE NOT NULL,"
                                        " VALOR MONEY CHECK (VALOR >= 0))"));
        c->executeNative(QStringLiteral("CREATE TABLE FILHO(ID INTEGER PRIMARY KEY, PAI INTEGER REFERENCES PAI(COD))"));
        c->executeNative(QStringLiteral("CREATE TABLE ITEM(EMPRESA INTEGER, CODIGO INTEGER, QTD INTEGER,"
                                        " CONSTRAINT CK_ITEM_QTD CHECK (QTD > 0), PRIMARY KEY (EMPRESA, CODIGO))"));
        c->execute(QStringLiteral("insert into PAI values (1, 'um', 1); insert into FILHO values (1, 1);"
                                  " insert into ITEM values (1, 1, 1)"));
    }
    std::unique_ptr<db::Connection> c;
};

TEST_P(EngineErrors, EachKindIsTold)
{
    const ErrorCase &k = GetParam();
    try {
        c->execute(QString::fromUtf8(k.statement));
        FAIL() << "ran";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), k.category) << e.message().toStdString();
        EXPECT_EQ(e.nativeCode(), k.nativeCode);
        EXPECT_EQ(e.number(), k.number);
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.message))) << e.message().toStdString();
        EXPECT_EQ(e.statement(), QString::fromUtf8(k.statement));
        EXPECT_EQ(e.source(), QStringLiteral("SQLite"));
        EXPECT_EQ(e.table(), QString::fromUtf8(k.table));
        EXPECT_EQ(e.columns().join(u','), QString::fromUtf8(k.columns));
        EXPECT_EQ(e.constraintName(), QString::fromUtf8(k.constraint));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EngineErrors,
    ::testing::Values(
        ErrorCase{"primary_key", "insert into PAI values (1, 'dois', 0)", db::ErrorCategory::UniqueKey,
                  SQLITE_CONSTRAINT_PRIMARYKEY, 2627, "Violation of PRIMARY KEY constraint. Cannot insert duplicate key in object 'dbo.PAI'",
                  "PAI", "COD"},
        ErrorCase{"composite_primary_key", "insert into ITEM values (1, 1, 5)", db::ErrorCategory::UniqueKey,
                  SQLITE_CONSTRAINT_PRIMARYKEY, 2627, "Violation of PRIMARY KEY constraint. Cannot insert duplicate key in object 'dbo.ITEM'",
                  "ITEM", "EMPRESA,CODIGO"},
        ErrorCase{"unique", "insert into PAI values (2, 'um', 0)", db::ErrorCategory::UniqueKey, SQLITE_CONSTRAINT_UNIQUE,
                  2627, "Violation of UNIQUE KEY constraint. Cannot insert duplicate key in object 'dbo.PAI' (PAI.NOME).", "PAI", "NOME"},
        ErrorCase{"foreign_key_insert", "insert into FILHO values (2, 99)", db::ErrorCategory::ForeignKey,
                  SQLITE_CONSTRAINT_FOREIGNKEY, 547, "The statement conflicted with a FOREIGN KEY constraint"},
        ErrorCase{"foreign_key_delete", "delete from PAI where COD = 1", db::ErrorCategory::ForeignKey,
                  SQLITE_CONSTRAINT_FOREIGNKEY, 547, "The statement conflicted with a FOREIGN KEY constraint"},
        ErrorCase{"not_null", "insert into PAI (COD) values (3)", db::ErrorCategory::NotNull, SQLITE_CONSTRAINT_NOTNULL, 515,
                  "Cannot insert the value NULL into column 'NOME', table 'PAI'", "PAI", "NOME"},
        ErrorCase{"check", "update PAI set VALOR = -1", db::ErrorCategory::Check, SQLITE_CONSTRAINT_CHECK, 547,
                  "The statement conflicted with the CHECK constraint", "", "", "VALOR >= 0"},  // an unnamed one by its rule
        ErrorCase{"named_check", "update ITEM set QTD = 0", db::ErrorCategory::Check, SQLITE_CONSTRAINT_CHECK, 547,
                  "The statement conflicted with the CHECK constraint 'CK_ITEM_QTD'.", "", "", "CK_ITEM_QTD"},
        ErrorCase{"missing_table", "select * from NAOEXISTE", db::ErrorCategory::MissingObject, SQLITE_ERROR, 208,
                  "Invalid object name 'NAOEXISTE'."},
        ErrorCase{"missing_column", "select COD, NAOHA from PAI", db::ErrorCategory::MissingObject, SQLITE_ERROR, 207,
                  "Invalid column name 'NAOHA'."},
        ErrorCase{"missing_table_in_a_batch", "insert into PAI values (5, 'cinco', 0); delete from SUMIU",
                  db::ErrorCategory::MissingObject, SQLITE_ERROR, 208, "Invalid object name 'SUMIU'."}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(DbFixture, ABusyDatabaseWaitsAndThenSaysSoInPortuguese)
{
    auto c = connect(QStringLiteral("Empresa"));
    c->executeNative(QStringLiteral("CREATE TABLE T(A INTEGER)"));
    // another workstation writing: a second handle on the same file holds the write lock
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(server->databaseFile(QStringLiteral("Empresa"))).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db::sqlite::handleOf(c->session()), 50);
    try {
        c->execute(QStringLiteral("insert into T values (2)"));
        ADD_FAILURE() << "wrote";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Busy);
        EXPECT_EQ(e.nativeCode() & 0xff, SQLITE_BUSY);
        EXPECT_EQ(e.number(), 1222);
        EXPECT_EQ(e.message(), QStringLiteral("O banco de dados está sendo usado por outra estação de trabalho. "
                                              "Aguarde alguns instantes e tente novamente."));
        EXPECT_EQ(e.engineMessage(), QStringLiteral("database is locked"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NO_THROW(c->execute(QStringLiteral("insert into T values (2)")));
}

// Neither names a field, so the layer tells them in the operator's words and keeps the
// engine's for support.
TEST_F(DbFixture, AFullDiskAndAReadOnlyDatabaseAreToldInPortuguese)
{
    auto c = connect(QStringLiteral("Empresa"));
    c->executeNative(QStringLiteral("CREATE TABLE T(A BLOB)"));
    struct Caso {
        const char *preparo, *desfaz;
        int codigo, numero;
        const char *inicio, *doMotor;
    };
    const Caso casos[] = {
        {"PRAGMA max_page_count = 1", "PRAGMA max_page_count = 1073741823", SQLITE_FULL, 1105,
         "Não há espaço em disco para gravar no banco de dados.", "database or disk is full"},
        {"PRAGMA query_only = 1", "PRAGMA query_only = 0", SQLITE_READONLY, 3906,
         "O banco de dados está somente para leitura", "attempt to write a readonly database"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.doMotor);
        c->executeNative(QString::fromUtf8(k.preparo));
        try {
            c->execute(QStringLiteral("insert into T values (replicate('x', 100000))"));
            ADD_FAILURE() << "wrote";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.nativeCode() & 0xff, k.codigo);
            EXPECT_EQ(e.number(), k.numero);
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.inicio))) << e.message().toStdString();
            EXPECT_EQ(e.engineMessage(), QString::fromUtf8(k.doMotor));
            EXPECT_FALSE(e.statement().isEmpty());
        }
        c->executeNative(QString::fromUtf8(k.desfaz));
    }
}

TEST(ErrorTest, TheOldConstructorStillMakesAnErrorOfTheLayer)
{
    const db::Error e(QStringLiteral("Falha"));
    EXPECT_EQ(e.category(), db::ErrorCategory::Other);
    EXPECT_EQ(e.nativeCode(), 0);
    EXPECT_EQ(db::Error::sqlState(db::ErrorCategory::UniqueKey), QStringLiteral("23000"));
    const db::LoginError l(QStringLiteral("Falha de logon do usuário 'x'."));
    EXPECT_EQ(l.category(), db::ErrorCategory::Login);
    EXPECT_EQ(l.number(), 18456);
}

}
