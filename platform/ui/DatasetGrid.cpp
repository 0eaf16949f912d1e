#include "platform/ui/DatasetGrid.h"
#include "platform/ui/EditorLetGo.h"

#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/WidgetEvents.h"

#include <QHeaderView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace ui {

namespace {

// Asks the grid's cell-colouring event for each cell's font, text colour and brush.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(DatasetGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        grid_->applyCellColours(option, index);
    }

private:
    DatasetGrid *grid_;
};

// The indicator column left of the rows: as wide as it is made, so its size is never measured
// from the titles of the rows, which a long grid would do again at every row added.
class IndicatorHeader : public QHeaderView {
public:
    explicit IndicatorHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {width(), defaultSectionSize()}; }
};

// The fixed columns' cells drawn by the grid's own delegate, so they look as the grid's do;
// they are never edited there.
class FixedColumnsDelegate : public QStyledItemDelegate {
public:
    FixedColumnsDelegate(DatasetGrid *grid, QObject *parent) : QStyledItemDelegate(parent), grid_(grid) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        grid_->itemDelegate()->paint(p, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return grid_->itemDelegate()->sizeHint(option, index);
    }
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }

private:
    DatasetGrid *grid_;
};

// The view of the fixed columns over the grid's left edge. A click moving to another row asks
// the grid first, as a click on the grid does; the keys and the wheel stay the grid's.
class FixedColumnsView : public QTableView {
public:
    FixedColumnsView(DatasetGrid *grid, std::function<bool(int)> mayMoveToRow)
        : QTableView(grid), grid_(grid), mayMoveToRow_(std::move(mayMoveToRow))
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        grid_->setFocus(Qt::MouseFocusReason);
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid() && at.row() != grid_->currentIndex().row() && !mayMoveToRow_(at.row())) {
            event->accept();
            return;
        }
        QTableView::mousePressEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override { QCoreApplication::sendEvent(grid_->viewport(), event); }

private:
    DatasetGrid *grid_;
    std::function<bool(int)> mayMoveToRow_;
};

class GridFooter : public QWidget {
public:
    GridFooter(DatasetGrid *grid, std::function<QString(int)> text) : QWidget(grid), grid_(grid), text_(std::move(text)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        const int offset = grid_->viewport()->x() - x();
        for (int c = 0; c < grid_->model()->columnCount(); ++c) {
            if (grid_->isColumnHidden(c))
                continue;
            const QRect cell(grid_->columnViewportPosition(c) + offset + 2, 0, grid_->columnWidth(c) - 4, height());
            p.drawText(cell, Qt::AlignVCenter | Qt::AlignRight, text_(c));
        }
    }

private:
    DatasetGrid *grid_;
    std::function<QString(int)> text_;
};

}

DatasetGrid::DatasetGrid(QWidget *parent) : DatasetGrid(new DatasetModel, parent)
{
    // An editing grid puts in a delegate of its own: it never gets the colouring one.
    setItemDelegate(new GridCellDelegate(this));
}

DatasetGrid::DatasetGrid(DatasetModel *model, QWidget *parent) : QTableView(parent), model_(model)
{
    model_->setParent(this);
    // The indicator header goes in before the model, so the header the view made for itself is
    // never wired to the model only to be unwired and deleted. Not with the model: a header
    // deleted at the first show would vanish from under whoever walks the window's widgets.
    setVerticalHeader(new IndicatorHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabKeyNavigation(false);
    // the headers' settings need no model: they hold for the sections it brings
    QHeaderView *titles = QTableView::horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    QTableView::verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QTableView::verticalHeader()->setFixedWidth(12);   // the indicator column

    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) {
        if (titleButtons_)
            emit titleClicked(fieldAtColumn(column));
    });
    connect(model_, &DatasetModel::currentRowChanged, this, &DatasetGrid::followCurrentRow);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        followCurrentRow(model_->currentRow());
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { updateFooter(); });
    connect(model_, &DatasetModel::emptyReadAgain, this, [this] { updateFooter(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { updateFooter(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { updateFooter(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { updateFooter(); });
    connect(titles, &QHeaderView::sectionResized, this, [this] {
        if (footer_)
            footer_->update();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (footer_)
            footer_->update();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit recordActivated();
    });
}

void DatasetGrid::attachModel() const
{
    if (attached_)
        return;
    auto *self = const_cast<DatasetGrid *>(this);
    self->attached_ = true;
    if (delegate_)
        self->QTableView::setItemDelegate(delegate_);
    self->delegate_ = nullptr;
    self->QTableView::setModel(model_);
    QItemSelectionModel *selection = QTableView::selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, self, [self](const QModelIndex &now, const QModelIndex &before) {
        if (!self->syncing_ && now.isValid())
            self->model_->setCurrentRow(now.row());
        emit self->currentCellChanged(now, before);
    });
    connect(selection, &QItemSelectionModel::selectionChanged, self, &DatasetGrid::onSelectionChanged);
    // what the resets meanwhile would have done
    self->applyWidths();
    self->followCurrentRow(model_->currentRow());
}

void DatasetGrid::setItemDelegate(QAbstractItemDelegate *delegate)
{
    if (attached_)
        QTableView::setItemDelegate(delegate);
    else
        delegate_ = delegate;
}

QModelIndex DatasetGrid::currentIndex() const
{
    if (attached_)
        return QTableView::currentIndex();
    const int row = model_->currentRow();
    return row >= 0 ? model_->index(row, 0) : QModelIndex();
}

bool DatasetGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        attachModel();
        break;
    default:
        break;
    }
    return QTableView::event(event);
}

void DatasetGrid::applyCellColours(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    WidgetEvents *e = existingEvents(this);
    if (!e || !e->onCalcCellColors)
        return;
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    QFont font = option->font;
    QColor text = option->palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QBrush brush = option->backgroundBrush;
    colouringRow_ = index.row();
    const auto done = qScopeGuard([this] { colouringRow_ = -1; });
    e->onCalcCellColors(const_cast<DatasetGrid *>(this), fieldAtColumn(index.column()), selected, font, text, brush);
    option->font = font;
    option->palette.setColor(QPalette::Text, text);
    option->palette.setColor(QPalette::HighlightedText, text);
    option->backgroundBrush = brush;
    if (selected && brush.style() != Qt::NoBrush)
        option->palette.setBrush(QPalette::Highlight, brush);
}

DatasetGrid::~DatasetGrid()
{
    // Only the model lets go of the source: the view and headers going away with it are not
    // told of an empty model first.
    const QSignalBlocker quiet(model_);
    // the fixed columns' view goes before the model and selection it shares
    delete fixed_;
    fixed_ = nullptr;
    model_->setDataSource(nullptr);
}

void DatasetGrid::setDataSource(db::DataSource *source)
{
    model_->setDataSource(source);
}

db::DataSource *DatasetGrid::dataSource() const { return model_->dataSource(); }
db::Dataset *DatasetGrid::dataset() const { return model_->dataset(); }

void DatasetGrid::setUseDatasetFields(bool use)
{
    if (use == useDatasetFields_)
        return;
    useDatasetFields_ = use;
    applySelected();
}

// A grid given its columns shows them: a window that lists them never wants the dataset's raw
// fields instead. A grid told to use the dataset's fields after that keeps doing so, and one
// column put in (insertSelected) leaves the choice as it is: a customisation adding its field to
// a grid over the dataset's fields must not take the others away.
void DatasetGrid::setSelected(const QStringList &entries)
{
    selected_ = entries;
    if (!selected_.isEmpty())
        useDatasetFields_ = false;
    applySelected();
}

void DatasetGrid::applySelected()
{
    if (useDatasetFields_) {
        model_->setColumns({});
        return;
    }
    std::vector<DatasetModel::Column> columns;
    for (const QString &entry : selected_) {
        const QStringList parts = entry.split(u'\t');
        DatasetModel::Column c;
        c.field = parts.value(0).trimmed();
        c.width = parts.value(1).trimmed().toInt();
        c.title = parts.value(2);
        if (!c.field.isEmpty())
            columns.push_back(c);
    }
    model_->setColumns(columns);
}

int DatasetGrid::insertSelected(int index, const QString &entry)
{
    if (index < 0 || index > selected_.size())
        index = int(selected_.size());
    selected_.insert(index, entry);
    applySelected();
    return index;
}

void DatasetGrid::setMultiSelect(bool on)
{
    if (on == multiSelect_)
        return;
    multiSelect_ = on;
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    if (fixed_)
        fixed_->setSelectionMode(selectionMode());
    // Picking starts from no rows; a selection not made yet starts so.
    if (attached_) {
        syncing_ = true;
        QTableView::selectionModel()->clearSelection();
        syncing_ = false;
    }
    if (!on)
        followCurrentRow(model_->currentRow());
}

QList<int> DatasetGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DatasetGrid::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (!multiSelect_ || askingSelection_ || syncing_)
        return;
    WidgetEvents *e = existingEvents(this);
    if (!e || !e->onMultiSelectRecord)
        return;
    auto rowsOf = [](const QItemSelection &s) {
        QList<int> rows;
        for (const QModelIndex &i : s.indexes())
            if (!rows.contains(i.row()))
                rows.append(i.row());
        return rows;
    };
    askingSelection_ = true;
    const auto ask = [&](const QList<int> &rows, bool selecting) {
        for (int row : rows) {
            bool accept = true;
            e->onMultiSelectRecord(this, selecting, accept);
            if (!accept)
                selectionModel()->select(model_->index(row, 0), (selecting ? QItemSelectionModel::Deselect : QItemSelectionModel::Select)
                                                                   | QItemSelectionModel::Rows);
        }
    };
    ask(rowsOf(selected), true);
    ask(rowsOf(deselected), false);
    askingSelection_ = false;
}

void DatasetGrid::setShowFooter(bool on)
{
    if (on == showFooter())
        return;
    if (on) {
        footer_ = new GridFooter(this, [this](int c) { return footerText(c); });
        footer_->show();
    } else {
        delete footer_;
        footer_ = nullptr;
        const QMargins m = viewportMargins();
        setViewportMargins(m.left(), m.top(), m.right(), 0);
    }
    placeFooter();
    updateFooter();
}

QString DatasetGrid::footerText(int column) const
{
    return footerTexts_.value(column);
}

void DatasetGrid::setFooterText(int column, const QString &text)
{
    if (column < 0)
        return;
    while (footerTexts_.size() <= column)
        footerTexts_.append(QString());
    footerTexts_[column] = text;
    if (footer_)
        footer_->update();
}

void DatasetGrid::updateFooter()
{
    if (!footer_)
        return;
    if (WidgetEvents *e = existingEvents(this))
        e->onUpdateFooter(this);
    footer_->update();
}

void DatasetGrid::placeFooter()
{
    updateGeometries();
}

// A grid not yet shown (its window being built, a page not yet opened) lays out its headers,
// scroll bars and footer when it first shows: every column put in and every reset of the rows
// would lay them out again, each time measuring the titles. Once shown it lays them out as any.
void DatasetGrid::updateGeometries()
{
    if (!shown_ && !isVisible())
        return;
    QTableView::updateGeometries();
    placeFixedColumns();
    if (!footer_ || placingFooter_)
        return;
    placingFooter_ = true;
    const int h = verticalHeader()->defaultSectionSize();
    const QMargins m = viewportMargins();
    setViewportMargins(m.left(), m.top(), m.right(), h);
    {
        const QRect v = viewport()->geometry();
        footer_->setGeometry(frameWidth(), v.bottom() + 1, width() - 2 * frameWidth(), h);
        footer_->raise();
    }
    placingFooter_ = false;
    placeFixedColumns();
}

bool DatasetGrid::mayMoveToRow(int) { return true; }

void DatasetGrid::fixedCellDoubleClicked(const QModelIndex &index)
{
    emit doubleClicked(index);
}

void DatasetGrid::setFixedColumns(int count)
{
    count = std::max(0, count);
    if (count == fixedColumns_)
        return;
    fixedColumns_ = count;
    if (count == 0) {
        delete fixed_;
        fixed_ = nullptr;
        setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        return;
    }
    // by pixels, so a column scrolled to can be put just right of the fixed ones
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    if (!fixed_) {
        auto *v = new FixedColumnsView(this, [this](int row) { return mayMoveToRow(row); });
        fixed_ = v;
        v->setObjectName(objectName() + QStringLiteral("_fixas"));
        v->setModel(model_);
        v->setSelectionModel(selectionModel());
        v->setItemDelegate(new FixedColumnsDelegate(this, v));
        v->setSelectionBehavior(selectionBehavior());
        v->setSelectionMode(selectionMode());
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setFocusPolicy(Qt::NoFocus);
        v->setTabKeyNavigation(false);
        v->setFrameShape(QFrame::NoFrame);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollMode(verticalScrollMode());
        v->verticalHeader()->hide();
        v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->horizontalHeader()->setHighlightSections(false);
        v->horizontalHeader()->setSectionsClickable(true);
        viewport()->stackUnder(v);

        // a column hidden or shown reaches the header as a resize
        connect(horizontalHeader(), &QHeaderView::sectionResized, v, [this] { syncFixedColumns(); });
        connect(horizontalHeader(), &QHeaderView::sectionMoved, v, [this] { syncFixedColumns(); });
        connect(horizontalHeader(), &QHeaderView::sectionCountChanged, v, [this] { syncFixedColumns(); });
        connect(model_, &QAbstractItemModel::modelReset, v, [this] { syncFixedColumns(); });
        connect(verticalHeader(), &QHeaderView::sectionResized, v, [v](int row, int, int size) { v->setRowHeight(row, size); });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, v->verticalScrollBar(), &QScrollBar::setValue);
        connect(v->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        // a title clicked there is the grid's title clicked
        connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { emit horizontalHeader()->sectionClicked(column); });
        connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { fixedCellDoubleClicked(i); });
        v->show();
    }
    syncFixedColumns();
}

void DatasetGrid::syncFixedColumns()
{
    if (!fixed_)
        return;
    QHeaderView *mine = horizontalHeader();
    QHeaderView *theirs = fixed_->horizontalHeader();
    fixed_->setSelectionMode(selectionMode());
    const int shown = std::min(fixedColumns_, mine->count());
    for (int i = 0; i < shown && i < theirs->count(); ++i) {
        const int logical = mine->logicalIndex(i);
        if (theirs->visualIndex(logical) != i)
            theirs->moveSection(theirs->visualIndex(logical), i);
    }
    for (int c = 0; c < theirs->count(); ++c) {
        // a column being hidden is told as resized to nothing before it is marked hidden
        const bool fixed = mine->visualIndex(c) >= 0 && mine->visualIndex(c) < fixedColumns_ && !isColumnHidden(c) && columnWidth(c) > 0;
        fixed_->setColumnHidden(c, !fixed);
        if (fixed && fixed_->columnWidth(c) != columnWidth(c))
            fixed_->setColumnWidth(c, columnWidth(c));
    }
    placeFixedColumns();
}

void DatasetGrid::placeFixedColumns()
{
    if (!fixed_)
        return;
    int width = 0;
    for (int i = 0; i < std::min(fixedColumns_, horizontalHeader()->count()); ++i) {
        const int logical = horizontalHeader()->logicalIndex(i);
        if (!isColumnHidden(logical))
            width += columnWidth(logical);   // nothing while being hidden
    }
    const QRect v = viewport()->geometry();
    const bool titles = !horizontalHeader()->isHidden();
    fixed_->horizontalHeader()->setVisible(titles);
    if (titles)
        fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    const int top = titles ? horizontalHeader()->geometry().top() : v.top();
    fixed_->setGeometry(v.left(), top, std::min(width, v.width()), v.bottom() - top + 1);
    fixed_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void DatasetGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!fixed_ || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    if (horizontalHeader()->visualIndex(index.column()) < fixedColumns_) {
        // a fixed column is always in sight: only its row is scrolled to
        const int keep = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
    const int under = fixed_->width() - columnViewportPosition(index.column());
    if (under > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - under);
}

void DatasetGrid::showEvent(QShowEvent *event)
{
    attachModel();
    if (!shown_) {
        shown_ = true;
        updateGeometries();
        // where the current row was followed to while the grid had no layout
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    }
    QTableView::showEvent(event);
}

db::Field *DatasetGrid::selectedField() const
{
    return fieldAtColumn(currentIndex().isValid() ? currentIndex().column() : 0);
}

int DatasetGrid::selectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void DatasetGrid::setSelectedIndex(int column)
{
    const int columns = model_->columnCount();
    if (column < 0 || column >= columns)
        throw std::out_of_range(QStringLiteral("Índice de coluna fora dos limites: %1 (a grade tem %2)")
                                    .arg(column)
                                    .arg(columns)
                                    .toStdString());
    // without rows there is no cell to make current
    const int row = currentIndex().isValid() ? currentIndex().row() : std::max(0, model_->currentRow());
    if (row < model_->rowCount())
        setCurrentIndex(model_->index(row, column));
}

db::Field *DatasetGrid::fieldAtColumn(int column) const
{
    return model_->fieldAt(column);
}

void DatasetGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && model_->currentRow() >= 0) {
        emit recordActivated();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DatasetGrid::commitData(QWidget *editor)
{
    if (!editor || isEditorLetGo(editor))
        return;
    const QPersistentModelIndex celula(indexAt(editor->geometry().center()));
    const bool daCelula = celula.isValid() && indexWidget(celula) == editor;
    QTableView::commitData(editor);
    // the commit may take the editor's row away (an empty new row given up): the editor is then
    // no longer the view's, and the close that follows is let be
    if (daCelula && (!celula.isValid() || indexWidget(celula) != editor))
        markEditorLetGo(editor);
}

void DatasetGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (isEditorLetGo(editor))
        return;
    markEditorLetGo(editor);
    QTableView::closeEditor(editor, hint);
}

void DatasetGrid::followCurrentRow(int row)
{
    if (!attached_)
        return;   // attachModel follows it
    syncing_ = true;
    if (row < 0) {
        if (!multiSelect_)
            selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex index = model_->index(row, std::clamp(column, 0, std::max(0, model_->columnCount() - 1)));
        // In multi-select the picked rows stay as they are.
        selectionModel()->setCurrentIndex(index, multiSelect_ ? QItemSelectionModel::NoUpdate
                                                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // before its first show the grid has no layout to scroll in; the show scrolls to the row
        if (shown_ || isVisible())
            scrollTo(index);
    }
    syncing_ = false;
}

// Once per layout of the columns: the rows read again over the same columns keep the widths
// the operator may have given them since.
void DatasetGrid::applyWidths()
{
    if (!attached_)
        return;   // attachModel gives them
    QStringList layout;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const db::Field *f = model_->fieldAt(c);
        layout << (f ? f->fieldName() : QString()) + u'\t' + QString::number(model_->columnWidth(c));
    }
    if (layout == widthsLayout_ && horizontalHeader()->count() == int(layout.size()))
        return;
    widthsLayout_ = layout;
    const int unit = fontMetrics().averageCharWidth();
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, std::max(4, model_->columnWidth(c)) * unit + 8);
}

}
