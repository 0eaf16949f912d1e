/*
 * Feeds T-SQL batches to the translator and runs the result on an in-memory SQLite database,
 * checking that odd texts, deep nesting, long inputs and extreme arguments end in the right value
 * or in a defined error. The path is translate, prepare, bind, step: run takes a batch along it,
 * and value reduces the outcome to one string that the tests compare. Each test starts from a new
 * database with the same three DOCREC rows, so the counts expected below rest on SetUp. The limits
 * on nesting and length are also tested on translate alone, partly on a thread with a 1 MB stack.
 */
#include "TsqlTestSupport.h"
#include "platform/db/tsql/TranslationError.h"
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using db::tsql::TranslationError;

// The string has length 1, so joining it to other text keeps the NUL inside the result instead of
// ending it there.
QString nul() { return QString(QChar(0)); }
QString ctl(char16_t c) { return QString(QChar(c)); }

// The company database of the other translator tests, run with texts as they reach SQLite:
// statements and bound values with their length, one SQLite statement per translated one.
class Safety : public testing::Test {
protected:
    // The three rows all have NUMINT 1 and leave VALOR and DATVENC null. The names share parts on
    // purpose: "Ana" NUL "Bruno" begins like the first row and ends like the third, so a text cut
    // at its NUL turns into another row's name.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // SQLite keeps user functions per connection, so they are installed after the open and
        // before the first batch that may call them.
        db::tsql::installFunctions(db_);
        run(QStringLiteral("CREATE TABLE DOCREC (NUMINT INT, VALOR NUMERIC(15,2), DATVENC DATETIME, NOME VARCHAR(40))"));
        for (const QString &nome : {QStringLiteral("Ana"), QStringLiteral("Ana") + nul() + QStringLiteral("Bruno"), QStringLiteral("Bruno")})
            run(QStringLiteral("insert DOCREC (NUMINT, NOME) values (1, :n)"), {nome});
    }
    // sqlite3_close accepts a null handle, so this also holds when the open in SetUp failed. It
    // refuses to close while a statement is still open, which is why run finalizes each one it has
    // prepared.
    void TearDown() override { sqlite3_close(db_); }

    // An empty error means success. Empty rows with an empty error is a normal outcome, as after
    // an insert or a query that finds nothing.
    struct Outcome {
        // A value is the text SQLite gives for the column, numbers included, or an invalid
        // QVariant for NULL.
        std::vector<QVariantList> rows;
        QString error;
    };

    // Translates and runs a batch; the rows of its last query, or the first error.
    Outcome run(const QString &tsql, const QVariantList &params = {})
    {
        Outcome out;
        std::vector<db::tsql::Statement> statements;
        try {
            // names_ lives as long as the test, so all batches of one test are translated with the
            // same object.
            statements = db::tsql::translate(tsql, names_);
        } catch (const TranslationError &e) {
            out.error = e.message();
            return out;
        }
        // Statements of a kind other than Sql are passed over, so a batch made only of those ends
        // with no rows and no error.
        for (const auto &s : statements) {
            if (s.kind != db::tsql::Statement::Kind::Sql)
                continue;
            // The bytes are kept in a local because tail points into them and is compared with
            // their end below.
            const QByteArray utf8 = s.sql.toUtf8();
            sqlite3_stmt *st = nullptr;
            const char *tail = nullptr;
            if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &st, &tail) != SQLITE_OK) {
                out.error = QString::fromUtf8(sqlite3_errmsg(db_));
                return out;
            }
            // SQLite compiles one statement and leaves tail where it stopped. A second statement,
            // or a raw NUL in the SQL, would leave tail short of the last byte, so this catches a
            // text that broke out of its literal.
            EXPECT_EQ(tail, utf8.constData() + utf8.size()) << "a second statement in: " << utf8.constData();
            // The same list is offered to every statement of the batch; one with fewer parameters
            // takes the first ones, and one with more keeps the rest as NULL.
            for (int i = 0; i < params.size() && i < sqlite3_bind_parameter_count(st); ++i) {
                const QByteArray v = params[i].toString().toUtf8();
                // SQLite numbers parameters from 1. The explicit length carries text past a NUL,
                // and SQLITE_TRANSIENT makes SQLite copy the bytes, since v is gone at the end of
                // this pass.
                sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
            // Only the last statement that ran leaves its rows, so a batch may prepare data first
            // and query it at the end.
            out.rows.clear();
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                QVariantList r;
                // The type is asked before the text, because reading a number as text converts it
                // and the type is no longer defined after that. The byte count keeps what follows
                // a NUL in the value.
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    r << (sqlite3_column_type(st, c) == SQLITE_NULL
                              ? QVariant()
                              : QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c))));
                out.rows.push_back(r);
            }
            // Functions can fail while rows are being read, after a prepare that went well. The
            // message is copied before the statement is finalized, and rows read before the
            // failure stay in the outcome.
            if (rc != SQLITE_DONE)
                out.error = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_finalize(st);
            if (!out.error.isEmpty())
                return out;
        }
        return out;
    }

    // Gives the first column of the first row. The other outcomes become words: "ERROR " and the
    // message, "<no row>", or "NULL"; str(1, -1), for instance, is expected as "NULL". Further
    // columns are run but not looked at.
    QString value(const QString &tsql)
    {
        const Outcome o = run(tsql);
        if (!o.error.isEmpty())
            return QStringLiteral("ERROR ") + o.error;
        if (o.rows.empty())
            return QStringLiteral("<no row>");
        return o.rows[0][0].isNull() ? QStringLiteral("NULL") : o.rows[0][0].toString();
    }

    // Writes a text as a T-SQL literal by doubling each quote: O'Brien becomes 'O''Brien'. Nothing
    // else is escaped, so control characters, NULs and line breaks reach the translator as they
    // are.
    static QString literal(const QString &text)
    {
        QString t = text;
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }

    // Null until SetUp opens it, so that TearDown has a defined handle to close in every case.
    sqlite3 *db_ = nullptr;
    tsqltest::Names names_;
};

// Texts that mean something to the translator or to SQLite when they are not in a literal.
QStringList hostileTexts()
{
    // The characters 1 and 2 around a digit have the form of the marker used in the name test
    // below; variants lack the end, the digit or the order, and one number of twenty nines is
    // beyond 64 bits. The lone surrogates have no UTF-8 form. The 9000 quotes double to 18000
    // inside a literal.
    return {
        QStringLiteral("O'Brien"), QStringLiteral("''"), QStringLiteral("]"), QStringLiteral("[NOME]"), QStringLiteral("\"NOME\""),
        QStringLiteral("a -- b"), QStringLiteral("/* a */"), QStringLiteral("/* open"), QStringLiteral("1; DELETE FROM DOCREC; SELECT 1"),
        QStringLiteral("x\nGO\ny"), QStringLiteral(":Nome"), QStringLiteral("?1"), QStringLiteral("@@identity"),
        QStringLiteral("1; DELETE FROM DOCREC; SELECT 1 ") + ctl(1),
        QStringLiteral("a") + ctl(1) + QStringLiteral("0"), QStringLiteral("a") + ctl(1) + QStringLiteral("b"),
        ctl(1) + QStringLiteral("0") + ctl(2), ctl(2) + ctl(1), QStringLiteral("a") + ctl(1) + QStringLiteral("99999999999999999999") + ctl(2),
        QStringLiteral("tab\there"), ctl(0x1b) + QStringLiteral("[31m"), ctl(0x7f), QStringLiteral("Ana") + nul() + QStringLiteral("Bruno"),
        nul(), nul() + QStringLiteral("'; DROP TABLE DOCREC --"), QString(QChar(0xD800)) + QStringLiteral("x"), QString(QChar(0xDC00)),
        QStringLiteral("😀"), QString(70000, u'x'), QString(9000, u'\''),
    };
}

// The bound value is the reference: it never passes through the translator as text, so whatever
// the typed literal does differently comes from how it was read or written.
TEST_F(Safety, ATypedTextInALiteralMeansWhatTheSameBoundValueMeans)
{
    for (const QString &text : hostileTexts()) {
        // Some texts have tens of thousands of characters, so a failure message shows the first
        // 40.
        const std::string shown = text.left(40).toStdString();
        // the same rows, whatever the column references around the literal
        const QString where = QStringLiteral("select NUMINT, NOME from DOCREC where NOME like %1 and NUMINT > 0 order by NOME");
        // Errors are compared as well as rows, so a pattern may be refused, but only if the bound
        // and the typed form are refused with the same message.
        const Outcome bound = run(where.arg(QStringLiteral(":p")), {text});
        const Outcome literal = run(where.arg(Safety::literal(text)));
        EXPECT_EQ(literal.error, bound.error) << shown;
        EXPECT_EQ(literal.rows, bound.rows) << shown;
        // the text comes back as typed, with a column after it, before it, and none
        for (const QString &select : {QStringLiteral("select %1, NUMINT from DOCREC"), QStringLiteral("select NUMINT, %1 from DOCREC"),
                                      QStringLiteral("select %1")}) {
            const Outcome o = run(select.arg(Safety::literal(text)));
            ASSERT_TRUE(o.error.isEmpty()) << shown << ": " << o.error.toStdString();
            ASSERT_FALSE(o.rows.empty()) << shown;
            const QVariant got = select.startsWith(QLatin1String("select NUMINT")) ? o.rows[0][1] : o.rows[0][0];
            // The expected text makes the same trip through UTF-8 as the value did; without it a
            // lone surrogate, which the encoding replaces, would never compare equal.
            EXPECT_EQ(got.toString(), QString::fromUtf8(text.toUtf8())) << shown;
        }
        // Three rows still there shows that a text such as "1; DELETE FROM DOCREC; SELECT 1" was
        // not run as a statement.
        EXPECT_EQ(value(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("3")) << shown;
    }
}

TEST_F(Safety, AMarkerTypedInANameOrAliasStaysInTheName)
{
    const QString odd = QStringLiteral("a") + ctl(1) + QStringLiteral("0") + ctl(2);
    // arg fills both places, so the marker stands in an alias after "as" and in a bare one; the "
    // b" keeps the two names distinct.
    const Outcome o = run(QStringLiteral("select NUMINT as [%1], NOME [%1 b] from DOCREC where NUMINT = 1").arg(odd));
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.rows.size(), 3u);
    // a name with a marker is a name: unknown, so an error, never the text or another column
    EXPECT_TRUE(value(QStringLiteral("select [%1] from DOCREC").arg(odd)).startsWith(QLatin1String("ERROR"))) << value(QStringLiteral("select [%1] from DOCREC").arg(odd)).toStdString();
}

TEST_F(Safety, TheOutputGrowsWithTheInputOnly)
{
    // a chain of "^" once doubled the statement at every operator
    const QString chain = QStringLiteral("select 1") + QStringLiteral(" ^ 3").repeated(61) + QStringLiteral(" ^ NUMINT from DOCREC where NUMINT = 1");
    // The chain has 62 operators and about 290 characters. Writing the left operand twice at each
    // operator would give a text in the order of 2 to the 62nd, while the bound here is about 1160
    // characters. This long chain is translated but not run.
    const auto statements = db::tsql::translate(chain, names_);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_LT(statements[0].sql.size(), chain.size() * 4);
    // SQLite's parser keeps a chain of 20 nested calls
    EXPECT_EQ(value(QStringLiteral("select 1") + QStringLiteral(" ^ 3").repeated(19) + QStringLiteral(" ^ NUMINT from DOCREC where NUMINT = 1")),
              QStringLiteral("3"));
    // 5 is 101 and 3 is 011 in binary, so the result is 110, or 6. The column with null only has
    // to run, as value reads the first one.
    EXPECT_EQ(value(QStringLiteral("select 5 ^ 3, null ^ 1")), QStringLiteral("6"));
}

TEST_F(Safety, TheOutputNeverOpensAComment)
{
    // "- -1" written "--1" would make the rest of the statement a comment
    EXPECT_EQ(value(QStringLiteral("select - -1 + 1 where 1 = 1")), QStringLiteral("2"));
    // Negating twice leaves NUMINT at 1 for all three rows, so the count is 1 only if the
    // condition on NOME is still part of the statement.
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOCREC where - - NUMINT = 1 and NOME = 'Bruno'")), QStringLiteral("1"));
}

TEST_F(Safety, TextsWithANulReachSqliteWhole)
{
    // a NUL typed in a literal, written with char(0), and bound: the same one row
    const QString typed = QStringLiteral("select count(*) from DOCREC where NOME = 'Ana") + nul() + QStringLiteral("Bruno'");
    EXPECT_EQ(value(typed), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOCREC where NOME = 'Ana' + char(0) + 'Bruno'")), QStringLiteral("1"));
    // Called through run because value takes no parameters.
    EXPECT_EQ(run(QStringLiteral("select count(*) from DOCREC where NOME = :p"), {QStringLiteral("Ana") + nul() + QStringLiteral("Bruno")}).rows[0][0],
              QStringLiteral("1"));
    // The NUL stands before the "%", so the row with plain "Ana" does not match and the longer
    // name does.
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOCREC where NOME like 'Ana") + nul() + QStringLiteral("%'")), QStringLiteral("1"));
    // One before the NUL, the NUL and one after it: 3 shows that the length does not stop at the
    // NUL.
    EXPECT_EQ(value(QStringLiteral("select datalength('a") + nul() + QStringLiteral("b')")), QStringLiteral("3"));
    // a NUL in a name is refused by the translator, never cut
    const QString named = value(QStringLiteral("select [NO") + nul() + QStringLiteral("ME] from DOCREC"));
    EXPECT_TRUE(named.startsWith(QStringLiteral("ERROR Nome inválido"))) << named.toStdString();
}

// SQLite may read an unknown name in double quotes as a text. Then [Nada] = 'Nada' would hold for
// every row and a select would return the name itself, instead of failing.
TEST_F(Safety, AnUnknownQuotedNameIsAnErrorNotAText)
{
    for (const char *sql : {"select [Nome inexistente] from DOCREC", "select \"Nome inexistente\" from DOCREC",
                            "select NUMINT from DOCREC where [Nada] = 'Nada'", "select NUMINT from DOCREC order by [Nada]"}) {
        const QString v = value(QString::fromUtf8(sql));
        // The message has to carry the missing name, so an error for some other reason does not
        // pass.
        EXPECT_TRUE(v.startsWith(QLatin1String("ERROR")) && (v.contains(QLatin1String("Nome inexistente")) || v.contains(QLatin1String("Nada"))))
            << sql << ": " << v.toStdString();
    }
}

// Statements nested to a depth, each a different road through the recursive descent.
struct Nesting {
    const char *name;
    // Returns a whole batch with the form repeated depth times; depth 3 of the first entry is
    // "select (((1)))". The lambdas below capture nothing, which is what lets them become plain
    // function pointers.
    QString (*make)(int depth);
};

// One repetition may cost the translator more than one level, and the cost differs by form, so no
// entry states a limit: the test searches for it.
const Nesting kNestings[] = {
    {"parentheses", [](int n) { return QStringLiteral("select ") + QString(n, u'(') + QStringLiteral("1") + QString(n, u')'); }},
    {"unary minus", [](int n) { return QStringLiteral("select ") + QStringLiteral("- ").repeated(n) + QStringLiteral("1"); }},
    {"not", [](int n) { return QStringLiteral("select 1 where ") + QStringLiteral("not ").repeated(n) + QStringLiteral("1 = 1"); }},
    {"functions", [](int n) { return QStringLiteral("select ") + QStringLiteral("abs(").repeated(n) + QStringLiteral("1") + QString(n, u')'); }},
    {"conversions to text, written once the types are known", [](int n) {
         return QStringLiteral("select ") + QStringLiteral("convert(varchar(20), ").repeated(n) + QStringLiteral("1.5 / VALOR") + QString(n, u')')
                + QStringLiteral(" from DOCREC");
     }},
    {"case", [](int n) { return QStringLiteral("select ") + QStringLiteral("case when 1 = 1 then ").repeated(n) + QStringLiteral("1") + QStringLiteral(" end").repeated(n); }},
    {"subqueries", [](int n) { return QStringLiteral("select ") + QStringLiteral("(select ").repeated(n) + QStringLiteral("1") + QString(n, u')'); }},
    {"derived tables", [](int n) { return QStringLiteral("select * from ") + QStringLiteral("(select * from ").repeated(n) + QStringLiteral("DOCREC") + QStringLiteral(") t").repeated(n); }},
    {"in lists", [](int n) { return QStringLiteral("select 1 where 1 in (").repeated(n) + QStringLiteral("1") + QString(n, u')'); }},
};

// Translates on a thread with the stack of Windows' main thread.
std::optional<QString> translateOnSmallStack(const QString &sql)
{
    // Stays empty when the translation succeeds and otherwise holds the message, so has_value()
    // means refused.
    std::optional<QString> error;
    bool done = false;
    std::unique_ptr<QThread> t(QThread::create([&] {
        tsqltest::Names names;
        // The exception is caught inside the thread, since one that left the thread's function
        // would end the whole program.
        try {
            db::tsql::translate(sql, names);
        } catch (const TranslationError &e) {
            error = e.message();
        }
        done = true;
    }));
    // The stack size counts only if set before start(). The lambda holds references to locals of
    // this function, so wait() must return before they are read or go out of scope.
    t->setStackSize(1024 * 1024);
    t->start();
    t->wait();
    EXPECT_TRUE(done);
    return error;
}

TEST_F(Safety, NestingIsLimitedBeforeTheStackRunsOut)
{
    for (const Nesting &n : kNestings) {
        // the depth each level of this form takes, found from where the limit falls
        int deepest = 0;
        // The search ends at the first refusal, and deepest keeps the last depth that passed. If
        // nothing is refused it reaches 400, which the check below reports as a missing limit.
        for (int d = 1; d <= 400; ++d) {
            tsqltest::Names names;
            try {
                db::tsql::translate(n.make(d), names);
                deepest = d;
            } catch (const TranslationError &e) {
                // A refusal for another reason, such as a syntax error in the generated batch,
                // would give a false limit, so the message is checked too.
                EXPECT_TRUE(e.message().contains(QLatin1String("aninhado demais"))) << n.name << " at " << d << ": " << e.message().toStdString();
                break;
            }
        }
        ASSERT_GT(deepest, 10) << n.name;
        ASSERT_LT(deepest, 400) << n.name;
        // The search ran on the test's own stack, which may be larger. Both sides of the limit are
        // repeated on the small one: the deepest accepted form must fit, and one level more must
        // be refused with the same message.
        EXPECT_FALSE(translateOnSmallStack(n.make(deepest)).has_value()) << n.name;
        const auto refused = translateOnSmallStack(n.make(deepest + 1));
        // Must stop here if nothing was refused, because the next line reads the message.
        ASSERT_TRUE(refused.has_value()) << n.name;
        EXPECT_TRUE(refused->contains(QLatin1String("aninhado demais"))) << n.name;
        // far beyond the limit: the same error, no overflow
        EXPECT_TRUE(translateOnSmallStack(n.make(20000)).has_value()) << n.name;
        // what translates at the limit runs, or SQLite's own parser refuses it as nested too deeply
        const QString ran = value(n.make(deepest));
        EXPECT_TRUE(!ran.startsWith(QLatin1String("ERROR")) || ran == QLatin1String("ERROR parser stack overflow")) << n.name << ": " << ran.toStdString();
    }
}

TEST_F(Safety, LongInputsThatDoNotNestTranslate)
{
    // flat lists cost no depth: a filter of many terms is not refused
    QStringList terms;
    // Gives 'a0%' up to 'a2999%'. None of the three names has a digit after its first letter, so
    // the count further down is 0.
    for (int i = 0; i < 3000; ++i)
        terms << QStringLiteral("NOME like 'a%1%'").arg(i);
    // Translated only: 3000 terms joined by "or" are more levels than SQLite takes in one
    // expression.
    EXPECT_NO_THROW(db::tsql::translate(QStringLiteral("select count(*) from DOCREC where ") + terms.join(QStringLiteral(" or ")), names_));
    // SQLite keeps an expression to 1,000 levels: a few hundred terms run
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOCREC where ") + terms.mid(0, 300).join(QStringLiteral(" or "))), QStringLiteral("0"));
    // Unlike the terms above, each "if" contains the next one, so this input does nest and has to
    // end in an error.
    EXPECT_TRUE(value(QStringLiteral("if 1 = 1 ").repeated(5000) + QStringLiteral("select 1")).startsWith(QLatin1String("ERROR")));
    // what a value's type follows from is a tree as deep as a flat chain: a long one is left
    // unknown rather than read and freed by recursion
    for (const QString &op : {QStringLiteral(" / 2"), QStringLiteral(" + 1.5"), QStringLiteral(" % 2.5")}) {
        // Each operator takes all that precedes it as its left operand, so 20000 of them make a
        // tree 20000 deep out of a text that has no nesting.
        const QString chain = QStringLiteral("select 1.0") + op.repeated(20000) + QStringLiteral(" from DOCREC");
        EXPECT_FALSE(translateOnSmallStack(chain).has_value()) << op.toStdString();
    }
    // The division needs the type of the case, which depends on all its 20000 branches.
    EXPECT_FALSE(translateOnSmallStack(QStringLiteral("select case") + QStringLiteral(" when 1 = 1 then 1.5").repeated(20000) + QStringLiteral(" else 2 end / 3"))
                     .has_value());
    // within the depth, the chain divides as decimals
    EXPECT_EQ(value(QStringLiteral("select 10.00") + QStringLiteral(" / 2").repeated(3) + QStringLiteral(" from DOCREC where NUMINT = 1")),
              QStringLiteral("1.25"));
}

TEST_F(Safety, RunTimeHelpersAreBoundedForAnyInput)
{
    // Each pair is a query and the string value() must give. 'abc' 2667 times is 8001 characters,
    // cut to 8000. Day 2958463 is 9999-12-31, so the next number overflows. 2147483647 ms are 24
    // days and 20:31:23.647, hence January 25. Joining 'a' to 8000 characters passes the 8000 cap,
    // and from there the expected cap is 16777216; two such texts together are an error instead of
    // a cut.
    const std::vector<std::pair<QString, QString>> cases = {
        // sizes: the server's limits, NULL where the server gives NULL
        {QStringLiteral("select str(1, 2000000000)"), QStringLiteral("NULL")},
        {QStringLiteral("select str(1, -1)"), QStringLiteral("NULL")},
        {QStringLiteral("select str(1, 5, -1)"), QStringLiteral("NULL")},
        {QStringLiteral("select str(9e999, 5)"), QStringLiteral("*****")},
        {QStringLiteral("select str(1, 5, 2000000000)"), QStringLiteral("1.000")},
        {QStringLiteral("select datalength(replicate(replicate('ab', 100000), 100000))"), QStringLiteral("8000")},
        {QStringLiteral("select datalength(replicate('abc', 2667))"), QStringLiteral("8000")},
        {QStringLiteral("select datalength(space(2000000000))"), QStringLiteral("8000")},
        {QStringLiteral("select replicate('a', -1)"), QStringLiteral("NULL")},
        {QStringLiteral("select replicate('', 2000000000)"), QStringLiteral("")},
        {QStringLiteral("select datalength(convert(char(8000), 'a'))"), QStringLiteral("8000")},
        {QStringLiteral("select convert(char(9000), 'a')"), QStringLiteral("ERROR The size (9000) given to the type 'char' exceeds the maximum allowed for any data type (8000).")},
        // dates out of the server's range
        {QStringLiteral("select datename(month, 1e300)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type datetime.")},
        {QStringLiteral("select datename(month, -1e300)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type datetime.")},
        {QStringLiteral("select datepart(year, 9e999)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type datetime.")},
        {QStringLiteral("select convert(datetime, 2958464)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type datetime.")},
        {QStringLiteral("select convert(datetime, 2958463)"), QStringLiteral("9999-12-31 00:00:00.000")},
        {QStringLiteral("select datename(month, 45000)"), QStringLiteral("Março")},
        {QStringLiteral("select dateadd(day, 2147483647, '2024-01-01')"), QStringLiteral("ERROR Adding a value to a 'datetime' column caused an overflow.")},
        {QStringLiteral("select dateadd(year, 8000, '2024-01-01')"), QStringLiteral("ERROR Adding a value to a 'datetime' column caused an overflow.")},
        {QStringLiteral("select dateadd(month, -2147483648, '2024-01-01')"), QStringLiteral("ERROR Adding a value to a 'datetime' column caused an overflow.")},
        {QStringLiteral("select dateadd(day, 1e10, '2024-01-01')"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type int.")},
        {QStringLiteral("select dateadd(ms, 2147483647, '2024-01-01')"), QStringLiteral("2024-01-25 20:31:23.647")},
        {QStringLiteral("select dateadd(day, 1, '9999-12-31')"), QStringLiteral("ERROR Adding a value to a 'datetime' column caused an overflow.")},
        {QStringLiteral("select '2024-01-01' + 1e300"), QStringLiteral("ERROR Adding a value to a 'datetime' column caused an overflow.")},
        // conversions beyond the type
        {QStringLiteral("select cast(1e300 as int)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type int.")},
        {QStringLiteral("select cast(9e999 as bigint)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type bigint.")},
        {QStringLiteral("select cast(3000000000 as int)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type int.")},
        {QStringLiteral("select cast(3000000000 as bigint)"), QStringLiteral("3000000000")},
        {QStringLiteral("select cast(256 as tinyint)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type tinyint.")},
        {QStringLiteral("select cast(-32769 as smallint)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type smallint.")},
        {QStringLiteral("select cast(12345.678 as numeric(5,2))"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type numeric.")},
        {QStringLiteral("select cast(123.456 as numeric(5,2))"), QStringLiteral("123.46")},
        {QStringLiteral("select cast(1e300 as numeric(38,38))"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type numeric.")},
        {QStringLiteral("select cast(1e300 as money)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type money.")},
        // arithmetic of the helpers
        {QStringLiteral("select NUMINT + 9223372036854775807 from DOCREC"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type bigint.")},
        {QStringLiteral("select NUMINT - 9223372036854775807 - 9 from DOCREC"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type bigint.")},
        {QStringLiteral("select round(1.5, 2000000000)"), QStringLiteral("1.5")},
        {QStringLiteral("select round(123, -400, 0)"), QStringLiteral("0")},
        {QStringLiteral("select round(9e999, 2, 1)"), QStringLiteral("Inf")},
        {QStringLiteral("select round(1, 3000000000, 0)"), QStringLiteral("ERROR Arithmetic overflow error converting expression to data type int.")},
        // texts of any shape
        {QStringLiteral("select reverse('a😀b')"), QStringLiteral("b😀a")},
        {QStringLiteral("select charindex('', 'abc', 2000000000)"), QStringLiteral("0")},
        {QStringLiteral("select charindex('b', 'abc', 9e999)"), QStringLiteral("0")},
        {QStringLiteral("select right('abc', 9223372036854775807)"), QStringLiteral("abc")},
        {QStringLiteral("select isdate(null) + isnumeric('1e999') + isnumeric('nan')"), QStringLiteral("0")},
        {QStringLiteral("select str(null, 5) + replicate(null, 2) + reverse(null)"), QStringLiteral("NULL")},
        // work a helper cannot be interrupted in is bounded
        {QStringLiteral("select count(*) where replicate(replicate('a', 8000) + 'a', 200) like '%' + replicate('a', 7999) + 'b'"),
         QStringLiteral("ERROR LIKE or GLOB pattern too complex")},
        {QStringLiteral("select tsql_convert(replicate(' ', 8000) + '!', 1)"), QStringLiteral("1")},
        {QStringLiteral("select datalength(replicate(replicate('a', 8000) + 'a', 2000000000))"), QStringLiteral("16777216")},
        {QStringLiteral("select datalength((select replicate(replicate('a', 8000) + 'a', 2000000000)) + (select replicate(replicate('a', 8000) + 'a', 2000000000)))"),
         QStringLiteral("ERROR O texto resultante excede o tamanho máximo de 16777216 caracteres")},
    };
    for (const auto &[sql, expected] : cases) {
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(value(sql).toStdString(), expected.toStdString()) << sql.toStdString();
    }
    // invalid UTF-8 reaches the helpers only from a bound blob: read as replacement characters
    for (const char *sql : {"select tsql_reverse(x'fffe80'), upper(x'c3'), lower(x'ed'), tsql_len(x'c0'), tsql_replicate(x'e2', 3),"
                            " charindex(x'ff', x'41ff'), tsql_convert('varchar(2)', x'ffff'), tsql_str(x'ff'), tsql_datalength(x'ff00'),"
                            " tsql_add(x'ff', 'a'), tsql_isdate(x'ff'), tsql_isnumeric(x'ff'), tsql_object_id(x'ff'), x'ff' like x'ff'"}) {
        // Prepared directly, without the translator, as the query already calls the SQLite
        // functions by their own names.
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // One step evaluates every column, so SQLITE_ROW shows that none of the calls raised an
        // error on the broken bytes.
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW) << sqlite3_errmsg(db_);
        // Each of the bytes ff, fe and 80 is invalid by itself and becomes one replacement
        // character; three equal characters read the same when reversed.
        EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), QStringLiteral("\uFFFD\uFFFD\uFFFD"));
        sqlite3_finalize(st);
    }
    // the datediff of the server's whole range in milliseconds leaves an int
    EXPECT_TRUE(value(QStringLiteral("select datediff(ms, '1753-01-01', '9999-12-31')")).startsWith(QLatin1String("ERROR The datediff function resulted in an overflow")));
}

// Inputs the fuzz target found, each once a hang or a crash: translated and run in bounded time.
TEST_F(Safety, FuzzFindingsStayFixed)
{
    const QStringList inputs = {
        // a chain of "^" doubled the statement at every operator
        QStringLiteral("select NUMINT & ~NUMINT ") + QStringLiteral("^lt ").repeated(90) + QStringLiteral("^ltrim( 7 from DOCR"),
    };
    for (const QString &input : inputs) {
        QElapsedTimer clock;
        clock.start();
        // The outcome is ignored: the input is not a complete statement, so an error is a fine
        // answer. What counts is that the call returns, and within the 5000 ms checked next.
        run(input);
        EXPECT_LT(clock.elapsed(), 5000) << input.left(60).toStdString();
    }
}

}

namespace {

using namespace Qt::Literals::StringLiterals;

// Adds nothing to the fixture; it gives the test a group name of its own with the same database.
class LongOperands : public Safety {};

// A long operand is compared unit by unit up to its first difference and a long pattern
// compiled once: the answers are those of the same texts without the long common part.
TEST_F(LongOperands, CompareAndMatchAsTheirShortForms)
{
    // The pairs differ in case, accents, trailing and inner spaces, tabs, surrogate pairs or an
    // empty side, and some come in both orders, so a sign turned round would show.
    const std::pair<QString, QString> pares[] = {
        {u"a"_s, u"a"_s},          {u"a"_s, u"b"_s},       {u"b"_s, u"a"_s},     {u"Á"_s, u"a"_s},
        {u"ab"_s, u"ab   "_s},     {u"ab "_s, u"ab"_s},    {u"ab"_s, u"ab c"_s}, {u"ab  c"_s, u"ab"_s},
        {u"a "_s, u"a\t"_s},       {u"a\t"_s, u"a "_s},    {u"a b"_s, u"a\tb"_s}, {u"Zé"_s, u"ZE"_s},
        {u"😀"_s, u"a"_s},         {u"a"_s, u"😀b"_s},     {u"ção"_s, u"CAO"_s}, {u""_s, u"  "_s},
        {u""_s, u"x"_s},           {u"ÿ"_s, u"y"_s},
    };
    // N grows with each insert, so ordering by it returns the rows as the loop below wrote them.
    run(u"CREATE TABLE Pares (N INT IDENTITY PRIMARY KEY, Curto BIT, A VARCHAR(MAX), B VARCHAR(MAX))"_s);
    // One side gets 300 "Ç" and the other 300 "c". They differ in every unit and are equal only
    // when case and accent are ignored, so the comparison has to walk the whole prefix before it
    // reaches the pair itself.
    const QString longo = QString(300, u'Ç');
    for (const auto &[a, b] : pares) {
        run(u"insert Pares (Curto, A, B) values (1, :a, :b)"_s, {a, b});
        run(u"insert Pares (Curto, A, B) values (0, :a, :b)"_s, {longo + a, QString(300, u'c') + b});
    }
    // The first case gives the sign of the comparison as -1, 0 or 1, the second whether B begins
    // with A when A is used as a pattern.
    const Outcome o = run(u"select Curto, case when A = B then 0 when A < B then -1 else 1 end, "
                          "case when B like A + '%' then 1 else 0 end from Pares order by N"_s);
    ASSERT_EQ(o.error.toStdString(), "");
    ASSERT_EQ(o.rows.size(), 2 * std::size(pares));
    // Pair i has its short form in row 2i and its long form in row 2i + 1; pair 3, for example, is
    // in rows 6 and 7. The short form's answers are the expected ones for the long form.
    for (size_t i = 0; i < std::size(pares); ++i) {
        SCOPED_TRACE((pares[i].first + u" | "_s + pares[i].second).toStdString());
        EXPECT_EQ(o.rows[2 * i][1], o.rows[2 * i + 1][1]);
        EXPECT_EQ(o.rows[2 * i][2], o.rows[2 * i + 1][2]);
    }
}

}
