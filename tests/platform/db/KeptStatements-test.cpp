// The program's statements stay prepared from one run to the next: a kept statement still
// answers as a new one would, after the rights changed, after another process changed the
// schema under it, for another login, and with each run's own values. A procedure's own
// statements, which pass unchecked, are kept apart from the same texts an operator runs.
#include "platform/db/SqliteProvider.h"
#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/OneOffStatements.h"
#include "platform/db/Param.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QFile>
#include <sqlite3.h>

namespace {

class KeptStatements : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        server->addLogin(QStringLiteral("bia"), QStringLiteral("s3nha"));
        server->addUser(QStringLiteral("Empresa"), QStringLiteral("bia"), QStringLiteral("bia"));
        sa = open(QStringLiteral("sa"), QStringLiteral("adm!n"));
        sa->executeNative(QStringLiteral("CREATE TABLE T(A INTEGER PRIMARY KEY, B VARCHAR(10))"));
        sa->execute(QStringLiteral("insert into T values (1, 'x')"));
    }

    std::unique_ptr<db::Connection> open(const QString &login, const QString &password = QStringLiteral("s3nha"))
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("Empresa-") + login);
        c->setConnectionString(cs(QStringLiteral("Empresa"), login, password));
        c->open();
        return c;
    }

    // Runs a statement `times` times as `c`; the rows of the last run, its columns first, or
    // the refusal's message.
    QString run(db::Connection &c, const QString &tsql, int times = 3, const QVariant &a = 1)
    {
        QString out;
        try {
            for (int i = 0; i < times; ++i) {
                const db::Result r = c.session().execute(c, tsql, [&](const QString &) { return a; }, 30);
                QStringList rows, names;
                for (const db::ResultColumn &col : r.columns)
                    names << col.name;
                rows << names.join(u',');
                for (const QVariantList &row : r.rows) {
                    QStringList values;
                    for (const QVariant &v : row)
                        values << (v.isNull() ? QStringLiteral("-") : v.toString());
                    rows << values.join(u',');
                }
                out = rows.join(u'|');
            }
        } catch (const db::Error &e) {
            return e.message();
        }
        return out;
    }

    // Another process on the company file: a handle of its own.
    void elsewhere(const char *sql)
    {
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(server->databaseFile(QStringLiteral("Empresa"))).constData(), &h), SQLITE_OK);
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(h);
    }

    std::unique_ptr<db::Connection> sa;
};

QString recusa(const char *permission, const char *column)
{
    return column ? QStringLiteral("The %1 permission was denied on the column '%2' of the object 'T', database 'Empresa', schema 'dbo'.")
                        .arg(QLatin1String(permission), QLatin1String(column))
                  : QStringLiteral("The %1 permission was denied on the object 'T', database 'Empresa', schema 'dbo'.").arg(QLatin1String(permission));
}

TEST_F(KeptStatements, ARightTakenAwayRefusesTheNextRun)
{
    auto ana = open(QStringLiteral("ana"));
    const QString atualizar = QStringLiteral("update T set B = 'y' where A = :A");
    EXPECT_EQ(run(*ana, atualizar), QString());
    sa->execute(QStringLiteral("DENY UPDATE ON T TO ana"));
    EXPECT_EQ(run(*ana, atualizar, 1), recusa("UPDATE", nullptr));
    // and given back, it runs again
    sa->execute(QStringLiteral("REVOKE UPDATE ON T FROM ana"));
    EXPECT_EQ(run(*ana, atualizar, 1), QString());
}

TEST_F(KeptStatements, AnotherLoginIsCheckedOnItsOwnRights)
{
    sa->execute(QStringLiteral("DENY SELECT ON T (B) TO bia"));
    auto ana = open(QStringLiteral("ana"));
    auto bia = open(QStringLiteral("bia"));
    const QString ler = QStringLiteral("select A, B from T where A = :A");
    EXPECT_EQ(run(*ana, ler), u"A,B|1,x");
    EXPECT_EQ(run(*bia, ler), recusa("SELECT", "B"));
    EXPECT_EQ(run(*ana, ler, 1), u"A,B|1,x");
}

TEST_F(KeptStatements, AColumnAnotherProcessAddedIsReadAndCheckedAsANewStatementWouldBe)
{
    // ana may read A and B only
    sa->execute(QStringLiteral("REVOKE SELECT FROM public"));
    sa->execute(QStringLiteral("GRANT SELECT ON T (A, B) TO ana"));
    auto ana = open(QStringLiteral("ana"));
    const QString tudo = QStringLiteral("select * from T where A = :A");
    EXPECT_EQ(run(*ana, tudo), u"A,B|1,x");
    EXPECT_EQ(run(*sa, tudo), u"A,B|1,x");
    elsewhere("ALTER TABLE T ADD COLUMN C VARCHAR(10); UPDATE T SET C = 'c'");
    EXPECT_EQ(run(*sa, tudo, 1), u"A,B,C|1,x,c");
    EXPECT_EQ(run(*ana, tudo, 1), recusa("SELECT", nullptr));
}

TEST_F(KeptStatements, EachRunBindsItsOwnValues)
{
    auto ana = open(QStringLiteral("ana"));
    for (int a = 2; a <= 4; ++a) {
        db::Params p;
        p.add(db::Param(QStringLiteral("A"))).setValue(a);
        // a null after a text, and a text after the null
        p.add(db::Param(QStringLiteral("B"))).setValue(a == 3 ? QVariant() : QVariant(QStringLiteral("b%1").arg(a)));
        EXPECT_EQ(ana->execute(QStringLiteral("insert into T (A, B) values (:A, :B)"), p), 1);
    }
    const QString ler = QStringLiteral("select B from T where A = :A");
    EXPECT_EQ(run(*ana, ler, 2, 2), u"B|b2");
    EXPECT_EQ(run(*ana, ler, 1, 3), u"B|-");
    EXPECT_EQ(run(*ana, ler, 1, 4), u"B|b4");
    EXPECT_EQ(run(*ana, ler, 1, 9), u"B");
}


TEST_F(KeptStatements, AProceduresOwnStatementIsKeptApartFromTheSameTextAnOperatorRuns)
{
    // what the procedure reads is its owner's work, as the server's ownership chain makes it
    db::registerProcedure(QStringLiteral("LerTPeloDono"), [](db::ProcedureCall &c) {
        const db::Result r = c.session.execute(*c.session.current(), QStringLiteral("select B from T where A = :A"),
                                               [&](const QString &) { return c.input(QStringLiteral("1")); }, 30);
        c.results.push_back({{QStringLiteral("B")}, r.rows});
    });
    sa->execute(QStringLiteral("insert into T values (2, 'z')"));
    sa->execute(QStringLiteral("DENY SELECT ON T TO ana"));
    auto ana = open(QStringLiteral("ana"));
    // kept from its second run, each run with its own value
    for (const auto &[a, b] : std::vector<std::pair<int, const char *>>{{1, "B|x"}, {2, "B|z"}, {1, "B|x"}, {2, "B|z"}})
        EXPECT_EQ(run(*ana, QStringLiteral("exec LerTPeloDono :A"), 1, a), QString::fromLatin1(b));
    // the operator's own run of the text is checked, before and after the procedure's runs
    EXPECT_EQ(run(*ana, QStringLiteral("select B from T where A = :A")), recusa("SELECT", nullptr));
    EXPECT_EQ(run(*ana, QStringLiteral("exec LerTPeloDono :A"), 2, 2), u"B|z");
    EXPECT_EQ(run(*ana, QStringLiteral("select B from T where A = :A"), 1), recusa("SELECT", nullptr));
}


// A procedure's native statement, kept from its second run, answers as a new one would: each
// run's own value, a column another process added, and the operator's own run of the text
// still checked on the operator's rights.
TEST_F(KeptStatements, AProceduresNativeStatementRunAgainAnswersAsANewOne)
{
    const QString texto = QStringLiteral("SELECT * FROM T WHERE A = ?1");
    db::registerProcedure(QStringLiteral("LerTNativo"), [texto](db::ProcedureCall &c) {
        c.results.push_back(c.session.queryNative(*c.session.current(), texto, {c.input(QStringLiteral("1"))}));
    });
    sa->execute(QStringLiteral("insert into T values (2, 'z')"));
    sa->execute(QStringLiteral("DENY SELECT ON T TO ana"));
    auto ana = open(QStringLiteral("ana"));
    for (const auto &[a, b] : std::vector<std::pair<int, const char *>>{{1, "A,B|1,x"}, {2, "A,B|2,z"}, {1, "A,B|1,x"}, {3, "A,B"}})
        EXPECT_EQ(run(*ana, QStringLiteral("exec LerTNativo :A"), 1, a), QString::fromLatin1(b));
    elsewhere("ALTER TABLE T ADD COLUMN C VARCHAR(10); UPDATE T SET C = 'c'");
    EXPECT_EQ(run(*ana, QStringLiteral("exec LerTNativo :A"), 2, 2), u"A,B,C|2,z,c");
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(ana->session().queryNative(*ana, texto, {1}), db::Error);
}

// The savepoint statements are kept by name: each name opens and releases its own savepoint,
// a second round as the first, and a failed release leaves the next one free to run.
TEST_F(KeptStatements, SavepointsKeptByNameEachReleaseItsOwn)
{
    db::Session &s = sa->session();
    const QString a = QStringLiteral("a"), b = QStringLiteral("b\"c");
    sa->beginTransaction();
    for (int volta = 0; volta < 2; ++volta) {
        s.savepoint(a);
        sa->execute(QStringLiteral("insert into T values (%1, 'a')").arg(10 + volta));
        s.savepoint(b);
        sa->execute(QStringLiteral("insert into T values (%1, 'b')").arg(20 + volta));
        s.rollbackTo(b);
        s.release(b);
        // b is gone: releasing it again fails, and a is still there to release
        EXPECT_THROW(s.release(b), db::Error);
        s.release(a);
        EXPECT_THROW(s.release(a), db::Error);
    }
    sa->commit();
    EXPECT_EQ(run(*sa, QStringLiteral("select A from T order by A"), 1), u"A|1|10|11");
}

// Texts run inside OneOffStatements are prepared each time and never kept: more of them than
// the session keeps, each run twice, leave the statement kept before in place and add none.
TEST_F(KeptStatements, OneOffTextsAreNotKeptAndPushNoneOut)
{
    sqlite3 *h = db::sqlite::handleOf(sa->session());
    ASSERT_NE(h, nullptr);
    const auto preparados = [h] {
        QList<sqlite3_stmt *> todos;
        for (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
            todos << st;
        return todos;
    };
    const QString ler = QStringLiteral("select B from T where A = :A");
    EXPECT_EQ(run(*sa, ler, 2), u"B|x");
    const QList<sqlite3_stmt *> mantidos = preparados();
    ASSERT_FALSE(mantidos.isEmpty());
    {
        const db::OneOffStatements umaVez;
        for (int volta = 0; volta < 2; ++volta)
            for (int i = 0; i < 80; ++i)
                EXPECT_EQ(run(*sa, QStringLiteral("select A + %1 as N from T").arg(i), 1), QStringLiteral("N|%1").arg(1 + i));
    }
    EXPECT_EQ(preparados(), mantidos);
    EXPECT_EQ(run(*sa, ler, 1), u"B|x");
    // outside the scope the same texts are kept again from their second run
    for (int volta = 0; volta < 2; ++volta)
        run(*sa, QStringLiteral("select A + 1 as N from T"), 1);
    EXPECT_EQ(preparados().size(), mantidos.size() + 1);
}

}
