#pragma once
#include <QPointer>
#include <QStringList>
#include <QTableView>

namespace db {
class DataSource;
class Dataset;
class Field;
}

namespace ui {

class DatasetModel;

// A read-only grid over a data source: whole-row selection that follows the dataset's
// current record, and a click on a column title reported as a field.
//
// Its columns come from the dataset's visible fields (useDatasetFields, the default) or from
// its own list of selected entries "field\twidth\ttitle\tflags" (width in characters, a "~"
// in the title breaks the line), which applySelected puts on the screen. Giving the grid a
// non-empty list (setSelected) switches useDatasetFields off; setUseDatasetFields(true)
// afterwards turns back to the dataset's fields, the list kept. insertSelected leaves it as is.
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget *parent = nullptr);
    ~DatasetGrid() override;

    DatasetModel *datasetModel() const { return model_; }

    // The view takes its model (and with it the selection model and the headers' wiring) when
    // first shown or first asked for anything of it: a grid on a page never opened costs its
    // widgets only. Each accessor below makes it first, so what reaches the view's model, its
    // selection or its headers before the show finds them as a grid built with them would.
    void attachModel() const;
    bool modelAttached() const { return attached_; }
    QAbstractItemModel *model() const { return attached().QTableView::model(); }
    QItemSelectionModel *selectionModel() const { return attached().QTableView::selectionModel(); }
    QHeaderView *horizontalHeader() const { return attached().QTableView::horizontalHeader(); }
    QHeaderView *verticalHeader() const { return attached().QTableView::verticalHeader(); }
    // Before the model is made, the cell it will make current: the current row's first column.
    QModelIndex currentIndex() const;
    void setCurrentIndex(const QModelIndex &index) { attached().QTableView::setCurrentIndex(index); }
    int columnWidth(int column) const { return attached().QTableView::columnWidth(column); }
    void setColumnWidth(int column, int width) { attached().QTableView::setColumnWidth(column, width); }
    bool isColumnHidden(int column) const { return attached().QTableView::isColumnHidden(column); }
    void setColumnHidden(int column, bool hide) { attached().QTableView::setColumnHidden(column, hide); }
    void hideColumn(int column) { attached().QTableView::hideColumn(column); }
    void showColumn(int column) { attached().QTableView::showColumn(column); }
    int columnViewportPosition(int column) const { return attached().QTableView::columnViewportPosition(column); }
    int columnAt(int x) const { return attached().QTableView::columnAt(x); }
    int rowAt(int y) const { return attached().QTableView::rowAt(y); }
    int rowHeight(int row) const { return attached().QTableView::rowHeight(row); }
    void setRowHeight(int row, int height) { attached().QTableView::setRowHeight(row, height); }
    bool isRowHidden(int row) const { return attached().QTableView::isRowHidden(row); }
    void setRowHidden(int row, bool hide) { attached().QTableView::setRowHidden(row, hide); }
    void selectRow(int row) { attached().QTableView::selectRow(row); }
    void selectColumn(int column) { attached().QTableView::selectColumn(column); }
    void clearSelection() { attached().QTableView::clearSelection(); }
    void setSortingEnabled(bool on) { attached().QTableView::setSortingEnabled(on); }
    void sortByColumn(int column, Qt::SortOrder order) { attached().QTableView::sortByColumn(column, order); }
    void resizeColumnsToContents() { attached().QTableView::resizeColumnsToContents(); }
    void resizeColumnToContents(int column) { attached().QTableView::resizeColumnToContents(column); }
    void resizeRowsToContents() { attached().QTableView::resizeRowsToContents(); }
    void resizeRowToContents(int row) { attached().QTableView::resizeRowToContents(row); }
    int rowViewportPosition(int row) const { return attached().QTableView::rowViewportPosition(row); }
    void hideRow(int row) { attached().QTableView::hideRow(row); }
    void showRow(int row) { attached().QTableView::showRow(row); }
    QModelIndex indexAt(const QPoint &pos) const override { return attached().QTableView::indexAt(pos); }
    void selectAll() override { attached().QTableView::selectAll(); }
    int sizeHintForRow(int row) const override { return attached().QTableView::sizeHintForRow(row); }
    int sizeHintForColumn(int column) const override { return attached().QTableView::sizeHintForColumn(column); }
    void keyboardSearch(const QString &search) override { attached().QTableView::keyboardSearch(search); }
    // The cells' delegate waits with the model: one set before goes in when the model does.
    QAbstractItemDelegate *itemDelegate() const { return attached_ || !delegate_ ? QTableView::itemDelegate() : delegate_.data(); }
    void setItemDelegate(QAbstractItemDelegate *delegate);
    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const;
    db::Dataset *dataset() const;

    bool useDatasetFields() const { return useDatasetFields_; }
    void setUseDatasetFields(bool use);
    QStringList selected() const { return selected_; }
    void setSelected(const QStringList &entries);   // applies them; non-empty: useDatasetFields off
    void applySelected();
    // Puts an entry at `index` of the selected list (out of range: last) and applies it;
    // returns where it went.
    int insertSelected(int index, const QString &entry);

    // The edit controls embedded in columns: "field;kind;controlName[;...]" per entry.
    QStringList controlType() const { return controlType_; }
    void setControlType(const QStringList &entries) { controlType_ = entries; }

    bool titleButtons() const { return titleButtons_; }
    void setTitleButtons(bool on) { titleButtons_ = on; }

    // Multi-select: rows are picked one by one, each asked of the grid's onMultiSelectRecord
    // event (ui::events), which may refuse it; the current record follows the last one.
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on);
    QList<int> selectedRows() const;

    // A footer line under the rows, one text per column, brought up to date through the
    // onUpdateFooter event whenever the rows change.
    bool showFooter() const { return footer_ != nullptr; }
    void setShowFooter(bool on);
    QString footerText(int column) const;
    void setFooterText(int column, const QString &text);
    void updateFooter();

    // The field of the grid's current column.
    db::Field *selectedField() const;
    // The current column by its place, the row kept; std::out_of_range for no column of the grid.
    int selectedIndex() const;
    void setSelectedIndex(int column);
    db::Field *fieldAtColumn(int column) const;
    // The cell's font, text colour and brush from the onCalcCellColors event (ui::events), for
    // the delegate's style option; any delegate of the grid calls it, so a customisation colours
    // an editing grid too.
    void applyCellColours(QStyleOptionViewItem *option, const QModelIndex &index) const;
    // While the cell-colouring event runs, the row of the cell it is asked for (the event's
    // field shows the current record); -1 otherwise.
    int colouringRow() const { return colouringRow_; }

    // The first `count` columns (as the operator sees them) stay at the left while the others
    // scroll sideways: a view of those columns laid over the grid, on its model and selection,
    // following its rows and its hidden columns. A click there picks the row; the cells are not
    // edited there. 0: none.
    int fixedColumns() const { return fixedColumns_; }
    void setFixedColumns(int count);
    QTableView *fixedColumnsView() const { return fixed_; }
    // A cell of a fixed column scrolls to its row only; any other lands right of them.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void titleClicked(db::Field *field);
    void recordActivated();   // double-click or Enter on a row
    // The current cell moved (the selection model's currentChanged, after the grid followed it).
    void currentCellChanged(const QModelIndex &now, const QModelIndex &before);

protected:
    // For grids whose model adds to the dataset model (editing); the grid takes ownership. Such
    // a grid sets its own item delegate, which colours its cells through applyCellColours.
    DatasetGrid(DatasetModel *model, QWidget *parent);
    bool event(QEvent *event) override;   // input and focus make the model first
    void keyPressEvent(QKeyEvent *event) override;
    // a closed editor takes no late commit (see EditorLetGo.h)
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;   // before the first show: left for it
    void showEvent(QShowEvent *event) override;
    // Asked before a click on the fixed columns moves to another row; false keeps the row.
    virtual bool mayMoveToRow(int row);
    // A double click on a fixed column's cell, told as one on the grid.
    virtual void fixedCellDoubleClicked(const QModelIndex &index);

private:
    DatasetGrid &attached() const
    {
        attachModel();
        return *const_cast<DatasetGrid *>(this);
    }
    void followCurrentRow(int row);
    void applyWidths();
    void placeFooter();
    void syncFixedColumns();
    void placeFixedColumns();
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

    DatasetModel *model_;
    bool attached_ = false;   // the view has its model
    QPointer<QAbstractItemDelegate> delegate_;   // to go in with it
    mutable int colouringRow_ = -1;
    QStringList selected_;
    QStringList controlType_;
    bool useDatasetFields_ = true;
    bool titleButtons_ = true;
    bool syncing_ = false;
    bool multiSelect_ = false;
    bool askingSelection_ = false;
    bool placingFooter_ = false;
    bool shown_ = false;   // shown at least once: laid out as any view
    QWidget *footer_ = nullptr;
    QTableView *fixed_ = nullptr;
    int fixedColumns_ = 0;
    QStringList footerTexts_;
    QStringList widthsLayout_;   // the columns the widths were last given for
};

}
