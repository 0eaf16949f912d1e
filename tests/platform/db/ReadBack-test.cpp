// What a save needs to read back: the tables it wrote and who wrote them, a procedure that
// wrote nothing, the tables with triggers, a detail linked again without reading it, and rows
// read again in place.
#include "DbFixture.h"

#include "platform/db/Catalog.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/WriteJournal.h"
#include "platform/db/tsql/Functions.h"

namespace {

// Every expected list and quantity below is worked from these seed rows: document 1 has items 1
// and 2 with Qtd 2 and 3, and document 2 has item 1 with Qtd 5. Changing an insert here means
// reworking the numbers in the tests.
class ReadBackTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral(
            "CREATE TABLE DOC(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(20));"
            "CREATE TABLE ITEM(Codigo INTEGER NOT NULL, Item INTEGER NOT NULL, Qtd NUMERIC(15,3), PRIMARY KEY(Codigo, Item));"
            "INSERT INTO DOC VALUES (1, 'um'), (2, 'dois');"
            "INSERT INTO ITEM VALUES (1, 1, 2), (1, 2, 3), (2, 1, 5);"));
    }
    // The dataset is given a bare pointer to the fixture's connection, so it has to go first; as a
    // local of the test it does. With the default lock a posted row waits for applyUpdates(),
    // which is why the tests below call post() and then apply.
    std::unique_ptr<db::Dataset> query(const QString &sql, db::LockType lock = db::LockType::BatchOptimistic)
    {
        auto q = std::make_unique<db::Dataset>(QStringLiteral("qry"));
        q->setConnection(empresa.get());
        q->setLockType(lock);
        q->setSql(sql);
        return q;
    }
    // Walks the rows in the order the dataset holds them and leaves the cursor past the last one.
    // A test that needs a current row afterwards has to position it again with first().
    static QList<int> items(db::Dataset &d)
    {
        QList<int> out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(QStringLiteral("Item")).asInteger();
        return out;
    }
    std::unique_ptr<db::Connection> empresa;
};

struct StatementCase {
    const char *statement;
    QStringList tables;
    bool anything;
};

TEST(WriteJournalTest, NotesTheTablesAStatementMayWrite)
{
    // The lists name what a statement may write, so they can hold more than it does write: the "if
    // exists" case gives DOC, which is just read, and the aliased update gives the alias d as
    // well. Words inside strings and comments count for nothing.
    const StatementCase cases[] = {
        {"select * from DOC d join ITEM i on i.Codigo = d.Codigo", {}, false},
        {"update DOC set Nome = 'x' where Codigo = 2", {"DOC"}, false},
        {"insert into dbo.ITEM (Codigo, Item) values (1, 9)", {"ITEM"}, false},
        {"delete from Empresa..ITEM where Codigo = 1", {"ITEM"}, false},
        {"delete ITEM where Codigo = 1", {"ITEM"}, false},
        // an alias first, and the tables it stands for after it
        {"update d set Nome = 'x' from DOC d join [ITEM] i on i.Codigo = d.Codigo", {"d", "DOC", "ITEM"}, false},
        {"if exists (select 1 from DOC) update ITEM set Qtd = 0", {"DOC", "ITEM"}, false},
        {"select 'update X' as t from DOC -- delete from Y\n/* insert into Z */", {}, false},
        {"exec PrxNumero 1", {}, true},
        {"PrxNumero 1", {}, true},
        {"select 1; truncate table ITEM", {}, true},
        {"update top (5) ITEM set Qtd = 0", {}, true},
    };
    for (const StatementCase &c : cases) {
        // noteStatement() is static and takes no journal, so it reaches whichever one is alive;
        // the journal has to exist before the call. A new one for each case keeps the names of
        // earlier cases out.
        db::WriteJournal journal;
        db::WriteJournal::noteStatement(QString::fromUtf8(c.statement));
        QSet<QString> expected;
        // The journal holds folded names, so the expected ones go through the same fold before the
        // sets are compared.
        for (const QString &t : c.tables)
            expected.insert(db::tsql::fold(t));
        EXPECT_EQ(journal.anything(), c.anything) << c.statement;
        // Once a statement counts as a write of anything, the list of tables decides nothing more
        // and is not compared.
        if (!c.anything) {
            EXPECT_EQ(journal.tables(), expected) << c.statement;
        }
    }
}

TEST_F(ReadBackTest, TheJournalTellsWhoElseWroteATable)
{
    // Both datasets read ITEM but different rows of it. The journal tells writers apart by the
    // dataset, not by the rows, so detail's change to document 1 still counts as another's write
    // for other.
    auto detail = query(QStringLiteral("select * from ITEM where Codigo = 1"));
    auto other = query(QStringLiteral("select * from ITEM where Codigo = 2"));
    detail->open();
    other->open();
    db::WriteJournal journal;
    detail->edit();
    detail->fieldByName(QStringLiteral("Qtd")).setValue(7);
    detail->post();
    // The write happens here and is noted with detail as its writer. Asked on behalf of detail the
    // answer is no, asked on behalf of other it is yes.
    detail->applyUpdates();
    EXPECT_FALSE(journal.writtenByOthers(QStringLiteral("ITEM"), detail.get()));
    EXPECT_TRUE(journal.writtenByOthers(QStringLiteral("item"), other.get()));
    EXPECT_FALSE(journal.writtenByOthers(QStringLiteral("DOC"), nullptr));
    // A statement run straight on the connection has no dataset behind it, so it counts as
    // another's write even for detail.
    empresa->execute(QStringLiteral("update DOC set Nome = 'x' where Codigo = 1"));
    EXPECT_TRUE(journal.writtenByOthers(QStringLiteral("DOC"), detail.get()));
    // nested journals both note; one stopped notes no more and keeps what it had
    {
        db::WriteJournal inner;
        // From here the outer journal knows ITEM as written by detail alone. Had it gone on to
        // note the update by other below, the check after the block would give true.
        journal.stop();
        other->edit();
        other->fieldByName(QStringLiteral("Qtd")).setValue(8);
        other->post();
        other->applyUpdates();
        EXPECT_TRUE(inner.writtenByOthers(QStringLiteral("ITEM"), detail.get()));
    }
    EXPECT_FALSE(journal.writtenByOthers(QStringLiteral("ITEM"), detail.get()));
    // The inner journal ended with its block and the outer one is stopped, so none is active
    // although the outer object still exists.
    EXPECT_FALSE(db::WriteJournal::active());
}

struct ProcedureCase {
    const char *statement;   // what the procedure runs through its session
    bool fails;              // and whether it raises after that
    bool anything;           // whether the journal then takes it as a write of anything
};

TEST_F(ReadBackTest, AProcedureIsAWriteOfAnythingUnlessTheEngineWroteNoRowAndChangedNoSchemaDuringIt)
{
    // The registered callback captures nothing and reads the case at hand from these statics, so
    // the loop has to set them before it runs the procedure.
    static QString statement;
    static bool fails = false;
    static int calls = 0;
    db::registerProcedure(QStringLiteral("ProcDaReleitura"), [](db::ProcedureCall &c) {
        // The case with a placeholder creates a table on each run. The counter gives NOVA1 when
        // run and NOVA2 when opened; with one fixed name the second run would find the table
        // already there.
        const QString sql = statement.contains(QLatin1String("%1")) ? statement.arg(++calls) : statement;
        c.session.execute(*c.session.current(), sql, {}, 0);
        if (fails)
            throw db::Error(QStringLiteral("falhou"));
    });
    // What counts is the effect, not the verb: an update for Codigo 99 matches no row and is no
    // write, while one for Codigo 2 changes a row and is. A failure after that change does not
    // take it back from the journal.
    const ProcedureCase cases[] = {
        {"select Nome from DOC where Codigo = 1", false, false},
        {"update ITEM set Qtd = 0 where Codigo = 99", false, false},
        {"update ITEM set Qtd = 0 where Codigo = 2", false, true},
        {"select Nome from DOC", true, false},
        {"update ITEM set Qtd = Qtd + 1 where Codigo = 2", true, true},
        // a table made from a query: its schema's version tells
        {"select * into NOVA%1 from DOC", false, true},
    };
    for (const ProcedureCase &c : cases) {
        statement = QString::fromUtf8(c.statement);
        fails = c.fails;
        // Both ways of starting a procedure, open() and execProc(), have to give the same answer.
        for (const bool opened : {false, true}) {
            db::Dataset p(QStringLiteral("stpDaReleitura"));
            p.setConnection(empresa.get());
            p.setProcedureName(QStringLiteral("ProcDaReleitura"));
            db::WriteJournal journal;
            // The error raised by the failing cases is dropped here, because the check that
            // follows concerns the journal and not the outcome of the call.
            try {
                if (opened)
                    p.open();
                else
                    p.execProc();
            } catch (const db::Error &) {
            }
            EXPECT_EQ(journal.anything(), c.anything) << c.statement << (opened ? " (opened)" : " (run)");
        }
    }
    ASSERT_TRUE(empresa->session().writes().has_value());

    // under a pause (a numbering counter) a writing procedure is noted nowhere; after it, again
    statement = QStringLiteral("update ITEM set Qtd = Qtd + 1 where Codigo = 2");
    fails = false;
    db::Dataset p(QStringLiteral("stpDaReleitura"));
    p.setConnection(empresa.get());
    p.setProcedureName(QStringLiteral("ProcDaReleitura"));
    db::WriteJournal journal;
    {
        // The pause lasts as long as this object, so the closing brace is what lets the journal
        // note again.
        const db::WriteJournal::Pause pausa;
        EXPECT_FALSE(db::WriteJournal::active());
        p.execProc();
    }
    EXPECT_FALSE(journal.anything());
    EXPECT_TRUE(db::WriteJournal::active());
    // The same dataset runs the same statement again. Since it adds 1 to Qtd it changes a row this
    // time too, so the pause alone explains the difference.
    p.execProc();
    EXPECT_TRUE(journal.anything());
}

TEST_F(ReadBackTest, TheCatalogueTellsWhichTablesHaveTriggers)
{
    EXPECT_FALSE(empresa->catalog().table(QStringLiteral("DOC"))->triggers);
    empresa->executeNative(QStringLiteral("CREATE TRIGGER DOC_NOME AFTER INSERT ON DOC BEGIN "
                                          "UPDATE DOC SET Nome = upper(Nome) WHERE Codigo = new.Codigo; END"));
    // The catalogue was already asked about DOC before the trigger existed. It has to give the new
    // answer now, and again after the drop, instead of repeating an earlier one.
    EXPECT_TRUE(empresa->catalog().table(QStringLiteral("doc"))->triggers);
    EXPECT_FALSE(empresa->catalog().table(QStringLiteral("ITEM"))->triggers);
    empresa->executeNative(QStringLiteral("DROP TRIGGER DOC_NOME"));
    EXPECT_FALSE(empresa->catalog().table(QStringLiteral("DOC"))->triggers);
}

TEST_F(ReadBackTest, ADetailLinkedKeepingItsRowsReadsAgainOnceTheMasterMovesOrIsReadAgain)
{
    // With this lock the master's post() is enough to write; there is no applyUpdates() for it
    // below.
    auto master = query(QStringLiteral("select * from DOC order by Codigo"), db::LockType::Optimistic);
    db::DataSource source(master.get());
    auto detail = query(QStringLiteral("select * from ITEM where Codigo = :Codigo order by Item"));
    int opens = 0;
    detail->afterOpen.set([&opens](db::Dataset &) { ++opens; });
    master->open();
    detail->setMasterSource(&source);
    detail->open();
    detail->setMasterSource(nullptr);
    // Item 3 is stored while the detail is unlinked and holds items 1 and 2. Whether it shows up
    // in the list tells if the detail has been read again.
    empresa->execute(QStringLiteral("insert into ITEM values (1, 3, 1)"));
    // Taken after the first link was undone, so the opens up to this point do not enter the
    // comparison.
    const int before = opens;

    detail->setMasterSourceKeepingRows(&source);
    EXPECT_EQ(opens, before);
    EXPECT_EQ(items(*detail), (QList<int>{1, 2}));
    // a change of the master's data on the same row leaves the rows
    master->edit();
    master->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("outro"));
    master->post();
    EXPECT_EQ(items(*detail), (QList<int>{1, 2}));
    // The master stays on document 1, yet being read again is enough to make the detail read too,
    // and item 3 appears.
    master->refresh();
    EXPECT_EQ(items(*detail), (QList<int>{1, 2, 3}));
    master->next();
    EXPECT_EQ(items(*detail), (QList<int>{1}));
    // The move to document 2 also has to reach the parameter, or the next read would bring the
    // items of document 1.
    EXPECT_EQ(detail->paramByName(QStringLiteral("Codigo")).value().toInt(), 2);
}

TEST_F(ReadBackTest, RefreshInPlaceKeepsTheRowsOrderAndTakesWhatIsStored)
{
    // held in the reverse of the statement's order: the rows stay where they are
    auto detail = query(QStringLiteral("select * from ITEM where Codigo = 1 order by Item"));
    detail->setSort(QStringLiteral("Item DESC"));
    detail->open();
    detail->append();
    detail->fieldByName(QStringLiteral("Codigo")).setValue(1);
    detail->fieldByName(QStringLiteral("Item")).setValue(5);
    detail->fieldByName(QStringLiteral("Qtd")).setValue(1);
    detail->post();
    detail->applyUpdates();
    // Dropping the sort does not put the rows back in the statement's order: items 2 and 1 stay as
    // sorted, with the appended 5 at the end.
    detail->setSort(QString());
    ASSERT_EQ(items(*detail), (QList<int>{2, 1, 5}));
    detail->first();
    detail->next();   // on item 1
    // Kept to check that the refresh reuses the field objects, so that pointers held elsewhere
    // stay good.
    db::Field *qtd = detail->findField(QStringLiteral("Qtd"));
    int opens = 0;
    detail->afterOpen.set([&opens](db::Dataset &) { ++opens; });
    empresa->execute(QStringLiteral("update ITEM set Qtd = Qtd * 10 where Codigo = 1"));
    empresa->execute(QStringLiteral("delete from ITEM where Codigo = 1 and Item = 2"));
    empresa->execute(QStringLiteral("insert into ITEM values (1, 4, 4)"));

    detail->refreshInPlace();

    EXPECT_EQ(opens, 0);
    EXPECT_EQ(detail->findField(QStringLiteral("Qtd")), qtd);
    EXPECT_EQ(detail->fieldByName(QStringLiteral("Item")).asInteger(), 1);   // the row shown stays shown
    EXPECT_FALSE(detail->updatesPending());
    QList<double> quantities;
    for (detail->first(); !detail->eof(); detail->next())
        quantities << detail->fieldByName(QStringLiteral("Qtd")).asFloat();
    // Item 2 was deleted, 1 and 5 keep their places and the new 4 goes last; a plain reading by
    // the statement would give 1, 4, 5. The quantities follow: 2 * 10, 1 * 10, and 4 as inserted
    // after the update.
    EXPECT_EQ(items(*detail), (QList<int>{1, 5, 4}));
    EXPECT_EQ(quantities, (QList<double>{20, 10, 4}));
    // what it read is what it writes against: a change now finds its row as stored
    detail->first();
    detail->edit();
    detail->fieldByName(QStringLiteral("Qtd")).setValue(21);
    detail->post();
    EXPECT_NO_THROW(detail->applyUpdates());
}

}
