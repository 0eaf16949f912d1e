// A grid told of the rows one at a time: a row inserted, edited or deleted through the dataset
// reaches the view as that row alone, the cursor and the picked rows staying, while a sort, a
// refresh or a new statement still lays out every row again; whatever way it went, the grid
// shows what a grid made afresh over the dataset shows.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// Changes a three-row table through the dataset and checks which signals the model of a shown grid
// emits. The first test runs a table of cases, putting the data back before each one, and compares
// the result with a model newly made over the same dataset. The other two keep one grid through
// several changes, watching picked rows and column widths. Changes go from ds through fonte to the
// grid, so the tests act on ds and read the grid. Dataset record numbers start at 1 and view rows
// at 0, so setRecNo(2) stands for row 1.
class GradeLinhaALinha : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral(
            "CREATE TABLE Cliente(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(40) NOT NULL, Limite MONEY);"
            "INSERT INTO Cliente VALUES (1, 'Ana', 1500.5), (2, 'Bráulio', 320), (3, 'D''Ávila', 80.25);"));
        ds.setName(QStringLiteral("qryCliente"));
        ds.setConnection(empresa.get());
        ds.setSql(QStringLiteral("select Codigo, Nome, Limite from Cliente order by Codigo"));
        // Set before open() so that the first opening already finds the handler; the cases close
        // and reopen the dataset later.
        ds.afterOpen.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("Limite")).setDisplayFormat(QStringLiteral(",#0.00")); });
        ds.open();
        fonte.setDataset(&ds);
        grade.setDataSource(&fonte);
        grade.resize(500, 300);
        grade.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    }

    // Takes any model, so the same reading serves the grid's and the fresh one, and a difference
    // can come from the models alone.
    static QList<QStringList> texto(const QAbstractItemModel &m)
    {
        QList<QStringList> linhas;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList linha;
            for (int c = 0; c < m.columnCount(); ++c)
                linha << m.index(r, c).data().toString();
            linhas << linha;
        }
        return linhas;
    }
    // No column list is set in SetUp, so the columns follow the query and column 1 is Nome.
    QStringList nomes() const
    {
        QStringList n;
        for (int r = 0; r < grade.model()->rowCount(); ++r)
            n << grade.model()->index(r, 1).data().toString();
        return n;
    }
    // Adds the field values, not the display texts, which carry the ",#0.00" format and are not
    // meant for arithmetic. The starting rows give 1500.5 + 320 + 80.25 = 1900.75.
    double somaDosLimites() const
    {
        double soma = 0;
        for (int r = 0; r < grade.model()->rowCount(); ++r)
            soma += grade.model()->index(r, 2).data(ui::DatasetModel::FieldValueRole).toDouble();
        return soma;
    }
    // Fills the record being inserted: the caller has to call append() or insert() first, and
    // post() or cancel() afterwards.
    void novo(int codigo, const QString &nome, double limite)
    {
        ds.fieldByName(QStringLiteral("Codigo")).setValue(codigo);
        ds.fieldByName(QStringLiteral("Nome")).setValue(nome);
        ds.fieldByName(QStringLiteral("Limite")).setValue(limite);
    }

    std::unique_ptr<db::Connection> empresa;
    db::Dataset ds;
    db::DataSource fonte;
    ui::DatasetGrid grade;
};

TEST_F(GradeLinhaALinha, CadaMudancaChegaAVistaComoALinhaQueMudouOuComoTodasAsLinhas)
{
    struct Caso {
        const char *nome;
        // antes places the cursor before the spies exist, so its signals are not counted; acao is
        // the change being measured.
        std::function<void()> antes, acao;
        int inserida, removida;   // the row the view is told came or went; -1: none
        int tocada;               // the only row whose values the view is told of; -1: none
        // When this is true the three row numbers above are not checked, since a reset tells of no
        // single row.
        bool reinicia;            // every row laid out again
        QStringList nomes;
        // Counted from 0, as in the view; it is compared with recNo() - 1.
        int atual;
    };
    const QStringList tres{"Ana", "Bráulio", "D'Ávila"};
    // An appended row is announced by append(), not by post(): the case given up has 3 both as
    // inserted and as removed, and the cursor returns to row 2. Deleting the last row instead
    // moves the cursor up, from row 2 to row 1.
    const Caso casos[] = {
        {"acrescentada e gravada", [] {}, [&] { ds.append(); novo(4, "Érica", 10); ds.post(); }, 3, -1, 3, false,
         {"Ana", "Bráulio", "D'Ávila", "Érica"}, 3},
        {"inserida no meio", [&] { ds.setRecNo(2); }, [&] { ds.insert(); novo(5, "Fábio", 10); ds.post(); }, 1, -1, 1, false,
         {"Ana", "Fábio", "Bráulio", "D'Ávila"}, 1},
        {"acrescentada e desistida", [&] { ds.last(); }, [&] { ds.append(); novo(4, "Érica", 10); ds.cancel(); }, 3, 3, 3, false,
         tres, 2},
        {"editada e gravada", [&] { ds.setRecNo(2); }, [&] { ds.edit(); ds.fieldByName("Nome").setValue("Bia"); ds.post(); }, -1, -1, 1,
         false, {"Ana", "Bia", "D'Ávila"}, 1},
        {"editada e desistida", [&] { ds.last(); }, [&] { ds.edit(); ds.fieldByName("Nome").setValue("Xis"); ds.cancel(); }, -1, -1, 2,
         false, tres, 2},
        {"excluída no meio", [&] { ds.setRecNo(2); }, [&] { ds.remove(); }, -1, 1, -1, false, {"Ana", "D'Ávila"}, 1},
        {"excluída a última", [&] { ds.last(); }, [&] { ds.remove(); }, -1, 2, -1, false, {"Ana", "Bráulio"}, 1},
        {"ordenadas", [] {}, [&] { ds.setSort("Nome DESC"); }, -1, -1, -1, true, {"D'Ávila", "Bráulio", "Ana"}, 2},
        {"lidas de novo", [&] { ds.setRecNo(2); }, [&] {
             // Written straight to the database, so the dataset still holds 'Bráulio' until
             // refresh() reads the rows again; the cursor is expected to stay on record 2.
             empresa->executeNative(QStringLiteral("UPDATE Cliente SET Nome = 'Berta' WHERE Codigo = 2"));
             ds.refresh();
         },
         -1, -1, -1, true, {"Ana", "Berta", "D'Ávila"}, 1},
        {"filtradas", [] {}, [&] {
             ds.close();
             ds.setSql(QStringLiteral("select Codigo, Nome, Limite from Cliente where Codigo > 1 order by Codigo"));
             ds.open();
         },
         -1, -1, -1, true, {"Bráulio", "D'Ávila"}, 0},
        {"acrescentadas com os controles desligados", [] {}, [&] {
             // Two rows come while the controls are off, and the view gets a reset for them
             // instead of two insertions. The cursor ends on the second one, row 4.
             ds.disableControls();
             ds.append();
             novo(4, "Érica", 10);
             ds.post();
             ds.append();
             novo(5, "Fábio", 10);
             ds.post();
             ds.enableControls();
         },
         -1, -1, -1, true, {"Ana", "Bráulio", "D'Ávila", "Érica", "Fábio"}, 4},
        // a walk that rewrites rows where they stand tells the view of those rows alone
        {"percorridas e uma editada com os controles desligados", [] {}, [&] {
             ds.disableControls();
             // The loop stops past the last record, so the current row ends as 2 although the
             // edited one is row 1.
             for (ds.first(); !ds.eof(); ds.next())
                 if (ds.recNo() == 2) {
                     ds.edit();
                     ds.fieldByName("Nome").setValue("Bia");
                     ds.post();
                 }
             ds.enableControls();
         },
         -1, -1, 1, false, {"Ana", "Bia", "D'Ávila"}, 2},
        {"regravadas sem mudar com os controles desligados", [&] { ds.setRecNo(2); }, [&] {
             // Posting 'Ana' over 'Ana' changes no value, so no dataChanged is expected even
             // though a post took place. The cursor goes back to record 2, where it started.
             ds.disableControls();
             ds.first();
             ds.edit();
             ds.fieldByName("Nome").setValue("Ana");
             ds.post();
             ds.setRecNo(2);
             ds.enableControls();
         },
         -1, -1, -1, false, tres, 1},
        {"ordenadas com os controles desligados", [] {}, [&] {
             // first() moves to the top of the new order, so the current row is 0. In the plain
             // sort above the cursor stays with Ana, who goes from row 0 to row 2.
             ds.disableControls();
             ds.setSort("Nome DESC");
             ds.first();
             ds.enableControls();
         },
         -1, -1, -1, true, {"D'Ávila", "Bráulio", "Ana"}, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A case may leave other rows, a sort or another statement behind, so the three are put
        // back here and no case depends on the ones before it.
        empresa->executeNative(QStringLiteral(
            "DELETE FROM Cliente; INSERT INTO Cliente VALUES (1, 'Ana', 1500.5), (2, 'Bráulio', 320), (3, 'D''Ávila', 80.25);"));
        ds.close();
        ds.setSort({});
        ds.setSql(QStringLiteral("select Codigo, Nome, Limite from Cliente order by Codigo"));
        ds.open();
        caso.antes();
        // Made after the reopening and antes, so that it and the spies follow acao alone. In Fatal
        // mode a model that breaks the rules of QAbstractItemModel aborts the run at that point.
        QAbstractItemModelTester tester(grade.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy inseridas(grade.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removidas(grade.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy mudadas(grade.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reinicios(grade.model(), &QAbstractItemModel::modelReset);
        caso.acao();
        // Lets anything queued by the change arrive before the signals are counted.
        QCoreApplication::processEvents();

        EXPECT_EQ(reinicios.count() > 0, caso.reinicia);
        if (!caso.reinicia) {
            EXPECT_EQ(reinicios.count(), 0);
            ASSERT_EQ(inseridas.count(), caso.inserida < 0 ? 0 : 1);
            if (caso.inserida >= 0) {
                // Arguments 1 and 2 are the first and last row of the range; both equal to the
                // expected row means a single row came.
                EXPECT_EQ(inseridas.first().at(1).toInt(), caso.inserida);
                EXPECT_EQ(inseridas.first().at(2).toInt(), caso.inserida);
            }
            ASSERT_EQ(removidas.count(), caso.removida < 0 ? 0 : 1);
            if (caso.removida >= 0) {
                EXPECT_EQ(removidas.first().at(1).toInt(), caso.removida);
                EXPECT_EQ(removidas.first().at(2).toInt(), caso.removida);
            }
            // The number of dataChanged signals is left open, since setting three fields may send
            // several; what counts is that none covers another row.
            EXPECT_EQ(mudadas.isEmpty(), caso.tocada < 0);
            for (const QList<QVariant> &m : mudadas) {
                // For the row given up the index outlives the row, but it still holds the number 3
                // it was made with, so the comparison works.
                EXPECT_EQ(m.at(0).toModelIndex().row(), caso.tocada);
                EXPECT_EQ(m.at(1).toModelIndex().row(), caso.tocada);
            }
        }
        EXPECT_EQ(nomes(), caso.nomes);
        // the cursor stays the dataset's, its row selected
        EXPECT_EQ(ds.recNo() - 1, caso.atual);
        EXPECT_EQ(grade.datasetModel()->currentRow(), caso.atual);
        EXPECT_EQ(grade.currentIndex().row(), caso.atual);
        // Exactly one selected row: a selection left behind on the old row would make it two, and
        // one lost with a deleted row would make it none.
        EXPECT_EQ(grade.selectionModel()->selectedRows().size(), 1);
        EXPECT_TRUE(grade.selectionModel()->isRowSelected(caso.atual, {}));

        // the same texts, in the same order, as a model that reads every row now
        ui::DatasetModel afresco;
        // This model reads the dataset as it stands after the change, having received none of the
        // signals, so a row the grid's model missed or placed wrongly shows up as a difference.
        afresco.setDataset(&ds);
        EXPECT_EQ(texto(*grade.model()), texto(afresco));
        double soma = 0;
        for (int r = 0; r < afresco.rowCount(); ++r)
            soma += afresco.index(r, 2).data(ui::DatasetModel::FieldValueRole).toDouble();
        EXPECT_DOUBLE_EQ(somaDosLimites(), soma);
    }
}

TEST_F(GradeLinhaALinha, AsLinhasEscolhidasFicamEnquantoOutrasChegamOuSaem)
{
    grade.setMultiSelect(true);
    grade.selectionModel()->select(grade.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Select without Clear adds row 2 to the pick; ClearAndSelect would have dropped row 0.
    grade.selectionModel()->select(grade.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(grade.selectedRows(), (QList<int>{0, 2}));

    // The cursor moves to the new row 3, yet in multi-select that must neither pick it nor drop
    // the others.
    ds.append();
    novo(4, QStringLiteral("Érica"), 10);
    ds.post();
    EXPECT_EQ(grade.selectedRows(), (QList<int>{0, 2}));
    // the row between the two picked goes: the one below moves up, still picked
    ds.setRecNo(2);
    // Row 1 goes, so the pick {0, 2} becomes {0, 1}, and record 2 is now D'Ávila.
    ds.remove();
    EXPECT_EQ(grade.selectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(nomes(), (QStringList{"Ana", "D'Ávila", "Érica"}));
    EXPECT_EQ(ds.recNo(), 2);
}

// The widths are given once per layout of the columns: rows added keep them, and so does a
// refresh over the same columns, while other columns get theirs.
TEST_F(GradeLinhaALinha, AsLargurasSaoDadasUmaVezPorArranjoDeColunas)
{
    const int primeira = grade.columnWidth(1);
    ASSERT_GT(primeira, 0);
    // The 37 extra pixels make the width one the layout would not give by itself, so widths given
    // out again would show.
    grade.setColumnWidth(1, primeira + 37);
    // Codes 10 to 39 stay clear of the existing 1 to 3, and make 33 rows in all.
    for (int i = 0; i < 30; ++i) {
        ds.append();
        novo(10 + i, QStringLiteral("Cliente %1").arg(i), i);
        ds.post();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(grade.columnWidth(1), primeira + 37);
    ds.refresh();
    EXPECT_EQ(grade.columnWidth(1), primeira + 37);
    EXPECT_EQ(grade.model()->rowCount(), 33);

    grade.setUseDatasetFields(false);
    // Another set of columns, so the width set by hand on column 1 no longer applies: it now shows
    // Codigo.
    grade.setSelected({QStringLiteral("Nome\t20\tNome"), QStringLiteral("Codigo\t5\tCód.")});
    const int unidade = grade.fontMetrics().averageCharWidth();
    // Characters asked for times the average character width, plus 8 pixels: with a width of 7,
    // column 0 gets 148 and column 1 gets 43.
    EXPECT_EQ(grade.columnWidth(0), 20 * unidade + 8);
    EXPECT_EQ(grade.columnWidth(1), 5 * unidade + 8);
}

}
