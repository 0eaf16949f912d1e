// The PostgreSQL provider against a real server: logins, the schemas that stand for the
// program's databases, transactions over them, native values, the catalogue, the row writer
// and the failures a busy server gives.
#include "PgFixture.h"

#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/os/SystemUser.h"

#include <QDateTime>
#include <QThread>

using db::Connection;
using db::Error;
using db::ErrorCategory;

namespace {

// Every text an error carries, for checks that something is in none of them.
QString allTextOf(const Error &e)
{
    // The parts are joined into one text so that a single contains() covers them all. The engine's
    // own message and the statement are among them, because a secret could show there while the
    // program's message is clean of it.
    return QStringList{e.message(), e.engineMessage(), e.statement(), QString::fromUtf8(e.what())}.join(u'\n');
}

// The text given as table is pasted behind FROM, so it may carry a schema, quotes and a whole
// condition, as in "empresa.T WHERE N = 5". It runs on the connection given and therefore sees
// what that session sees: its own uncommitted rows, but of other sessions only what they
// committed.
qlonglong count(Connection &c, const QString &table)
{
    return c.session().queryNative(c, QStringLiteral("SELECT count(*) FROM ") + table).rows.at(0).at(0).toLongLong();
}

}

// The order of the steps matters: the first connection opens the session, the second asks for
// another database under the same login and must join it, and only then does the session know both
// schemas.
TEST_F(PgFixture, OpensFromAConnectionStringAndSharesOneSessionPerLogin)
{
    Connection &empresa = connect(QStringLiteral("Empresa"));
    db::Session &s = empresa.session();
    // The major version is fixed here, so the test fails against any server that is not a 15.
    EXPECT_TRUE(s.engineVersion().startsWith(QLatin1String("PostgreSQL 15."))) << s.engineVersion().toStdString();
    EXPECT_EQ(s.server(), server());
    // The connection asked for "Empresa" and the session answers with the schema's own spelling in
    // lower case.
    EXPECT_EQ(s.mainDatabase(), QStringLiteral("empresa"));
    EXPECT_EQ(empresa.login(), user);
    EXPECT_EQ(empresa.dialect().name(), QStringLiteral("PostgreSQL"));

    // the general database is another schema on the same server connection; names are
    // matched without regard to case
    Connection &geral = connect(QStringLiteral("tabelasqvr"));
    // Both connections hold the same session object. The tests of transactions over two schemas
    // rest on this: one session means one transaction on the server.
    EXPECT_EQ(geral.sessionPtr(), empresa.sessionPtr());
    EXPECT_EQ(s.databases(), (QStringList{QStringLiteral("empresa"), QStringLiteral("tabelasqvr")}));
    // Brackets are taken off and case is ignored before the name is looked up; tempdb becomes the
    // server's schema for temporary tables, and a name that matches nothing gives nullopt instead
    // of an error.
    EXPECT_EQ(s.schemaOf(QStringLiteral("[TabelasQVR]"), geral), QStringLiteral("tabelasqvr"));
    EXPECT_EQ(s.schemaOf(QStringLiteral("tempdb"), geral), QStringLiteral("pg_temp"));
    EXPECT_EQ(s.schemaOf(QStringLiteral("NaoExiste"), geral), std::nullopt);
    // The order is temporary tables first, then the connection's own schema, then the main one.
    // For geral the last two differ, which is why the check is made on it and not on empresa.
    EXPECT_EQ(s.searchOrder(geral), (QStringList{QStringLiteral("pg_temp"), QStringLiteral("tabelasqvr"), QStringLiteral("empresa")}));

    // plain names of a native statement land in the connection's own schema
    empresa.executeNative(QStringLiteral("CREATE TABLE DOC (N int)"));
    geral.executeNative(QStringLiteral("CREATE TABLE CADASTRO (N int)"));
    // PostgreSQL folds names written without quotes to lower case, so DOC is stored and listed as
    // doc. Each list has just its own table, which shows that neither statement landed in the
    // other's schema.
    EXPECT_EQ(s.tableNames(QStringLiteral("empresa")), QStringList{QStringLiteral("doc")});
    EXPECT_EQ(s.tableNames(QStringLiteral("tabelasqvr")), QStringList{QStringLiteral("cadastro")});
}

// A refusal must come as a LoginError that names the login and holds neither the password tried
// nor the right one. Any other kind of exception is not caught here and fails the test.
TEST_F(PgFixture, RefusesAWrongLoginWithoutRepeatingThePassword)
{
    // The wrong password begins with its own prefix and holds the first four characters of the
    // real one, so it is a text of its own that can be looked for in the error.
    const QString wrong = QStringLiteral("errada-") + password.left(4) + QStringLiteral("-xyz");
    struct Case {
        const char *what;
        QString login, secret;
    } cases[] = {
        {"wrong password", user, wrong},
        {"unknown login", QStringLiteral("ninguem"), wrong},
        // every value goes to libpq by itself: a value cannot add a keyword
        {"keywords in the login", user + QStringLiteral(" dbname=postgres"), password},
    };
    // Round 0 runs before this test has opened a session, round 1 after one is open for the same
    // user. Sessions are shared by login, so a wrong password must be refused in round 1 as well
    // and not be let in on the strength of the session already there.
    for (int round = 0; round < 2; ++round) {
        // the second round joins a session the right password opened
        if (round == 1)
            connect(QStringLiteral("Empresa"));
        for (const Case &k : cases) {
            // The connection is built by hand because open() is expected to throw. Each case gets
            // a new one, so no state is carried from one refusal to the next.
            Connection c(QStringLiteral("Empresa"));
            c.setConnectionString(cs(QStringLiteral("Empresa"), k.login, k.secret));
            try {
                c.open();
                ADD_FAILURE() << k.what << ": opened";
            } catch (const db::LoginError &e) {
                // The message repeats the login just as it was given. In the third case that
                // includes " dbname=postgres", which shows that the whole text was taken as one
                // user name.
                EXPECT_EQ(e.message(), QStringLiteral("Falha de logon do usuário '%1'.").arg(k.login)) << k.what;
                EXPECT_FALSE(allTextOf(e).contains(k.secret)) << k.what;
                EXPECT_FALSE(allTextOf(e).contains(password)) << k.what;
                EXPECT_EQ(e.category(), ErrorCategory::Login);
            }
            // A refused open() must leave the connection closed, not half open.
            EXPECT_FALSE(c.isConnected());
        }
    }
}

// Login and password are right in every case, so the refusal can only come from the name of the
// database or of the schema, and the message must quote the one that was not found.
TEST_F(PgFixture, AnUnknownDatabaseOrSchemaIsRefusedByName)
{
    // The last member is the name expected in the message: the server's database in the first two
    // cases, the schema in the third, where the database itself exists.
    struct Case {
        QString schema, pgDatabase, named;
    } cases[] = {
        {QStringLiteral("Empresa"), QStringLiteral("nao_existe"), QStringLiteral("nao_existe")},
        // a database name is a name, never a connection string of its own
        {QStringLiteral("Empresa"), QStringLiteral("dbname=postgres"), QStringLiteral("dbname=postgres")},
        {QStringLiteral("OutraEmpresa"), database, QStringLiteral("OutraEmpresa")},
    };
    for (const Case &k : cases) {
        Connection c(k.schema);
        c.setConnectionString(cs(k.schema, user, password, k.pgDatabase));
        try {
            c.open();
            ADD_FAILURE() << k.named.toStdString() << ": opened";
        } catch (const Error &e) {
            // The same sentence serves a missing database and a missing schema, since to the
            // program both are a database that cannot be opened; only the quoted name differs.
            EXPECT_EQ(e.message(),
                      QStringLiteral("Não é possível abrir o banco de dados \"%1\" solicitado pelo logon. Falha de logon.").arg(k.named));
            EXPECT_FALSE(allTextOf(e).contains(password));
        }
    }
}

// The check covers the texts the connection and its session give out after a good login, and then
// an error raised by a later statement.
TEST_F(PgFixture, KeepsThePasswordOutOfEverythingItStores)
{
    Connection &empresa = connect(QStringLiteral("Empresa"));
    db::Session &s = empresa.session();
    // Only the password is dropped from the stored text: the rest stays, with the catalog's name
    // in the case the caller wrote and not in the schema's.
    const QString stored = empresa.parsed().withoutPassword();
    EXPECT_FALSE(stored.contains(password));
    EXPECT_TRUE(stored.contains(QStringLiteral("Initial Catalog=Empresa")));
    for (const QString &text : {s.server(), s.engineVersion(), s.databases().join(u','), s.mainDatabase()})
        EXPECT_FALSE(text.contains(password));
    // nor in a failure of the server
    try {
        empresa.executeNative(QStringLiteral("SELECT * FROM nao_existe"));
        ADD_FAILURE() << "ran";
    } catch (const Error &e) {
        // The engine's error is turned into the program's category and number; PostgreSQL itself
        // reports a missing table with a five character code, not with 208.
        EXPECT_EQ(e.category(), ErrorCategory::MissingObject);
        EXPECT_EQ(e.number(), 208);
        EXPECT_FALSE(allTextOf(e).contains(password));
    }
}

TEST_F(PgFixture, OpeningTheFirstRowsReadsNoMoreAndTheNextOpenReadsAll)
{
    Connection &empresa = connect(QStringLiteral("Empresa"));
    // Without parameters one call may carry several statements. The table is named with its schema
    // here, while the dataset below names it plainly and finds it through the connection.
    empresa.executeNative(QStringLiteral("CREATE TABLE empresa.DOC (N int, Nome varchar(10)); "
                                         "INSERT INTO empresa.DOC VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    db::Dataset q;
    q.setConnection(&empresa);
    q.setSql(QStringLiteral("select N, Nome from DOC order by N"));
    // The limit belongs to this one opening and is not kept by the dataset: of the three rows two
    // are read now, and after close() a plain open() reads all three.
    q.openFirstRows(2);
    ASSERT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.recordCount(), 2);
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

// Read forward, a long statement comes through a cursor of the server's a window at a time:
// every row once and in order, its parameter bound, first() reading again from the start,
// and the cursor closed with the dataset.
TEST_F(PgFixture, AForwardReadWalksEveryRowThroughTheServersCursor)
{
    // There are 10000 rows so that the read cannot fit in one window. With the parameter at 10 the
    // statement selects 9990 of them, N from 11 to 10000.
    Connection &empresa = connect(QStringLiteral("Empresa"));
    empresa.executeNative(QStringLiteral("CREATE TABLE empresa.LONGA (N int, T varchar(20)); "
                                         "INSERT INTO empresa.LONGA SELECT n, 'linha ' || n FROM generate_series(1, 10000) n"));
    db::Dataset q;
    q.setConnection(&empresa);
    q.setSql(QStringLiteral("select N, T from LONGA where N > :Desde order by N"));
    q.paramByName(QStringLiteral("Desde")).setValue(10);
    // The forward mode is chosen before open().
    q.setForwardOnly(true);
    q.open();
    // The second pass does not open the dataset again: first() alone must bring the read back to N
    // = 11, though the rows of the start are no longer held.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            q.first();
        // esperado is the N due next. It starts at 11 because the condition is N > 10, and a row
        // missing, repeated or out of order breaks the comparison at once. maior keeps the largest
        // recordCount() seen on the way.
        int esperado = 11, maior = 0;
        for (; !q.eof(); q.next(), ++esperado) {
            ASSERT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), esperado);
            ASSERT_EQ(q.fieldByName(QStringLiteral("T")).asString(), QStringLiteral("linha %1").arg(esperado));
            maior = std::max(maior, q.recordCount());
        }
        // 9990 rows counted from 11 end at 11 + 9990 = 10001, so this catches a read that stops
        // early, which the loop by itself would not notice.
        EXPECT_EQ(esperado, 10001);
        // In a forward read recordCount() stays far below the 9990 rows selected. Had everything
        // been fetched at once, it would have reached that number.
        EXPECT_LT(maior, 5000);
    }
    // Starting again here makes close() come while rows are still unread, the case in which
    // nothing but close() can end the cursor.
    q.first();
    q.close();
    // pg_cursors shows only the cursors of the session that asks, so the query must go through the
    // same connection. A holdable cursor outlives its transaction and would stay until the session
    // ends if the dataset did not close it.
    const db::Rowset cursores = empresa.session().queryNative(empresa, QStringLiteral("SELECT count(*) FROM pg_cursors WHERE is_holdable"));
    ASSERT_EQ(cursores.rows.size(), 1u);
    EXPECT_EQ(cursores.rows[0].value(0).toInt(), 0);
}

// empresa and geral share one session and so one transaction on the server, but each begins and
// ends its own part. The third connection, under another login, looks on from outside and sees
// only what is committed.
TEST_F(PgFixture, ATransactionOverBothSchemasCommitsAndRollsBackWhole)
{
    {
        // Both tables exist before otherLogin() is called, the order the other tests with a second
        // login keep too.
        Connection &empresa = connect(QStringLiteral("Empresa"));
        empresa.executeNative(QStringLiteral("CREATE TABLE empresa.DOC (N int); CREATE TABLE tabelasqvr.CADASTRO (N int)"));
    }
    const auto [login, secret] = otherLogin();
    Connection &empresa = connect(QStringLiteral("Empresa"));
    Connection &geral = connect(QStringLiteral("TabelasQVR"));
    Connection &outro = connect(QStringLiteral("Empresa"), login, secret);
    // Without a session of its own, outro would see the uncommitted rows and the counts below
    // would prove nothing.
    ASSERT_NE(outro.sessionPtr(), empresa.sessionPtr());

    // committed: nothing is seen elsewhere until the last logical connection commits
    empresa.beginTransaction();
    // This second begin does not fail, because it comes from another logical connection and joins
    // the transaction already open. The same call repeated on one connection is refused, as the
    // end of this test shows.
    geral.beginTransaction();
    empresa.executeNative(QStringLiteral("INSERT INTO DOC VALUES (1)"));
    geral.executeNative(QStringLiteral("INSERT INTO CADASTRO VALUES (1)"));
    // The first commit only gives up empresa's part. The server's transaction stays open for
    // geral, so the count seen from outside is still 0.
    empresa.commit();
    EXPECT_EQ(count(outro, QStringLiteral("empresa.DOC")), 0);
    // With the last part committed the server commits, and the rows of both schemas appear
    // together.
    geral.commit();
    EXPECT_EQ(count(outro, QStringLiteral("empresa.DOC")), 1);
    EXPECT_EQ(count(outro, QStringLiteral("tabelasqvr.CADASTRO")), 1);

    // rolled back on one: both parts go, and the other's commit raises
    empresa.beginTransaction();
    geral.beginTransaction();
    empresa.executeNative(QStringLiteral("INSERT INTO DOC VALUES (2)"));
    geral.executeNative(QStringLiteral("INSERT INTO CADASTRO VALUES (2)"));
    // One rollback is enough to undo the shared transaction, including the row empresa wrote.
    // empresa learns of it at its own commit, which must raise: returning quietly would let the
    // program believe its row was saved.
    geral.rollback();
    try {
        empresa.commit();
        ADD_FAILURE() << "committed";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A transação foi desfeita por outra conexão"));
    }
    // Each count is still 1, the row of the first transaction; the rows with 2 are gone from both
    // schemas.
    EXPECT_EQ(count(outro, QStringLiteral("empresa.DOC")), 1);
    EXPECT_EQ(count(outro, QStringLiteral("tabelasqvr.CADASTRO")), 1);

    EXPECT_THROW(empresa.commit(), Error);  // no transaction any more
    // empresa can begin again, so the failed commits left nothing behind. The refused second begin
    // does not end the first, which the rollback then closes.
    empresa.beginTransaction();
    EXPECT_THROW(empresa.beginTransaction(), Error);
    empresa.rollback();
}

// The rows written are numbered so that the final contents tell which steps took hold: 1 and 4
// from the transaction, then 6 from the savepoint outside one.
TEST_F(PgFixture, SavepointsAndFailedStatementsKeepTheTransaction)
{
    Connection &c = connect(QStringLiteral("Empresa"));
    db::Session &s = c.session();
    // The primary key is what makes the second insert of 1 fail further down.
    c.executeNative(QStringLiteral("CREATE TABLE T (N int PRIMARY KEY)"));

    c.beginTransaction();
    c.executeNative(QStringLiteral("INSERT INTO T VALUES (1)"));
    s.savepoint(QStringLiteral("a"));
    c.executeNative(QStringLiteral("INSERT INTO T VALUES (2)"));
    s.savepoint(QStringLiteral("b"));
    c.executeNative(QStringLiteral("INSERT INTO T VALUES (3)"));
    // Going back to a undoes rows 2 and 3 and removes b, which was set after it. The savepoint a
    // itself still stands, so it can be released, while releasing b raises.
    s.rollbackTo(QStringLiteral("a"));
    EXPECT_THROW(s.release(QStringLiteral("b")), Error);  // undone with a
    // Inside a transaction a release only gives up the savepoint. Row 1 is not committed by it;
    // that waits for commit().
    s.release(QStringLiteral("a"));
    // a refused statement leaves the transaction as it was, as on the other servers, whether
    // it goes alone with values or in a script without
    try {
        c.executeNative(QStringLiteral("INSERT INTO T VALUES (1)"));
        ADD_FAILURE() << "duplicate inserted";
    } catch (const Error &e) {
        EXPECT_EQ(e.category(), ErrorCategory::UniqueKey);
        EXPECT_EQ(e.number(), 2627);
        // The column is given as the server stores it, in lower case, because the table was made
        // without quotes.
        EXPECT_EQ(e.columns(), QStringList{QStringLiteral("n")});
    }
    // The same duplicate again, this time with its value bound as $1, which takes the path of a
    // single statement with parameters.
    EXPECT_THROW(s.executeNative(c, QStringLiteral("INSERT INTO T VALUES ($1)"), {1}), Error);
    // PostgreSQL by itself refuses everything after a failed statement until a rollback. That this
    // insert and the commit work shows that each failure was undone by itself and the rest of the
    // transaction kept.
    c.executeNative(QStringLiteral("INSERT INTO T VALUES (4)"));
    c.commit();
    // Of all the inserts 1 and 4 remain: 2 and 3 went with the savepoint and both repeats of 1
    // were refused.
    auto rows = s.queryNative(c, QStringLiteral("SELECT N FROM T ORDER BY N")).rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], QVariant(qlonglong(1)));
    EXPECT_EQ(rows[1][0], QVariant(qlonglong(4)));

    // outside a transaction the outermost savepoint opens one; releasing it commits
    s.savepoint(QStringLiteral("fora"));
    c.executeNative(QStringLiteral("INSERT INTO T VALUES (5)"));
    // The rollback takes back row 5 but leaves both the savepoint and the transaction it opened,
    // so row 6 is still written inside and the release has something to commit.
    s.rollbackTo(QStringLiteral("fora"));
    c.executeNative(QStringLiteral("INSERT INTO T VALUES (6)"));
    s.release(QStringLiteral("fora"));
    Connection &geral = connect(QStringLiteral("TabelasQVR"));
    // The three rows are 1, 4 and 6.
    EXPECT_EQ(count(geral, QStringLiteral("empresa.T")), 3);
    EXPECT_EQ(count(geral, QStringLiteral("empresa.T WHERE N = 5")), 0);
}

// Values go in as parameters in their Qt types and must come back in the type the provider gives
// each column, which is not always the one that was sent.
TEST_F(PgFixture, NativeValuesRoundTripInTheirTypes)
{
    Connection &c = connect(QStringLiteral("Empresa"));
    db::Session &s = c.session();
    c.executeNative(QStringLiteral("CREATE TABLE V (ID int GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, I int, B bigint, "
                                   "N numeric(15,2), F double precision, T text, VC varchar(20), TS timestamp, D date, "
                                   "BY bytea, L boolean)"));
    // A leap day and a fraction of a second, so that a wrong calendar or a cut to whole seconds
    // would show.
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 7, 250));
    // The length is given because the first byte is zero and would end a plain C string. It counts
    // the four escaped bytes and nine for the rest, where á takes two in UTF-8.
    const QByteArray bytes("\x00\x01\xff\x7f binário", 13);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through one would give
    // 9007199254740992. The texts carry both kinds of quotes and accented letters, which must pass
    // as values and not as SQL.
    const QVariantList values{7, qlonglong(9007199254740993LL), 1234.56, 0.1, QStringLiteral("ação 'aspas' \"duplas\""),
                              QStringLiteral("çÃo"), when, QDate(1999, 12, 31), bytes, true};
    // It starts at a value no insert gives, so that the 1 below is known to have been written by
    // the call.
    qint64 id = -1;
    EXPECT_EQ(s.executeNative(c, QStringLiteral("INSERT INTO V (I, B, N, F, T, VC, TS, D, BY, L) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"),
                              values, &id),
              1);
    EXPECT_EQ(id, 1);
    // Ten empty variants are sent as ten nulls. The row is still inserted and draws the next
    // identity, 2.
    EXPECT_EQ(s.executeNative(c, QStringLiteral("INSERT INTO V (I, B, N, F, T, VC, TS, D, BY, L) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"),
                              QVariantList(10), &id),
              1);
    EXPECT_EQ(id, 2);

    const db::Rowset r = s.queryNative(c, QStringLiteral("SELECT I, B, N, F, T, VC, TS, D, BY, L FROM V WHERE ID = $1"), {1});
    // The names come back in lower case, as the server folded them when the table was made.
    EXPECT_EQ(r.columns, (QStringList{QStringLiteral("i"), QStringLiteral("b"), QStringLiteral("n"), QStringLiteral("f"),
                                      QStringLiteral("t"), QStringLiteral("vc"), QStringLiteral("ts"), QStringLiteral("d"),
                                      QStringLiteral("by"), QStringLiteral("l")}));
    ASSERT_EQ(r.rows.size(), 1u);
    const QVariantList &row = r.rows[0];
    // Integers of both widths come back as 64 bit and numeric comes back as double, like double
    // precision.
    const QMetaType::Type types[] = {QMetaType::LongLong, QMetaType::LongLong, QMetaType::Double, QMetaType::Double,
                                     QMetaType::QString, QMetaType::QString, QMetaType::QDateTime, QMetaType::QDate,
                                     QMetaType::QByteArray, QMetaType::Bool};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(row[i].typeId(), types[i]) << r.columns[i].toStdString();
        // The first two are widened before comparing, since 7 was sent as an int and is read as a
        // qlonglong.
        EXPECT_EQ(row[i], i < 2 ? QVariant(values[i].toLongLong()) : values[i]) << r.columns[i].toStdString();
    }
    // nulls come back null, whatever the column's type
    const db::Rowset nulls = s.queryNative(c, QStringLiteral("SELECT I, B, N, F, T, VC, TS, D, BY, L FROM V WHERE ID = 2"));
    for (const QVariant &v : nulls.rows.at(0))
        EXPECT_TRUE(v.isNull());
    // values compare in the column's type, texts given untyped
    EXPECT_EQ(count(c, QStringLiteral("V WHERE D = '1999-12-31' AND VC = 'çÃo' AND TS > '2024-01-01'")), 1);

    // an insert into a table without an identity answers none, whatever was drawn before
    c.executeNative(QStringLiteral("CREATE TABLE SEMID (X int)"));
    // id still holds 2 from the insert before. The call must overwrite it with 0, or a caller
    // would take the old number for the key of this row.
    EXPECT_EQ(s.executeNative(c, QStringLiteral("INSERT INTO SEMID VALUES ($1)"), {1}, &id), 1);
    EXPECT_EQ(id, 0);
}

// A dataset reads the server's result where libpq keeps it: every kind of value (numbers,
// texts of every length, dates and times, bytes, booleans, empty texts and nulls) comes out
// as the provider's own rowset gives it, read whole or forward over several windows, as the
// field's text, after a sort and after an edit put back; a change made since is read at the
// next open.
TEST_F(PgFixture, ADatasetReadsEveryValueAsTheServerGaveIt)
{
    Connection &c = connect(QStringLiteral("Empresa"));
    // Row 1 has ordinary values, row 2 only nulls beside its key, row 3 zeros and empty values,
    // which must stay apart from nulls. The 4500 made by generate_series take keys from 11 to 4510
    // and texts of 0 to 299 letters of two bytes each, so that lengths in bytes and in characters
    // differ.
    c.executeNative(QStringLiteral(
        "CREATE TABLE empresa.TIPOS (K int PRIMARY KEY, I int, B bigint, N numeric(15,2), F double precision, "
        "T text, VC varchar(40), TS timestamp, D date, H time, BL bytea, L boolean); "
        "INSERT INTO empresa.TIPOS VALUES "
        "(1, -7, 9007199254740993, 1234.56, 0.1, 'ação ''aspas''', 'çÃo', '2024-02-29 13:45:07.25', '1999-12-31', "
        "'08:30:15', '\\x0001ff7f', true), "
        "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(3, 0, 0, 0, -2.5e300, '', '', '0001-01-01 00:00:00', '2100-01-01', '23:59:59', '', false); "
        "INSERT INTO empresa.TIPOS SELECT 10 + n, n, n::bigint * 1000003, n / 8.0, n / 3.0, repeat('é', n % 300), "
        "'linha ' || n, timestamp '2026-01-01' + n * interval '1 minute', date '2026-01-01' + n, "
        "time '00:00' + n * interval '1 second', decode(lpad(to_hex(n), 8, '0'), 'hex'), n % 2 = 0 "
        "FROM generate_series(1, 4500) n"));
    // This is the program's statement, translated on its way, while the one below goes to the
    // server as it stands. Both list the same twelve columns in the same order, which lets the
    // rows be compared by position.
    const QString sql = QStringLiteral("select K, I, B, N, F, T, VC, TS, D, H, BL, L from TIPOS order by K");
    const db::Rowset server = c.session().queryNative(c, QStringLiteral("SELECT K, I, B, N, F, T, VC, TS, D, H, BL, L "
                                                                         "FROM empresa.TIPOS ORDER BY K"));
    // Three rows written out and 4500 generated. The positions used below depend on this and on
    // the order by K: K = 1, 2 and 3 are the rows 0, 1 and 2.
    ASSERT_EQ(server.rows.size(), 4503u);
    // Compares the dataset's current row with the given row of the reference. It returns an
    // assertion result instead of failing by itself, so that the caller's ASSERT_TRUE stops the
    // test and prints the row and column that differ.
    auto sameRow = [&](db::Dataset &q, size_t row) {
        for (int i = 0; i < 12; ++i) {
            const QVariant a = q.field(i).value(), b = server.rows[row].at(i);
            // Nulls are settled first. A null converted to a text or a number gives an empty or
            // zero value and would otherwise pass for the empty texts and zeros of row 3.
            if (a.isNull() != b.isNull())
                return ::testing::AssertionFailure() << "row " << row << " column " << i << ": null differs";
            if (b.isNull())
                continue;
            // The reference's type decides how both sides are read, so values are compared as
            // dates, bytes or numbers and not by the way they are written. Integers and texts fall
            // to the last case and are compared as text.
            const bool same = b.typeId() == QMetaType::QByteArray  ? q.field(i).asBytes() == b.toByteArray()
                              : b.typeId() == QMetaType::QDateTime ? a.toDateTime() == b.toDateTime()
                              : b.typeId() == QMetaType::QDate     ? a.toDate() == b.toDate()
                              : b.typeId() == QMetaType::QTime     ? a.toTime() == b.toTime()
                              : b.typeId() == QMetaType::Double    ? a.toDouble() == b.toDouble()
                              : b.typeId() == QMetaType::Bool      ? a.toBool() == b.toBool()
                                                                   : a.toString() == b.toString();
            if (!same)
                return ::testing::AssertionFailure() << "row " << row << " column " << i << ": "
                                                     << a.toString().toStdString() << " beside " << b.toString().toStdString();
        }
        // a text read as a text is its text, an empty one empty and not null
        for (int i : {5, 6})
            if (q.field(i).asString() != server.rows[row].at(i).toString()
                || q.field(i).asString().isNull() != server.rows[row].at(i).isNull())
                return ::testing::AssertionFailure() << "row " << row << " column " << i << ": the text read differs";
        return ::testing::AssertionSuccess();
    };
    // The same rows are read both ways by a new dataset each time, so the forward read cannot lean
    // on rows the whole read kept.
    for (bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "forward" : "whole");
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(sql);
        q.setForwardOnly(forward);
        q.open();
        size_t row = 0;
        for (; !q.eof(); q.next(), ++row)
            ASSERT_TRUE(sameRow(q, row));
        // The loop checks only rows that came, so the count must show that none of the 4503 was
        // left out.
        EXPECT_EQ(row, server.rows.size());
    }
    // In Qt a null QString equals an empty one, so this line alone would let a null through; the
    // next one tells them apart.
    EXPECT_EQ(server.rows[2].at(5).toString(), QString());
    EXPECT_FALSE(server.rows[2].at(5).isNull());

    // This dataset is not forward only, since the steps below search, sort and edit among its
    // rows.
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(sql);
    q.open();
    ASSERT_TRUE(q.locate(QStringLiteral("K"), 3));
    EXPECT_FALSE(q.fieldByName(QStringLiteral("T")).isNull());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("T")).asString().isEmpty());
    // a sort and an edit taken back hold the values in the row's own store
    q.setSort(QStringLiteral("K DESC"));
    // Sorted by K descending, the last row is K = 1, which is row 0 of the reference.
    q.last();
    ASSERT_TRUE(sameRow(q, 0));
    q.edit();
    q.fieldByName(QStringLiteral("VC")).setValue(QStringLiteral("outro"));
    // After cancel() the whole row is compared, not just VC, so an edit that disturbed a
    // neighbouring value would show too.
    q.cancel();
    ASSERT_TRUE(sameRow(q, 0));
    // An empty sort takes the order off again. K = 2 is the row of nulls, which must still be null
    // after having been sorted and moved.
    q.setSort({});
    ASSERT_TRUE(q.locate(QStringLiteral("K"), 2));
    ASSERT_TRUE(sameRow(q, 1));

    // what the server holds now is what the next open reads
    c.executeNative(QStringLiteral("UPDATE empresa.TIPOS SET T = 'mudou', BL = NULL WHERE K = 1"));
    // The rows already read are given up here. Opened again, the dataset stands on its first row,
    // K = 1 by the statement's order, the row just changed.
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("T")).asString(), QStringLiteral("mudou"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("BL")).isNull());
}

// The server's own types and spellings must come out in the words the program uses for its tables:
// a timestamp is DATETIME, bytea is IMAGE and boolean is BIT.
TEST_F(PgFixture, TheCatalogueDescribesATableInTheProgramsTypes)
{
    Connection &c = connect(QStringLiteral("Empresa"));
    db::Session &s = c.session();
    // The names are quoted, so the server keeps their capitals and accents. That makes the
    // searches below meaningful, since they give the names in another case or without accents.
    c.executeNative(QStringLiteral(
        "CREATE TABLE \"Organização\" (\"Código\" int PRIMARY KEY);"
        "CREATE TABLE \"PEDIDO\" (\"NUMERO\" int GENERATED BY DEFAULT AS IDENTITY, \"SERIE\" char(3) NOT NULL DEFAULT 'A', "
        "\"CLIENTE\" varchar(40), \"VALOR\" numeric(15,2) DEFAULT 0, \"EMISSAO\" timestamp DEFAULT now(), \"FOTO\" bytea, "
        "\"ATIVO\" boolean, \"TEXTO\" text, \"QTD\" bigint DEFAULT -1, \"ORG\" int, \"PESO\" numeric(10,3),"
        "CONSTRAINT \"PK_PEDIDO\" PRIMARY KEY (\"NUMERO\", \"SERIE\"),"
        "CONSTRAINT \"FK_PEDIDO_ORG\" FOREIGN KEY (\"ORG\") REFERENCES \"Organização\" (\"Código\"));"
        "CREATE UNIQUE INDEX \"IX_PEDIDO_CLIENTE\" ON \"PEDIDO\" (\"CLIENTE\", \"EMISSAO\");"
        "COMMENT ON COLUMN \"PEDIDO\".\"PESO\" IS 'DECIMAL(10,3)';"
        "CREATE VIEW \"VPEDIDO\" AS SELECT \"NUMERO\" FROM \"PEDIDO\""));

    // The search ignores case, accents and brackets but answers with the name as stored, the form
    // needed to quote it in a statement. It stays within the schema asked for.
    EXPECT_EQ(s.findObject(QStringLiteral("empresa"), QStringLiteral("organizacao")), QStringLiteral("Organização"));
    EXPECT_EQ(s.findObject(QStringLiteral("empresa"), QStringLiteral("[vpedido]")), QStringLiteral("VPEDIDO"));
    EXPECT_EQ(s.findObject(QStringLiteral("tabelasqvr"), QStringLiteral("PEDIDO")), std::nullopt);
    // The view VPEDIDO is not in the list of tables, though findObject() finds it.
    EXPECT_EQ(s.tableNames(QStringLiteral("empresa")), (QStringList{QStringLiteral("Organização"), QStringLiteral("PEDIDO")}));
    // An unknown table gives a null pointer and not an error, so callers must test it before use.
    EXPECT_EQ(s.tableInfo(QStringLiteral("empresa"), QStringLiteral("nada")), nullptr);
    EXPECT_TRUE(s.tableInfo(QStringLiteral("empresa"), QStringLiteral("vpedido"))->view);

    const auto info = s.tableInfo(QStringLiteral("empresa"), QStringLiteral("pedido"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, QStringLiteral("PEDIDO"));
    EXPECT_FALSE(info->view);
    // One line for each column, in the order of the table. An empty defaultValue means that the
    // column has no default, which is different from a default of 0.
    struct Expected {
        const char *name, *declared;
        db::ColumnType type;
        bool nullable, identity, primaryKey;
        QVariant defaultValue;
    } expected[] = {
        {"NUMERO", "INT", db::ColumnType::Integer, false, true, true, {}},
        {"SERIE", "CHAR(3)", db::ColumnType::Char, false, false, true, QStringLiteral("'A'")},
        {"CLIENTE", "VARCHAR(40)", db::ColumnType::VarChar, true, false, false, {}},
        {"VALOR", "NUMERIC(15,2)", db::ColumnType::Numeric, true, false, false, QStringLiteral("0")},
        {"EMISSAO", "DATETIME", db::ColumnType::DateTime, true, false, false, QStringLiteral("now()")},
        {"FOTO", "IMAGE", db::ColumnType::LongVarBinary, true, false, false, {}},
        {"ATIVO", "BIT", db::ColumnType::Boolean, true, false, false, {}},
        {"TEXTO", "TEXT", db::ColumnType::LongVarChar, true, false, false, {}},
        {"QTD", "BIGINT", db::ColumnType::BigInt, true, false, false, QStringLiteral("-1")},
        {"ORG", "INT", db::ColumnType::Integer, true, false, false, {}},
        {"PESO", "DECIMAL(10,3)", db::ColumnType::Numeric, true, false, false, {}},  // from the comment
    };
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(info->columns.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const db::ColumnInfo &col = info->columns[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(col.name, QString::fromUtf8(e.name));
        EXPECT_EQ(col.declaredType, QString::fromUtf8(e.declared));
        EXPECT_EQ(col.type, e.type);
        EXPECT_EQ(col.nullable, e.nullable);
        EXPECT_EQ(col.identity, e.identity);
        EXPECT_EQ(col.primaryKey, e.primaryKey);
        // The default is given without the cast the server adds to it: PostgreSQL keeps that of
        // SERIE as 'A'::bpchar, and here it must read 'A'.
        EXPECT_EQ(col.defaultValue, e.defaultValue);
    }
    // The positions are those of the list above: 2 is CLIENTE, 3 is VALOR and 1 is SERIE, whose
    // char type is what makes it of fixed length.
    EXPECT_EQ(info->columns[2].definedSize, 40);
    EXPECT_EQ(info->columns[3].precision, 15);
    EXPECT_EQ(info->columns[3].scale, 2);
    EXPECT_TRUE(info->columns[1].fixedLength);

    // The primary key counts as an index and comes first, followed by the unique one. The foreign
    // key adds none.
    ASSERT_EQ(info->indexes.size(), 2u);
    EXPECT_EQ(info->indexes[0].name, QStringLiteral("PK_PEDIDO"));
    EXPECT_TRUE(info->indexes[0].primaryKey);
    // The order of the columns is part of the answer, as it decides which searches the index
    // serves.
    EXPECT_EQ(info->indexes[0].columns, (QStringList{QStringLiteral("NUMERO"), QStringLiteral("SERIE")}));
    EXPECT_EQ(info->indexes[1].name, QStringLiteral("IX_PEDIDO_CLIENTE"));
    EXPECT_TRUE(info->indexes[1].unique);
    EXPECT_EQ(info->indexes[1].columns, (QStringList{QStringLiteral("CLIENTE"), QStringLiteral("EMISSAO")}));

    ASSERT_EQ(info->foreignKeys.size(), 1u);
    EXPECT_EQ(info->foreignKeys[0].name, QStringLiteral("FK_PEDIDO_ORG"));
    EXPECT_EQ(info->foreignKeys[0].columns, QStringList{QStringLiteral("ORG")});
    EXPECT_EQ(info->foreignKeys[0].referencedTable, QStringLiteral("Organização"));
    EXPECT_EQ(info->foreignKeys[0].referencedColumns, QStringList{QStringLiteral("Código")});

    // the program's catalogue reads the same through the connection
    EXPECT_EQ(c.catalog().findTable(QStringLiteral("Pedido")), QStringLiteral("PEDIDO"));
}

// Every write is described by a RowWrite and goes through writeRow(); the number of rows it
// reports is how a caller learns whether the row was still there.
TEST_F(PgFixture, TheRowWriterInsertsUpdatesAndDeletesByKey)
{
    Connection &c = connect(QStringLiteral("Empresa"));
    db::Session &s = c.session();
    c.executeNative(QStringLiteral("CREATE TABLE \"ITEM\" (\"ID\" int GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                                   "\"NOME\" varchar(20), \"GRUPO\" int, \"CRIADO\" date DEFAULT DATE '2020-01-02')"));
    // No operation is set, so this is an insert, the one a RowWrite stands for by default.
    db::RowWrite w;
    w.schema = QStringLiteral("empresa");
    w.table = QStringLiteral("ITEM");
    // Only NOME is sent. ID and CRIADO are left to the server and asked for in readBack, which
    // spares the program a second query for the values it did not give.
    w.columns = QStringList{QStringLiteral("NOME")};
    w.values = {QStringLiteral("primeiro")};
    w.readBack = QStringList{QStringLiteral("CRIADO"), QStringLiteral("ID")};
    db::RowWritten out = s.writeRow(c, w);
    EXPECT_EQ(out.rowsAffected, 1);
    EXPECT_EQ(out.identity, 1);
    // The values come in the order readBack asked for, CRIADO before ID, not in the order of the
    // table.
    EXPECT_EQ(out.readBack, (QVariantList{QDate(2020, 1, 2), qlonglong(1)}));
    // The description can be used again with new values; the server draws the next identity for
    // it.
    w.values = {QStringLiteral("segundo")};
    EXPECT_EQ(s.writeRow(c, w).identity, 2);

    db::RowWrite u;
    u.op = db::RowWrite::Op::Update;
    u.schema = w.schema;
    u.table = w.table;
    u.columns = QStringList{QStringLiteral("GRUPO")};
    u.values = {5};
    // GRUPO is both written and part of the key: the key holds the value the row had when read,
    // null, and values holds the new one, 5. In SQL nothing equals null, so the null must be
    // looked for as such and not with an equals sign.
    u.key = QStringList{QStringLiteral("ID"), QStringLiteral("GRUPO")};
    u.keyValues = {1, QVariant()};  // a null key value finds the null
    EXPECT_EQ(s.writeRow(c, u).rowsAffected, 1);
    // The same write again looks for ID 1 with a null group, but the group is 5 by now. It reports
    // 0 rows and no error, the way a row changed meanwhile shows itself.
    EXPECT_EQ(s.writeRow(c, u).rowsAffected, 0);  // the row has a group now

    db::RowWrite d;
    d.op = db::RowWrite::Op::Delete;
    d.schema = w.schema;
    d.table = w.table;
    d.key = QStringList{QStringLiteral("ID")};
    d.keyValues = {2};
    EXPECT_EQ(s.writeRow(c, d).rowsAffected, 1);
    d.key.clear();
    EXPECT_THROW(s.writeRow(c, d), Error);  // a write without a key would reach every row
    // One row is left, the first, with the group given by the update. The name is quoted because
    // the table was made with quotes, and without them the server would look for item.
    EXPECT_EQ(count(c, QStringLiteral("\"ITEM\" WHERE \"GRUPO\" = 5")), 1);
    EXPECT_EQ(count(c, QStringLiteral("\"ITEM\"")), 1);
}

// A refused duplicate costs only its statement, but the failures here cost the whole transaction.
// In the first two cases b writes to LOG before it fails, and the empty LOG afterwards proves that
// the earlier write went too.
TEST_F(PgFixture, LockWaitsAndConflictsUndoTheTransactionWithAClearMessage)
{
    {
        Connection &setup = connect(QStringLiteral("Empresa"));
        setup.executeNative(QStringLiteral("CREATE TABLE CONTA (ID int PRIMARY KEY, SALDO int); INSERT INTO CONTA VALUES (1, 0), (2, 0);"
                                           "CREATE TABLE LOG (X int)"));
    }
    const auto [login, secret] = otherLogin();
    Connection &a = connect(QStringLiteral("Empresa"));
    Connection &b = connect(QStringLiteral("Empresa"), login, secret);
    Connection &geral = connect(QStringLiteral("TabelasQVR"));
    // The limit holds for b's session only and is set outside a transaction, because PostgreSQL
    // takes back a SET made in one that is rolled back.
    b.executeNative(QStringLiteral("SET lock_timeout = '200ms'"));

    // a row another transaction holds, waited for longer than b's limit
    a.beginTransaction();
    // a leaves its transaction open after this update, so it keeps the lock on row 1 that b runs
    // into.
    a.executeNative(QStringLiteral("UPDATE CONTA SET SALDO = 1 WHERE ID = 1"));
    b.beginTransaction();
    b.executeNative(QStringLiteral("INSERT INTO LOG VALUES (1)"));
    try {
        b.executeNative(QStringLiteral("UPDATE CONTA SET SALDO = 2 WHERE ID = 1"));
        ADD_FAILURE() << "ran";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O banco de dados está sendo usado por outra estação de trabalho. "
                                              "Aguarde alguns instantes e tente novamente."));
        EXPECT_EQ(e.category(), ErrorCategory::Busy);
        EXPECT_EQ(e.number(), 1222);
    }
    // b's whole transaction is gone: its insert too, and its commit says so
    EXPECT_THROW(b.commit(), Error);
    // Only now does a let go of the row. Its own change is undone, so SALDO is 0 again.
    a.rollback();
    // geral belongs to a's session, not to b's, so it counts what b really left on the server.
    EXPECT_EQ(count(geral, QStringLiteral("empresa.LOG")), 0);

    // a snapshot that another's committed change outdates
    b.setIsolationLevel(db::IsolationLevel::RepeatableRead);
    b.beginTransaction();
    b.executeNative(QStringLiteral("INSERT INTO LOG VALUES (2)"));
    // Under repeatable read PostgreSQL keeps one snapshot for the whole transaction, so b goes on
    // seeing SALDO = 0 in row 2 whatever others commit. The number counted is not used.
    count(b, QStringLiteral("CONTA"));
    // a has no transaction open, so this change is committed at once, after b's snapshot was
    // taken. There is no lock left to wait for: b's update is refused because its row is out of
    // date.
    a.executeNative(QStringLiteral("UPDATE CONTA SET SALDO = 3 WHERE ID = 2"));
    try {
        b.executeNative(QStringLiteral("UPDATE CONTA SET SALDO = 4 WHERE ID = 2"));
        ADD_FAILURE() << "ran";
    } catch (const Error &e) {
        EXPECT_EQ(e.category(), ErrorCategory::Busy);
        // The category is the same as for the lock wait, but the number and the message differ, so
        // the two cases can be told apart.
        EXPECT_EQ(e.number(), 1205);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A transação foi desfeita porque outra estação de trabalho alterou"))) << e.message().toStdString();
    }
    EXPECT_THROW(b.commit(), Error);
    EXPECT_EQ(count(geral, QStringLiteral("empresa.LOG")), 0);

    // a statement over its time limit
    b.executeNative(QStringLiteral("SET statement_timeout = '100ms'"));
    // The limit was set before the transaction began, so it outlives the transaction's end and has
    // to be lifted by hand below.
    b.beginTransaction();
    try {
        b.executeNative(QStringLiteral("SELECT pg_sleep(2)"));
        ADD_FAILURE() << "ran";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tempo limite da consulta esgotado"));
    }
    EXPECT_THROW(b.commit(), Error);
    // the connection goes on after it
    b.executeNative(QStringLiteral("SET statement_timeout = 0"));
    // The session is still usable, and both rows made at the start are there.
    EXPECT_EQ(count(b, QStringLiteral("CONTA")), 2);
}

// Each call must fail with a message the user can act on, or do nothing at all where there is
// nothing to do.
TEST_F(PgFixture, WhatIsNotAvailableYetSaysSo)
{
    Connection &c = connect(QStringLiteral("Empresa"));
    db::Session &s = c.session();
    QVariantMap in, out;
    std::vector<db::Rowset> results;
    // procedures are: one that is not registered is told as on SQLite
    try {
        s.call(c, QStringLiteral("sp_Numerar"), in, out, results);
        ADD_FAILURE() << "called";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível localizar o procedimento armazenado 'sp_Numerar'."));
        EXPECT_EQ(e.number(), 2812);
    }
    // another firm's databases are schemas of this server: a file is none
    try {
        // A partner given with a file path is refused, and the message names PostgreSQL as the
        // reason. The same call with an empty list is accepted and leaves no partner behind.
        s.attachPartner(QStringLiteral("Outra"), {QStringLiteral("/tmp/x.db")});
        ADD_FAILURE() << "attached";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("PostgreSQL")));
    }
    s.attachPartner(QStringLiteral("Outra"), {});  // nothing to take away
    EXPECT_TRUE(s.partners().isEmpty());
}

// The statements are written as the program writes them, with named parameters and two-dot names,
// and go through execute(), which translates them, not through executeNative().
TEST_F(PgFixture, RunsTheProgramsStatementsTranslated)
{
    Connection &empresa = connect(QStringLiteral("Empresa"));
    Connection &geral = connect(QStringLiteral("TabelasQVR"));
    empresa.executeNative(QStringLiteral("CREATE TABLE doc (n int PRIMARY KEY, valor numeric(15,2), cliente int)"));
    geral.executeNative(QStringLiteral("CREATE TABLE cadastro (numcad int PRIMARY KEY, idade int)"));
    db::Session &s = empresa.session();
    // Makes the function execute() calls to get a parameter's value. The map is copied into it, so
    // a temporary one may be passed. Names are put in upper case before the search, so the map's
    // keys must be in upper case too.
    auto params = [](const QVariantMap &m) { return [m](const QString &n) { return m.value(n.toUpper()); }; };

    EXPECT_EQ(s.execute(empresa, QStringLiteral("INSERT INTO DOC (N, VALOR, CLIENTE) VALUES (:N, :VALOR, 7)"),
                        params({{QStringLiteral("N"), 1}, {QStringLiteral("VALOR"), 12.5}}), 30)
                  .rowsAffected,
              1);
    s.execute(geral, QStringLiteral("INSERT INTO CADASTRO (NUMCAD, IDADE) VALUES (7, 40)"), {}, 30);
    // TabelasQVR..CADASTRO names a table of another database, here another schema of the same
    // session, so one statement can join both. DOC's CLIENTE 7 meets NUMCAD 7 and brings back
    // IDADE 40.
    const db::Result r = s.execute(empresa,
                                   QStringLiteral("SELECT D.N, D.VALOR, C.IDADE FROM DOC D "
                                                  "INNER JOIN TabelasQVR..CADASTRO C ON C.NUMCAD = D.CLIENTE WHERE D.N = :N"),
                                   params({{QStringLiteral("N"), 1}}), 30);
    ASSERT_TRUE(r.hasRows);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0], (QVariantList{qlonglong(1), 12.5, qlonglong(40)}));
    ASSERT_EQ(r.columns.size(), 3u);
    EXPECT_EQ(r.columns[1].declaredType, QStringLiteral("NUMERIC(15,2)"));
    // Each column tells where it comes from, even across the join: VALOR from the schema empresa,
    // IDADE from the table cadastro.
    EXPECT_EQ(r.columns[1].database, QStringLiteral("empresa"));
    EXPECT_EQ(r.columns[2].table, QStringLiteral("cadastro"));

    // The packed form keeps the rows together instead of as a list of values. A row is first
    // located, which fills at, and its values are then read through it one by one.
    const db::Result packed = s.executePacked(empresa, QStringLiteral("SELECT N, VALOR FROM DOC"), {}, 30);
    ASSERT_TRUE(packed.isPacked);
    ASSERT_EQ(packed.packed.count(), 1);
    db::PackedRows::Located at;
    packed.packed.locate(0, 2, at);
    EXPECT_EQ(packed.packed.valueOf(at, 0), QVariant(qlonglong(1)));
    EXPECT_EQ(packed.packed.valueOf(at, 1), QVariant(12.5));

    // the server's refusal reaches the program with the statement it sent
    const QString again = QStringLiteral("INSERT INTO DOC (N) VALUES (1)");
    try {
        s.execute(empresa, again, {}, 30);
        ADD_FAILURE() << "inserted twice";
    } catch (const Error &e) {
        EXPECT_EQ(e.category(), ErrorCategory::UniqueKey);
        // The error must carry the statement as the program wrote it, so that it can be recognised
        // in the program's own code.
        EXPECT_EQ(e.statement(), again);
    }
    // Preparing checks a statement without running it: an unknown column raises, while the valid
    // statement below passes.
    EXPECT_THROW(s.prepare(empresa, QStringLiteral("SELECT NADA FROM DOC")), Error);
    s.prepare(empresa, QStringLiteral("SELECT N FROM DOC"));
}

// What the catalogue answered is kept for the session; a definition made by another
// workstation reaches it at its next statement, one of its own at once, one rolled back goes.
TEST_F(PgFixture, DefinitionsOfAnotherSessionReachTheKeptCatalogue)
{
    Connection &empresa = connect(QStringLiteral("Empresa"));
    empresa.executeNative(QStringLiteral("CREATE TABLE \"Pedido\" (\"Numero\" int PRIMARY KEY, \"Cliente\" varchar(20))"));
    empresa.execute(QStringLiteral("insert into Pedido (Numero, Cliente) values (1, 'Ana')"));
    const auto [login, secret] = otherLogin();
    // the other workstation may define in the schema, as an administrator of the company does
    empresa.executeNative(QStringLiteral("ALTER TABLE \"Pedido\" OWNER TO \"%1\"; GRANT CREATE ON SCHEMA empresa TO \"%1\"").arg(login));
    db::Session &s = empresa.session();
    // This query and the next line make the session learn Pedido with two columns. Without them
    // the later reads would be first reads and would not show that a kept answer is replaced.
    EXPECT_EQ(s.execute(empresa, QStringLiteral("select NUMERO, CLIENTE from PEDIDO"), {}, 30).rows.size(), 1u);
    EXPECT_EQ(s.tableInfo(QStringLiteral("empresa"), QStringLiteral("pedido"))->columns.size(), 2u);

    Connection &outra = connect(QStringLiteral("Empresa"), login, secret);
    // The second login must have a session of its own, otherwise the change below would be the
    // session's own and the case would not be tested.
    ASSERT_NE(outra.sessionPtr().get(), empresa.sessionPtr().get());
    // Both definitions are made in one transaction, a new column and a new table, and take effect
    // for others at its commit.
    outra.beginTransaction();
    outra.execute(QStringLiteral("alter table Pedido add Valor decimal(15,2) null"));
    outra.executeNative(QStringLiteral("CREATE TABLE \"Item\" (\"Numero\" int, \"Produto\" varchar(10))"));
    outra.commit();
    // The statement names a column the session had not heard of. It must find it at once, with no
    // reconnecting or refreshing in between; the same goes for the new table Item, which is empty.
    EXPECT_EQ(s.execute(empresa, QStringLiteral("select VALOR from PEDIDO"), {}, 30).rows.size(), 1u);
    EXPECT_EQ(s.execute(empresa, QStringLiteral("select PRODUTO from ITEM"), {}, 30).rows.size(), 0u);
    const auto pedido = s.tableInfo(QStringLiteral("empresa"), QStringLiteral("pedido"));
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->columns.size(), 3u);
    EXPECT_EQ(pedido->columns[2].name, QStringLiteral("Valor"));

    // the session's own definition, then undone with its transaction
    empresa.beginTransaction();
    empresa.execute(QStringLiteral("alter table Item add Quantidade float null"));
    // Inside the transaction the new column counts, making three. After the rollback it must be
    // two again, and a statement that names the column must fail.
    EXPECT_EQ(s.tableInfo(QStringLiteral("empresa"), QStringLiteral("item"))->columns.size(), 3u);
    empresa.rollback();
    EXPECT_EQ(s.tableInfo(QStringLiteral("empresa"), QStringLiteral("item"))->columns.size(), 2u);
    EXPECT_THROW(s.execute(empresa, QStringLiteral("select QUANTIDADE from ITEM"), {}, 30), Error);
}

// Where a result's columns come from is asked of the catalogue once a statement, and asked
// again after any definition: the session's own, another workstation's, a table made anew
// under the same name.
TEST_F(PgFixture, TheColumnsOfAResultFollowEveryDefinition)
{
    Connection &empresa = connect(QStringLiteral("Empresa"));
    empresa.executeNative(QStringLiteral("CREATE TABLE \"Doc\" (\"N\" int PRIMARY KEY, \"Valor\" numeric(15,2))"));
    empresa.execute(QStringLiteral("insert into Doc (N, Valor) values (1, 2.5)"));
    const auto [login, secret] = otherLogin();
    empresa.executeNative(QStringLiteral("ALTER TABLE \"Doc\" OWNER TO \"%1\"; GRANT CREATE ON SCHEMA empresa TO \"%1\"").arg(login));
    db::Session &s = empresa.session();
    const QString select = QStringLiteral("select N, VALOR from DOC");
    // Runs the same statement each time and returns what is said of its second column. If the
    // number of columns is wrong it returns an empty description, so the checks fail without
    // reading past the end of the list.
    auto valor = [&] {
        const db::Result r = s.execute(empresa, select, {}, 30);
        EXPECT_EQ(r.columns.size(), 2u);
        return r.columns.size() == 2 ? r.columns[1] : db::ResultColumn{};
    };
    // Counts how often the server has scanned pg_attribute, its table of columns. The view used
    // counts within the current transaction only, so two readings can be compared only when both
    // are taken in the same one.
    auto catalogueReads = [&] {
        return empresa.session()
            .queryNative(empresa, QStringLiteral("SELECT coalesce(sum(idx_scan), 0) + coalesce(sum(seq_scan), 0) "
                                                 "FROM pg_catalog.pg_stat_xact_sys_tables WHERE relname = 'pg_attribute'"))
            .rows.at(0)
            .at(0)
            .toLongLong();
    };
    EXPECT_EQ(valor().declaredType, QStringLiteral("NUMERIC(15,2)"));
    EXPECT_EQ(valor().table, QStringLiteral("Doc"));

    // the same statement again reads nothing of the catalogue
    empresa.beginTransaction();
    // One run inside the transaction comes before the first reading, so that whatever it may cost
    // is not counted against the three that follow.
    EXPECT_EQ(valor().column, QStringLiteral("Valor"));
    const qlonglong before = catalogueReads();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(valor().declaredType, QStringLiteral("NUMERIC(15,2)"));
    // Three more runs and the same count: the descriptions came from what the session had kept.
    EXPECT_EQ(catalogueReads(), before);
    empresa.commit();

    // the session's own change, one undone with its transaction, one of another workstation
    empresa.execute(QStringLiteral("alter table Doc alter column Valor decimal(18,4) null"));
    // The type is told in the words of the last definition: NUMERIC when the table was made,
    // DECIMAL after the program's alter.
    EXPECT_EQ(valor().declaredType, QStringLiteral("DECIMAL(18,4)"));
    empresa.beginTransaction();
    empresa.execute(QStringLiteral("alter table Doc alter column Valor decimal(12,1) null"));
    EXPECT_EQ(valor().declaredType, QStringLiteral("DECIMAL(12,1)"));
    empresa.rollback();
    // The rollback must bring back the description before the undone change, 18,4, and not leave
    // the 12,1 seen inside the transaction.
    EXPECT_EQ(valor().declaredType, QStringLiteral("DECIMAL(18,4)"));
    Connection &outra = connect(QStringLiteral("Empresa"), login, secret);
    ASSERT_NE(outra.sessionPtr().get(), empresa.sessionPtr().get());
    outra.execute(QStringLiteral("alter table Doc alter column Valor decimal(16,3) null"));
    // This session did nothing itself between the two runs; the change made by outra must reach it
    // with the statement.
    EXPECT_EQ(valor().declaredType, QStringLiteral("DECIMAL(16,3)"));

    // dropped and made again: another table that only shares the name
    outra.executeNative(QStringLiteral("DROP TABLE \"Doc\"; CREATE TABLE \"Doc\" (\"N\" int, \"Valor\" varchar(30))"));
    // The text of the statement and the names are unchanged, so only the identity of the table can
    // tell that the kept description is out of date. The new table has no rows, but its columns
    // are described all the same.
    EXPECT_EQ(valor().declaredType, QStringLiteral("VARCHAR(30)"));
}

// Integrated security hands libpq no login and no password: the server decides by the system
// user. This server asks every login for a password, so the system user is refused by name.
TEST_F(PgFixture, IntegratedSecurityIsTheSystemUsersLoginOnTheServer)
{
    using db::ConnectionString;
    Connection c(QStringLiteral("Empresa"));
    // The right login and password are written beside the integrated security on purpose. If they
    // were used the open would succeed and the test would fail.
    c.setConnectionString(QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                                      ConnectionString::item(QStringLiteral("Data Source"), server()),
                                      ConnectionString::item(QStringLiteral("Initial Catalog"), QStringLiteral("Empresa")),
                                      ConnectionString::item(QStringLiteral("Integrated Security"), QStringLiteral("SSPI")),
                                      // a login written beside it is not used
                                      ConnectionString::item(QStringLiteral("User ID"), user),
                                      ConnectionString::item(QStringLiteral("Password"), password),
                                      ConnectionString::item(QStringLiteral("PostgreSQL Database"), database)}
                              .join(u';'));
    try {
        c.open();
        ADD_FAILURE() << "opened without the system user's own login";
    } catch (const db::LoginError &e) {
        // The login named is that of the system user running the test and not the one written in
        // the connection string.
        EXPECT_EQ(e.message(), QStringLiteral("Falha de logon do usuário '%1'.").arg(os::currentUserName()));
        EXPECT_FALSE(allTextOf(e).contains(password));
    }
    EXPECT_FALSE(c.isConnected());
}

// GETDATE() is the statement's time, as on the original server: two statements of one
// transaction a moment apart read two times, and a column's default takes its own.
TEST_F(PgFixture, TheServersDateIsEachStatementsOwnInsideATransaction)
{
    Connection &empresa = connect(QStringLiteral("Empresa"));
    db::Session &s = empresa.session();
    // Asks for the time in the program's own words, through the translation, and reads the single
    // value of the answer.
    auto agora = [&] {
        return s.execute(empresa, QStringLiteral("select getdate()"), {}, 30).rows.at(0).at(0).toDateTime();
    };
    // The transaction is the point of the test: PostgreSQL's now() stands still from its beginning
    // to its end, so a translation to it would give the same time twice.
    empresa.beginTransaction();
    const QDateTime primeira = agora();
    // The pause is 30 ms and the check below asks for 20, which leaves room for rounding and for
    // clocks that do not tick evenly.
    QThread::msleep(30);
    const QDateTime segunda = agora();
    empresa.rollback();
    ASSERT_TRUE(primeira.isValid() && segunda.isValid());
    EXPECT_GE(primeira.msecsTo(segunda), 20) << primeira.toString(Qt::ISODateWithMs).toStdString() << " "
                                             << segunda.toString(Qt::ISODateWithMs).toStdString();
    // The time must also agree with this machine's local clock to within five seconds, which would
    // catch an answer given in another time zone. The clocks of both machines have to agree for
    // this.
    EXPECT_LE(std::abs(primeira.secsTo(QDateTime::currentDateTime())), 5);
}

// A statement reaches the program's tables and views: the server's catalogue, which its search
// path would find without a schema, is refused by name.
TEST_F(PgFixture, TheServersCatalogueIsNoTableOfAStatement)
{
    db::Connection &c = connect(QStringLiteral("empresa"));
    c.executeNative(QStringLiteral("CREATE TABLE empresa.\"CLIENTE\" (\"ID\" int primary key, \"NOME\" varchar(40))"));
    // Each pair is a statement and the name its refusal must quote, with the schema only where the
    // statement wrote it. The fifth hides the name in a subquery, and the last is SQLite's
    // catalogue, refused in the same way.
    const char *const doServidor[][2] = {
        {"select * from pg_catalog.pg_class", "pg_catalog.pg_class"},
        {"select relname from pg_class", "pg_class"},
        {"select rolname, rolsuper from pg_roles", "pg_roles"},
        {"select * from pg_catalog.pg_authid", "pg_catalog.pg_authid"},
        {"select * from CLIENTE where ID in (select usesysid from pg_user)", "pg_user"},
        {"select * from sqlite_master", "sqlite_master"},
    };
    for (const auto &[sql, nome] : doServidor) {
        SCOPED_TRACE(sql);
        try {
            // The dataset lives inside the try, so each statement has a new one and a refusal
            // leaves nothing open for the next.
            db::Dataset q;
            q.setConnection(&c);
            q.setSql(QString::fromLatin1(sql));
            q.open();
            ADD_FAILURE() << "aceito";
        } catch (const db::Error &e) {
            // The refusal looks the same as that of a table that does not exist, and so tells
            // nothing of whether the server has such a name.
            EXPECT_EQ(e.category(), db::ErrorCategory::MissingObject) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("Invalid object name '%1'.").arg(QLatin1String(nome)));
        }
    }
    // the program's own table goes on
    c.executeNative(QStringLiteral("INSERT INTO empresa.\"CLIENTE\" VALUES (1, 'x')"));
    // After six refusals the same connection still opens the program's own table and finds its
    // row.
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select ID from CLIENTE"));
    q.open();
    EXPECT_FALSE(q.eof());
}
