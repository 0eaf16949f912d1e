#include "platform/ui/DatasetModel.h"

#include <QBrush>

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// A handler chained onto an event and taken off again: when nobody chained after it, the
// previous handler is put back; otherwise it stays in the chain as a pass-through.
template <class... Args>
class Chained {
public:
    ~Chained() { detach(); }
    void attach(db::Event<Args...> &event, std::function<void(Args...)> f)
    {
        detach();
        alive_ = std::make_shared<bool>(true);
        previous_ = event.chain([alive = alive_, f = std::move(f)](Args... a) {
            if (*alive)
                f(a...);
        });
        mine_ = event.handler();
        event_ = &event;
    }
    void detach()
    {
        if (!event_)
            return;
        *alive_ = false;
        if (event_->handler() == mine_)
            event_->set(previous_);
        event_ = nullptr;
        mine_.reset();
        previous_.reset();
    }

private:
    db::Event<Args...> *event_ = nullptr;
    typename db::Event<Args...>::Handler mine_, previous_;
    std::shared_ptr<bool> alive_;
};

// Texts are formatted when the row is first shown: a grid shows a screenful of a long list,
// and every change of the list reads it again.
struct RowCache {
    QVariantList values;
    mutable QStringList texts;
};

}

struct DatasetModel::Impl {
    DatasetModel *q;
    std::unique_ptr<db::DataSource> own;
    db::DataSource *source = nullptr;
    db::Dataset *dataset = nullptr;
    Chained<db::DataSource &, db::Field *> dataChange;
    Chained<db::DataSource &> stateChange;
    Chained<db::Dataset &> beforeScroll, afterScroll, beforeOpen, afterOpen, afterClose;

    std::vector<Column> explicitColumns;
    std::vector<db::Field *> fields;   // the model's columns
    std::vector<RowCache> rows;        // what the dataset holds, read once per change
    // the revision of each looked-up column's dataset when all the rows were last read: while
    // it stands, a row's looked-up value follows its key alone
    std::vector<quint64> lookupsRead;
    int insertRow = -1;                // the row being inserted, shown but not yet among rows
    int current = -1;
    int rowTotal = 0;
    bool walking = false, scrolling = false, stale = false, opening = false;
    bool changingRows = false;         // the view moves its cursor while rows come and go
    bool bufferShown = false;          // the current row was last shown as it is being edited
    bool rowsUnread = false;           // rebuilt while the controls were off: rows not read
    // The source holds its controls (a window working unseen): the rows are not followed
    // change by change, only read again once the hold ends. Until then they stand as last read.
    bool heldBack = false;
    db::SourceListener release;        // told by the source when its hold ends
    db::Dataset *shownDataset = nullptr;   // what the last reset showed, over which field set
    quint64 shownGeneration = 0;
    std::vector<int> shownWidths;

    void bindDataset(db::Dataset *ds);
    void forgetSource();
    void onDataChange(db::Field *f);
    void onScrolled();
    void resolveColumns();
    void readRows();
    // the row the dataset is on holds these values, column by column
    bool columnHolds(size_t c, const QVariant &value) const;
    bool currentRowHolds(const QVariantList &values) const;
    bool currentRowHolds(const QVariantList &values, const std::vector<int> &columns) const;
    // the columns that may differ in the rows of a `Values` change
    std::vector<int> columnsChangedWhileHeld() const;
    template <class F>
    void walk(F read);
    RowCache readCurrentRow() const;
    bool applyRowChange();
    void rowValuesChanged(int row);
    int currentFromDataset() const;
    int expectedRows() const;
    void rebuild();
    void updateCurrent();
    bool held() const { return source && source->listenersHeld(); }
    bool keepsColumnsWhileOff();
};

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    // The listeners hear of the whole row when the hold ends; otherwise the handlers tell.
    d->release.dataChange = [this](db::Field *) {
        if (d->heldBack && !d->held() && !d->walking)
            d->rebuild();
    };
}

DatasetModel::~DatasetModel()
{
    d->bindDataset(nullptr);
    d->dataChange.detach();
    d->stateChange.detach();
}

void DatasetModel::setDataSource(db::DataSource *source)
{
    if (source == d->source)
        return;
    d->dataChange.detach();
    d->stateChange.detach();
    d->release.attach(source);
    d->source = source;
    if (source) {
        d->dataChange.attach(source->onDataChange, [this](db::DataSource &, db::Field *f) { d->onDataChange(f); });
        d->stateChange.attach(source->onStateChange, [this](db::DataSource &s) {
            if (s.dataset() != d->dataset) {
                if (!s.dataset() && &s != d->own.get())
                    d->forgetSource();   // the source may be going away: never touch it again
                else
                    d->bindDataset(s.dataset());
            } else if (!d->walking && !(d->dataset && d->dataset->enablingControls())) {
                // controls enabled again: the data change that follows reads the rows
                d->onDataChange(nullptr);
            }
        });
    }
    d->bindDataset(source ? source->dataset() : nullptr);
}

db::DataSource *DatasetModel::dataSource() const { return d->source; }

void DatasetModel::setDataset(db::Dataset *dataset)
{
    if (!d->own)
        d->own = std::make_unique<db::DataSource>();
    setDataSource(d->own.get());
    d->own->setDataset(dataset);
    d->bindDataset(dataset);
}

db::Dataset *DatasetModel::dataset() const { return d->dataset; }

void DatasetModel::setColumns(const std::vector<Column> &columns)
{
    d->explicitColumns = columns;
    reload();
}

std::vector<DatasetModel::Column> DatasetModel::columns() const { return d->explicitColumns; }
bool DatasetModel::hasExplicitColumns() const { return !d->explicitColumns.empty(); }

db::Field *DatasetModel::fieldAt(int column) const
{
    return column >= 0 && column < int(d->fields.size()) ? d->fields[size_t(column)] : nullptr;
}

int DatasetModel::columnOf(const QString &fieldName) const
{
    for (size_t i = 0; i < d->fields.size(); ++i)
        if (d->fields[i]->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int DatasetModel::columnWidth(int column) const
{
    db::Field *f = fieldAt(column);
    if (!f)
        return 0;
    if (!d->explicitColumns.empty())
        for (const Column &c : d->explicitColumns)
            if (c.field.compare(f->fieldName(), Qt::CaseInsensitive) == 0 && c.width > 0)
                return c.width;
    if (f->displayWidth() > 0)
        return f->displayWidth();
    return std::clamp(f->size() > 0 ? f->size() : 10, int(f->displayLabel().size()), 40);
}

int DatasetModel::currentRow() const { return d->current; }

void DatasetModel::setCurrentRow(int row)
{
    db::Dataset *ds = d->dataset;
    // rows held back stand for no record of the dataset
    if (!ds || !ds->isActive() || d->changingRows || d->heldBack || row < 0 || row >= d->rowTotal || row == d->current)
        return;
    if (d->insertRow >= 0) {
        // Leaving the row being inserted posts it, as moving off a new row does in a grid.
        ds->post();
        return;
    }
    ds->setRecNo(row + 1);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : d->rowTotal;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(d->fields.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= d->rowTotal || index.column() >= int(d->fields.size()))
        return {};
    db::Field *f = d->fields[size_t(index.column())];
    if (role == Qt::TextAlignmentRole)
        return f->isNumericType() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == GroupStartRole)
        return !groupField_.isEmpty() && !repeatsGroup(index.row());
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != FieldValueRole)
        return {};
    const int row = index.row();
    if (role == Qt::DisplayRole && !groupField_.isEmpty() && f->fieldName().compare(groupField_, Qt::CaseInsensitive) == 0 && repeatsGroup(row))
        return QString();
    db::Dataset *ds = d->dataset;
    // The row shown from the dataset's buffer is the one the model was told of: a new row the
    // view has not yet been told of is not there yet.
    const db::DatasetState state = ds ? ds->state() : db::DatasetState::Inactive;
    const int bufferRow = d->insertRow >= 0 ? (state == db::DatasetState::Insert ? d->insertRow : -1)
                                            : (state == db::DatasetState::Edit ? d->current : -1);
    if (row == bufferRow) {
        if (role == Qt::DisplayRole)
            return f->displayText();
        return f->value();
    }
    int cached = row;
    if (d->insertRow >= 0 && row > d->insertRow)
        --cached;
    if (cached < 0 || cached >= int(d->rows.size()) || row == d->insertRow)
        return {};
    const RowCache &r = d->rows[size_t(cached)];
    if (role != Qt::DisplayRole)
        return r.values.value(index.column());
    if (r.texts.isEmpty() && !r.values.isEmpty()) {
        r.texts.reserve(r.values.size());
        for (qsizetype i = 0; i < r.values.size() && i < qsizetype(d->fields.size()); ++i)
            r.texts.append(d->fields[size_t(i)]->displayTextOf(r.values[i]));
    }
    return r.texts.value(index.column());
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::BackgroundRole && (!highlightedTitle_.isEmpty() || otherTitlesColor_.isValid())) {
        db::Field *f = fieldAt(section);
        if (f && !highlightedTitle_.isEmpty() && f->fieldName().compare(highlightedTitle_, Qt::CaseInsensitive) == 0)
            return QBrush(highlightColor_);
        return otherTitlesColor_.isValid() ? QVariant(QBrush(otherTitlesColor_)) : QVariant();
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    db::Field *f = fieldAt(section);
    if (!f)
        return {};
    for (const Column &c : d->explicitColumns)
        if (!c.title.isEmpty() && c.field.compare(f->fieldName(), Qt::CaseInsensitive) == 0)
            return QString(c.title).replace(u'~', u'\n');
    return f->displayLabel();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void DatasetModel::setHighlightedTitle(const QString &fieldName, const QColor &color)
{
    highlightedTitle_ = color.isValid() ? fieldName.trimmed() : QString();
    highlightColor_ = color;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DatasetModel::setOtherTitlesColor(const QColor &color)
{
    otherTitlesColor_ = color;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DatasetModel::setGroupField(const QString &fieldName)
{
    groupField_ = fieldName.trimmed();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Whether the row's group value is the row before's; only over the rows read, never over a
// row being inserted or edited.
bool DatasetModel::repeatsGroup(int row) const
{
    const int column = columnOf(groupField_);
    if (column < 0 || row <= 0 || d->insertRow >= 0 || row >= int(d->rows.size()))
        return false;
    const db::Dataset *ds = d->dataset;
    if (ds && ds->state() == db::DatasetState::Edit && (row == d->current || row - 1 == d->current))
        return false;
    const QVariantList &atual = d->rows[size_t(row)].values, &anterior = d->rows[size_t(row - 1)].values;
    return column < atual.size() && column < anterior.size() && atual[column] == anterior[column];
}

void DatasetModel::reload()
{
    d->rebuild();
}

// ---------------------------------------------------------------------------------------------

void DatasetModel::Impl::bindDataset(db::Dataset *ds)
{
    if (ds == dataset && (ds || rowTotal == 0)) {
        if (ds)
            rebuild();
        return;
    }
    beforeScroll.detach();
    afterScroll.detach();
    beforeOpen.detach();
    afterOpen.detach();
    afterClose.detach();
    dataset = ds;
    opening = false;
    if (ds) {
        // Rows are read once the open is complete, after the data module has given the
        // fields their labels, order and visibility in its own after-open handler.
        beforeOpen.attach(ds->beforeOpen, [this](db::Dataset &) { opening = true; });
        afterOpen.attach(ds->afterOpen, [this](db::Dataset &) {
            opening = false;
            // held: the new rows wait while the columns shown still stand, the same field set
            // (emptied where it stands) or fields a close keeps
            if (held()
                && ((dataset == shownDataset && dataset->fieldsGeneration() == shownGeneration)
                    || std::all_of(fields.begin(), fields.end(), [](const db::Field *f) { return f && f->isPersistent(); }))) {
                heldBack = true;
                return;
            }
            // With the controls off, an opening told again over the rows kept (a save's, over what
            // it wrote) leaves the rows to the dataset: it tells them when the controls come back,
            // all of them when it really read them again. The titles are told again.
            if (keepsColumnsWhileOff())
                return;
            rebuild();
        });
        // Even with the controls held off: the fields the model points at are gone.
        afterClose.attach(ds->afterClose, [this](db::Dataset &) {
            opening = false;
            rebuild();
        });
        beforeScroll.attach(ds->beforeScroll, [this](db::Dataset &) {
            if (!walking)
                scrolling = true;
        });
        afterScroll.attach(ds->afterScroll, [this](db::Dataset &) {
            if (!walking)
                onScrolled();
        });
    }
    rebuild();
}

void DatasetModel::Impl::forgetSource()
{
    dataChange.detach();
    stateChange.detach();
    release.attach(nullptr);
    source = nullptr;
    bindDataset(nullptr);
}

void DatasetModel::Impl::onDataChange(db::Field *f)
{
    if (walking || opening)
        return;
    if (held()) {
        heldBack = true;
        return;
    }
    if (heldBack) {   // a hold ended untold (its source off): the rows may all differ
        rebuild();
        return;
    }
    // One row inserted, edited, posted, cancelled or deleted is told to the view as that row
    // alone, also in the middle of the scroll that goes with it.
    if (!f && applyRowChange())
        return;
    if (scrolling) {
        stale = true;   // settled when the scroll ends
        return;
    }
    if (!dataset || !dataset->isActive()) {
        if (rowTotal != 0 || !fields.empty())
            rebuild();
        return;
    }
    const db::DatasetState state = dataset->state();
    if (f || state == db::DatasetState::Edit) {
        if (expectedRows() != rowTotal) {
            rebuild();
            return;
        }
        bufferShown = true;
        // a looked-up or calculated column of the row follows the field it reads
        if (f && std::any_of(fields.begin(), fields.end(), [](const db::Field *c) { return c && c->kind() != db::FieldKind::Data; }))
            f = nullptr;
        const int column = f ? q->columnOf(f->fieldName()) : -1;
        if (current >= 0 && (!f || column >= 0))
            emit q->dataChanged(q->index(current, f ? column : 0),
                                q->index(current, f ? column : int(fields.size()) - 1));
        return;
    }
    // Opened, closed, refreshed, sorted, applied: the rows may all differ.
    rebuild();
}

// The model's rows agree with the dataset's around the row told, or the change is not applied
// here and all the rows are read again.
bool DatasetModel::Impl::applyRowChange()
{
    if (!dataset || !dataset->isActive() || dataset->controlsDisabled())
        return false;
    const db::RowChange change = dataset->rowChange();
    if (change.kind == db::RowChange::Kind::Rows)
        return false;
    const int row = change.row;
    const int count = dataset->recordCount();
    const int held = int(rows.size());
    const db::DatasetState state = dataset->state();
    const bool inserting = state == db::DatasetState::Insert;
    const bool editing = state == db::DatasetState::Edit;
    if ((row < 0 && change.kind != db::RowChange::Kind::Values) || rowTotal != held + (insertRow >= 0 ? 1 : 0))
        return false;
    struct Changing {
        bool &flag;
        ~Changing() { flag = false; }
    } changing{changingRows};
    changingRows = true;
    switch (change.kind) {
    case db::RowChange::Kind::Rows:
        return false;
    case db::RowChange::Kind::Values: {
        // Rows changed where they stand while the controls were off: those rows are read again,
        // and each that now differs is told to the view.
        if (inserting || editing || insertRow >= 0 || held != count || rowsUnread)
            return false;
        std::vector<int> at;
        for (int r : dataset->changedRows())
            if (r >= 0 && r < held)
                at.push_back(r);
        const int shownRow = bufferShown && current < held ? current : -1;
        if (shownRow >= 0 && !std::binary_search(at.begin(), at.end(), shownRow))
            at.insert(std::upper_bound(at.begin(), at.end(), shownRow), shownRow);
        // each row compared where the dataset holds it, in the columns that may have changed:
        // only one that differs is copied
        const std::vector<int> columns = columnsChangedWhileHeld();
        if (columns.empty())
            at.assign(shownRow >= 0 ? 1 : 0, shownRow);
        std::vector<int> differ;
        if (!at.empty())
            walk([&](db::Dataset &ds) {
                for (int r : at) {
                    ds.setRecNo(r + 1);
                    RowCache &old = rows[size_t(r)];
                    if (r == shownRow || !currentRowHolds(old.values, columns)) {
                        old = readCurrentRow();
                        differ.push_back(r);
                    }
                }
            });
        bufferShown = false;
        if (!fields.empty())
            for (int r : differ)
                emit q->dataChanged(q->index(r, 0), q->index(r, int(fields.size()) - 1));
        stale = false;
        scrolling = false;
        updateCurrent();
        return true;
    }
    case db::RowChange::Kind::Inserted:
        if (!inserting || held != count || row > count || row != dataset->recNo() - 1)
            return false;
        if (insertRow == row) {   // told again, the new row's first values set meanwhile
            rowValuesChanged(row);
            return true;
        }
        if (insertRow >= 0)
            return false;
        q->beginInsertRows({}, row, row);
        insertRow = row;
        ++rowTotal;
        q->endInsertRows();
        break;
    case db::RowChange::Kind::Changed:
        if (row != dataset->recNo() - 1)
            return false;
        if (inserting || editing) {   // the row being edited shows its buffer
            if ((inserting ? insertRow != row || held != count : insertRow >= 0 || held != count || row >= count))
                return false;
            bufferShown = true;
            rowValuesChanged(row);
            return true;
        }
        if (insertRow >= 0) {   // the new row posted: it is among the dataset's rows now
            if (insertRow != row || held + 1 != count)
                return false;
            rows.insert(rows.begin() + row, readCurrentRow());
            insertRow = -1;
            bufferShown = false;
            rowValuesChanged(row);
            return true;
        }
        if (held != count || row >= count)
            return false;
        // posted or cancelled: told again after the state, when nothing moved in between
        if (RowCache now = readCurrentRow(); now.values != rows[size_t(row)].values || bufferShown) {
            rows[size_t(row)] = std::move(now);
            bufferShown = false;
            rowValuesChanged(row);
        }
        return true;
    case db::RowChange::Kind::Removed:
        if (inserting || editing)
            return false;
        if (insertRow >= 0) {   // the new row cancelled
            if (insertRow != row || held != count)
                return false;
            q->beginRemoveRows({}, row, row);
            insertRow = -1;
            --rowTotal;
            q->endRemoveRows();
        } else if (held == count + 1 && row < held) {
            q->beginRemoveRows({}, row, row);
            rows.erase(rows.begin() + row);
            --rowTotal;
            q->endRemoveRows();
        } else if (held != count) {
            return false;
        }   // else told again after the state
        bufferShown = false;
        break;
    }
    // The view moved its own cursor over the rows that came or went; the dataset's is the one.
    current = currentFromDataset();
    emit q->currentRowChanged(current);
    return true;
}

void DatasetModel::Impl::rowValuesChanged(int row)
{
    if (row >= 0 && row < rowTotal && !fields.empty())
        emit q->dataChanged(q->index(row, 0), q->index(row, int(fields.size()) - 1));
    if (current != row)
        updateCurrent();
}

void DatasetModel::Impl::onScrolled()
{
    scrolling = false;
    if (held() || heldBack) {
        if (!held())
            rebuild();
        else
            heldBack = true;
        return;
    }
    if (dataset && dataset->controlsDisabled()) {
        stale = true;   // the controls catch up when they are enabled again
        return;
    }
    // Appending, inserting and deleting scroll too: then the rows themselves changed.
    const bool insertChanged = (dataset && dataset->state() == db::DatasetState::Insert) != (insertRow >= 0);
    if (insertChanged || expectedRows() != rowTotal) {
        rebuild();
        return;
    }
    stale = false;
    updateCurrent();
}

void DatasetModel::Impl::resolveColumns()
{
    fields.clear();
    if (!dataset)
        return;
    if (!explicitColumns.empty()) {
        for (const Column &c : explicitColumns)
            if (db::Field *f = dataset->findField(c.field))
                fields.push_back(f);
        return;
    }
    for (int i = 0; i < dataset->fieldCount(); ++i)
        if (dataset->field(i).visible())
            fields.push_back(&dataset->field(i));
}

int DatasetModel::Impl::expectedRows() const
{
    if (!dataset || !dataset->isActive())
        return 0;
    return dataset->recordCount() + (dataset->state() == db::DatasetState::Insert ? 1 : 0);
}

int DatasetModel::Impl::currentFromDataset() const
{
    if (!dataset || !dataset->isActive() || expectedRows() == 0)
        return -1;
    return std::clamp(dataset->recNo() - 1, 0, expectedRows() - 1);
}

// The dataset keeps its rows; the model reads them by walking the dataset, with its scroll
// handlers and its controls held off so that nobody sees the walk, and puts the cursor back
// exactly where it was, flags included.
template <class F>
void DatasetModel::Impl::walk(F read)
{
    db::Dataset &ds = *dataset;
    const int total = ds.recordCount();
    const int recNo = ds.recNo();
    const bool bof = ds.bof(), eof = ds.eof();
    const auto before = ds.beforeScroll.handler();
    const auto after = ds.afterScroll.handler();
    walking = true;
    ds.beforeScroll.clear();
    ds.afterScroll.clear();
    ds.disableControls();
    struct Restore {
        Impl &d;
        db::Dataset &ds;
        db::Event<db::Dataset &>::Handler before, after;
        ~Restore()
        {
            ds.enableControls();
            ds.beforeScroll.set(before);
            ds.afterScroll.set(after);
            d.walking = false;
        }
    } restore{*this, ds, before, after};
    read(ds);
    // The flags count only where they still hold: a sort moves the record and leaves them.
    if (eof && recNo == total) {
        ds.last();
    } else if (bof && recNo <= 1) {
        ds.first();
    } else {
        ds.first();
        if (recNo > 1) {
            ds.moveBy(recNo - 1);
        } else {
            ds.next();
            ds.prior();
        }
    }
}

void DatasetModel::Impl::readRows()
{
    rows.clear();
    lookupsRead.assign(fields.size(), 0);
    for (size_t c = 0; c < fields.size(); ++c)
        if (const db::Field *f = fields[c]; f && f->kind() == db::FieldKind::Lookup && f->lookupDataset)
            lookupsRead[c] = f->lookupDataset->revision();
    const int total = dataset->recordCount();
    if (total <= 0)
        return;
    rows.reserve(size_t(total));
    walk([&](db::Dataset &ds) {
        ds.first();
        for (int i = 0; i < total; ++i) {
            rows.push_back(readCurrentRow());
            ds.next();
        }
    });
}

bool DatasetModel::Impl::columnHolds(size_t c, const QVariant &value) const
{
    const db::Field *f = fields[c];
    if (!f)
        return false;
    const QVariant *held = f->dataset().heldValueOf(*f);
    return held ? *held == value : f->value() == value;
}

bool DatasetModel::Impl::currentRowHolds(const QVariantList &values) const
{
    if (values.size() != qsizetype(fields.size()))
        return false;
    for (size_t c = 0; c < fields.size(); ++c)
        if (!columnHolds(c, values[qsizetype(c)]))
            return false;
    return true;
}

bool DatasetModel::Impl::currentRowHolds(const QVariantList &values, const std::vector<int> &columns) const
{
    if (values.size() != qsizetype(fields.size()))
        return false;
    for (int c : columns)
        if (!columnHolds(size_t(c), values[qsizetype(c)]))
            return false;
    return true;
}

std::vector<int> DatasetModel::Impl::columnsChangedWhileHeld() const
{
    std::vector<int> out;
    for (size_t c = 0; c < fields.size(); ++c) {
        const db::Field *f = fields[c];
        bool may = !f || &f->dataset() != dataset || dataset->changedWhileHeld(*f);
        if (!may && f->kind() == db::FieldKind::Lookup)
            may = c >= lookupsRead.size() || !f->lookupDataset || f->lookupDataset->revision() != lookupsRead[c];
        if (may)
            out.push_back(int(c));
    }
    return out;
}

RowCache DatasetModel::Impl::readCurrentRow() const
{
    RowCache r;
    r.values.reserve(qsizetype(fields.size()));
    for (db::Field *f : fields)
        r.values.append(f->value());
    return r;
}

void DatasetModel::Impl::rebuild()
{
    heldBack = false;
    // A list emptied over the same columns and widths (a detail emptied where it stands, at
    // every new record of its master, is told as read again): its rows go, and the titles it
    // reads are told again; the columns stay as they were laid out.
    if (dataset && dataset->isActive() && insertRow < 0 && rowTotal == int(rows.size()) && !rowsUnread && !stale
        && dataset->state() == db::DatasetState::Browse && !dataset->controlsDisabled() && dataset->recordCount() == 0
        && dataset == shownDataset && dataset->fieldsGeneration() == shownGeneration) {
        std::vector<db::Field *> antes = std::move(fields);
        resolveColumns();
        bool iguais = fields == antes && shownWidths.size() == fields.size();
        for (size_t c = 0; c < fields.size() && iguais; ++c)
            iguais = q->columnWidth(int(c)) == shownWidths[c];
        if (iguais) {
            bufferShown = false;
            scrolling = false;
            current = -1;
            if (rowTotal > 0) {
                q->beginRemoveRows({}, 0, rowTotal - 1);
                rows.clear();
                rowTotal = 0;
                q->endRemoveRows();
            }
            if (!fields.empty())
                emit q->headerDataChanged(Qt::Horizontal, 0, int(fields.size()) - 1);
            emit q->emptyReadAgain();
            emit q->currentRowChanged(current);
            return;
        }
        fields = std::move(antes);
    }
    q->beginResetModel();
    bufferShown = false;
    scrolling = false;
    stale = false;
    resolveColumns();
    insertRow = -1;
    try {
        if (dataset && dataset->isActive()) {
            const db::DatasetState state = dataset->state();
            if (state == db::DatasetState::Insert) {
                // The rows around the new one are those read before the insert began.
                insertRow = std::clamp(dataset->recNo() - 1, 0, int(rows.size()));
                if (int(rows.size()) != dataset->recordCount())
                    rows.clear();
            } else if (state == db::DatasetState::Browse && !dataset->controlsDisabled()) {
                readRows();
                rowsUnread = false;
            } else if (state == db::DatasetState::Browse) {
                stale = true;
                rowsUnread = true;
            }
        } else {
            rows.clear();
            rowsUnread = false;
        }
    } catch (...) {
        rows.clear();
        rowTotal = 0;
        current = -1;
        q->endResetModel();
        throw;
    }
    rowTotal = dataset && dataset->isActive() ? int(rows.size()) + (insertRow >= 0 ? 1 : 0) : 0;
    if (insertRow < 0 && dataset && dataset->isActive() && rowTotal != dataset->recordCount())
        rowTotal = int(rows.size());
    current = rowTotal ? std::clamp(currentFromDataset(), 0, rowTotal - 1) : -1;
    shownDataset = dataset && dataset->isActive() ? dataset : nullptr;
    shownGeneration = shownDataset ? dataset->fieldsGeneration() : 0;
    shownWidths.clear();
    for (size_t c = 0; c < fields.size(); ++c)
        shownWidths.push_back(q->columnWidth(int(c)));
    q->endResetModel();
    emit q->currentRowChanged(current);
}

bool DatasetModel::Impl::keepsColumnsWhileOff()
{
    if (!dataset || !dataset->isActive() || !dataset->controlsDisabled() || dataset->state() != db::DatasetState::Browse
        || dataset != shownDataset || dataset->fieldsGeneration() != shownGeneration || rowsUnread || insertRow >= 0
        || rowTotal != int(rows.size()))
        return false;
    std::vector<db::Field *> antes = fields;
    resolveColumns();
    bool iguais = fields == antes && shownWidths.size() == fields.size();
    for (size_t c = 0; c < fields.size() && iguais; ++c)
        iguais = q->columnWidth(int(c)) == shownWidths[c];
    if (!iguais) {
        fields = std::move(antes);
        return false;
    }
    if (!fields.empty())
        emit q->headerDataChanged(Qt::Horizontal, 0, int(fields.size()) - 1);
    return true;
}

void DatasetModel::Impl::updateCurrent()
{
    const int now = currentFromDataset();
    if (now == current)
        return;
    current = now;
    emit q->currentRowChanged(current);
}

}
