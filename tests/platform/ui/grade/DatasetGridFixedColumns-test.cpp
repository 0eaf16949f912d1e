// Fixed columns: the first columns of a grid stay at its left edge while the others scroll
// sideways, showing the rows the grid shows, and a click there picks that row (a double click
// activates it).
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Puts 60 rows and 14 columns in a grid 420 by 260 pixels, so that both scroll bars have a range
// to move through. SetUp fills the table and lists the columns but leaves the grid hidden: a test
// sets the number of fixed columns and then calls mostrar(). Two views are compared from there on,
// the grid and the one fixedColumnsView() returns, which lies over the grid's left edge. Both
// stand on the same dataset, so a click is checked on ds as well as on the grid's selection.
class GradeComColunasFixas : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        QString sql = QStringLiteral("CREATE TABLE Frota(Codigo INTEGER PRIMARY KEY, Destino VARCHAR(30), Setor VARCHAR(20)");
        for (int d = 1; d <= 12; ++d)
            sql += QStringLiteral(", Data%1 VARCHAR(10)").arg(d);
        sql += QStringLiteral(");");
        // The number r goes into the key and the names alike, so with the query ordered by Codigo
        // the row at index 30 must read "Caminhão 31".
        for (int r = 1; r <= 60; ++r)
            sql += QStringLiteral("INSERT INTO Frota(Codigo, Destino, Setor, Data12) VALUES (%1, 'Caminhão %1', 'Setor %1', 'fim %1');").arg(r);
        empresa->executeNative(sql);
        ds.setConnection(empresa.get());
        ds.setSql(QStringLiteral("select * from Frota order by Codigo"));
        ds.open();
        fonte.setDataset(&ds);
        // An entry is field, width in characters and title, split by tabs. Codigo is queried but
        // not listed, so grid column 0 is Destino and column 1 is Setor.
        QStringList colunas{QStringLiteral("Destino\t20\tEquipamento ou setor"), QStringLiteral("Setor\t15\tSetor")};
        for (int d = 1; d <= 12; ++d)
            colunas << QStringLiteral("Data%1\t12\tData %1").arg(d);
        grade.setSelected(colunas);
        grade.setDataSource(&fonte);
        grade.resize(420, 260);
    }
    void mostrar()
    {
        grade.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    }
    // what the operator sees at a point of the grid's left edge, by the widget drawn there
    QString textoNaBorda(int y) const
    {
        // y counts from the top of the viewport while childAt() takes grid coordinates, so the
        // viewport's own offset, past headers and frame, is added.
        const QPoint naGrade(grade.viewport()->x() + 4, grade.viewport()->y() + y);
        QWidget *ali = grade.childAt(naGrade);
        QTableView *fixas = grade.fixedColumnsView();
        // With no fixed view at that point the marker comes back instead of a cell's text, so a
        // comparison fails showing that the grid itself was there.
        if (!fixas || ali != fixas->viewport())
            return QStringLiteral("<a grade>");
        return fixas->indexAt(fixas->viewport()->mapFrom(&grade, naGrade)).data().toString();
    }

    // Members are destroyed from the last to the first: the grid goes before its source and
    // dataset, and the connection goes last.
    std::unique_ptr<db::Connection> empresa;
    db::Dataset ds;
    db::DataSource fonte;
    ui::DatasetGrid grade;
};

TEST_F(GradeComColunasFixas, AColunaFixaFicaAEsquerdaComALinhaCertaEUmCliqueNelaEscolheALinha)
{
    grade.setFixedColumns(1);
    mostrar();
    QTableView *fixas = grade.fixedColumnsView();
    ASSERT_NE(fixas, nullptr);

    grade.horizontalScrollBar()->setValue(grade.horizontalScrollBar()->maximum());
    // Halfway down, row indexes no longer match positions on screen; a fixed view left at the top
    // would show the wrong names.
    grade.verticalScrollBar()->setValue(grade.verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    ASSERT_LT(grade.columnViewportPosition(0), 0) << "the first column scrolled out of the grid";
    EXPECT_EQ(fixas->width(), grade.columnWidth(0));
    EXPECT_EQ(fixas->horizontalHeader()->height(), grade.horizontalHeader()->height());
    EXPECT_EQ(fixas->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Equipamento ou setor"));

    // every row the grid shows has its own name beside it
    for (int y : {3, grade.rowHeight(0) * 3 + 3, grade.viewport()->height() - 4}) {
        SCOPED_TRACE(y);
        // rowAt() gives -1 below the last row, which the assertion stops before it becomes a name.
        const int linha = grade.rowAt(y);
        ASSERT_GE(linha, 0);
        EXPECT_EQ(textoNaBorda(y), QStringLiteral("Caminhão %1").arg(linha + 1));
    }

    // The point is moved to 3 pixels below the top of whatever row lies there, so the click falls
    // inside that row.
    const int y = grade.rowViewportPosition(grade.rowAt(grade.rowHeight(0) * 3 + 3)) + 3;
    const int alvo = grade.rowAt(y);
    const int direita = grade.horizontalScrollBar()->value();
    QTest::mouseClick(fixas->viewport(), Qt::LeftButton, {}, fixas->viewport()->mapFrom(&grade, QPoint(grade.viewport()->x() + 4, grade.viewport()->y() + y)));
    EXPECT_EQ(ds.recNo(), alvo + 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Destino")).asString(), QStringLiteral("Caminhão %1").arg(alvo + 1));
    EXPECT_TRUE(grade.selectionModel()->isRowSelected(alvo, {}));
    EXPECT_EQ(grade.horizontalScrollBar()->value(), direita) << "the click keeps the grid where it was scrolled";
    // The spy starts after the single click, so the count of 1 belongs to the double click alone.
    QSignalSpy ativada(&grade, &ui::DatasetGrid::recordActivated);
    QTest::mouseDClick(fixas->viewport(), Qt::LeftButton, {}, fixas->viewport()->mapFrom(&grade, QPoint(grade.viewport()->x() + 4, grade.viewport()->y() + y)));
    EXPECT_EQ(ativada.count(), 1) << "a double click there is the grid's";

    // the grid scrolled down takes the fixed column with it
    const int antes = grade.verticalScrollBar()->value();
    grade.verticalScrollBar()->setValue(antes + 5);
    // No events are processed in between, so the fixed view has to follow within setValue()
    // itself.
    EXPECT_EQ(fixas->verticalScrollBar()->value(), grade.verticalScrollBar()->value());
    EXPECT_EQ(textoNaBorda(3), QStringLiteral("Caminhão %1").arg(grade.rowAt(3) + 1));
}

TEST_F(GradeComColunasFixas, AsColunasFixasSeguemAsEscondidasAsLargurasEUmaColunaLevadaAte)
{
    grade.setFixedColumns(2);
    mostrar();
    QTableView *fixas = grade.fixedColumnsView();
    ASSERT_NE(fixas, nullptr);
    // Lists the model's column numbers in ascending order, whatever their order on screen.
    const auto mostradas = [&] {
        QList<int> c;
        for (int i = 0; i < fixas->model()->columnCount(); ++i)
            if (!fixas->isColumnHidden(i))
                c << i;
        return c;
    };
    EXPECT_EQ(mostradas(), (QList<int>{0, 1}));
    EXPECT_EQ(fixas->width(), grade.columnWidth(0) + grade.columnWidth(1));

    // Hiding one of the two fixed columns leaves one: column 2 is not brought in to take its
    // place.
    grade.setColumnHidden(0, true);
    EXPECT_EQ(mostradas(), (QList<int>{1}));
    EXPECT_EQ(fixas->width(), grade.columnWidth(1));
    grade.setColumnHidden(0, false);
    grade.setColumnWidth(1, 150);
    EXPECT_EQ(mostradas(), (QList<int>{0, 1}));
    EXPECT_EQ(fixas->columnWidth(1), 150);
    EXPECT_EQ(fixas->width(), grade.columnWidth(0) + 150);

    // a column moved to the front becomes a fixed one
    grade.horizontalHeader()->moveSection(grade.horizontalHeader()->visualIndex(5), 0);
    // On screen the order is now 5, 0, 1, so the first two are 5 and 0, and column 1 goes back to
    // scrolling.
    EXPECT_EQ(mostradas(), (QList<int>{0, 5}));

    // a cell scrolled to lands right of the fixed columns, not under them
    grade.horizontalScrollBar()->setValue(grade.horizontalScrollBar()->maximum());
    // From the far right, column 3 lies off to the left. Bringing it flush with the viewport's
    // edge would put it beneath the fixed view, hence the position is compared with that view's
    // width.
    grade.scrollTo(grade.model()->index(0, 3));
    EXPECT_GE(grade.columnViewportPosition(3), fixas->width());

    grade.setFixedColumns(0);
    EXPECT_EQ(grade.fixedColumnsView(), nullptr);
}

}
