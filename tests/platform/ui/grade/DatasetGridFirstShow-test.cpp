// A grid on a page not yet opened gives its view the model only when it first shows or is first
// asked for it: once shown it has the columns, widths, current cell and headers of a grid that
// had its model from the start, and what a window's rules read of it before that is the same.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class GradeAteSerMostrada : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral(
            "CREATE TABLE Parcela(Numero INTEGER PRIMARY KEY, Vencimento VARCHAR(10), Valor MONEY, Nota VARCHAR(30));"
            "INSERT INTO Parcela VALUES (1, '2027-01-10', 100, 'a'), (2, '2027-02-10', 200, 'b'), (3, '2027-03-10', 300, 'c');"));
        ds.setConnection(empresa.get());
        ds.setSql(QStringLiteral("select Numero, Vencimento, Valor, Nota from Parcela order by Numero"));
        fonte.setDataset(&ds);
        ds.open();
        ds.next();   // the second instalment is the current one
        paginas.resize(600, 300);
        paginas.addTab(new QWidget, QStringLiteral("Principal"));
        paginas.addTab(new QWidget, QStringLiteral("Parcelas"));
        paginas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&paginas));
    }

    // A grid on the page not shown, as a window builds it: its source and its columns.
    ui::DatasetGrid *novaGrade()
    {
        auto *g = new ui::DatasetGrid(paginas.widget(1));
        g->setGeometry(0, 0, 500, 200);
        g->setDataSource(&fonte);
        g->setSelected({QStringLiteral("Numero\t6\tNº"), QStringLiteral("Vencimento\t12\tVencimento"),
                        QStringLiteral("Valor\t9\tValor")});
        return g;
    }

    struct Vista {
        QStringList titulos;
        QList<int> larguras;
        int linha = -1, coluna = -1;
        QList<int> escolhidas;
        bool indicadorVisivel = false;
        int indicadorLargura = 0, alturaDaLinha = 0;
        bool operator==(const Vista &) const = default;
    };
    static Vista vista(ui::DatasetGrid &g)
    {
        Vista v;
        for (int c = 0; c < g.horizontalHeader()->count(); ++c) {
            v.titulos << g.model()->headerData(c, Qt::Horizontal).toString();
            v.larguras << g.columnWidth(c);
        }
        v.linha = g.currentIndex().row();
        v.coluna = g.currentIndex().column();
        v.escolhidas = g.selectedRows();
        v.indicadorVisivel = g.verticalHeader()->isVisible();
        v.indicadorLargura = g.verticalHeader()->width();
        v.alturaDaLinha = g.rowHeight(0);
        return v;
    }

    std::unique_ptr<db::Connection> empresa;
    db::Dataset ds;
    db::DataSource fonte;
    QTabWidget paginas;
};

TEST_F(GradeAteSerMostrada, AoSerMostradaTemOQueUmaGradeComOModeloDesdeOInicioTeria)
{
    ui::DatasetGrid *adiada = novaGrade();
    EXPECT_FALSE(adiada->modelAttached());
    EXPECT_EQ(static_cast<QAbstractItemView *>(adiada)->model(), nullptr);
    // the dataset moves and the columns change while the page waits
    ds.next();
    adiada->insertSelected(1, QStringLiteral("Nota\t15\tObservação"));
    // a window's own delegate put over the grid's, as a cell expander does
    auto *daJanela = new QStyledItemDelegate(adiada);
    adiada->setItemDelegate(daJanela);
    EXPECT_FALSE(adiada->modelAttached());

    // the same grid given its model as it was built, on the page shown
    auto *desdeOInicio = new ui::DatasetGrid(paginas.widget(0));
    desdeOInicio->attachModel();
    desdeOInicio->setGeometry(0, 0, 500, 200);
    desdeOInicio->setDataSource(&fonte);
    desdeOInicio->setSelected(adiada->selected());
    desdeOInicio->show();
    QCoreApplication::processEvents();
    const Vista esperada = vista(*desdeOInicio);

    paginas.setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(adiada->modelAttached());
    const Vista mostrada = vista(*adiada);
    EXPECT_EQ(mostrada.titulos, (QStringList{QStringLiteral("Nº"), QStringLiteral("Observação"),
                                             QStringLiteral("Vencimento"), QStringLiteral("Valor")}));
    const int unidade = adiada->fontMetrics().averageCharWidth();
    EXPECT_EQ(mostrada.larguras, (QList<int>{6 * unidade + 8, 15 * unidade + 8, 12 * unidade + 8, 9 * unidade + 8}));
    EXPECT_EQ(mostrada.linha, 2);
    EXPECT_EQ(mostrada.coluna, 0);
    EXPECT_EQ(mostrada.escolhidas, QList<int>{2});
    EXPECT_TRUE(mostrada.indicadorVisivel);
    EXPECT_EQ(mostrada.indicadorLargura, 12);
    EXPECT_EQ(mostrada, esperada);
    EXPECT_EQ(static_cast<QAbstractItemView *>(adiada)->itemDelegate(), daJanela);

    // it follows the dataset and the keys as any grid, and tells the cell it moved to
    QSignalSpy celula(adiada, &ui::DatasetGrid::currentCellChanged);
    adiada->setFocus();
    QTest::keyClick(adiada, Qt::Key_Up);
    EXPECT_EQ(ds.recNo(), 2);
    ASSERT_EQ(celula.size(), 1);
    EXPECT_EQ(celula.at(0).at(0).toModelIndex().row(), 1);
    ds.first();
    EXPECT_EQ(adiada->currentIndex().row(), 0);
}

// What a window's rules read of a grid, asked of one never shown and of one shown: the same
// answer, and the current cell read without making the model.
TEST_F(GradeAteSerMostrada, UmaRegraQueLeAGradeAntesDeMostradaTemAResposta)
{
    struct Leitura {
        const char *nome;
        std::function<QString(ui::DatasetGrid &)> ler;
        bool deixaOModeloEsperar;
    };
    const Leitura leituras[] = {
        {"selectedIndex", [](ui::DatasetGrid &g) { return QString::number(g.selectedIndex()); }, true},
        {"selectedField", [](ui::DatasetGrid &g) { return g.selectedField() ? g.selectedField()->fieldName() : QString(); }, true},
        {"currentIndex", [](ui::DatasetGrid &g) { return QStringLiteral("%1,%2").arg(g.currentIndex().row()).arg(g.currentIndex().column()); }, true},
        {"columnWidth", [](ui::DatasetGrid &g) { return QString::number(g.columnWidth(2)); }, false},
        {"selectedRows", [](ui::DatasetGrid &g) { return QString::number(g.selectedRows().value(0, -1)); }, false},
        {"header count", [](ui::DatasetGrid &g) { return QString::number(g.horizontalHeader()->count()); }, false},
        {"model columns", [](ui::DatasetGrid &g) { return QString::number(g.model()->columnCount()); }, false},
        {"isColumnHidden", [](ui::DatasetGrid &g) { return QString::number(g.isColumnHidden(1)); }, false},
    };
    ui::DatasetGrid *vista = novaGrade();
    paginas.setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(vista->modelAttached());
    for (const Leitura &l : leituras) {
        SCOPED_TRACE(l.nome);
        std::unique_ptr<ui::DatasetGrid> naoVista(new ui::DatasetGrid);
        naoVista->setDataSource(&fonte);
        naoVista->setSelected(vista->selected());
        EXPECT_EQ(l.ler(*naoVista), l.ler(*vista));
        EXPECT_EQ(naoVista->modelAttached(), !l.deixaOModeloEsperar);
    }

    // a column made current before the show is the one shown current, on the dataset's row
    ui::DatasetGrid *escolhida = novaGrade();
    escolhida->setSelectedIndex(2);
    escolhida->setColumnWidth(1, 77);
    ds.last();
    ui::DatasetGrid *colorida = novaGrade();   // its cells coloured by its own delegate
    QAbstractItemDelegate *propria = colorida->itemDelegate();
    escolhida->show();
    colorida->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<QAbstractItemView *>(colorida)->itemDelegate(), propria);
    EXPECT_EQ(escolhida->currentIndex().row(), 2);
    EXPECT_EQ(escolhida->currentIndex().column(), 2);
    EXPECT_EQ(escolhida->selectedField()->fieldName(), QStringLiteral("Valor"));
    EXPECT_EQ(escolhida->columnWidth(1), 77);

    // every row picked before the show, as a window's "select all" does
    ui::DatasetGrid *todas = novaGrade();
    todas->setMultiSelect(true);
    todas->selectAll();
    EXPECT_EQ(todas->selectedRows(), (QList<int>{0, 1, 2}));
}

}
