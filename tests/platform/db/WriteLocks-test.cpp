// A write transaction locks the company's file at its start and another file (the general
// one) only as a statement first comes to it, reading or writing: a transaction that writes the
// company's file alone leaves the general one to other writers, and one that comes to the
// general file while another writer holds it waits for its lock before it reads, so its
// write later is never refused for a read made without the lock.
#include "DbFixture.h"

#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteSession_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class WriteLocks : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        geral = connect(QStringLiteral("TabelasQVR"));  // attached to the one handle
        empresa->executeNative(QStringLiteral("CREATE TABLE E(N INTEGER)"));
        geral->executeNative(QStringLiteral("CREATE TABLE TabelasQVR.G(N INTEGER, B BLOB)"));
        handle = db::sqlite::handleOf(empresa->session());
    }
    void TearDown() override
    {
        for (sqlite3 *h : others)
            sqlite3_close(h);
    }

    int state(const char *schema) const { return sqlite3_txn_state(handle, schema); }
    // Another program on one of the folder's files, waiting `ms` at most for a lock.
    sqlite3 *other(const QString &database, int ms)
    {
        sqlite3 *h = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(server->databaseFile(database)).constData(), &h), SQLITE_OK);
        sqlite3_busy_timeout(h, ms);
        others.push_back(h);
        return h;
    }
    qlonglong value(db::Connection &c, const QString &sql)
    {
        return c.session().queryNative(c, sql).rows.at(0).at(0).toLongLong();
    }

    // the general file's rows, in order
    QString rows()
    {
        return geral->session().queryNative(*geral, QStringLiteral("SELECT group_concat(N) FROM (SELECT N FROM TabelasQVR.G ORDER BY N)"))
            .rows.at(0).at(0).toString();
    }

    std::unique_ptr<db::Connection> empresa, geral;
    sqlite3 *handle = nullptr;
    std::vector<sqlite3 *> others;
};

TEST_F(WriteLocks, EachFileIsLockedBeforeItsFirstTouchAndNoOtherIs)
{
    sqlite3 *outro = other(QStringLiteral("TabelasQVR"), 0);
    empresa->beginTransaction();
    EXPECT_EQ(state("main"), SQLITE_TXN_WRITE);
    EXPECT_EQ(state("TabelasQVR"), SQLITE_TXN_NONE);
    empresa->executeNative(QStringLiteral("INSERT INTO E VALUES (1)"));
    EXPECT_EQ(value(*empresa, QStringLiteral("select count(*) from E")), 1);
    EXPECT_EQ(state("TabelasQVR"), SQLITE_TXN_NONE);

    // not touched yet: another writer writes the general file at once, and the first read of
    // it inside the transaction sees that write
    ASSERT_EQ(sqlite3_exec(outro, "INSERT INTO G VALUES (1, NULL)", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(outro);
    EXPECT_EQ(value(*geral, QStringLiteral("select count(*) from TabelasQVR.G")), 1);
    // that read took the file's write lock: the other writer is refused from now on, and this
    // transaction's own write comes without an upgrade
    EXPECT_EQ(state("TabelasQVR"), SQLITE_TXN_WRITE);
    EXPECT_EQ(sqlite3_exec(outro, "INSERT INTO G VALUES (2, NULL)", nullptr, nullptr, nullptr), SQLITE_BUSY);
    EXPECT_EQ(value(*geral, QStringLiteral("select count(*) from TabelasQVR.G")), 1);  // one version
    geral->executeNative(QStringLiteral("INSERT INTO TabelasQVR.G VALUES (3, NULL)"));
    empresa->commit();
    EXPECT_EQ(rows(), u"1,3");
    EXPECT_EQ(state("TabelasQVR"), SQLITE_TXN_NONE);

    // the lock itself writes nothing: a transaction that only reads the general file leaves it
    // byte for byte as it was
    QFile file(server->databaseFile(QStringLiteral("TabelasQVR")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    empresa->beginTransaction();
    empresa->executeNative(QStringLiteral("INSERT INTO E VALUES (2)"));
    EXPECT_EQ(value(*geral, QStringLiteral("select count(*) from TabelasQVR.G")), 2);
    EXPECT_EQ(state("TabelasQVR"), SQLITE_TXN_WRITE);
    empresa->commit();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(value(*empresa, QStringLiteral("select count(*) from E")), 2);

    // a transaction undone leaves no lock behind on either file
    empresa->beginTransaction();
    geral->executeNative(QStringLiteral("INSERT INTO TabelasQVR.G VALUES (4, NULL)"));
    empresa->rollback();
    EXPECT_EQ(state("main"), SQLITE_TXN_NONE);
    EXPECT_EQ(state("TabelasQVR"), SQLITE_TXN_NONE);
    EXPECT_EQ(sqlite3_exec(outro, "INSERT INTO G VALUES (5, NULL)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(rows(), u"1,3,5");
}

// Two workstations at once, each the program: one writes the general file (it is that one's own
// database), the other has begun on the company's and comes to read the general file while the
// first holds it. The read waits for the file's lock; the first commits; the read sees its row
// and the write that follows goes in. A read made without the lock would have left the write
// refused at once (the engine cannot wait there), or the first one's commit waiting on it.
TEST_F(WriteLocks, AReadOfAFileAnotherWriterHoldsWaitsForItsLockThenBothWritesStand)
{
    auto outraEstacao = std::make_shared<db::sqlite::SqliteSession>(server->folder(), QStringLiteral("TabelasQVR"));
    auto outra = connect(QStringLiteral("TabelasQVR"), QStringLiteral("Outra"));  // who the other one runs as
    empresa->beginTransaction();
    empresa->executeNative(QStringLiteral("INSERT INTO E VALUES (1)"));
    std::atomic<bool> segura{false};
    std::string falha;
    std::thread t([&] {
        try {
            outraEstacao->begin(*outra);
            outraEstacao->executeNative(*outra, QStringLiteral("INSERT INTO G VALUES (10, NULL)"), {}, nullptr);
            segura = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            outraEstacao->commit(*outra);
        } catch (const std::exception &e) {
            falha = e.what();
            segura = true;
        }
    });
    while (!segura)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QElapsedTimer relogio;
    relogio.start();
    qlonglong lidas = -1;
    EXPECT_NO_THROW(lidas = value(*geral, QStringLiteral("SELECT count(*) FROM TabelasQVR.G WHERE N = 10")));
    const qint64 esperou = relogio.elapsed();
    EXPECT_NO_THROW(geral->executeNative(QStringLiteral("INSERT INTO TabelasQVR.G VALUES (11, NULL)")));
    EXPECT_NO_THROW(empresa->commit());
    t.join();
    EXPECT_EQ(falha, "");
    EXPECT_EQ(lidas, 1);  // the version after the other's commit, the one this transaction wrote on
    EXPECT_GE(esperou, 200);
    EXPECT_EQ(rows(), u"10,11");
    EXPECT_EQ(value(*empresa, QStringLiteral("select count(*) from E")), 1);
}

// Another writer that keeps the general file past the busy time: the lock is given up, the
// read goes on (it sees the file as the other left it, uncommitted rows unseen) and the write
// that follows is refused as busy, in the operator's words; nothing of either is lost.
TEST_F(WriteLocks, AFileKeptPastTheBusyTimeRefusesTheWriteAsBusy)
{
    sqlite3 *outro = other(QStringLiteral("TabelasQVR"), 0);
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE; INSERT INTO G VALUES (7, NULL)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(handle, 50);
    empresa->beginTransaction();
    empresa->executeNative(QStringLiteral("INSERT INTO E VALUES (1)"));
    EXPECT_EQ(value(*geral, QStringLiteral("select count(*) from TabelasQVR.G")), 0);
    try {
        geral->executeNative(QStringLiteral("INSERT INTO TabelasQVR.G VALUES (8, NULL)"));
        ADD_FAILURE() << "wrote";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Busy);
        EXPECT_EQ(e.number(), 1222);
    }
    empresa->rollback();
    ASSERT_EQ(sqlite3_exec(outro, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(outro);
    sqlite3_busy_timeout(handle, 15000);
    EXPECT_EQ(rows(), u"7");
    EXPECT_EQ(value(*empresa, QStringLiteral("select count(*) from E")), 0);

    // the company's file kept so: the transaction is refused at its start, as busy, and none is left open
    sqlite3 *naEmpresa = other(QStringLiteral("Empresa"), 0);
    ASSERT_EQ(sqlite3_exec(naEmpresa, "BEGIN IMMEDIATE; INSERT INTO E VALUES (9)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(handle, 50);
    try {
        empresa->beginTransaction();
        ADD_FAILURE() << "began";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Busy);
    }
    EXPECT_TRUE(sqlite3_get_autocommit(handle));
    ASSERT_EQ(sqlite3_exec(naEmpresa, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(handle, 15000);
    empresa->beginTransaction();
    empresa->executeNative(QStringLiteral("INSERT INTO E VALUES (10)"));
    empresa->commit();
    EXPECT_EQ(value(*empresa, QStringLiteral("select sum(N) from E")), 19);
}

// A file under auto-vacuum would have pages moved by the statement that takes its lock: such a
// handle locks every file at the start, as a whole, and its free pages stay.
TEST_F(WriteLocks, AFileUnderAutoVacuumIsLockedWithTheOthersAtTheStart)
{
    sqlite3 *outro = other(QStringLiteral("TabelasQVR"), 1000);
    ASSERT_EQ(sqlite3_exec(outro, "PRAGMA auto_vacuum = INCREMENTAL; VACUUM; "
                                  "INSERT INTO G VALUES (1, zeroblob(100000)); DELETE FROM G",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(outro);
    const qlonglong livres = value(*geral, QStringLiteral("PRAGMA TabelasQVR.freelist_count"));
    ASSERT_GT(livres, 0);
    empresa->beginTransaction();
    EXPECT_EQ(state("TabelasQVR"), SQLITE_TXN_WRITE);
    empresa->executeNative(QStringLiteral("INSERT INTO E VALUES (1)"));
    empresa->commit();
    EXPECT_EQ(value(*geral, QStringLiteral("PRAGMA TabelasQVR.freelist_count")), livres);
}

}
