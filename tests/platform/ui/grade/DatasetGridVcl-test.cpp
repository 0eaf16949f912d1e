// The grid's columns put in at an index, its multi-select asking the window's handler, its
// cell colours and its footer, on a real SQLite database.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/WidgetEvents.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets its own table, dataset, source and grid. The members are declared in the order
// they lean on one another and are destroyed in reverse, so the grid goes before the source,
// dataset and connection it was given as plain pointers.
class GradeVcl : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral(
            "CREATE TABLE Item(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(40), Valor MONEY);"
            "INSERT INTO Item VALUES (1, 'Parafuso', 2), (2, 'Porca', 1), (3, 'Arruela', 0.5);"));
        ds.setConnection(empresa.get());
        // The order by pins the rows the tests address by number: 0 is Parafuso, 1 Porca, 2
        // Arruela, with Valor as column 2.
        ds.setSql(QStringLiteral("select Codigo, Nome, Valor from Item order by Codigo"));
        fonte.setDataset(&ds);
        ds.open();
        grade.setDataSource(&fonte);
        grade.resize(400, 200);
        // The clicks and the footer checks measure cells and the viewport, so the grid needs a
        // size and a layout.
        grade.show();
    }
    QStringList titulos() const
    {
        QStringList t;
        for (int c = 0; c < grade.datasetModel()->columnCount(); ++c)
            t << grade.datasetModel()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    std::unique_ptr<db::Connection> empresa;
    db::Dataset ds;
    db::DataSource fonte;
    ui::DatasetGrid grade;
};

TEST_F(GradeVcl, AColumnGoesInAtItsIndexOrLast)
{
    grade.setUseDatasetFields(false);
    struct Caso {
        int indice;
        int onde;
        QStringList titulos;
    };
    // Index asked, index returned, titles afterwards. An index past the end or a negative one
    // appends: with two columns in place, both 99 and -1 give 2.
    const Caso casos[] = {
        {0, 0, {"Nome", "Cód.", "Valor"}},
        {1, 1, {"Cód.", "Nome", "Valor"}},
        {2, 2, {"Cód.", "Valor", "Nome"}},
        {99, 2, {"Cód.", "Valor", "Nome"}},
        {-1, 2, {"Cód.", "Valor", "Nome"}},
    };
    for (const Caso &c : casos) {
        // Setting the two columns again undoes the previous case's insertion; without it the size
        // checked below would grow past 3.
        grade.setSelected({QStringLiteral("Codigo\t5\tCód."), QStringLiteral("Valor\t8\tValor")});
        EXPECT_EQ(grade.insertSelected(c.indice, QStringLiteral("Nome\t20\tNome")), c.onde) << c.indice;
        EXPECT_EQ(titulos(), c.titulos) << c.indice;
        EXPECT_EQ(grade.fieldAtColumn(c.onde)->fieldName(), QStringLiteral("Nome")) << c.indice;
        EXPECT_EQ(grade.selected().size(), 3);
    }
}

// A window that gives the grid its columns gets them; only being told to use the dataset's
// fields afterwards, or an empty list, brings the dataset's fields back.
TEST_F(GradeVcl, AGivenColumnListIsWhatTheGridShows)
{
    // No display label is set in this fixture, so the dataset's own titles are its field names.
    const QStringList campos{"Codigo", "Nome", "Valor"};
    const QStringList lista{QStringLiteral("Valor\t8\tPreço"), QStringLiteral("Nome\t20\tProduto")};
    struct Caso {
        const char *como;
        std::function<void(ui::DatasetGrid &)> dar;
        QStringList titulos;
        // The flag expected afterwards, which can differ from what is shown. Giving a list turns
        // it off and emptying that list does not turn it back on, though the dataset's columns
        // return; an empty list on a new grid leaves it on.
        bool usaCampos;
    };
    const Caso casos[] = {
        {"a list", [&](ui::DatasetGrid &g) { g.setSelected(lista); }, {"Preço", "Produto"}, false},
        // a customisation's column put into a grid over the dataset's fields takes none away
        {"one column put in", [](ui::DatasetGrid &g) { g.insertSelected(-1, QStringLiteral("Nome\t20\tProduto")); }, campos, true},
        {"one column put into a list", [&](ui::DatasetGrid &g) { g.setSelected(lista); g.insertSelected(0, QStringLiteral("Codigo\t5\tCód.")); },
         {"Cód.", "Preço", "Produto"}, false},
        {"the flag, then the list", [&](ui::DatasetGrid &g) { g.setUseDatasetFields(false); g.setSelected(lista); }, {"Preço", "Produto"}, false},
        {"the list, then the dataset's fields", [&](ui::DatasetGrid &g) { g.setSelected(lista); g.setUseDatasetFields(true); }, campos, true},
        {"the list, then none", [&](ui::DatasetGrid &g) { g.setSelected(lista); g.setSelected({}); }, campos, false},
        {"an empty list", [](ui::DatasetGrid &g) { g.setSelected({}); }, campos, true},
    };
    for (const Caso &c : casos) {
        // A new grid for each case, because the flag outlasts the list that changed it.
        ui::DatasetGrid g;
        g.setDataSource(&fonte);
        c.dar(g);
        QStringList t;
        for (int i = 0; i < g.datasetModel()->columnCount(); ++i)
            t << g.datasetModel()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(t, c.titulos) << c.como;
        EXPECT_EQ(g.useDatasetFields(), c.usaCampos) << c.como;
    }
}

TEST_F(GradeVcl, MultiSelectAsksTheHandlerWhichMayRefuseARow)
{
    grade.setMultiSelect(true);
    std::vector<bool> perguntas;
    // The second argument is the state the click would lead to, true to select and false to
    // deselect; the answer goes back through the reference.
    ui::events(&grade).onMultiSelectRecord.set([&](QWidget *, bool selecionado, bool &aceitar) {
        perguntas.push_back(selecionado);
        aceitar = true;
    });
    auto clicar = [&](int row) {
        // visualRect answers in viewport coordinates, so the click is sent to the viewport and not
        // to the grid.
        const QRect r = grade.visualRect(grade.datasetModel()->index(row, 0));
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, r.center());
    };
    clicar(0);
    clicar(2);
    EXPECT_EQ(grade.selectedRows(), (QList<int>{0, 2}));
    clicar(0);   // deselects
    EXPECT_EQ(grade.selectedRows(), (QList<int>{2}));
    EXPECT_EQ(perguntas, (std::vector<bool>{true, true, false}));
    // A refusing handler keeps the row out, and a deselection it refuses keeps the row in.
    ui::events(&grade).onMultiSelectRecord.set([&](QWidget *, bool, bool &aceitar) { aceitar = false; });
    clicar(1);
    EXPECT_EQ(grade.selectedRows(), (QList<int>{2}));
    // Row 2 is still selected, so this click asks to deselect it.
    clicar(2);
    EXPECT_EQ(grade.selectedRows(), (QList<int>{2}));
}

TEST_F(GradeVcl, CellColoursComeFromTheHandlerWithTheFieldAndTheSelectedRow)
{
    QStringList vistos;
    // The font parameter fonte hides the fixture's data source of the same name inside this
    // handler.
    ui::events(&grade).onCalcCellColors.set([&](QWidget *, db::Field *campo, bool selecionada, QFont &fonte, QColor &texto, QBrush &pincel) {
        // The star marks a call made for the selected row, so "Valor*" is Valor on that row.
        vistos << campo->fieldName() + (selecionada ? QStringLiteral("*") : QString());
        if (campo->fieldName() == u"Valor") {
            fonte.setBold(true);
            texto = Qt::red;
            pincel = QBrush(Qt::yellow);
        }
    });
    QStyleOptionViewItem opcao;
    opcao.initFrom(&grade);
    auto *delegado = grade.itemDelegate();
    const QSize s = delegado->sizeHint(opcao, grade.datasetModel()->index(0, 2));   // runs initStyleOption
    EXPECT_GT(s.width(), 0);
    EXPECT_TRUE(vistos.contains(QStringLiteral("Valor*")));   // the first row is the current one
    vistos.clear();
    // Row 1 is not the current one, so its name comes without a star; the exact comparison also
    // shows that one cell asks the handler once.
    delegado->sizeHint(opcao, grade.datasetModel()->index(1, 1));
    EXPECT_EQ(vistos, (QStringList{"Nome"}));
}

TEST_F(GradeVcl, TheFooterIsBroughtUpToDateWhenTheRowsChange)
{
    int vezes = 0;
    // Sums the field values and not the display texts: 2 + 1 + 0.5 gives 3.5.
    ui::events(&grade).onUpdateFooter.set([&](QWidget *) {
        ++vezes;
        double total = 0;
        for (int r = 0; r < grade.datasetModel()->rowCount(); ++r)
            total += grade.datasetModel()->index(r, 2).data(ui::DatasetModel::FieldValueRole).toDouble();
        grade.setFooterText(2, QString::number(total));
    });
    // Wider fonts than the test's would bring a scroll bar under the rows.
    grade.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Showing the footer must already run the handler, as the text is read straight afterwards.
    grade.setShowFooter(true);
    EXPECT_EQ(grade.footerText(2), QStringLiteral("3.5"));
    // Only a rise in this count is checked, so closing and opening may each call the handler.
    const int antes = vezes;
    // Written by SQL behind the dataset's back, so the row reaches the grid only on reopening: 3.5
    // + 10 = 13.5.
    empresa->executeNative(QStringLiteral("INSERT INTO Item VALUES (4, 'Prego', 10)"));
    ds.close();
    ds.open();
    EXPECT_GT(vezes, antes);
    EXPECT_EQ(grade.footerText(2), QStringLiteral("13.5"));
    // The rows end above the footer.
    EXPECT_LT(grade.viewport()->geometry().bottom(), grade.height() - 10);
    // At a height of 200 the mark is 190: the viewport ends above it with the footer and below it
    // without.
    grade.setShowFooter(false);
    EXPECT_GT(grade.viewport()->geometry().bottom(), grade.height() - 10);
}

}
