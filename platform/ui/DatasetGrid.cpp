#include "platform/ui/DatasetGrid.h"

#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

DatasetGrid::DatasetGrid(QWidget *parent) : DatasetGrid(new DatasetModel, parent) {}

DatasetGrid::DatasetGrid(DatasetModel *model, QWidget *parent) : QTableView(parent), model_(model)
{
    model_->setParent(this);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);   // the indicator column

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (titleButtons_)
            emit titleClicked(fieldAtColumn(column));
    });
    connect(model_, &DatasetModel::currentRowChanged, this, &DatasetGrid::followCurrentRow);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        followCurrentRow(model_->currentRow());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &) {
                if (!syncing_ && now.isValid())
                    model_->setCurrentRow(now.row());
            });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit recordActivated();
    });
}

DatasetGrid::~DatasetGrid()
{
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

void DatasetGrid::setSelected(const QStringList &entries)
{
    selected_ = entries;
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

db::Field *DatasetGrid::selectedField() const
{
    return fieldAtColumn(currentIndex().isValid() ? currentIndex().column() : 0);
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

void DatasetGrid::followCurrentRow(int row)
{
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex index = model_->index(row, std::clamp(column, 0, std::max(0, model_->columnCount() - 1)));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    syncing_ = false;
}

void DatasetGrid::applyWidths()
{
    const int unit = fontMetrics().averageCharWidth();
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, std::max(4, model_->columnWidth(c)) * unit + 8);
}

}
