// A dataset tells its sources which row an insert, edit, post, cancel or delete touched, while
// it tells them, and the rows as a whole for anything else; on a real SQLite database, with the
// row written at once or kept for a later apply.
#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <functional>

namespace {

using Kind = db::RowChange::Kind;

// One notification as a listener saw it. Equality needs both members, so {Changed, 1} and
// {Changed, 2} differ and whole vectors can be compared with their order.
struct Told {
    Kind kind;
    int row;
    bool operator==(const Told &o) const { return kind == o.kind && row == o.row; }
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Told; a failed comparison then shows "Inserted@3" in place of raw bytes.
void PrintTo(const Told &t, std::ostream *os)
{
    // The value of the kind is the index here, so the names must keep the order of the
    // enumerators, and a new kind needs its name added.
    static const char *names[] = {"Rows", "Inserted", "Changed", "Removed", "Values"};
    *os << names[int(t.kind)] << "@" << t.row;
}

class LinhaInformada : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        // Codes and positions run together: the row at index 0 has Codigo 1, index 2 has Codigo 3.
        // The tests empty and refill the table for each case, but create it just here.
        empresa->executeNative(QStringLiteral("CREATE TABLE Item(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(20));"
                                              "INSERT INTO Item VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
    }
    // Owns the connection. The datasets get the bare pointer, and being locals of the test bodies
    // they are gone before the fixture lets go of it.
    std::unique_ptr<db::Connection> empresa;
};

// Each case runs on a fresh dataset with a listener attached just before the call under test, so
// the recorded list holds what that one call told and nothing of its preparation.
TEST_F(LinhaInformada, CadaChamadaDeEdicaoDizALinhaQueTocou)
{
    struct Caso {
        const char *nome;
        // antes brings the dataset to the starting state and acao is the call being measured; they
        // are apart because the listener is attached between them.
        std::function<void(db::Dataset &)> antes, acao;
        std::vector<Told> dados;   // what each data change of the call told, in order
    };
    const auto nome = [](db::Dataset &d, const char *v) { d.fieldByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(v)); };
    // Record numbers start at 1 and told rows at 0: insert at record 2 tells row 1, and append
    // after three rows tells row 3. Cancelling an insert removes the row, while cancelling an edit
    // only changes it. Moving, rereading and sorting name no row and tell -1.
    const Caso casos[] = {
        {"acrescentar", [](db::Dataset &) {}, [](db::Dataset &d) { d.append(); }, {{Kind::Inserted, 3}}},
        {"inserir no meio", [](db::Dataset &d) { d.setRecNo(2); }, [](db::Dataset &d) { d.insert(); }, {{Kind::Inserted, 1}}},
        {"valor da linha nova", [](db::Dataset &d) { d.setRecNo(2); d.insert(); }, [&](db::Dataset &d) { nome(d, "x"); },
         {{Kind::Changed, 1}}},
        {"gravar a linha nova", [&](db::Dataset &d) { d.setRecNo(2); d.insert(); d.fieldByName("Codigo").setValue(9); nome(d, "x"); },
         [](db::Dataset &d) { d.post(); }, {{Kind::Changed, 1}}},
        {"desistir da linha nova", [](db::Dataset &d) { d.setRecNo(3); d.insert(); }, [](db::Dataset &d) { d.cancel(); },
         {{Kind::Removed, 2}}},
        {"editar", [](db::Dataset &d) { d.setRecNo(3); }, [](db::Dataset &d) { d.edit(); }, {{Kind::Changed, 2}}},
        {"gravar a edição", [&](db::Dataset &d) { d.setRecNo(3); d.edit(); nome(d, "z"); }, [](db::Dataset &d) { d.post(); },
         {{Kind::Changed, 2}}},
        {"desistir da edição", [&](db::Dataset &d) { d.setRecNo(2); d.edit(); nome(d, "z"); }, [](db::Dataset &d) { d.cancel(); },
         {{Kind::Changed, 1}}},
        {"excluir", [](db::Dataset &d) { d.setRecNo(2); }, [](db::Dataset &d) { d.remove(); }, {{Kind::Removed, 1}}},
        {"rolar", [](db::Dataset &) {}, [](db::Dataset &d) { d.last(); }, {{Kind::Rows, -1}}},
        {"ler de novo", [](db::Dataset &) {}, [](db::Dataset &d) { d.refresh(); }, {{Kind::Rows, -1}}},
        {"ordenar", [](db::Dataset &) {}, [](db::Dataset &d) { d.setSort(QStringLiteral("Nome DESC")); }, {{Kind::Rows, -1}}},
    };
    // Both ways of writing must tell the same rows, so one table of expectations serves the two
    // lock types.
    for (const db::LockType trava : {db::LockType::Optimistic, db::LockType::BatchOptimistic})
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (trava == db::LockType::Optimistic ? " (gravada já)" : " (em lote)"));
            // Edits written at once reach the table itself, so without this refill a case would
            // start from the rows the one before it left.
            empresa->executeNative(QStringLiteral("DELETE FROM Item; INSERT INTO Item VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
            db::Dataset ds(QStringLiteral("qryItem"));
            ds.setConnection(empresa.get());
            ds.setLockType(trava);
            ds.setSql(QStringLiteral("select Codigo, Nome from Item order by Codigo"));
            ds.open();
            // Declared after the dataset and before the listener, so destruction runs listener,
            // source, dataset, and none outlives what it is tied to.
            db::DataSource fonte(&ds);
            caso.antes(ds);
            std::vector<Told> dados, estados;
            db::SourceListener ouvinte;
            // The row has to be read inside the callback: once the call is over the dataset
            // answers Rows again, as the last check of the loop demands.
            ouvinte.dataChange = [&](db::Field *) { dados.push_back({ds.rowChange().kind, ds.rowChange().row}); };
            ouvinte.stateChange = [&] { estados.push_back({ds.rowChange().kind, ds.rowChange().row}); };
            ouvinte.attach(&fonte);
            caso.acao(ds);
            // The whole list is compared, so a second notification fails the case as surely as a
            // wrong row does.
            EXPECT_EQ(dados, caso.dados);
            // a change of state that goes with it tells the same row
            for (const Told &e : estados)
                EXPECT_EQ(e, caso.dados.front());
            EXPECT_EQ(ds.rowChange().kind, Kind::Rows);
        }
}

// What was done with the controls off is told once they are on again: the rows changed where
// they stand, or the rows as a whole when any came, went or moved.
TEST_F(LinhaInformada, ComOsControlesDesligadosDizAsLinhasQueMudaram)
{
    struct Caso {
        const char *nome;
        std::function<void(db::Dataset &)> acao;
        // Values means the rows stand where they stood and linhas lists the changed ones, perhaps
        // none; with Rows the list is expected empty.
        Kind kind;
        std::vector<int> linhas;
    };
    // Takes the row counted from 0, as changedRows() reports it, and moves to the record counted
    // from 1: linha 2 is record 3.
    const auto editar = [](db::Dataset &d, int linha, const char *v) {
        d.setRecNo(linha + 1);
        d.edit();
        d.fieldByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(v));
        d.post();
    };
    // Editing rows 2, 0 and 2 again must give {0, 2}: ascending, each row once. An edit that was
    // cancelled still lists its row, and a dataset left in edit state is told as Rows although no
    // row moved.
    const Caso casos[] = {
        {"só percorrer", [](db::Dataset &d) { for (d.first(); !d.eof(); d.next()) {} }, Kind::Values, {}},
        {"duas editadas, uma duas vezes", [&](db::Dataset &d) { editar(d, 2, "z"); editar(d, 0, "x"); editar(d, 2, "w"); },
         Kind::Values, {0, 2}},
        {"editada e desistida", [](db::Dataset &d) { d.setRecNo(2); d.edit(); d.cancel(); }, Kind::Values, {1}},
        {"acrescentada", [](db::Dataset &d) { d.append(); d.fieldByName("Codigo").setValue(9); d.post(); }, Kind::Rows, {}},
        {"excluída", [](db::Dataset &d) { d.setRecNo(2); d.remove(); }, Kind::Rows, {}},
        {"ordenadas", [](db::Dataset &d) { d.setSort(QStringLiteral("Nome DESC")); }, Kind::Rows, {}},
        {"lidas de novo", [](db::Dataset &d) { d.refresh(); }, Kind::Rows, {}},
        {"deixada em edição", [](db::Dataset &d) { d.edit(); }, Kind::Rows, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        empresa->executeNative(QStringLiteral("DELETE FROM Item; INSERT INTO Item VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
        db::Dataset ds(QStringLiteral("qryItem"));
        ds.setConnection(empresa.get());
        ds.setSql(QStringLiteral("select Codigo, Nome from Item order by Codigo"));
        ds.open();
        db::DataSource fonte(&ds);
        std::vector<Told> dados;
        // One list for each notification, copied during the callback because the dataset's own
        // list is empty again afterwards.
        std::vector<std::vector<int>> linhas;
        db::SourceListener ouvinte;
        ouvinte.dataChange = [&](db::Field *) {
            dados.push_back({ds.rowChange().kind, ds.rowChange().row});
            linhas.push_back(ds.changedRows());
        };
        ouvinte.attach(&fonte);
        // Turned off twice to show that the calls nest: the first enableControls() must stay
        // silent and the second one tells.
        ds.disableControls();
        ds.disableControls();
        caso.acao(ds);
        ds.enableControls();
        EXPECT_TRUE(dados.empty());   // still off
        ds.enableControls();
        // An assertion that stops the test, since front() on an empty vector below would be
        // undefined.
        ASSERT_EQ(dados.size(), 1u);
        EXPECT_EQ(dados.front(), (Told{caso.kind, -1}));
        EXPECT_EQ(linhas.front(), caso.linhas);
        EXPECT_EQ(ds.rowChange().kind, Kind::Rows);
        EXPECT_TRUE(ds.changedRows().empty());
    }
}

}

namespace {

// The revision moves with every change of the rows, their values or the state, on either side of
// the controls, and stays while the position only moves: what a reader kept of the rows holds
// exactly while it stays.
TEST_F(LinhaInformada, ARevisaoSegueAsMudancasENaoOsMovimentos)
{
    struct Caso {
        const char *nome;
        std::function<void(db::Dataset &)> acao;
        bool muda;
    };
    const auto nome = [](db::Dataset &d, const char *v) { d.fieldByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(v)); };
    // Each kind of change is paired with the expectation that a reader's copy goes stale, and
    // plain movement with the expectation that it does not. Closing and opening counts as a change
    // even though the same rows come back.
    const Caso casos[] = {
        {"percorrer", [](db::Dataset &d) { for (d.first(); !d.eof(); d.next()) {} d.setRecNo(2); }, false},
        {"percorrer sem os controles",
         [](db::Dataset &d) {
             d.disableControls();
             for (d.last(); !d.bof(); d.prior()) {}
             // The loop ends before the first row, and going to the bookmark of the current place
             // is one more movement that must leave the revision alone.
             d.gotoBookmark(d.bookmark());
             d.enableControls();
         },
         false},
        {"editar e gravar", [&](db::Dataset &d) { d.setRecNo(2); d.edit(); nome(d, "z"); d.post(); }, true},
        {"gravar sem os controles",
         [&](db::Dataset &d) {
             // With the controls off through the whole edit, the revision still has to move, so a
             // reader can't rely on having been notified.
             d.disableControls();
             d.setRecNo(2);
             d.edit();
             nome(d, "z");
             d.post();
             d.enableControls();
         },
         true},
        {"desistir", [](db::Dataset &d) { d.edit(); d.cancel(); }, true},
        {"acrescentar", [](db::Dataset &d) { d.append(); d.fieldByName("Codigo").setValue(9); d.post(); }, true},
        {"excluir", [](db::Dataset &d) { d.setRecNo(2); d.remove(); }, true},
        {"ordenar", [](db::Dataset &d) { d.setSort(QStringLiteral("Nome DESC")); }, true},
        {"ler de novo", [](db::Dataset &d) { d.refresh(); }, true},
        {"fechar e abrir", [](db::Dataset &d) { d.close(); d.open(); }, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        empresa->executeNative(QStringLiteral("DELETE FROM Item; INSERT INTO Item VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
        db::Dataset ds(QStringLiteral("qryItem"));
        ds.setConnection(empresa.get());
        ds.setSql(QStringLiteral("select Codigo, Nome from Item order by Codigo"));
        ds.open();
        db::DataSource fonte(&ds);
        // Taken after open() and after the source is tied on, so that only the action can account
        // for a difference.
        const quint64 antes = ds.revision();
        caso.acao(ds);
        EXPECT_EQ(ds.revision() != antes, caso.muda);
    }
    // two datasets never share a revision
    db::Dataset a(QStringLiteral("qryA")), b(QStringLiteral("qryB"));
    // Both go through the same steps over the same table, so counters kept per dataset would come
    // out equal. A reader that switches datasets can then compare the number alone.
    for (db::Dataset *d : {&a, &b}) {
        d->setConnection(empresa.get());
        d->setSql(QStringLiteral("select Codigo, Nome from Item"));
        d->open();
    }
    EXPECT_NE(a.revision(), b.revision());
}

// A source whose listeners are held tells its controls nothing, while its handlers and its
// details still follow every change; released, the controls hear of the state and the whole
// row once, and only the last release of nested holds tells them.
TEST_F(LinhaInformada, OuvintesSeguradosSoOuvemAoSeremSoltos)
{
    // The weight tells which master row the detail follows: 10 belongs to Codigo 1 and 20 to
    // Codigo 2.
    empresa->executeNative(QStringLiteral("CREATE TABLE Parte(Item INTEGER, Peso INTEGER); INSERT INTO Parte VALUES (1, 10), (2, 20);"));
    db::Dataset ds(QStringLiteral("qryItem"));
    ds.setConnection(empresa.get());
    ds.setSql(QStringLiteral("select Codigo, Nome from Item order by Codigo"));
    ds.open();
    db::DataSource fonte(&ds);
    db::Dataset partes(QStringLiteral("qryParte"));
    partes.setConnection(empresa.get());
    partes.setSql(QStringLiteral("select Item, Peso from Parte where Item = :Codigo"));
    // The parameter :Codigo takes its value from the master's field of that name, so the link has
    // to be set before the detail is opened.
    partes.setMasterSource(&fonte);
    partes.open();
    int dados = 0, estados = 0, manipulador = 0;
    std::vector<bool> inteiras;
    db::SourceListener ouvinte;
    ouvinte.dataChange = [&](db::Field *f) {
        ++dados;
        // A null field means the whole row changed; a field pointer would mean a single value.
        inteiras.push_back(f == nullptr);
    };
    ouvinte.stateChange = [&] { ++estados; };
    ouvinte.attach(&fonte);
    fonte.onDataChange.set([&](db::DataSource &, db::Field *) { ++manipulador; });
    // Whatever was told while the listener and the handler were being set up is left out of the
    // counts.
    dados = estados = 0;
    inteiras.clear();
    fonte.holdListeners();
    fonte.holdListeners();
    // Four steps, with the state going to edit and back, that must later reach the listener as one
    // state change and one data change.
    ds.next();
    ds.edit();
    ds.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("y"));
    ds.post();
    EXPECT_EQ(dados, 0);
    EXPECT_EQ(estados, 0);
    EXPECT_GT(manipulador, 0);
    // the detail followed its master to the second row
    EXPECT_EQ(partes.fieldByName(QStringLiteral("Peso")).asInteger(), 20);
    fonte.releaseListeners();
    EXPECT_EQ(dados, 0);
    EXPECT_TRUE(fonte.listenersHeld());
    fonte.releaseListeners();
    EXPECT_FALSE(fonte.listenersHeld());
    EXPECT_EQ(estados, 1);
    EXPECT_EQ(inteiras, std::vector<bool>{true});
    // a release too many tells nothing
    fonte.releaseListeners();
    EXPECT_EQ(dados, 1);
    // The extra release must not upset the count of holds: one move is heard as exactly one more
    // data change, from 1 to 2.
    ds.prior();
    EXPECT_EQ(dados, 2);
}

}
