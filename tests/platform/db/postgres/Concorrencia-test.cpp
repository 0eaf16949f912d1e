// A row read inside a transaction at the program's default level and written back by its key
// after another workstation committed a change to it: the later save is refused whole, never
// written over the other's (a lost update).
#include "PgFixture.h"

#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"

namespace {

qlonglong valorDe(db::Connection &c, const QString &sql)
{
    return c.session().queryNative(c, sql).rows.at(0).at(0).toLongLong();
}

}

TEST_F(PgFixture, ALinhaLidaEAlteradaPorOutraEstacaoNaoPerdeAAlteracao)
{
    connect(QStringLiteral("Empresa"))
        .executeNative(QStringLiteral("CREATE TABLE \"SALDO\" (\"ID\" int PRIMARY KEY, \"VALOR\" int); INSERT INTO \"SALDO\" VALUES (1, 10);"
                                      "CREATE TABLE \"MOVIMENTO\" (\"N\" int)"));
    const auto [login, secret] = otherLogin();
    db::Connection &a = connect(QStringLiteral("Empresa"));
    db::Connection &outra = connect(QStringLiteral("Empresa"), login, secret);
    ASSERT_EQ(a.isolationLevel(), db::IsolationLevel::ReadCommitted);

    db::TransactionGuard t(a);
    db::Dataset saldo(QStringLiteral("qrySaldo"));
    saldo.setConnection(&a);
    saldo.setLockType(db::LockType::BatchOptimistic);
    saldo.setSql(QStringLiteral("select * from SALDO where ID = 1"));
    saldo.open();
    const int lido = saldo.fieldByName(QStringLiteral("VALOR")).asInteger();
    a.execute(QStringLiteral("insert into MOVIMENTO (N) values (1)"));
    // another workstation commits its change between the read and the write
    outra.execute(QStringLiteral("update SALDO set VALOR = VALOR + 100 where ID = 1"));
    saldo.edit();
    saldo.fieldByName(QStringLiteral("VALOR")).setValue(lido + 1);
    saldo.post();
    try {
        saldo.applyUpdates();
        ADD_FAILURE() << "written over the other workstation's change";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Busy);
        EXPECT_EQ(e.message(), QStringLiteral("A transação foi desfeita porque outra estação de trabalho alterou os mesmos dados ao "
                                              "mesmo tempo. Tente novamente."));
    }
    EXPECT_THROW(t.commit(), db::Error);
    // undone whole: the other's change stands, and this save's insert is gone
    EXPECT_EQ(valorDe(outra, QStringLiteral("SELECT \"VALOR\" FROM \"SALDO\"")), lido + 100);
    EXPECT_EQ(valorDe(outra, QStringLiteral("SELECT count(*) FROM \"MOVIMENTO\"")), 0);
    // and the connection saves again
    db::TransactionGuard denovo(a);
    a.execute(QStringLiteral("update SALDO set VALOR = VALOR + 1 where ID = 1"));
    denovo.commit();
    EXPECT_EQ(valorDe(outra, QStringLiteral("SELECT \"VALOR\" FROM \"SALDO\"")), lido + 101);
}
