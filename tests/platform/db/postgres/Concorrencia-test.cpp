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

// A row another workstation changed or deleted after this one read it, outside any transaction
// of this one: its update or delete finds no row as it was read and is refused as a conflict,
// while a change to another column is written beside the other's.
TEST_F(PgFixture, UmaLinhaAlteradaDepoisDeLidaNaoEhSobrescrita)
{
    connect(QStringLiteral("Empresa"))
        .executeNative(QStringLiteral("CREATE TABLE \"DOC\" (\"Codigo\" int PRIMARY KEY, \"Historico\" varchar(40), \"Obs\" varchar(40),"
                                      " \"Emissao\" timestamp(3))"));
    const auto [login, secret] = otherLogin();
    db::Connection &esta = connect(QStringLiteral("Empresa"));
    db::Connection &outra = connect(QStringLiteral("Empresa"), login, secret);
    struct Caso {
        const char *nome;
        const char *daOutra;
        const char *campo;  // null: this one deletes the row
        bool conflito;
    };
    const Caso casos[] = {
        {"the same column", "update DOC set Historico = 'Outra' where Codigo = 1", "Historico", true},
        {"a column null when read", "update DOC set Obs = 'Outra' where Codigo = 1", "Obs", true},
        {"another column", "update DOC set Obs = 'Outra' where Codigo = 1", "Historico", false},
        {"a date another connection did not change", "update DOC set Obs = 'Outra' where Codigo = 1", "Emissao", false},
        {"a row deleted by the other, then changed", "delete from DOC where Codigo = 1", "Historico", true},
        {"a row changed by the other, then deleted", "update DOC set Obs = 'Outra' where Codigo = 1", nullptr, true},
        {"a row deleted by both", "delete from DOC where Codigo = 1", nullptr, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        esta.execute(QStringLiteral("delete from DOC; insert into DOC values (1, 'Aluguel', null, '2024-01-31 10:20:30.250')"));
        db::Dataset doc(QStringLiteral("qryDoc"));
        doc.setConnection(&esta);
        doc.setLockType(db::LockType::BatchOptimistic);
        doc.setSql(QStringLiteral("select * from DOC where Codigo = 1"));
        doc.open();
        outra.execute(QString::fromLatin1(caso.daOutra));
        if (caso.campo) {
            doc.edit();
            if (qstrcmp(caso.campo, "Emissao") == 0)
                doc.fieldByName(QStringLiteral("Emissao")).setValue(QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
            else
                doc.fieldByName(QString::fromLatin1(caso.campo)).setValue(QStringLiteral("Esta"));
            doc.post();
        } else {
            doc.remove();
        }
        try {
            doc.applyUpdates();
            EXPECT_FALSE(caso.conflito) << "written over the other workstation's change";
            EXPECT_EQ(valorDe(outra, QStringLiteral("SELECT count(*) FROM \"DOC\" WHERE \"Obs\" = 'Outra'")), 1) << "both changes stay";
        } catch (const db::Error &e) {
            EXPECT_TRUE(caso.conflito) << e.message().toStdString();
            EXPECT_EQ(e.category(), db::ErrorCategory::Conflict);
            EXPECT_EQ(valorDe(outra, QStringLiteral("SELECT count(*) FROM \"DOC\" WHERE \"Historico\" = 'Esta'")), 0);
        }
    }
}
