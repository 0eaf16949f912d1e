/*
 * Drives a dataset from the text of its statement to the rows stored: parameters are found in the
 * text, rows are read, walked, edited and posted, and the outcome is checked against the database.
 * The fixture fills two tables; query() gives a closed dataset on them, and scalar() runs a
 * statement of its own, so it shows what the database holds rather than what the dataset under
 * test still keeps to itself. Under an optimistic lock post() writes at once, while under a batch
 * lock changes wait for applyUpdates(), and many tests turn on that difference. The functions that
 * format numbers, masks and dates are checked by direct calls, without a database.
 */
#include "platform/db/SqliteProvider.h"
#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/tsql/Dates.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QFile>
#include <set>
#include <sqlite3.h>

namespace {

// A parameter is found by its name without regard to case, accents, spaces around it or the
// marker before it, and never by a name only alike.
TEST(Parametros, AchadosPeloNomeSemCaixaNemAcentoNemMarcador)
{
    db::Params p;
    p.parseFrom(QStringLiteral("select * from T where Código = :Código and NOME = :Nome and Ação = :ação"));
    ASSERT_EQ(p.count(), 3);
    const struct {
        const char *nome;
        int achado;   // its place; -1: none
    } casos[] = {{"codigo", 0}, {"@CÓDIGO", 0}, {" :Codigo ", 0}, {"nome", 1}, {"ACAO", 2}, {"Cod", -1},
                 {"Códigos", -1}, {"Nomes", -1}, {"", -1}, {"Acão x", -1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const db::Param *achado = p.find(QString::fromUtf8(c.nome));
        // The parameters lie side by side, so the distance from the first is the place: "nome"
        // finds the second one and gives 1. A null result counts as -1, the place of a name not
        // found.
        EXPECT_EQ(achado ? int(achado - &p[0]) : -1, c.achado);
    }
}

// Tests count on these rows: DOC has Codigo 1 to 3, so a row added gets 4, and only row 1 has Obs
// filled. In ITEM, document 1 has two items, document 2 has one and document 3 none.
class DatasetTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        // DOC's key is SQLite's row id and is filled in when left out. ITEM has a key of two
        // columns and thus no identity, so its rows must be given both values.
        empresa->executeNative(QStringLiteral(
            "CREATE TABLE DOC(Codigo INTEGER PRIMARY KEY, \"Descrição\" VARCHAR(40) NOT NULL DEFAULT '', Valor MONEY,"
            " Emissao DATETIME, Obs VARCHAR(20));"
            "CREATE TABLE ITEM(Codigo INTEGER NOT NULL, Item INTEGER NOT NULL, Qtd NUMERIC(15,3), PRIMARY KEY(Codigo, Item));"
            "INSERT INTO DOC VALUES (1, 'Aluguel', 1500.5, '2024-01-31 00:00:00', 'a:b');"
            "INSERT INTO DOC VALUES (2, 'Energia', 320, '2024-02-10 14:30:00', NULL);"
            "INSERT INTO DOC VALUES (3, 'Água', 80.25, '2024-03-05 00:00:00', NULL);"
            "INSERT INTO ITEM VALUES (1, 1, 2), (1, 2, 3), (2, 1, 5);"));
    }
    // The dataset comes back closed, so that parameters, declared fields and handlers can be set
    // before open(). It is handed a bare pointer to the connection and must not be used after the
    // fixture is gone.
    std::unique_ptr<db::Dataset> query(const QString &sql, db::LockType lock = db::LockType::Optimistic)
    {
        auto q = std::make_unique<db::Dataset>(QStringLiteral("qry"));
        q->setConnection(empresa.get());
        q->setLockType(lock);
        q->setSql(sql);
        return q;
    }
    // Gives the first column of the row that is current after opening, so it suits statements that
    // yield one row. Each call opens a dataset of its own.
    QVariant scalar(const QString &sql)
    {
        auto q = query(sql);
        q->open();
        return q->field(0).value();
    }
    std::unique_ptr<db::Connection> empresa;
};

TEST_F(DatasetTest, OpensNavigatesAndReadsTypedValues)
{
    // The colon in 'a:b' is text and :Comentario stands in a comment, so :Minimo is the one
    // parameter. The line break ends the comment, which keeps the order by in force. With Minimo
    // at 1, row 1 comes in through Obs and rows 2 and 3 through Codigo.
    auto q = query(QStringLiteral("select * from DOC where Obs = 'a:b' or Codigo > :Minimo -- :Comentario\norder by Codigo"));
    ASSERT_EQ(q->params().count(), 1);
    q->paramByName(QStringLiteral("minimo")).setValue(1);
    q->open();
    EXPECT_EQ(q->recordCount(), 3);
    // bof() speaks of the place and not of a missing row: it holds right after the opening, with
    // the first row current. recNo() counts from 1.
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->recNo(), 1);
    // a column past the last raises as an unknown name does, and never reads beyond the row
    EXPECT_THROW(q->field(q->fieldCount()), db::Error);
    EXPECT_THROW(q->field(-1), db::Error);
    EXPECT_THROW(q->fieldByName(QStringLiteral("NaoHa")), db::Error);
    // Found without case or accent. The reference is kept through the loop below, where the same
    // field reads whichever row is current.
    db::Field &desc = q->fieldByName(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(desc.dataType(), db::FieldType::String);
    EXPECT_EQ(desc.size(), 40);
    // The type follows the column's declaration and not the value held: INTEGER PRIMARY KEY gives
    // AutoInc and MONEY gives Currency.
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).dataType(), db::FieldType::AutoInc);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Valor")).dataType(), db::FieldType::Currency);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Emissao")).value(), QVariant(QDateTime(QDate(2024, 1, 31), QTime(0, 0))));

    QStringList seen;
    while (!q->eof()) {
        seen << desc.asString();
        q->next();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Energia"), QStringLiteral("Água")}));
    // The next() that met the end set eof() but left the third row current. So one prior() clears
    // eof() and lands on the second row, not on the third.
    EXPECT_EQ(q->recNo(), 3);
    q->prior();
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->recNo(), 2);
    q->first();
    q->prior();
    EXPECT_TRUE(q->bof());

    // a line replaced by index keeps the count and re-derives the parameters
    q->close();
    q->setSql(QStringList{QStringLiteral("select * from DOC"), QStringLiteral("where Codigo = :Codigo"), QString()});
    q->setSqlLine(1, QString());
    EXPECT_EQ(q->sql().size(), 3);
    EXPECT_EQ(q->params().count(), 0);
    q->setSqlLine(1, QStringLiteral("where Valor > :Valor"));
    // No Valor is above 10000, so nothing is found. An empty dataset is at both ends at once and
    // its recNo() is 0.
    q->paramByName(QStringLiteral("Valor")).setValue(10000);
    q->open();
    EXPECT_TRUE(q->isEmpty());
    EXPECT_TRUE(q->bof() && q->eof());
    EXPECT_EQ(q->recNo(), 0);
}

struct ParamCase {
    const char *sql;
    std::vector<const char *> names;
};

class ParamsParseTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamsParseTest, FindsMarkersOutsideLiteralsAndComments)
{
    db::Params p;
    // A name used again adds no second parameter, whatever its case, and the first spelling is
    // kept: :A, :b and :a give "A" and "b".
    p.parseFrom(QString::fromUtf8(GetParam().sql));
    QStringList names;
    for (int i = 0; i < p.count(); ++i)
        names << p[i].name();
    QStringList expected;
    for (const char *n : GetParam().names)
        expected << QString::fromUtf8(n);
    EXPECT_EQ(names, expected);
}

// Colons are hidden in string literals, quoted and bracketed names, both kinds of comment and the
// :: operator. The doubled quote in 'it''s :no' does not end the literal, so :no is still text.
INSTANTIATE_TEST_SUITE_P(
    Casos, ParamsParseTest,
    ::testing::Values(ParamCase{"select * from T where A = :A and B = :b and C = :a", {"A", "b"}},
                      ParamCase{"select '10:30', \"x:y\", [a:b] from T where D = :Data", {"Data"}},
                      ParamCase{"select 1 -- :Nao\n/* :Tambem */ where V = :Veículo", {"Veículo"}},
                      ParamCase{"select x::int, 'it''s :no' from T where K = :CHAVE1", {"CHAVE1"}},
                      ParamCase{"select 1", {}}));

TEST(ParamsTest, KeepsValuesOfNamesThatStay)
{
    db::Params p;
    p.parseFrom(QStringLiteral("where A = :A and B = :B"));
    p.byName(QStringLiteral("a")).setValue(7);
    p.byName(QStringLiteral("B")).setType(db::FieldType::DateTime);
    // The new text adds C and puts B first. Values must follow the names: carried over by place,
    // the 7 of A would end up in B.
    p.parseFrom(QStringLiteral("where B = :B and C = :C and A = :A"));
    ASSERT_EQ(p.count(), 3);
    EXPECT_EQ(p.byName(QStringLiteral("A")).value(), QVariant(7));
    EXPECT_EQ(p.byName(QStringLiteral("B")).type(), db::FieldType::DateTime);
    // byName() raises for an unknown name, whereas find() gives a null pointer.
    EXPECT_THROW(p.byName(QStringLiteral("Z")), db::Error);
}

struct LocateCase {
    const char *fields;
    QVariant values;
    int options;
    int recNo;  // 0: not found
};

class LocateTest : public DatasetTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateTest, FindsTheRow)
{
    const LocateCase c = GetParam();
    auto q = query(QStringLiteral("select * from DOC order by Codigo"));
    q->open();
    // Starting from the last row shows that the search also covers the rows before the current
    // one. It also shows where a failed search leaves the dataset: still on row 3.
    q->last();
    EXPECT_EQ(q->locate(QString::fromUtf8(c.fields), c.values, c.options), c.recNo != 0);
    EXPECT_EQ(q->recNo(), c.recNo ? c.recNo : 3);
}

const int CI = int(db::LocateOption::CaseInsensitive), PK = int(db::LocateOption::PartialKey);
// "energia" finds row 2 only when case is ignored, and the same option lets "agua" find "Água";
// "alu" needs the partial option as well. Several fields take a list of values in the same order
// and all must match, so 1 with "Energia" finds nothing. A null value looks for null, which Obs
// first holds in row 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, LocateTest,
    ::testing::Values(LocateCase{"Codigo", 2, 0, 2}, LocateCase{"Descrição", QStringLiteral("Energia"), 0, 2},
                      LocateCase{"Descrição", QStringLiteral("energia"), 0, 0},
                      LocateCase{"Descrição", QStringLiteral("energia"), CI, 2},
                      LocateCase{"Descrição", QStringLiteral("agua"), CI, 3},
                      LocateCase{"Descrição", QStringLiteral("Alu"), 0, 0}, LocateCase{"Descrição", QStringLiteral("alu"), CI | PK, 1},
                      LocateCase{"Codigo;Descrição", QVariantList{2, QStringLiteral("Energia")}, 0, 2},
                      LocateCase{"Codigo;Descrição", QVariantList{1, QStringLiteral("Energia")}, 0, 0},
                      LocateCase{"Obs", QVariant(), 0, 2}));

TEST_F(DatasetTest, EventsFireInTheClassicOrderAndHandlersKeepTheirIdentity)
{
    auto q = query(QStringLiteral("select * from DOC order by Codigo"));
    QStringList log;
    // The handler keeps its own copy of the name, since on() has returned long before the event
    // fires. The log is shared by reference, so one list shows the order across events.
    auto on = [&log](db::Event<db::Dataset &> &e, const char *name) {
        e.chain([&log, name](db::Dataset &) { log << QString::fromLatin1(name); });
    };
    on(q->beforeOpen, "beforeOpen");
    on(q->afterOpen, "afterOpen");
    on(q->beforeScroll, "beforeScroll");
    on(q->afterScroll, "afterScroll");
    on(q->beforeInsert, "beforeInsert");
    on(q->onNewRecord, "onNewRecord");
    on(q->afterInsert, "afterInsert");
    on(q->beforePost, "beforePost");
    on(q->afterPost, "afterPost");
    on(q->beforeEdit, "beforeEdit");
    on(q->afterEdit, "afterEdit");
    on(q->beforeCancel, "beforeCancel");
    on(q->afterCancel, "afterCancel");
    on(q->beforeDelete, "beforeDelete");
    on(q->afterDelete, "afterDelete");
    q->open();
    q->next();
    q->append();
    q->fieldByName(QStringLiteral("Descrição")).setValue(QStringLiteral("Nova"));
    q->post();
    q->edit();
    q->cancel();
    q->remove();
    // Read by call: open() gives the first three, next() two, append() five from beforeInsert to
    // afterScroll, post(), edit() and cancel() two each, and remove() the last four. afterScroll
    // also ends open(), append() and remove(), because each of them makes another row current.
    EXPECT_EQ(log, (QStringList{"beforeOpen", "afterOpen", "afterScroll", "beforeScroll", "afterScroll", "beforeInsert",
                                "beforeScroll", "onNewRecord", "afterInsert", "afterScroll", "beforePost", "afterPost",
                                "beforeEdit", "afterEdit", "beforeCancel", "afterCancel", "beforeDelete",
                                "beforeScroll", "afterDelete", "afterScroll"}));

    // a chained handler runs after the one it replaced, which can be put back and compared
    const auto original = q->afterPost.handler();
    const auto previous = q->afterPost.chain([&log](db::Dataset &) { log << QStringLiteral("second"); });
    EXPECT_EQ(previous, original);
    log.clear();
    q->edit();
    q->fieldByName(QStringLiteral("Obs")).setValue(QStringLiteral("x"));
    q->post();
    // The edit and the post have logged their other events before these, so only the end of the
    // log is compared.
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"afterPost", "second"}));
    q->afterPost.set(previous);
    EXPECT_EQ(q->afterPost.handler(), original);
}

TEST_F(DatasetTest, FieldValidationRefusesAndChangeFollows)
{
    auto q = query(QStringLiteral("select * from DOC order by Codigo"));
    q->open();
    db::Field &valor = q->fieldByName(QStringLiteral("Valor"));
    int changes = 0;
    // The handler sees the new value through the field itself. When it raises, the old value must
    // be back: after -5 is refused the field reads 1500.5 again.
    valor.onValidate.set([](db::Field &f) {
        if (f.asFloat() < 0)
            throw db::Error(QStringLiteral("negativo"));
    });
    valor.onChange.set([&changes](db::Field &) { ++changes; });
    EXPECT_THROW(valor.setValue(1), db::Error);  // browse state
    q->edit();
    EXPECT_THROW(valor.setValue(-5), db::Error);
    EXPECT_DOUBLE_EQ(valor.asFloat(), 1500.5);
    // Text follows Brazilian notation, with the dot grouping thousands and the comma before the
    // decimals, so this is 1234.5.
    valor.setText(QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(valor.asFloat(), 1234.5);
    // Of the three attempts so far, the one outside an edit and the refused -5 must not count as
    // changes; the text is the one that does.
    EXPECT_EQ(changes, 1);
    // Text that is no number raises too and must leave 1234.5 in place, which is what the post
    // then stores.
    EXPECT_THROW(valor.setText(QStringLiteral("abc")), db::Error);
    q->post();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select Valor from DOC where Codigo = 1")).toDouble(), 1234.5);
}

// A write would leave the row as it is only for a column already written in the row and holding
// the value as the column keeps it, to the bit; a column not yet written is never so, as its
// write decides whether the statement carries it.
TEST_F(DatasetTest, AWrittenColumnHoldsWhatWouldBeWrittenAgain)
{
    auto q = query(QStringLiteral("select * from DOC order by Codigo"));
    q->open();
    db::Field &valor = q->fieldByName(QStringLiteral("Valor"));
    db::Field &obs = q->fieldByName(QStringLiteral("Obs"));
    EXPECT_FALSE(q->holdsWritten(valor, 1500.5)) << "browse";
    q->edit();
    EXPECT_FALSE(q->holdsWritten(valor, 1500.5)) << "as read, not written";
    // From here both columns count as written in this row, one holding 0.0 and the other null. The
    // cases below are compared with these two values.
    valor.setValue(0.0);
    obs.setValue(QVariant());
    // The integer 0 is equal, as the column would keep it as 0.0. The value -0.0 equals 0.0 in
    // arithmetic but differs in its sign bit, so it is not the same, and neither is an empty
    // string the same as null.
    const struct {
        db::Field *campo;
        QVariant valor;
        bool igual;
    } casos[] = {{&valor, 0.0, true},        {&valor, 0, true},       {&valor, -0.0, false},       {&valor, 1e-12, false},
                 {&valor, QVariant(), false}, {&obs, QVariant(), true}, {&obs, QString(), false}, {&obs, QStringLiteral("a"), false}};
    for (const auto &c : casos)
        EXPECT_EQ(q->holdsWritten(*c.campo, c.valor), c.igual) << c.campo->fieldName().toStdString() << ' ' << c.valor.toString().toStdString();
    q->cancel();
    q->append();
    EXPECT_FALSE(q->holdsWritten(obs, QVariant())) << "a new row's column not written keeps the database's default";
    obs.setValue(QStringLiteral("x"));
    EXPECT_TRUE(q->holdsWritten(obs, QStringLiteral("x")));
    q->cancel();
}

TEST_F(DatasetTest, CachedUpdatesWriteOnlyModifiedFieldsInOneCall)
{
    // Calculado is an expression and no column of DOC, so the statements built for the changes
    // have to leave it out. The table is named through the alias d and must still be found for the
    // writes.
    auto q = query(QStringLiteral("select d.*, 1 + 1 as Calculado from DOC d order by Codigo"), db::LockType::BatchOptimistic);
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("Descrição")).setValue(QStringLiteral("Aluguel de março"));
    q->post();
    // Under the batch lock post() only marks the row as changed in the dataset; the write itself
    // waits for applyUpdates().
    EXPECT_EQ(q->rowStatus(), db::RowStatus::Modified);
    q->append();
    q->fieldByName(QStringLiteral("Descrição")).setValue(QStringLiteral("Internet"));
    q->fieldByName(QStringLiteral("Emissao")).setValue(QDate(2024, 4, 1));
    q->post();
    q->locate(QStringLiteral("Codigo"), 3);
    q->remove();
    EXPECT_TRUE(q->updatesPending());
    // nothing reached the database yet
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOC")).toInt(), 3);

    // another column changed behind the dataset's back keeps its new value
    empresa->execute(QStringLiteral("update DOC set Valor = 999 where Codigo = 1"));
    // Carries out one update, one insert and one delete. The update may name only the column that
    // was typed: one that wrote the whole row would put 1500.5 back over the 999.
    q->applyUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(scalar(QStringLiteral("select Valor from DOC where Codigo = 1")).toDouble(), 999.0);
    EXPECT_EQ(scalar(QStringLiteral("select \"Descrição\" from DOC where Codigo = 1")).toString(), QStringLiteral("Aluguel de março"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOC where Codigo = 3")).toInt(), 0);

    // the new row's identity came back into the key field and lastIdentity
    EXPECT_EQ(q->lastIdentity().toLongLong(), 4);
    ASSERT_TRUE(q->locate(QStringLiteral("Descrição"), QStringLiteral("Internet")));
    // Without AUTOINCREMENT SQLite takes the largest row id plus one, so 4 also shows that row 3
    // was still there when the insert ran; had it been deleted first, the new row would have
    // become 3.
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).asInteger(), 4);
    // dates are stored as ISO text, the form the statements compare
    sqlite3_stmt *raw = nullptr;
    // Asks the engine directly, because a dataset would turn the text into a date before it could
    // be seen. A date without a time is stored with midnight written out.
    sqlite3_prepare_v2(db::sqlite::handleOf(empresa->session()), "select Emissao from DOC where Codigo = 4", -1, &raw, nullptr);
    ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(raw, 0)), "2024-04-01 00:00:00");
    sqlite3_finalize(raw);
}

TEST_F(DatasetTest, FailedApplyLeavesTheCacheAndTheDatabaseAsTheyWere)
{
    // Refuses only an insert with Valor 0. The change of row 1 is valid and may already have been
    // written when the insert fails, so the whole apply has to be undone together.
    empresa->executeNative(QStringLiteral("CREATE TRIGGER nao_zero BEFORE INSERT ON DOC WHEN NEW.Valor = 0 BEGIN SELECT RAISE(ABORT, 'valor zero'); END"));
    auto q = query(QStringLiteral("select * from DOC order by Codigo"), db::LockType::BatchOptimistic);
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("Obs")).setValue(QStringLiteral("primeiro"));
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("Valor")).setValue(0);
    q->post();
    const auto before = q->snapshot();
    EXPECT_THROW(q->applyUpdates(), db::Error);
    EXPECT_TRUE(q->updatesPending());
    EXPECT_TRUE(scalar(QStringLiteral("select Obs from DOC where Codigo = 1")).toString() == QStringLiteral("a:b"));

    // what was typed survives a close and reopen through the snapshot
    q->close();
    q->open();
    EXPECT_FALSE(q->updatesPending());
    // The snapshot brings back each row's standing as well as its values: the changes are pending
    // again, and the 4 rows are the 3 read plus the one appended.
    q->restore(*before);
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(q->recordCount(), 4);
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("Obs")).asString(), QStringLiteral("primeiro"));
    // Gives up both changes at once: the appended row disappears and row 1 returns to the values
    // it was read with.
    q->cancelUpdates();
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Obs")).asString(), QStringLiteral("a:b"));
}

// A row's calculated values are worked out as it is read, and its values as read stay the ones
// an update is checked against: a change posted and applied writes only what was typed, the
// value before it is the one read, and a change given up leaves the row with its values read
// and its calculated ones.
TEST_F(DatasetTest, CalculatedValuesOfARowReadLeaveItsValuesAsRead)
{
    auto q = query(QStringLiteral("select Codigo, Valor, Obs from DOC order by Codigo"), db::LockType::BatchOptimistic);
    q->addField(QStringLiteral("Codigo"), db::FieldType::Integer);
    q->addField(QStringLiteral("Valor"), db::FieldType::Float);
    q->addField(QStringLiteral("Obs"), db::FieldType::String, 20);
    db::Field &dobro = q->addField(QStringLiteral("Dobro"), db::FieldType::Float);
    dobro.setKind(db::FieldKind::Calculated);
    int calculos = 0;
    // The handler writes a calculated field although the dataset is not in an edit, where setting
    // an ordinary field raises. Calls are counted to catch rows worked out more than once.
    q->onCalcFields.set([&calculos](db::Dataset &d) {
        ++calculos;
        d.fieldByName(QStringLiteral("Dobro")).setValue(d.fieldByName(QStringLiteral("Valor")).asFloat() * 2);
    });
    q->open();
    // Three rows make three calls by the time open() returns, so the values exist before a row is
    // visited.
    EXPECT_EQ(calculos, 3) << "once a row read";
    EXPECT_DOUBLE_EQ(dobro.asFloat(), 3001);
    // 640 is twice the 320 of row 2, a value that stands in no column, so locate() has to search
    // the calculated values too.
    ASSERT_TRUE(q->locate(QStringLiteral("Dobro"), 640.0)) << "found by what was worked out";
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).asInteger(), 2);
    const auto lidas = q->snapshot();
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("Valor")).setValue(10);
    q->post();
    EXPECT_DOUBLE_EQ(dobro.asFloat(), 20);
    // The change is posted but not applied, so the value before it is still 1500.5, the one read
    // from the database.
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("Valor")).oldValue().toDouble(), 1500.5);
    q->next();
    q->edit();
    q->fieldByName(QStringLiteral("Obs")).setValue(QStringLiteral("desistido"));
    q->post();
    // Rows 1 and 2 both hold a posted change here and both are given up by this one call.
    q->cancelUpdates();
    q->first();
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("Valor")).asFloat(), 1500.5);
    EXPECT_DOUBLE_EQ(dobro.asFloat(), 3001) << "given up: the row as read, with what was worked out from it";
    q->next();
    EXPECT_TRUE(q->fieldByName(QStringLiteral("Obs")).isNull());
    EXPECT_DOUBLE_EQ(dobro.asFloat(), 640);
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("Valor")).setValue(10);
    q->post();
    q->applyUpdates();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select Valor from DOC where Codigo = 1")).toDouble(), 10);
    EXPECT_EQ(scalar(QStringLiteral("select Obs from DOC where Codigo = 1")).toString(), QStringLiteral("a:b"));
    // This snapshot was taken before the first change and is put back after an apply. The last row
    // has Valor 80.25, so its calculated value must be 160.5 without another reading of the table.
    q->restore(*lidas);
    q->last();
    EXPECT_DOUBLE_EQ(dobro.asFloat(), 160.5) << "a snapshot keeps them";
}

// A field of a row being typed is read where the row holds it; what it reads must be what its
// value says, in every state of the row, for a lookup and for what is worked out.
TEST_F(DatasetTest, AFieldReadsWhatItsValueHoldsInEveryStateOfItsRow)
{
    // Declared before q, so it is destroyed after it; the lookup field of q keeps a bare pointer
    // to this dataset.
    auto docs = query(QStringLiteral("select Codigo, \"Descrição\" from DOC"));
    docs->open();
    auto q = query(QStringLiteral("select Codigo, Item, Qtd from ITEM order by Codigo, Item"), db::LockType::BatchOptimistic);
    q->addField(QStringLiteral("Codigo"), db::FieldType::Integer);
    q->addField(QStringLiteral("Item"), db::FieldType::Integer);
    q->addField(QStringLiteral("Qtd"), db::FieldType::Float);
    db::Field &nome = q->addField(QStringLiteral("Nome"), db::FieldType::String, 40);
    // Nome has no column in ITEM. The row's Codigo is searched for in docs and the Descrição found
    // is its value, so the items of document 1 read "Aluguel".
    nome.setKind(db::FieldKind::Lookup);
    nome.lookupDataset = docs.get();
    nome.keyFields = QStringLiteral("Codigo");
    nome.lookupKeyFields = QStringLiteral("Codigo");
    nome.lookupResultField = QStringLiteral("Descrição");
    db::Field &metade = q->addField(QStringLiteral("Metade"), db::FieldType::Float);
    metade.setKind(db::FieldKind::Calculated);
    // Nothing is set when Qtd is null, so Metade must be cleared before each calculation.
    // Otherwise the half of an earlier number would stay after Qtd is emptied.
    q->onCalcFields.set([](db::Dataset &d) {
        if (db::Field &qtd = d.fieldByName(QStringLiteral("Qtd")); !qtd.isNull())
            d.fieldByName(QStringLiteral("Metade")).setValue(qtd.asFloat() / 2);
    });
    q->open();
    db::Field &qtd = q->fieldByName(QStringLiteral("Qtd"));
    db::Field &codigo = q->fieldByName(QStringLiteral("Codigo"));
    // Holds the quick readings, isNull() and asFloat(), against value(). A null number must read
    // as 0.0 and still say that it is null.
    auto agree = [&](const char *onde) {
        for (db::Field *f : {&codigo, &qtd, &nome, &metade}) {
            EXPECT_EQ(f->isNull(), f->value().isNull()) << onde << " " << f->fieldName().toStdString();
            if (f->isNumericType())
                EXPECT_DOUBLE_EQ(f->asFloat(), f->value().isNull() ? 0.0 : f->value().toDouble())
                    << onde << " " << f->fieldName().toStdString();
        }
    };
    struct Case {
        const char *onde;
        std::function<void()> fazer;
        bool qtdNula;
        double qtdLida, metadeLida;
        const char *nomeLido;
    };
    // Each step starts from the state the one before it left, so their order matters and none can
    // run alone. "4,5" is read with a decimal comma as 4.5 and gives a half of 2.25. A new row has
    // no Codigo yet, so its lookup finds nothing until 2 is typed and "Energia" appears.
    const Case cases[] = {
        {"as read", [] {}, false, 2, 1, "Aluguel"},
        {"edited, a number", [&] { q->edit(); qtd.setValue(7); }, false, 7, 3.5, "Aluguel"},
        {"edited, a text", [&] { qtd.setValue(QStringLiteral("4,5")); }, false, 4.5, 2.25, "Aluguel"},
        {"edited, emptied", [&] { qtd.clear(); }, true, 0, 0, "Aluguel"},
        {"posted", [&] { qtd.setValue(9); q->post(); }, false, 9, 4.5, "Aluguel"},
        {"new, nothing typed", [&] { q->append(); }, true, 0, 0, nullptr},
        {"new, its key and a number", [&] { codigo.setValue(2); q->fieldByName(QStringLiteral("Item")).setValue(7); qtd.setValue(6); }, false, 6, 3, "Energia"},
        {"new, posted and applied", [&] { q->post(); q->applyUpdates(); }, false, 6, 3, "Energia"},
    };
    for (const Case &c : cases) {
        c.fazer();
        agree(c.onde);
        EXPECT_EQ(qtd.isNull(), c.qtdNula) << c.onde;
        EXPECT_DOUBLE_EQ(qtd.asFloat(), c.qtdLida) << c.onde;
        // Metade is null exactly when Qtd is, as the handler leaves it alone then, so one flag
        // serves both.
        EXPECT_EQ(metade.isNull(), c.qtdNula) << c.onde;
        EXPECT_DOUBLE_EQ(metade.asFloat(), c.metadeLida) << c.onde;
        EXPECT_EQ(nome.isNull(), c.nomeLido == nullptr) << c.onde;
        if (c.nomeLido) {
            EXPECT_EQ(nome.asString(), QString::fromUtf8(c.nomeLido)) << c.onde;
        }
    }
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select Qtd from ITEM where Codigo = 2 and Item = 7")).toDouble(), 6);
}

// A lookup asked by the key it was last asked finds again what the rows hold now: after each
// change of the rows looked in (a value, a row added, removed, reordered, read again) the same
// key, and one not found before, read what a first search would.
TEST_F(DatasetTest, ALookupAskedAgainFollowsEveryChangeOfTheRowsLookedIn)
{
    auto docs = query(QStringLiteral("select Codigo, \"Descrição\" from DOC"));
    docs->open();
    const QString codigo = QStringLiteral("Codigo"), descricao = QString::fromUtf8("Descrição");
    // Writes a key not found as "-", so that the table below can list it beside the texts found.
    const auto procurar = [&](const QVariant &chave) {
        const QVariant v = docs->lookup(codigo, chave, descricao);
        return v.isNull() ? QStringLiteral("-") : v.toString();
    };
    // The steps act on one dataset in turn. A key repeated at once, such as 3, asks for the answer
    // just given, and 9 is asked before and after its row is added, so neither a text found nor a
    // miss may be remembered past a change. A null key finds nothing.
    const struct {
        const char *passo;
        std::function<void()> fazer;
        std::vector<std::pair<QVariant, const char *>> achados;
    } passos[] = {
        {"as read", [] {}, {{3, "Água"}, {3, "Água"}, {1, "Aluguel"}, {9, "-"}, {QVariant(), "-"}, {QVariant(), "-"}}},
        {"a value changed", [&] {
             docs->locate(codigo, 3);
             docs->edit();
             docs->fieldByName(descricao).setValue(QStringLiteral("Gás"));
             docs->post();
         }, {{3, "Gás"}, {9, "-"}}},
        {"a row added", [&] {
             docs->append();
             docs->fieldByName(codigo).setValue(9);
             docs->fieldByName(descricao).setValue(QStringLiteral("Nova"));
             docs->post();
         }, {{9, "Nova"}, {3, "Gás"}}},
        {"reordered", [&] { docs->setSort(QStringLiteral("Codigo DESC")); }, {{3, "Gás"}, {3, "Gás"}, {1, "Aluguel"}}},
        {"a row removed", [&] { docs->locate(codigo, 9); docs->remove(); }, {{1, "Aluguel"}, {9, "-"}, {3, "Gás"}}},
        {"read again with other rows", [&] {
             docs->close();
             // Row 3 is still in DOC, but the new statement leaves it out. The answer has to come
             // from the rows now held, so key 3 gives "-".
             docs->setSql(QStringLiteral("select Codigo, \"Descrição\" from DOC where Codigo <> 3"));
             docs->open();
         }, {{3, "-"}, {2, "Energia"}}},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.passo);
        p.fazer();
        for (const auto &[chave, achado] : p.achados)
            EXPECT_EQ(procurar(chave), QString::fromUtf8(achado)) << chave.toString().toStdString();
    }
}

// Emptied and filled again, a batch dataset writes only its new rows, keeps its fields (their
// settings included) and refuses to drop changes not yet applied.
TEST_F(DatasetTest, EmptiedKeepingFieldsWritesOnlyTheNewRows)
{
    auto q = query(QStringLiteral("select * from DOC where Codigo = :C"), db::LockType::BatchOptimistic);
    // Nothing equals null in SQL, so the dataset opens without rows but with its fields, ready for
    // appending.
    q->paramByName(QStringLiteral("C")).setValue(QVariant());
    q->open();
    // The pointer is kept to be compared after the emptying: the very same field object must still
    // be there, with its required setting, or code that holds on to it would be left with a dead
    // pointer.
    db::Field *obs = q->findField(QStringLiteral("Obs"));
    ASSERT_TRUE(obs);
    obs->setRequired(true);
    const auto append = [&](const char *descricao, double valor) {
        q->append();
        q->fieldByName(QStringLiteral("Descrição")).setValue(QString::fromUtf8(descricao));
        q->fieldByName(QStringLiteral("Valor")).setValue(valor);
        q->fieldByName(QStringLiteral("Obs")).setValue(QStringLiteral("nova"));
        q->post();
    };
    append("Primeira", 1);
    append("Segunda", 2);
    q->applyUpdates();
    q->edit();
    q->fieldByName(QStringLiteral("Valor")).setValue(20);
    q->post();
    // The 20 typed over the last row is still waiting, so the emptying must raise and leave both
    // rows in place. Giving the change up is what clears the way.
    EXPECT_THROW(q->emptyKeepingFields(), db::Error);
    EXPECT_EQ(q->recordCount(), 2);
    q->cancelUpdates();

    q->emptyKeepingFields();
    EXPECT_TRUE(q->isActive());
    EXPECT_TRUE(q->isEmpty());
    EXPECT_TRUE(q->eof());
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->findField(QStringLiteral("Obs")), obs);
    EXPECT_TRUE(obs->required());
    append("Terceira", 3);
    EXPECT_EQ(q->recordCount(), 1);
    q->applyUpdates();
    // The dataset holds one row, but DOC has three: the two applied earlier are neither deleted by
    // the emptying nor written again. The sum of 6 is 1 + 2 + 3, so the 20 given up was not
    // written.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOC where Obs = 'nova'")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select sum(Valor) from DOC where Obs = 'nova'")).toDouble(), 6.0);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).value().toLongLong(), q->lastIdentity().toLongLong());

    // a read-only dataset has no rows of its own to drop
    auto leitura = query(QStringLiteral("select * from DOC"), db::LockType::ReadOnly);
    leitura->open();
    EXPECT_THROW(leitura->emptyKeepingFields(), db::Error);
}

TEST_F(DatasetTest, OptimisticPostWritesAtOnceAndReadsTheIdentity)
{
    // LOG already has Id 500, so the row added by the trigger gets 501. An identity taken from the
    // wrong insert would show up as 501 instead of 4.
    empresa->executeNative(QStringLiteral("CREATE TABLE LOG(Id INTEGER PRIMARY KEY, Texto TEXT);"
                                          "INSERT INTO LOG(Id) VALUES (500);"
                                          "CREATE TRIGGER doc_log AFTER INSERT ON DOC BEGIN INSERT INTO LOG(Texto) VALUES ('x'); END"));
    auto q = query(QStringLiteral("select * from DOC"));
    q->open();
    q->append();
    q->fieldByName(QStringLiteral("Descrição")).setValue(QStringLiteral("Telefone"));
    q->post();
    // the trigger's insert into LOG does not disturb the identity read back
    EXPECT_EQ(q->lastIdentity().toLongLong(), 4);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).asInteger(), 4);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOC")).toInt(), 4);
    // Under the optimistic lock a removal is written at once as well; it must hit the row just
    // inserted, which takes the count from 4 back to 3.
    q->remove();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOC")).toInt(), 3);
}

// What the database fills in on an insert comes back into the row whatever the table: one a
// column takes the row id's name in, one without row ids, and one whose trigger writes the
// row again after the insert (the row keeps what the insert stored, as before).
TEST_F(DatasetTest, AnInsertReadsBackWhatTheDatabaseFilledIn)
{
    // In COMROWID an ordinary column takes the name rowid and hides the engine's row id under it;
    // SEMROWID has no row id at all. Reading the new row again by "rowid" would therefore fail for
    // both. Each table has its own defaults, so a value from another table could not pass
    // unnoticed.
    empresa->executeNative(QStringLiteral(
        "CREATE TABLE PLANO(Id INTEGER PRIMARY KEY, Nome VARCHAR(20), Situacao VARCHAR(1) DEFAULT 'A', Peso INT DEFAULT 7);"
        "CREATE TABLE COMROWID(rowid VARCHAR(10), Nome VARCHAR(20), Situacao VARCHAR(1) DEFAULT 'B', Peso INT DEFAULT 8);"
        "CREATE TABLE SEMROWID(Nome VARCHAR(20) PRIMARY KEY, Situacao VARCHAR(1) DEFAULT 'C', Peso INT DEFAULT 9) WITHOUT ROWID;"
        "CREATE TABLE REESCRITA(Id INTEGER PRIMARY KEY, Nome VARCHAR(20), Situacao VARCHAR(1) DEFAULT 'D', Peso INT DEFAULT 10);"
        "CREATE TRIGGER reescrita_depois AFTER INSERT ON REESCRITA BEGIN"
        " UPDATE REESCRITA SET Situacao = 'X' WHERE Id = NEW.Id; END"));
    struct Case {
        const char *table;
        const char *situacao;
        int peso;
        const char *stored;  // what the table holds after the insert
    } cases[] = {
        {"PLANO", "A", 7, "A"},
        {"COMROWID", "B", 8, "B"},
        {"SEMROWID", "C", 9, "C"},
        {"REESCRITA", "D", 10, "X"},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        for (const auto lock : {db::LockType::Optimistic, db::LockType::BatchOptimistic}) {
            auto q = query(QStringLiteral("select * from %1").arg(table), lock);
            q->open();
            for (int i = 0; i < 2; ++i) {  // the second row through the statements kept
                q->append();
                // Table, lock and turn make each name unique, which SEMROWID demands because Nome
                // is its primary key.
                q->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("%1 %2 %3").arg(table).arg(int(lock)).arg(i));
                if (table == u"COMROWID")
                    q->fieldByName(QStringLiteral("rowid")).setValue(QStringLiteral("r%1").arg(i));
                q->post();
            }
            if (lock == db::LockType::BatchOptimistic)
                q->applyUpdates();
            // Neither Situacao nor Peso was set, so what they show was filled in by the database
            // and read back. The current row is the last one appended.
            EXPECT_EQ(q->fieldByName(QStringLiteral("Situacao")).asString(), QString::fromLatin1(c.situacao)) << c.table;
            EXPECT_EQ(q->fieldByName(QStringLiteral("Peso")).asInteger(), c.peso) << c.table;
            if (table == u"COMROWID")
                EXPECT_EQ(q->fieldByName(QStringLiteral("rowid")).asString(), QStringLiteral("r1"));
        }
        // Two locks with two rows each make 4 in the same table. In REESCRITA the stored rows say
        // X while the dataset above still shows the D of the insert.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where Situacao = '%2'").arg(table, QString::fromLatin1(c.stored))).toInt(), 4)
            << c.table;
    }
}

// An insert that leaves only the identity to the database shows the row id it stored, in a
// transaction and outside one, beside a row whose identity was given.
TEST_F(DatasetTest, AnInsertOfOnlyTheIdentityShowsTheIdStored)
{
    // AUTOINCREMENT does not use an id again, so after the deleted 40 the next in AUTOID is 41,
    // though the table is empty. ROWID goes by the largest id present and starts at 1. An id
    // worked out by one rule would be wrong for the other.
    empresa->executeNative(QStringLiteral("CREATE TABLE AUTOID(Id INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(20));"
                                          "CREATE TABLE ROWID(Id INTEGER PRIMARY KEY, Nome VARCHAR(20));"
                                          "INSERT INTO AUTOID(Id, Nome) VALUES (40, 'antes'); DELETE FROM AUTOID;"));
    int vez = 0;
    for (const char *table : {"AUTOID", "ROWID"})
        for (const bool transacao : {false, true})
            for (const auto lock : {db::LockType::Optimistic, db::LockType::BatchOptimistic}) {
                const QString t = QString::fromLatin1(table);
                ++vez;
                auto q = query(QStringLiteral("select * from %1").arg(t), lock);
                q->open();
                if (transacao)
                    empresa->beginTransaction();
                std::vector<std::pair<QString, db::Bookmark>> linhas;
                for (int i = 0; i < 3; ++i) {
                    const QString nome = QStringLiteral("%1 %2 %3").arg(int(transacao)).arg(int(lock)).arg(i);
                    q->append();
                    q->fieldByName(QStringLiteral("Nome")).setValue(nome);
                    // The middle row brings its own Id, which rises by 1000 a round and so stays
                    // clear of the ids already used. In the first round the rows get 41, 1000 and
                    // 1001: the one after the given id must show the number that follows it.
                    if (i == 1)
                        q->fieldByName(QStringLiteral("Id")).setValue(1000 * vez);
                    q->post();
                    // Marks the row by its place in the dataset, because under the batch lock its
                    // Id is not known until the updates are applied.
                    linhas.emplace_back(nome, q->bookmark());
                }
                // Must come before the commit, or the batch inserts would run outside the
                // transaction that this round is about.
                if (lock == db::LockType::BatchOptimistic)
                    q->applyUpdates();
                if (transacao)
                    empresa->commit();
                for (const auto &[nome, marca] : linhas) {
                    q->gotoBookmark(marca);
                    // Asks the table by name, which is unique within it, so the Id shown is
                    // compared with the one stored and not with an assumed number.
                    const qint64 guardado = scalar(QStringLiteral("select Id from %1 where Nome = '%2'").arg(t, nome)).toLongLong();
                    EXPECT_GT(guardado, 0) << table << ' ' << nome.toStdString();
                    EXPECT_EQ(q->fieldByName(QStringLiteral("Id")).asLargeInt(), guardado) << table << ' ' << nome.toStdString();
                }
            }
}

// Rows of one transaction take the read-back's way once: a trigger made on the handle in the
// middle of it, or by another connection between two transactions, is seen by the next row.
TEST_F(DatasetTest, AnInsertSeesATriggerMadeSinceTheRowsBefore)
{
    empresa->executeNative(QStringLiteral(
        "CREATE TABLE REESCRITA(Id INTEGER PRIMARY KEY, Nome VARCHAR(20), Situacao VARCHAR(1) DEFAULT 'D')"));
    auto q = query(QStringLiteral("select * from REESCRITA"));
    q->open();
    int n = 0;
    // Posts one row, which the optimistic lock writes at once, and gives back the Situacao the
    // dataset then shows.
    auto inserir = [&] {
        q->append();
        q->fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("linha %1").arg(++n));
        q->post();
        return q->fieldByName(QStringLiteral("Situacao")).asString();
    };
    const QString gatilho = QStringLiteral("CREATE TRIGGER reescrita_%1 AFTER INSERT ON REESCRITA BEGIN"
                                           " UPDATE REESCRITA SET Situacao = 'X' WHERE Id = NEW.Id; END");
    // Two rows go in before the change and one after it, all in one transaction. Both triggers are
    // dropped at the end, so the next part starts with a table that has none.
    auto armado = [&](auto &&mudar) {
        // the row keeps what the insert stored, whatever the trigger wrote after it
        empresa->beginTransaction();
        EXPECT_EQ(inserir(), u"D");
        EXPECT_EQ(inserir(), u"D");
        // The two rows above were read back from a table without triggers. If that way were kept
        // for the rest of the transaction, the next row could show the X written by the trigger.
        mudar();
        EXPECT_EQ(inserir(), u"D");
        empresa->commit();
        empresa->executeNative(QStringLiteral("DROP TRIGGER IF EXISTS reescrita_1; DROP TRIGGER IF EXISTS reescrita_2"));
    };
    armado([&] { empresa->executeNative(gatilho.arg(1)); });
    // Id 3 is the row inserted after the trigger was made: the table holds X, although the dataset
    // showed D for it.
    EXPECT_EQ(scalar(QStringLiteral("select Situacao from REESCRITA where Id = 3")).toString(), u"X");

    // another workstation's trigger, made between two transactions of this one
    empresa->beginTransaction();
    EXPECT_EQ(inserir(), u"D");
    EXPECT_EQ(inserir(), u"D");
    empresa->commit();
    {
        // The inner block closes this second connection before the first one begins its next
        // transaction. No statement on the first connection tells it of the new trigger.
        auto outra = connect(QStringLiteral("Empresa"), QStringLiteral("Outra"));
        outra->executeNative(gatilho.arg(2));
    }
    empresa->beginTransaction();
    EXPECT_EQ(inserir(), u"D");
    empresa->commit();
    EXPECT_EQ(scalar(QStringLiteral("select Situacao from REESCRITA where Id = 6")).toString(), u"X");
    // Six rows were inserted in all. The triggers rewrote numbers 3 and 6, so four still have the
    // default.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REESCRITA where Situacao = 'D'")).toInt(), 4);
}

TEST_F(DatasetTest, DetailReloadsWhenTheMasterScrollsAndDetaches)
{
    auto master = query(QStringLiteral("select * from DOC order by Codigo"));
    db::DataSource source(master.get());
    // :Codigo is not set by hand: it has the name of a field of the master, and its value comes
    // from the master's current row.
    auto detail = query(QStringLiteral("select * from ITEM where Codigo = :Codigo order by Item"));
    int opens = 0;
    detail->afterOpen.set([&opens](db::Dataset &) { ++opens; });
    master->open();
    detail->setMasterSource(&source);
    detail->open();
    EXPECT_EQ(detail->recordCount(), 2);
    master->next();
    EXPECT_EQ(detail->recordCount(), 1);
    EXPECT_EQ(detail->fieldByName(QStringLiteral("Qtd")).asFloat(), 5.0);
    master->next();
    EXPECT_TRUE(detail->isEmpty());
    // Kept to show that the moves below open nothing. The master passes row 1 and stops on row 2,
    // and when the controls are enabled again the detail catches up once with that row and its
    // single item.
    const int before = opens;
    master->disableControls();
    master->first();
    master->next();
    EXPECT_EQ(opens, before);  // nothing while controls are disabled
    master->enableControls();
    EXPECT_EQ(detail->recordCount(), 1);

    // Once detached, the detail keeps the one item of document 2 although the master moves to
    // document 1, which has two.
    detail->setMasterSource(nullptr);
    master->first();
    EXPECT_EQ(detail->recordCount(), 1);
}

// A detail its owner says is found only by its master's key is emptied where it stands for a
// new master row, told as an opening (afterOpen) without reading; back on a row with a key it is
// read; without the promise, or after a new statement, it is read as before.
TEST_F(DatasetTest, ADetailFoundByItsMastersKeyIsEmptiedForANewMasterRow)
{
    struct Caso {
        const char *nome;
        bool prometido, novaInstrucao;
        bool lido;   // a new master row reads the detail again
    };
    const Caso casos[] = {
        {"promised", true, false, false},
        {"not promised", false, false, true},
        {"a new statement forgets the promise", true, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto master = query(QStringLiteral("select * from DOC where Codigo = 1"));
        db::DataSource source(master.get());
        auto detail = query(QStringLiteral("select * from ITEM where Codigo = :Codigo order by Item"), db::LockType::BatchOptimistic);
        int aberturas = 0, leituras = 0;
        // Reading and opening are counted apart: beforeOpen comes with a reading, while an
        // emptying in place tells only afterOpen.
        detail->beforeOpen.set([&leituras](db::Dataset &) { ++leituras; });
        detail->afterOpen.set([&aberturas](db::Dataset &) { ++aberturas; });
        // The promise belongs to the statement, so it has to be made before the new statement is
        // set below; made afterwards, it would hold for that one.
        detail->setNoRowsWithoutMasterKey(c.prometido);
        if (c.novaInstrucao)
            detail->setSql(QStringLiteral("select * from ITEM where Codigo = :Codigo order by Item, Qtd"));
        master->open();
        detail->setMasterSource(&source);
        detail->open();
        ASSERT_EQ(detail->recordCount(), 2);
        // Taken after the first opening, so the checks measure only what the master's append()
        // causes.
        const int lidas = leituras, abertas = aberturas;
        master->append();
        EXPECT_TRUE(detail->isEmpty());
        EXPECT_EQ(detail->state(), db::DatasetState::Browse);
        EXPECT_EQ(aberturas, abertas + 1);
        EXPECT_EQ(leituras, lidas + (c.lido ? 1 : 0));
        EXPECT_TRUE(detail->findField(QStringLiteral("Qtd")));
        // the row it takes now is typed under the new master row and waits to be applied
        detail->append();
        detail->fieldByName(QStringLiteral("Codigo")).setValue(4);
        detail->fieldByName(QStringLiteral("Item")).setValue(9);
        detail->post();
        EXPECT_EQ(detail->recordCount(), 1);
        detail->cancelUpdates();
        // back on the row with a key, its rows are read again
        master->cancel();
        EXPECT_EQ(detail->recordCount(), 2);
        EXPECT_EQ(detail->fieldByName(QStringLiteral("Qtd")).asFloat(), 2.0);
    }
}

TEST_F(DatasetTest, ProceduresTakeInputsGiveOutputsAndRowsets)
{
    db::registerProcedure(QStringLiteral("ProximoDiaUtil"), [](db::ProcedureCall &call) {
        QDate d = call.input(QStringLiteral("data")).toDate();
        // Qt counts the days from Monday as 1 to Sunday as 7, so anything above 5 is a weekend.
        // Saturday 2024-06-01 moves on through Sunday to Monday 2024-06-03.
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        call.outputs.insert(QStringLiteral("DataUtil"), d);
    });
    db::registerProcedure(QStringLiteral("sp_helpuser"), [](db::ProcedureCall &call) {
        // A rowset is a list of column names followed by its rows. The login comes with the call,
        // so the procedure can tell who runs it.
        call.results.push_back({{QStringLiteral("UserName"), QStringLiteral("LoginName")},
                                {{QStringLiteral("ana"), call.login}}});
    });
    db::Dataset p(QStringLiteral("ProximoDiaUtil"));
    p.setConnection(empresa.get());
    // Owner and ";1" have to be taken off before the name is looked up, as the database and the
    // capitals are in SP_HELPUSER below. Both procedures were registered under their bare names.
    p.setProcedureName(QStringLiteral("dbo.ProximoDiaUtil;1"));
    p.params().add(db::Param(QStringLiteral("@Data"), db::FieldType::DateTime));
    p.params().add(db::Param(QStringLiteral("@DataUtil"), db::FieldType::DateTime, db::ParamDirection::Output));
    p.paramByName(QStringLiteral("Data")).setValue(QDate(2024, 6, 1));  // a Saturday
    p.execProc();
    EXPECT_EQ(p.paramByName(QStringLiteral("DataUtil")).value().toDate(), QDate(2024, 6, 3));

    db::Dataset h;
    h.setConnection(empresa.get());
    h.setProcedureName(QStringLiteral("master.dbo.SP_HELPUSER"));
    h.open();
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.fieldByName(QStringLiteral("LoginName")).asString(), QStringLiteral("ana"));

    EXPECT_THROW(empresa->execute(QStringLiteral("exec NaoExiste 1")), db::Error);
}

// A window that wants a statement's fields reads its first rows only; the next open reads all,
// and a statement that writes is never cut short.
TEST_F(DatasetTest, OpeningTheFirstRowsReadsNoMoreAndTheNextOpenReadsAll)
{
    auto q = query(QStringLiteral("select Codigo, \"Descrição\", Valor * 2 as Dobro from DOC order by Codigo"));
    q->openFirstRows(2);
    ASSERT_EQ(q->fieldCount(), 3);
    EXPECT_EQ(q->recordCount(), 2);
    // Valor is MONEY, but Valor * 2 is an expression, for which SQLite has no declared type, so
    // the field is a Float and not Currency. The short read must settle this too.
    EXPECT_EQ(q->fieldByName(QStringLiteral("Dobro")).dataType(), db::FieldType::Float);
    q->last();
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).asInteger(), 2);
    q->close();
    q->open();
    EXPECT_EQ(q->recordCount(), 3);
    q->close();
    // Zero is a limit like any other: the fields are made and no row is held.
    q->openFirstRows(0);
    EXPECT_EQ(q->fieldCount(), 3);
    EXPECT_TRUE(q->isEmpty());

    auto insercao = query(QStringLiteral("insert into ITEM (Codigo, Item, Qtd) select Codigo, 9, 1 from DOC"));
    {
        // The limit lasts as long as this object, so the inner block confines it to the insert.
        // Applied to the rows written, it would leave 1 item instead of one for each of the 3
        // documents.
        const db::FirstRowsOnly primeira(1);
        insercao->execSQL();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ITEM where Item = 9")).toInt(), 3);
}

// Read forward, a long statement is held a window at a time: every row comes once and in
// order, with a calculated field and a parameter, a step back stays possible across a
// window's edge, first() reads again from the start, the rows cannot be edited, the file's
// lock is not held while the rows are walked, and a short statement is held whole.
TEST_F(DatasetTest, AForwardReadHoldsAWindowAndWalksEveryRowOnce)
{
    // Fills N from 1 to 10000. With Desde at 10 the read gives the 9990 rows from 11 on, too many
    // for one window.
    empresa->executeNative(QStringLiteral(
        "CREATE TABLE LONGA(N INTEGER PRIMARY KEY, T VARCHAR(20));"
        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10000) "
        "INSERT INTO LONGA SELECT n, 'linha ' || n FROM s"));
    auto q = query(QStringLiteral("select N, T from LONGA where N > :Desde order by N"));
    q->paramByName(QStringLiteral("Desde")).setValue(10);
    q->addField(QStringLiteral("N"), db::FieldType::Integer);
    q->addField(QStringLiteral("T"), db::FieldType::String, 20);
    db::Field &dobro = q->addField(QStringLiteral("Dobro"), db::FieldType::Integer);
    dobro.setKind(db::FieldKind::Calculated);
    q->onCalcFields.chain([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Dobro")).setValue(d.fieldByName(QStringLiteral("N")).asInteger() * 2);
    });
    q->setForwardOnly(true);
    // The second pass calls first() on a dataset that has run to its end, when the opening rows
    // are no longer held. They must be read again and give the same walk.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0)
            q->open();
        else
            q->first();
        EXPECT_EQ(q->fieldByName(QStringLiteral("N")).asInteger(), 11);
        int esperado = 11, maior = 0;
        bool voltou = false;
        for (; !q->eof(); q->next(), ++esperado) {
            ASSERT_EQ(q->fieldByName(QStringLiteral("N")).asInteger(), esperado);
            ASSERT_EQ(q->fieldByName(QStringLiteral("T")).asString(), QStringLiteral("linha %1").arg(esperado));
            ASSERT_EQ(dobro.asInteger(), esperado * 2);
            // recordCount() gives the rows held and not all those found, so its highest value
            // bounds the window: it must stay below 5000 of the 9990.
            maior = std::max(maior, q->recordCount());
            if (!voltou && esperado == 5000) {
                // a window has just been read past the first: a step back finds the row before
                q->prior();
                EXPECT_EQ(q->fieldByName(QStringLiteral("N")).asInteger(), 4999);
                // Goes forward again to N = 5000, so that the loop's own next() and its counter
                // stay in step.
                q->next();
                voltou = true;
            }
        }
        EXPECT_EQ(esperado, 10001);
        EXPECT_EQ(q->fieldByName(QStringLiteral("N")).asInteger(), 10000);  // the last stays current
        EXPECT_LT(maior, 5000);
        EXPECT_FALSE(q->holdsAllRows());
    }
    EXPECT_THROW(q->edit(), db::Error);
    q->last();
    EXPECT_EQ(q->fieldByName(QStringLiteral("N")).asInteger(), 10000);
    q->close();

    // halfway through a window, the file is free: another workstation writes at once
    q->open();
    // After 3000 steps there must still be rows not yet read, which the next line makes sure of;
    // otherwise the write below would prove nothing about the lock.
    for (int i = 0; i < 3000; ++i)
        q->next();
    ASSERT_FALSE(q->holdsAllRows());
    sqlite3 *outra = nullptr;
    // Opens the file with the engine alone, outside the shared session, so this handle meets the
    // file's locks as another program would.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(server->databaseFile(QStringLiteral("Empresa"))).constData(), &outra), SQLITE_OK);
    // Waits at most 100 milliseconds for a lock, so a reader that held the file would make the
    // update fail rather than hang the test.
    sqlite3_busy_timeout(outra, 100);
    EXPECT_EQ(sqlite3_exec(outra, "UPDATE LONGA SET T = 'outra' WHERE N = 9000", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(outra);
    sqlite3_close(outra);
    while (!q->eof() && q->fieldByName(QStringLiteral("N")).asInteger() < 9000)
        q->next();
    // Row 9000 lay ahead of the rows walked when it was changed, yet it shows the old text: the
    // walk keeps to the data of its opening and does not mix in later writes.
    EXPECT_EQ(q->fieldByName(QStringLiteral("T")).asString(), QStringLiteral("linha 9000"));  // as it was read
    q->close();

    // a statement shorter than a window is held whole, as without the mode
    auto curta = query(QStringLiteral("select * from DOC order by Codigo"));
    curta->setForwardOnly(true);
    curta->open();
    EXPECT_EQ(curta->recordCount(), 3);
    EXPECT_TRUE(curta->holdsAllRows());
}

TEST_F(DatasetTest, SortsOnTheClientAndKeepsTheCurrentRow)
{
    auto q = query(QStringLiteral("select * from DOC order by Codigo"));
    q->open();
    q->next();
    q->setSort(QStringLiteral("Valor DESC"));
    // The sort puts the rows in the order 1, 2, 3 by falling Valor, and the dataset must stay on
    // the row it was on, Codigo 2, rather than jump to the first.
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).asInteger(), 2);
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("Codigo")).asInteger(), 1);
    q->setSort(QStringLiteral("Descrição"));
    q->first();
    // The accent is not weighed by its character code, which would put "Á" after "Z"; "Água" comes
    // before "Aluguel" and "Energia".
    EXPECT_EQ(q->fieldByName(QStringLiteral("Descrição")).asString(), QStringLiteral("Água"));
}

// Rows are kept packed as read: every kind of value, lengths on both sides of where a
// header grows, rows larger than a block and many rows over block boundaries read back as
// the engine's own rowset gives them, also after a sort and a deleted row put back.
TEST_F(DatasetTest, PackedRowsReadBackWhatTheEngineGave)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE V(K INTEGER PRIMARY KEY, T TEXT, B BLOB, R REAL, I INTEGER)"));
    QStringList rows;
    // Each n gives a row with key n, a text of n characters, a blob of n bytes, the real n.5 and
    // the integer n * -101. The "ç" takes two bytes in UTF-8, so the text's length in characters
    // and in bytes differ. The last two sizes are just over 1 MiB and exactly 3 MiB.
    for (int n : {0, 1, 30, 31, 32, 127, 128, 16383, 16384, (1 << 20) + 7, 3 << 20})
        rows.append(QStringLiteral("(%1, substr(replace(hex(zeroblob(%2)), '0', 'ç'), 1, %2), zeroblob(%2), %1.5, %3)")
                        .arg(n).arg(n).arg(qint64(n) * -101));
    // One row has null in all its columns but the key, since a null must not come back as zero or
    // as empty.
    rows.append(QStringLiteral("(-1, NULL, NULL, NULL, NULL)"));
    empresa->executeNative(QStringLiteral("INSERT INTO V VALUES ") + rows.join(u','));
    empresa->executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                                          "INSERT INTO V SELECT 10000000 + i, printf('linha %d', i), NULL, i / 7.0, i FROM n"));
    // The same statement through the session gives the rows without a dataset, which makes them
    // the measure for the packed ones.
    const db::Result engine = empresa->session().execute(*empresa, QStringLiteral("select * from V order by K"), {}, 30);
    auto q = query(QStringLiteral("select * from V order by K"), db::LockType::BatchOptimistic);
    q->open();
    ASSERT_EQ(q->recordCount(), int(engine.rows.size()));
    // Nulls must match nulls; other values pass when either their text or their bytes agree, which
    // covers blobs as well as numbers and texts.
    auto same = [&](int row) {
        for (int c = 0; c < 5; ++c) {
            const QVariant a = q->field(c).value(), b = engine.rows[size_t(row)][c];
            if (a.isNull() != b.isNull() || (!a.isNull() && a.toString() != b.toString()
                                             && a.toByteArray() != b.toByteArray()))
                return false;
        }
        return true;
    };
    // Both sides are ordered by K, so the counter r picks the engine's row that belongs to the
    // current one.
    for (int r = 0; !q->eof(); ++r, q->next()) {
        ASSERT_TRUE(same(r)) << "row " << r;
    }

    // a bookmark keeps its row across a sort; a deleted row comes back with its values
    q->locate(QStringLiteral("K"), 128);
    const db::Bookmark b = q->bookmark();
    q->setSort(QStringLiteral("I DESC"));
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("K")).asLargeInt(), 10030000);
    q->gotoBookmark(b);
    EXPECT_EQ(q->fieldByName(QStringLiteral("T")).asString().size(), 128);
    q->remove();
    EXPECT_FALSE(q->locate(QStringLiteral("K"), 128));
    // Under the batch lock the removal was not yet written, so giving up the updates puts the row
    // back. Its text, blob and numbers are then read from what the dataset had kept.
    q->cancelUpdates();
    q->setSort({});
    ASSERT_TRUE(q->locate(QStringLiteral("K"), 128));
    EXPECT_EQ(q->fieldByName(QStringLiteral("B")).asBytes().size(), 128);
    EXPECT_EQ(q->fieldByName(QStringLiteral("I")).asLargeInt(), qint64(128) * -101);
    EXPECT_EQ(q->fieldByName(QStringLiteral("R")).asFloat(), 128.5);
}

// Keeping the place around a search is the same on an empty dataset and on a new row, where
// there is no row to come back to: going back stays where it is.
TEST_F(DatasetTest, TheMarkOfNoRowTakesTheDatasetNowhere)
{
    auto vazio = query(QStringLiteral("select Codigo from DOC where Codigo = 0"));
    vazio->open();
    // With no current row this gives a mark of no row instead of raising, so a caller can keep its
    // place without asking first whether there is one.
    const db::Bookmark nenhuma = vazio->bookmark();
    EXPECT_FALSE(vazio->locate(QStringLiteral("Codigo"), 1));
    EXPECT_NO_THROW(vazio->gotoBookmark(nenhuma));
    EXPECT_TRUE(vazio->isEmpty());

    auto docs = query(QStringLiteral("select Codigo, Obs from DOC order by Codigo"));
    docs->open();
    docs->append();
    docs->fieldByName(QStringLiteral("Codigo")).setValue(9);
    const db::Bookmark nova = docs->bookmark();
    EXPECT_NO_THROW(docs->gotoBookmark(nova));
    // Going back must neither post nor cancel the new row: the dataset is still inserting and the
    // 9 typed is still there.
    EXPECT_EQ(docs->state(), db::DatasetState::Insert);
    EXPECT_EQ(docs->fieldByName(QStringLiteral("Codigo")).asInteger(), 9);
}

TEST_F(DatasetTest, PersistentFieldsAreBoundByNameAndMissingOnesRefuseToOpen)
{
    auto q = query(QStringLiteral("select Codigo, Emissao as Quando from DOC order by Codigo"));
    // Bound by the name in the result, Quando, and not by the column behind it. Declared as Date,
    // the field gives a QDate without the time, where a field made from the DATETIME column gives
    // a QDateTime.
    db::Field &quando = q->addField(QStringLiteral("Quando"), db::FieldType::Date);
    quando.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    db::Field &calc = q->addField(QStringLiteral("Dobro"), db::FieldType::Integer);
    calc.setKind(db::FieldKind::Calculated);
    q->onCalcFields.set([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Dobro")).setValue(d.fieldByName(QStringLiteral("Codigo")).asInteger() * 2);
    });
    q->open();
    // Compares addresses: open() must use the declared field and not put a new one in its place,
    // or the display format set above would be lost.
    EXPECT_EQ(&q->fieldByName(QStringLiteral("quando")), &quando);
    EXPECT_EQ(quando.value(), QVariant(QDate(2024, 1, 31)));
    EXPECT_EQ(quando.displayText(), QStringLiteral("31/01/2024"));
    q->last();
    EXPECT_EQ(calc.asInteger(), 6);
    q->close();
    // Dobro has no column in the result either, but it is calculated. Ausente is an ordinary
    // field, so a missing column makes the opening raise and leaves the dataset closed.
    q->addField(QStringLiteral("Ausente"), db::FieldType::String, 10);
    EXPECT_THROW(q->open(), db::Error);
    EXPECT_FALSE(q->isActive());
}

// A reader that found its fields by name once finds them again whenever the fields it found may
// be gone: each open and close makes the fields anew, and no two datasets share a generation.
TEST_F(DatasetTest, TheFieldsGenerationChangesWheneverTheFieldsAreMadeAnew)
{
    auto q = query(QStringLiteral("select Codigo, Valor from DOC"));
    auto outra = query(QStringLiteral("select Codigo, Valor from DOC"));
    // insert().second is false for a number already in the set, so each check below asks for a
    // generation that neither dataset has had so far.
    std::set<quint64> vistas{q->fieldsGeneration(), outra->fieldsGeneration()};
    q->addField(QStringLiteral("Codigo"), db::FieldType::Integer);
    EXPECT_TRUE(vistas.insert(q->fieldsGeneration()).second) << "a field declared";
    q->open();
    const quint64 aberta = q->fieldsGeneration();
    EXPECT_TRUE(vistas.insert(aberta).second) << "the open made Valor";
    q->next();
    q->edit();
    q->fieldByName(QStringLiteral("Valor")).setValue(7);
    q->cancel();
    q->refresh();
    // Moving, editing and refreshing keep the fields as they are, so whoever has found them by
    // name need not search again.
    EXPECT_EQ(q->fieldsGeneration(), aberta) << "rows and values change no field";
    q->close();
    EXPECT_TRUE(vistas.insert(q->fieldsGeneration()).second) << "the close took Valor away";
    q->setSql(QStringLiteral("select Valor, Codigo from DOC"));
    q->open();
    EXPECT_TRUE(vistas.insert(q->fieldsGeneration()).second) << "a new Valor";
}

// A number format shows a code kept as text with its digits ("000": "7" as "007") and a number
// with at least as many; the stored values stay as they were, and other text is shown as is.
TEST_F(DatasetTest, FormatoNumericoMostraCodigoDeTextoSemMudarOValor)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE SERIE(Id INTEGER PRIMARY KEY, Serie VARCHAR(3), Prx INT);"
                                          "INSERT INTO SERIE VALUES (1, '7', 7), (2, '012', 1234), (3, 'A1', NULL), (4, '', 0);"));
    auto q = query(QStringLiteral("select Serie, Prx from SERIE order by Id"));
    q->open();
    db::Field &serie = q->fieldByName(QStringLiteral("Serie"));
    db::Field &prx = q->fieldByName(QStringLiteral("Prx"));
    ASSERT_TRUE(serie.isStringType());
    serie.setDisplayFormat(QStringLiteral("000"));
    prx.setDisplayFormat(QStringLiteral("000"));
    // "7" is filled up to three digits, "012" has them already, and "A1" is no number and stays as
    // it is. 1234 has more digits than the format and is not cut. A null number shows nothing,
    // while the number 0 shows "000" and an empty text stays empty.
    const struct {
        const char *serie, *serieMostrada, *prxMostrado;
    } linhas[] = {{"7", "007", "007"}, {"012", "012", "1234"}, {"A1", "A1", ""}, {"", "", "000"}};
    for (const auto &l : linhas) {
        EXPECT_EQ(serie.asString().toStdString(), l.serie);
        EXPECT_EQ(serie.displayText().toStdString(), l.serieMostrada) << l.serie;
        EXPECT_EQ(serie.text().toStdString(), l.serie) << "edited as stored";
        EXPECT_EQ(prx.displayText().toStdString(), l.prxMostrado) << l.serie;
        q->next();
    }
}

struct FormatCase {
    const char *format;
    double value;
    const char *text;
};

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, UsesBrazilianSeparators)
{
    EXPECT_EQ(db::formatFloat(QString::fromUtf8(GetParam().format), GetParam().value).toStdString(), GetParam().text);
}

// In the format the comma asks for groups and the dot marks the decimals; in the result they are
// swapped, so 1234567.891 gives 1.234.567,89. Sections after a semicolon serve negative numbers
// and zero: -5 becomes (5,00). A value that rounds to zero loses its sign, as -0.001 does.
INSTANTIATE_TEST_SUITE_P(Casos, FormatFloatTest,
                         ::testing::Values(FormatCase{",#0.00", 1234567.891, "1.234.567,89"}, FormatCase{",#0.00", 0.5, "0,50"},
                                           FormatCase{",#0.00", -1234.5, "-1.234,50"}, FormatCase{",#0.0000", 12, "12,0000"},
                                           FormatCase{"0.###", 1.5, "1,5"}, FormatCase{"000", 7, "007"},
                                           FormatCase{",#0.", 1234.4, "1.234"}, FormatCase{"#,##0.00;(#,##0.00)", -5, "(5,00)"},
                                           FormatCase{",#0.00;-,#0.00;\"zero\"", 0, "zero"},
                                           FormatCase{"\"R$ \",#0.00", 10, "R$ 10,00"}, FormatCase{",#0.00", -0.001, "0,00"}));

TEST(EditMaskTest, ShowsLiteralsThatAreNotStored)
{
    // The mask has three parts: the pattern, whether its literals are kept in the value, and the
    // character for blanks. With 0 the value is the bare digits, so the points, slash and dash are
    // added for showing and taken out again by unmaskText().
    const QString cnpj = QStringLiteral("99.999.999/9999-99;0;_");
    EXPECT_EQ(db::formatMaskText(cnpj, QStringLiteral("12345678000195")), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(db::unmaskText(cnpj, QStringLiteral("12.345.678/0001-95")), QStringLiteral("12345678000195"));
    // With 1 the literals belong to the value, so the slash is there already and must not be added
    // again.
    EXPECT_EQ(db::formatMaskText(QStringLiteral("99/99;1;_"), QStringLiteral("12/34")), QStringLiteral("12/34"));
    // a code kept with the literals in place is shown as kept, never masked twice
    const QString categoria = QStringLiteral("9.99.999;0;_");
    EXPECT_EQ(db::formatMaskText(categoria, QStringLiteral("101001")), QStringLiteral("1.01.001"));
    EXPECT_EQ(db::formatMaskText(categoria, QStringLiteral("1.01")), QStringLiteral("1.01"));
    EXPECT_EQ(db::formatMaskText(QStringLiteral("9.9.9;0;_"), QStringLiteral("2.5")), QStringLiteral("2.5"));
    // A value shorter than the pattern stops where its digits end: "1" does not become "1." with a
    // literal waiting for more.
    EXPECT_EQ(db::formatMaskText(categoria, QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(db::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), QDateTime(QDate(2024, 2, 10), QTime(14, 30))),
              QStringLiteral("10/02/2024 14:30"));
    // The same letters mean two things: "mm" right after the hours stands for minutes, here 05,
    // while in "dd/mm/yyyy" it is the month.
    EXPECT_EQ(db::formatDateTime(QStringLiteral("hh:mm"), QDateTime(QDate(2024, 2, 10), QTime(14, 5))), QStringLiteral("14:05"));
}

TEST(NumberMaskTest, FieldsRoundAsTheReportsDo)
{
    // Grids and reports show one value alike.
    EXPECT_EQ(db::formatFloat(QStringLiteral("#,##0.00"), 10.285), QStringLiteral("10,29"));
    EXPECT_EQ(db::formatFloat(QStringLiteral("#,##0.000"), 1e9), QStringLiteral("1.000.000.000,000"));
    // -0.004 rounds to zero, so it must show neither a sign nor the parentheses of the negative
    // section; -12.5 on the next line does get them.
    EXPECT_EQ(db::formatFloat(QStringLiteral("#,##0.00;(#,##0.00)"), -0.004), QStringLiteral("0,00"));
    EXPECT_EQ(db::formatFloat(QStringLiteral("#,##0.00;(#,##0.00)"), -12.5), QStringLiteral("(12,50)"));
    EXPECT_EQ(db::formatFloat(QString(), 2.5), QStringLiteral("2,5"));
}

TEST(DateMaskTest, DisplayFormatsOfDatesAndTimes)
{
    // A Thursday whose day, month, minute and second have one digit each, so the short and long
    // forms of a mask, such as d and dd, give different texts.
    const QDateTime quinta(QDate(2026, 3, 5), QTime(14, 7, 9));
    // "ddddd" is the whole short date, and "c" and an empty mask both give date and time. Quoted
    // text is copied as it stands, and am/pm turns hour 14 into 2.
    const struct {
        const char *mascara;
        const char *esperado;
    } casos[] = {
        {"dd/mm/yyyy", "05/03/2026"}, {"d/m/yy", "5/3/26"},        {"ddddd", "05/03/2026"},
        {"mmm/yy", "mar/26"},         {"mmmm", "março"},           {"ddd", "qui"},
        {"dddd", "quinta-feira"},     {"hh:nn:ss", "14:07:09"},    {"h:mm am/pm", "2:07 pm"},
        {"'Dia' dd", "Dia 05"},       {"c", "05/03/2026 14:07:09"}, {"", "05/03/2026 14:07:09"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(db::formatDateTime(QString::fromUtf8(c.mascara), quinta), QString::fromUtf8(c.esperado)) << c.mascara;
    }
    // An invalid date gives an empty text, whatever the mask.
    EXPECT_EQ(db::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());
}

}

// Two-digit years fall in the hundred years that begin 50 years before the current one.
TEST(AnoDeDoisDigitos, JanelaDeCemAnos)
{
    struct Caso {
        int doisDigitos, anoAtual, janela, esperado;
    };
    // In 2026 a window of 50 begins in 1976, so 76 is that very year, while 75 would fall before
    // it and becomes 2075. With a window of 0 the hundred years begin now: 26 is 2026 and 25 is
    // 2125.
    const Caso casos[] = {
        {76, 2026, 50, 1976}, {75, 2026, 50, 2075}, {0, 2026, 50, 2000}, {99, 2026, 50, 1999},
        {50, 2000, 50, 1950}, {49, 2000, 50, 2049}, {26, 2026, 0, 2026}, {25, 2026, 0, 2125},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(db::expandTwoDigitYear(c.doisDigitos, c.anoAtual, c.janela), c.esperado)
            << c.doisDigitos << " in " << c.anoAtual;
    }

    // The expected years are worked out from today's date, as parseDateTimeText() takes no year to
    // count from. Fixed years would stop matching as time passes.
    const int ano = QDate::currentDate().year();
    const int primeiro = ano - 50;
    // A remainder below 10 needs its leading zero: 2005 has to be typed as "05" and not as "5".
    const QString antes = QString::number(primeiro % 100).rightJustified(2, u'0');
    EXPECT_EQ(db::parseDateTimeText(QStringLiteral("15/06/") + antes).date(), QDate(primeiro, 6, 15));
    const QString depois = QString::number((primeiro + 99) % 100).rightJustified(2, u'0');
    EXPECT_EQ(db::parseDateTimeText(QStringLiteral("1/2/") + depois).date(), QDate(primeiro + 99, 2, 1));
    EXPECT_EQ(db::parseDateTimeText(QStringLiteral("15/06/1930")).date(), QDate(1930, 6, 15)) << "four digits stay";
    // A date typed into a statement is read in the same window, not in a fixed one.
    for (const auto &[texto, data] : {std::pair{QStringLiteral("15/06/") + antes, QDate(primeiro, 6, 15)},
                                      std::pair{QStringLiteral("1/2/") + depois, QDate(primeiro + 99, 2, 1)}}) {
        const auto lida = db::tsql::parseDate(texto, 103);
        // Stops here when the text is not read, since the next line looks into the result.
        ASSERT_TRUE(lida) << texto.toStdString();
        EXPECT_EQ(lida->when.date(), data) << texto.toStdString();
    }
}

// The program's own time texts have no seconds.
TEST_F(DatasetTest, HoraDigitadaComHorasEMinutosBasta)
{
    // The server has no time type: times are kept in date-time columns.
    empresa->executeNative(QStringLiteral("CREATE TABLE TURNO(Codigo INTEGER PRIMARY KEY, Inicio DATETIME, Quando DATETIME);"
                                          "INSERT INTO TURNO VALUES (1, NULL, NULL);"));
    auto q = query(QStringLiteral("select * from TURNO"));
    q->open();
    q->edit();
    db::Field &inicio = q->fieldByName(QStringLiteral("Inicio"));
    // The texts are typed in turn into one field, so the last, 14:30, is the value posted and read
    // back below. Seconds may be left out, and the hour may have a single digit.
    for (const auto &[texto, hora] : {std::pair{"9:05", QTime(9, 5)}, std::pair{"14:30:15", QTime(14, 30, 15)},
                                      std::pair{"14:30", QTime(14, 30)}}) {
        inicio.setText(QString::fromLatin1(texto));
        EXPECT_EQ(inicio.asDateTime().time(), hora) << texto;
    }
    // An hour that does not exist raises and must leave the 14:30 before it untouched, which the
    // row read back confirms.
    EXPECT_THROW(inicio.setText(QStringLiteral("25:00")), db::Error);
    q->fieldByName(QStringLiteral("Quando")).setText(QStringLiteral("05/01/2024 10:30"));
    q->post();
    auto lida = query(QStringLiteral("select * from TURNO"));
    lida->open();
    EXPECT_EQ(lida->fieldByName(QStringLiteral("Inicio")).asDateTime().time(), QTime(14, 30));
    EXPECT_EQ(lida->fieldByName(QStringLiteral("Quando")).asDateTime(), QDateTime(QDate(2024, 1, 5), QTime(10, 30)));
}
