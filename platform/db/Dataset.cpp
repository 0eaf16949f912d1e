/*
 * Keeps the rows of a query, table, procedure or local dataset in memory, with a cursor, one edit
 * buffer and cached updates. open() fetches a Result, binds its columns to fields by slot and
 * loads the rows; a packed row becomes a Wide once it needs values of its own. Edits go into
 * d->buffer, and post() either writes them at once or, under BatchOptimistic, marks them for
 * applyUpdates(). Changes get a new revision and go to the data sources, or are held while the
 * controls are disabled. Moves first call checkBrowseMode, which posts or cancels a pending edit.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values_p.h"
#include "platform/db/WriteJournal.h"
#include "platform/db/tsql/Functions.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

namespace db {

namespace {

// A row as values: one the program edits or inserts, one of a rowset made in C++. Rows read and
// never changed stay packed in the dataset's store, their calculated values beside them.
struct Wide {
    // Slots number the result columns first and the calculated fields after them. values, original
    // and changed share that numbering and have slotCount entries; checked may be shorter, even
    // empty, so its size is tested before it is read.
    QVariantList values;    // by slot
    QVariantList original;  // as read from the database
    // a byte a slot: a row is copied at every edit and every write, and a vector<bool> copies
    // its bits one by one
    std::vector<char> changed;
    std::vector<char> checked;  // changed by the operator, so checked against `original` when written
    bool deleteChecked = true;  // deleted by the operator: found by every column read
    RowStatus status = RowStatus::Unchanged;
    qint64 seq = 0;         // order of the change in the cache
};

// A row of the dataset: its bookmark and, once it has them, its values. A packed row is the
// store's row id - packedBase.
struct Row {
    // Ids start at 1, which leaves 0 free to mean no row, both as a bookmark and in locatedId.
    qint64 id = 0;
    std::shared_ptr<Wide> wide;
    // a packed row's calculated values, from the first calculated slot on (a wide row holds
    // them with its others)
    std::shared_ptr<QVariantList> calculated;
};

// Assigning a Row shares its Wide and its calculated list between both copies. This gives the copy
// its own, so that editing it leaves the stored row as it was. The QVariantLists inside are
// implicitly shared, so their elements are copied when one side changes.
Row copyRow(const Row &r)
{
    return {r.id, r.wide ? std::make_shared<Wide>(*r.wide) : nullptr,
            r.calculated ? std::make_shared<QVariantList>(*r.calculated) : nullptr};
}

// Field, column and dataset names are compared under this key, so surrounding spaces and whatever
// tsql::fold levels out make no difference.
QString fieldKey(const QString &name)
{
    return tsql::fold(name.trimmed());
}

// Depth of the nested OwnWrites scopes on this thread. Above 0, a value stored is not marked as
// checked and a delete is not checked against the columns read, so such a write finds its row by
// the target's key columns.
thread_local int ownWrites = 0;

// One count for every dataset, so that no two datasets, nor one dataset closed and another made
// where it was, ever show the same revision.
std::atomic<quint64> lastRevision{0};

// The row as written: what it holds is now what the database holds.
void settle(Wide &w)
{
    // A later write takes its key and its conflict check from original, so both must start from
    // what was just written and not from the first reading. checked is emptied rather than zeroed,
    // because a slot past its end already counts as unchecked.
    w.original = w.values;
    w.changed.assign(w.changed.size(), false);
    w.checked.clear();
    w.deleteChecked = true;
    w.status = RowStatus::Unchanged;
}

// The column of each slot written, by the slot: every row written reads them all.
class SlotColumns {
public:
    // Expects a slot of 0 or more; resolveTarget skips the fields that have none. Slots passed
    // over on the way stay nullopt, which is how contains() tells them from written ones.
    void insert(int slot, const QString &column)
    {
        if (size_t(slot) >= names_.size())
            names_.resize(size_t(slot) + 1);
        names_[size_t(slot)] = column;
    }
    bool contains(int slot) const { return slot >= 0 && size_t(slot) < names_.size() && names_[size_t(slot)].has_value(); }
    // Returns a reference to a static empty string for a slot that is not written, so the caller
    // gets something that outlives the call either way.
    const QString &operator[](int slot) const
    {
        static const QString none;
        return contains(slot) ? *names_[size_t(slot)] : none;
    }

private:
    std::vector<std::optional<QString>> names_;
};

// Where cached updates go: the base table, the slotCount written and the key.
struct Target {
    QString schema, table;
    std::vector<int> writable;  // slotCount of fields of the base table
    SlotColumns columnOf;
    // Slots whose original values pick out the row in an update or a delete: the key fields set on
    // the dataset, else the primary key, else the written columns other than blobs and memos.
    std::vector<int> key;
    int identity = -1;
    std::vector<char> filledByDatabase;   // by slot: a default or the identity, which an insert reads back
};

}

// Rows held as values: a snapshot outlives the store it was taken from (a reopening).
struct Dataset::Snapshot {
    // restore() compares this with the dataset's own count, since the rows below are indexed by
    // slot and would not fit another set of fields.
    int slotCount = 0;
    std::vector<Row> rows, deleted;
    std::optional<Row> buffer;
    int cur = -1, insertAt = -1;
    DatasetState state = DatasetState::Inactive;
    bool modified = false, bof = true, eof = true;
};

// A forward read's window: the rows read at a time, and the ones before kept for a step back.
constexpr int kForwardBatch = 2000;
// These rows go in front of the next batch. After a window of 2000, the new one begins with the
// last 16 old rows and the batch follows from index 16 on.
constexpr int kForwardKept = 16;

struct Dataset::Impl {
    int firstRows = -1; // the rows the next fetch reads (openFirstRows), negative for all
    bool forward = false;
    std::unique_ptr<RowCursor> cursor;  // a forward read's rows still to come
    bool windowAtStart = true;          // the rows held begin with the statement's first
    std::vector<ResultColumn> columns;
    int slotCount = 0;
    PackedRows store;      // the rows as read
    qint64 packedBase = 0; // id of the store's first row
    std::vector<Row> rows;
    std::vector<Row> deleted;
    // Index into rows, or -1 without rows. During an insert it stays on the row that was current,
    // because the new row lives in buffer until it is posted; cancel() relies on that to return
    // there.
    int cur = -1;
    std::optional<Row> buffer;  // the row being edited or inserted (wide)
    // Where post() puts a new row: rows.size() for append(), the current index for insert().
    // recNo() answers insertAt + 1 in the meantime.
    int insertAt = -1;
    // Neither counter restarts at a reload, so rows read again get new ids and gotoBookmark() does
    // not find the marks taken before.
    qint64 nextId = 1, nextSeq = 1;
    std::vector<DataSource *> sources;
    // The row onCalcFields is working on, otherwise null. current() prefers it to the buffer and
    // the cursor, so the handler's field reads see this row, and storeValue() then takes values
    // for calculated fields alone.
    Row *calcRow = nullptr;
    // What the master's fields held when this detail last took them, in the order of the matching
    // parameters. Without a value here masterChanged() cannot conclude that nothing changed, and
    // so reads again.
    std::optional<QVariantList> masterValues;
    quint64 loads = 0;        // times the rows were read: a detail reads again after each
    quint64 masterLoads = 0;  // the master's loads when this detail took its values
    bool noRowsWithoutKey = false;   // setNoRowsWithoutMasterKey
    std::optional<Target> target;
    // The target last resolved and what it was resolved from: a detail read again at every
    // record over the same statement finds its table's columns by folded name only once.
    struct KeptTarget {
        Target target;
        std::shared_ptr<const TableInfo> info;   // the catalogue's entry, the same while it stands
        const Connection *connection = nullptr;
        QString updateTable;
        QStringList keyFields;
        std::vector<ResultColumn> columns;
        std::vector<std::tuple<QString, FieldKind, FieldType, int>> fields;
    };
    std::optional<KeptTarget> keptTarget;
    // The row the last lookup found by its key: a grid asks each row's lookups, mostly by a key
    // just asked (two result columns of one product, or many rows with none), and the rows are
    // the same while the revision, the fields and the rows held are.
    struct LookupMemo {
        bool valid = false;
        quint64 revision = 0, generation = 0;
        qint64 base = 0;
        size_t count = 0;
        QString fields;
        QVariant key;
        // A miss is remembered as well: valid is true and this is nullopt.
        std::optional<int> at;
    } lookupMemo;
    std::vector<Field *> slotField;  // the data or calculated field of each slot
    // fields by folded name, and by the spellings asked for so far
    QHash<QString, Field *> names;
    mutable QHash<QString, Field *> spellings;
    // Drawn from the same counter as the revisions, so a number is not used twice, not even by
    // another dataset. lookupMemo and calcSlots compare it to notice that the fields have changed.
    quint64 fieldsGeneration = ++lastRevision;
    std::vector<int> calcSlots;   // as of calcSlotsGeneration
    quint64 calcSlotsGeneration = 0;
    // calc() also rebuilds the list when this differs from the dataset's present state, since
    // open() assigns the slots and close() takes them away.
    bool calcSlotsOpen = false;
    // where the values of the packed row last read begin
    mutable qint64 locatedId = 0;
    mutable PackedRows::Located located;

    void reindex(const Dataset &ds);
    const PackedRows::Located &locatedRow(const Row &r) const
    {
        // Reading several fields of one packed row finds the row in the store once. With
        // packedBase 101, the row of id 104 is the store's row 3. Whoever replaces or clears store
        // must set locatedId to 0, or located would describe a row of the old one.
        if (locatedId != r.id) {
            store.locate(r.id - packedBase, int(columns.size()), located);
            locatedId = r.id;
        }
        return located;
    }
    // The value of field f (of slot `slot`) in row r as the field holds it.
    QVariant valueOf(const Row &r, int slot, FieldType type) const
    {
        if (r.wide)
            return slot < r.wide->values.size() ? r.wide->values.at(slot) : QVariant(); // a read never detaches
        if (slot >= int(columns.size())) {
            // With 5 result columns, slot 6 gives 1: the second calculated value.
            const qsizetype at = slot - qsizetype(columns.size());
            return r.calculated && at < r.calculated->size() ? r.calculated->at(at) : QVariant();
        }
        return toFieldValue(type, store.valueOf(locatedRow(r), slot), false);
    }
    QVariant originalOf(const Row &r, int slot, FieldType type) const
    {
        // A packed row was not changed since it was read, so its present value serves as its
        // original; a wide row keeps the two apart.
        if (r.wide)
            return slot < r.wide->original.size() ? r.wide->original[slot] : QVariant();
        return valueOf(r, slot, type);
    }
    FieldType typeOf(int slot) const
    {
        // A slot may have no field, such as the second of two result columns with the same name;
        // its type is then Unknown.
        const Field *f = slot >= 0 && slot < int(slotField.size()) ? slotField[size_t(slot)] : nullptr;
        return f ? f->dataType() : FieldType::Unknown;
    }
    // The row's values made wide, in place.
    Wide &widen(Row &r);

    Result fetch(Dataset &ds);
    void loadRows(Dataset &ds, Result &r);
    // A forward read's next window; false when the statement has no more rows.
    bool readMore(Dataset &ds);
    // The sources told of a change, and of what it did to the rows while they are told.
    void notifyState(Dataset &ds, RowChange change = {});
    void notifyData(Dataset &ds, Field *f, RowChange change = {});
    // The same, for what changes no row: a move, or what was held told at last.
    void tellState(Dataset &ds, RowChange change = {});
    void tellData(Dataset &ds, Field *f, RowChange change = {});
    // The position moved over the same rows.
    void notifyMoved(Dataset &ds);
    // What the sources were not told while the controls were off: the rows whose values
    // changed where they stand, unless the rows changed as a whole.
    void hold(const Dataset &ds, RowChange change);
    std::vector<int> heldRows, toldRows;
    // The columns whose values may have changed in some row while the controls were off, a
    // byte a slot: a reader of the rows told compares only those.
    std::vector<char> heldSlots, toldSlots;
    bool heldAllSlots = false, toldAllSlots = true, holdingSlots = false;
    void touch(int slot)
    {
        // Does nothing outside a hold of the controls, or once heldAllSlots makes single columns
        // pointless. Callers may pass the slot of a field that has none.
        if (!holdingSlots || heldAllSlots || slot < 0)
            return;
        if (size_t(slot) >= heldSlots.size())
            heldSlots.resize(std::max(size_t(slotCount), size_t(slot) + 1), 0);
        heldSlots[size_t(slot)] = 1;
    }
    void touchAll()
    {
        if (holdingSlots)
            heldAllSlots = true;
    }
    bool heldWhole = false;
    // Row count and state at the start of the hold. enableControls() tells single rows only when
    // both still fit, because a row index held earlier could otherwise point at another row.
    int heldCount = -1;
    DatasetState heldState = DatasetState::Inactive;
    void calc(Dataset &ds, Row &r);
    static void checkRequired(const Dataset &ds, const Wide &w);
    void checkActive(const Dataset &ds) const;
    void checkCanModify(const Dataset &ds) const;
    void checkBrowseMode(Dataset &ds);
    void setState(Dataset &ds, DatasetState s, RowChange change = {});
    void position(Dataset &ds, int index);
    const Target &resolveTarget(Dataset &ds);
    void write(Dataset &ds, Wide &row, RowStatus op, qint64 *identity);
    void applySort(Dataset &ds);
    void takeMasterValues(Dataset &ds);
    bool isMaster() const;
    std::optional<int> find(Dataset &ds, const QString &fields, const QVariant &values, int options) const;

    // Field reads go to the row being calculated, else to the edit buffer, else to the stored row
    // at cur, else nowhere. The pointer can lead into rows or buffer, so it must not be kept over
    // a change of either.
    const Row *current() const
    {
        if (calcRow)
            return calcRow;
        if (buffer)
            return &*buffer;
        return cur >= 0 && cur < int(rows.size()) ? &rows[size_t(cur)] : nullptr;
    }
    // The lists get one empty entry for each slot, so that code working on a wide row can index
    // them by slot directly.
    Row newRow()
    {
        Row r{nextId++, std::make_shared<Wide>()};
        r.wide->values = QVariantList(slotCount);
        r.wide->original = QVariantList(slotCount);
        r.wide->changed.assign(size_t(slotCount), false);
        return r;
    }
};

// Gives a packed row values of its own, and returns a row that is already wide as it stands, so it
// may be called without asking first. original takes the same values, which makes the row count as
// unchanged. r.wide is set last on purpose: while it is null, valueOf() reads from the packed
// store.
Wide &Dataset::Impl::widen(Row &r)
{
    if (r.wide)
        return *r.wide;
    auto w = std::make_shared<Wide>();
    w->values = QVariantList(slotCount);
    const int packed = std::min(int(columns.size()), slotCount);
    // A slot without a data field, such as a repeated column or one whose name belongs to a
    // calculated field, stays empty in the wide row.
    for (int s = 0; s < packed; ++s)
        if (const Field *f = slotField[size_t(s)]; f && f->kind() == FieldKind::Data)
            w->values[s] = valueOf(r, s, f->dataType());
    if (r.calculated) {
        for (qsizetype i = 0; i < r.calculated->size() && packed + i < slotCount; ++i)
            w->values[packed + i] = r.calculated->at(i);
        r.calculated.reset();
    }
    w->original = w->values;
    w->changed.assign(size_t(slotCount), false);
    r.wide = std::move(w);
    return *r.wide;
}

// Must follow a change of fields_ that removes or renames an entry. Of two fields with the same
// key the first one in the list is found. The spellings go too, as they hold Field pointers that
// may be gone and misses that may now be hits.
void Dataset::Impl::reindex(const Dataset &ds)
{
    names.clear();
    spellings.clear();
    fieldsGeneration = ++lastRevision;
    for (const auto &f : ds.fields_)
        if (const QString k = fieldKey(f->fieldName()); !names.contains(k))
            names.insert(k, f.get());
}

Dataset::Dataset(const QString &name) : d(std::make_unique<Impl>()), name_(name) {}

Dataset::~Dataset()
{
    // Destroyed here rather than later with the members, so that this dataset's sources and
    // connection are still linked while its children go.
    children_.clear();
    if (masterSource_) {
        auto &details = masterSource_->details_;
        details.erase(std::remove(details.begin(), details.end(), this), details.end());
    }
    // A copy, because setDataset(nullptr) calls back into detachDataSource, which erases from
    // d->sources during the loop.
    for (DataSource *s : std::vector<DataSource *>(d->sources))
        s->setDataset(nullptr);
    if (connection_) {
        auto &list = connection_->datasets_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// The dataset closes while the old connection is still set, then leaves that connection's list
// before it joins the new one. The lists hold plain pointers, which is why the destructor leaves
// them too.
void Dataset::setConnection(Connection *c)
{
    if (c == connection_)
        return;
    if (isActive())
        close();
    if (connection_) {
        auto &list = connection_->datasets_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    connection_ = c;
    if (connection_)
        connection_->datasets_.push_back(this);
}

void Dataset::setLocal(bool local)
{
    if (local == local_)
        return;
    if (isActive())
        close();
    local_ = local;
}

// Takes ownership. The list holds pointers, so the returned reference stays good when further
// children are added; it ends with removeChild() or with this dataset.
Dataset &Dataset::adopt(std::unique_ptr<Dataset> child)
{
    if (!child)
        throw Error(QStringLiteral("%1: nenhum conjunto de dados para incluir").arg(name_));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

Dataset *Dataset::findChild(const QString &name) const
{
    const QString k = fieldKey(name);
    for (const auto &c : children_)
        if (fieldKey(c->name_) == k)
            return c.get();
    return nullptr;
}

std::vector<Dataset *> Dataset::children() const
{
    std::vector<Dataset *> out;
    out.reserve(children_.size());
    for (const auto &c : children_)
        out.push_back(c.get());
    return out;
}

void Dataset::removeChild(Dataset &child)
{
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto &p) { return p.get() == &child; });
    if (it == children_.end())
        return;
    // Lookup fields of this dataset that read from the child are unlinked before it is destroyed,
    // or they would be left pointing at it.
    for (auto &f : fields_)
        if (f->lookupDataset == &child)
            f->lookupDataset = nullptr;
    // freed outside the list, so that what its destruction does finds the list whole
    std::unique_ptr<Dataset> owned = std::move(*it);
    children_.erase(it);
    owned.reset();
    d->notifyData(*this, nullptr);
}

QObject *Dataset::owner() const
{
    // A child answers with the owner of its topmost parent; an owner set on the child itself is
    // not looked at while it has a parent.
    return parent_ ? parent_->owner() : owner_.data();
}

void Dataset::setOwner(QObject *o)
{
    owner_ = o;
}

// The same text is left alone, so an open dataset stays open and its parameters are not parsed
// again. A different one closes the dataset, makes it a text command and drops noRowsWithoutKey,
// which was set for the earlier statement and has to be set anew.
void Dataset::setSql(const QStringList &lines)
{
    if (lines == sql_)
        return;
    if (isActive())
        close();
    sql_ = lines;
    kind_ = CommandKind::Text;
    params_.parseFrom(sqlText());
    d->noRowsWithoutKey = false;
}

void Dataset::setSqlLine(int index, const QString &line)
{
    if (index < 0)
        return;
    QStringList lines = sql_;
    while (lines.size() <= index)
        lines.append(QString());
    lines[index] = line;
    setSql(lines);
}

// A field added here is persistent: it outlives close(), and open() binds it to a result column by
// name. It is refused while open because slots are assigned during open().
Field &Dataset::addField(const QString &name, FieldType type, int size)
{
    if (isActive())
        throw Error(QStringLiteral("%1: não é possível executar esta operação com o conjunto de dados aberto").arg(name_));
    if (findField(name))
        throw Error(QStringLiteral("%1: nome de campo duplicado '%2'").arg(name_, name));
    fields_.push_back(std::make_unique<Field>(*this, name, type, size));
    fields_.back()->setPersistent(true);
    d->names.insert(fieldKey(name), fields_.back().get());
    // The findField() above has just remembered this name as a miss; without the clearing the new
    // field would not be found under it.
    d->spellings.clear();
    d->fieldsGeneration = ++lastRevision;
    return *fields_.back();
}

Field *Dataset::findField(const QString &name) const
{
    // a miss is kept too: readers ask every row for columns a side's table lacks
    if (const auto i = d->spellings.constFind(name); i != d->spellings.cend())
        return i.value();
    Field *f = d->names.value(fieldKey(name));
    d->spellings.insert(name, f);
    return f;
}

Field *Dataset::findFieldByComponentName(const QString &name) const
{
    const QString k = fieldKey(name);
    for (const auto &f : fields_)
        if (fieldKey(f->componentName()) == k)
            return f.get();
    return nullptr;
}

void Dataset::removeField(Field &f)
{
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto &p) { return p.get() == &f; });
    if (it == fields_.end())
        return;
    // an open dataset holds its data and calculated fields' values by position
    if (isActive() && f.kind() != FieldKind::Lookup)
        throw Error(QStringLiteral("%1: não é possível executar esta operação com o conjunto de dados aberto").arg(name_));
    // f is destroyed here and must not be used afterwards. reindex() then drops the index entries
    // that pointed at it, and the new generation makes the lookup memo and the list of calculated
    // slots out of date.
    fields_.erase(it);
    d->reindex(*this);
    d->notifyData(*this, nullptr);
}

quint64 Dataset::fieldsGeneration() const
{
    return d->fieldsGeneration;
}

void Dataset::noSuchField(int index) const
{
    throw Error(QStringLiteral("%1: campo de número %2 não existe (há %3)").arg(name_).arg(index).arg(fields_.size()));
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("%1: campo '%2' não encontrado").arg(name_, name));
}

// Changes the order of fields_ alone; slots, values and the name index stay as they are. The
// position counts in the list without the field and is clamped: of A B C, moving A to 2 gives B C
// A, and so does moving it to 9.
void Dataset::moveField(Field &f, int position)
{
    // already there: the data module puts every field of a table in its order at each opening
    if (position >= 0 && position < int(fields_.size()) && fields_[size_t(position)].get() == &f)
        return;
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto &p) { return p.get() == &f; });
    if (it == fields_.end())
        return;
    std::unique_ptr<Field> owned = std::move(*it);
    fields_.erase(it);
    position = std::clamp(position, 0, int(fields_.size()));
    fields_.insert(fields_.begin() + position, std::move(owned));
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const auto &f : fields_)
        out.append(f->fieldName());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Opening

namespace {

// A procedure may write anything: the journal hears so unless the engine's count of rows
// written (triggers' included) and schemas changed stood still over the call.
class ProcedureWrites {
public:
    explicit ProcedureWrites(Session &s) : session_(s)
    {
        if (!WriteJournal::active())
            return;
        before_ = s.writes();
        // Without a count there is nothing to compare later, so the call is noted beforehand;
        // before_ stays empty and the destructor does not note it a second time.
        if (!before_)
            WriteJournal::noteProcedure();
    }
    ~ProcedureWrites()
    {
        // Runs when the call throws as well, so a procedure that wrote something and then failed
        // is still noted. A count that can no longer be read differs from before_ and is treated
        // as a write.
        if (before_ && session_.writes() != before_)
            WriteJournal::noteProcedure();
    }
    ProcedureWrites(const ProcedureWrites &) = delete;
    ProcedureWrites &operator=(const ProcedureWrites &) = delete;

private:
    Session &session_;
    std::optional<qint64> before_;
};

// The folded names of a table's columns (the first of a repeated one), made once for each
// columns the session hands out: those stay as they are, and a schema change brings new ones,
// so an entry whose columns are gone is made again. The datasets run on the GUI thread.
std::shared_ptr<const QHash<QString, size_t>> foldedColumnNames(const std::shared_ptr<const TableInfo> &info)
{
    struct Folded {
        std::weak_ptr<const TableInfo> of;
        std::shared_ptr<const QHash<QString, size_t>> byName;
    };
    static QHash<const TableInfo *, Folded> kept;
    auto it = kept.find(info.get());
    // The address alone does not prove a match, as a new TableInfo can be allocated where a freed
    // one was. The entry counts only if its weak pointer still leads to the very object asked
    // about.
    if (it != kept.end() && it->of.lock() == info)
        return it->byName;
    // Trimming happens when a further table comes in at 512 entries or more, and removes those
    // whose columns are gone. Entries still in use stay, so 512 is not a hard limit.
    if (it == kept.end() && kept.size() >= 512)
        kept.removeIf([](const auto &e) { return e.value().of.expired(); });
    auto byName = std::make_shared<QHash<QString, size_t>>();
    byName->reserve(qsizetype(info->columns.size()));
    for (size_t i = info->columns.size(); i-- > 0;)   // the last insert is the first column
        byName->insert(info->columns[i].name.toCaseFolded(), i);
    kept.insert(info.get(), Folded{info, byName});
    return byName;
}

// The type of a column without a declared one, from its values (value(i) of rows 0..count-1).
template<typename Value>
FieldType inferType(qsizetype count, const Value &value, int *size)
{
    *size = 0;
    // Nulls are skipped. The first value found sets the type, and later ones can only widen an
    // Integer: 1 then 2.5 gives Float, and 2.5 then 1 stays Float. A column of nulls ends as
    // WideString with size 255; one with texts takes the length of the longest.
    FieldType type = FieldType::Unknown;
    for (qsizetype r = 0; r < count; ++r) {
        const QVariant v = value(r);
        if (v.isNull())
            continue;
        FieldType t;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            // A value outside the range of int makes the column LargeInt: 7 followed by 3000000000
            // ends as LargeInt.
            t = (v.toLongLong() > INT_MAX || v.toLongLong() < INT_MIN) ? FieldType::LargeInt : FieldType::Integer;
            break;
        case QMetaType::Double:
            t = FieldType::Float;
            break;
        case QMetaType::QByteArray:
            t = FieldType::Blob;
            break;
        case QMetaType::QDate:
            t = FieldType::Date;
            break;
        case QMetaType::QDateTime:
            t = FieldType::DateTime;
            break;
        case QMetaType::Bool:
            t = FieldType::Boolean;
            break;
        default:
            t = FieldType::WideString;
            *size = std::max(*size, int(v.toString().size()));
        }
        if (type == FieldType::Unknown || (type == FieldType::Integer && t == FieldType::LargeInt)
            || (type == FieldType::Integer && t == FieldType::Float))
            type = t;
    }
    if (type == FieldType::Unknown)
        type = FieldType::WideString;
    if (type == FieldType::WideString && *size == 0)
        *size = 255;
    return type;
}

}

void Dataset::openFirstRows(int rows)
{
    // A negative argument becomes 0, because a negative firstRows stands for no limit. Whole sets
    // it back to -1 even if open() throws, so a later refresh reads the full result.
    d->firstRows = std::max(rows, 0);
    struct Whole {
        int &rows;
        ~Whole() { rows = -1; }
    } whole{d->firstRows};
    open();
}

// The order carries the method. The master's values must be in the parameters before the fetch,
// and the slots assigned before loadRows(), which stores values by slot. state_ turns to Browse
// once the rows are there, so an exception on the way leaves the dataset inactive. Sources are
// told before afterOpen, and afterScroll follows if there is a row.
void Dataset::open()
{
    if (isActive())
        return;
    beforeOpen(*this);
    // Lives until open() returns, and so still covers the open details, which read again from
    // within notifyData() below.
    std::optional<ReadTransaction> oneVersion;
    if (!local_ && connection_ && connection_->isConnected() && d->isMaster())
        oneVersion.emplace(*connection_);
    d->target.reset();
    d->takeMasterValues(*this);
    Result result = d->fetch(*this);
    // fields: persistent ones bound by name, dynamic ones made for the other columns
    d->columns = result.columns;
    // Persistent fields alone are carried over. Dynamic ones can still be here from an opening
    // that failed after making them, and they are dropped before the new ones are made.
    std::vector<std::unique_ptr<Field>> kept;
    for (auto &f : fields_)
        if (f->isPersistent())
            kept.push_back(std::move(f));
    fields_ = std::move(kept);
    for (auto &f : fields_)
        f->slot_ = -1;
    d->reindex(*this);
    // A wide result looks each column up by its folded name (a search of the table's columns
    // for each of them was quadratic), the folded names kept with the session's columns of the
    // table; a narrow one, most of them, searches as before. Either finds the first of a
    // repeated name.
    const bool byName = result.columns.size() > 16;
    struct TableColumns {
        std::shared_ptr<const TableInfo> info;
        std::shared_ptr<const QHash<QString, size_t>> byName;
    };
    QHash<QString, TableColumns> tableColumns;
    // Asks the catalogue once for each table named in the result, keyed by database and table. A
    // column without a table of origin, or a dataset without a connection, gets nullopt and its
    // type is found in another way.
    auto columnInfo = [&](const ResultColumn &c) -> std::optional<ColumnInfo> {
        if (c.table.isEmpty() || !connection_)
            return std::nullopt;
        const QString k = c.database + u'.' + c.table;
        auto t = tableColumns.find(k);
        if (t == tableColumns.end()) {
            TableColumns read{connection_->catalog().tableColumns(c.table, c.database)};
            if (byName && read.info)
                read.byName = foldedColumnNames(read.info);
            t = tableColumns.insert(k, std::move(read));
        }
        if (!t->info)
            return std::nullopt;
        const std::vector<ColumnInfo> &columns = t->info->columns;
        if (!t->byName) {
            for (const ColumnInfo &ci : columns)
                if (ci.name.compare(c.column, Qt::CaseInsensitive) == 0)
                    return ci;
            return std::nullopt;
        }
        if (const auto i = t->byName->constFind(c.column.toCaseFolded()); i != t->byName->cend())
            return columns[*i];
        return std::nullopt;
    };
    const int columnCount = int(result.columns.size());
    // the names looked up here are the columns' own: the spellings asked of the dataset are
    // forgotten once, after the fields are made
    bool made = false;
    for (int i = 0; i < columnCount; ++i) {
        const ResultColumn &c = result.columns[size_t(i)];
        const QString key = fieldKey(c.name);
        // named is whatever field bears the name; f is the field this column may bind to. With two
        // columns called ID, the first binds and for the second f becomes null while named does
        // not, so it is passed over. Its slot still counts, as a slot is the column's index in the
        // result.
        Field *const named = d->names.value(key);
        Field *f = named;
        if (f && f->slot_ >= 0)
            f = nullptr;  // a repeated column name: the first keeps the field
        // A calculated or lookup field keeps its name against a result column; the column's values
        // are read but belong to no field.
        if (f && f->kind() != FieldKind::Data)
            continue;
        if (!f) {
            if (named)
                continue;
            // Three sources in turn: the catalogue's column, the type declared in the result and,
            // when neither gives a type, the values that were read.
            FieldType type = FieldType::Unknown;
            int size = 0;
            std::optional<ColumnInfo> info = columnInfo(c);
            if (!info && !c.declaredType.isEmpty())
                info = describeDeclaredType(c.declaredType);
            if (info && info->type != ColumnType::Empty) {
                type = fieldTypeOf(*info);
                if (isTextType(type))
                    size = info->definedSize;
            } else if (result.isPacked) {
                PackedRows::Located at;
                type = inferType(result.packed.count(), [&](qsizetype r) {
                    result.packed.locate(r, i + 1, at);
                    return result.packed.valueOf(at, i);
                }, &size);
            } else {
                type = inferType(qsizetype(result.rows.size()), [&](qsizetype r) { return result.rows[size_t(r)][i]; }, &size);
            }
            fields_.push_back(std::make_unique<Field>(*this, c.name, type, size));
            f = fields_.back().get();
            d->names.insert(key, f);
            made = true;
            // A dynamic field is required when the column refuses null and the database would not
            // fill it by itself, through an identity or a default.
            if (info)
                f->setRequired(!info->nullable && !info->identity && info->defaultValue.isNull());
        }
        f->slot_ = i;
        f->setOrigin(c.table, c.column);
    }
    if (made) {
        d->spellings.clear();
        d->fieldsGeneration = ++lastRevision;
    }
    // Calculated fields are numbered after the columns, in the order of fields_: 5 columns and 2
    // calculated fields give slots 5 and 6 and a slotCount of 7. Lookup fields get no slot.
    int slotCount = columnCount;
    for (auto &f : fields_) {
        if (f->kind() == FieldKind::Calculated)
            f->slot_ = slotCount++;
        else if (f->kind() == FieldKind::Data && f->slot_ < 0) {
            // A persistent data field that the result lacks stops the opening, and the dynamic
            // fields made so far are taken out again. The name is copied first, since erasing
            // moves the elements of fields_, one of which f refers to; the throw then leaves the
            // loop.
            const QString missing = f->fieldName();
            fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const auto &p) { return !p->isPersistent(); }),
                          fields_.end());
            d->reindex(*this);
            throw Error(QStringLiteral("%1: campo '%2' não encontrado").arg(name_, missing));
        }
    }
    d->slotCount = slotCount;
    d->slotField.assign(size_t(slotCount), nullptr);
    for (auto &f : fields_)
        if (f->slot_ >= 0 && f->kind() != FieldKind::Lookup)
            d->slotField[size_t(f->slot_)] = f.get();
    d->loadRows(*this, result);
    state_ = DatasetState::Browse;
    bof_ = true;
    eof_ = d->rows.empty();
    modified_ = false;
    d->notifyState(*this);
    d->notifyData(*this, nullptr);
    afterOpen(*this);
    if (!d->rows.empty())
        afterScroll(*this);
}

// Runs the command and returns its result without touching the rows held, so that a caller can
// compare the columns before it calls loadRows(). Tables and statements are asked for packed,
// while a procedure and a local dataset give plain value lists.
Result Dataset::Impl::fetch(Dataset &ds)
{
    if (ds.local_) {
        // A local dataset has nothing to read: its persistent data fields become the columns of a
        // result without rows, and opening goes on from there as usual.
        Result r;
        r.hasRows = true;
        for (const auto &f : ds.fields_)
            if (f->isPersistent() && f->kind() == FieldKind::Data)
                r.columns.push_back({f->fieldName(), {}, {}, {}, {}});
        return r;
    }
    if (!ds.connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(ds.name_));
    if (!ds.connection_->isConnected())
        ds.connection_->open();
    Session &session = ds.connection_->session();
    // A name with no parameter behind it gets an empty QVariant here rather than an error.
    ParamLookup lookup = [&ds](const QString &n) {
        const Param *p = ds.params_.find(n);
        return p ? toStorage(p->type(), p->value()) : QVariant();
    };
    switch (ds.kind_) {
    case CommandKind::Table: {
        const FirstRowsOnly rowsRead(firstRows);
        return session.executePacked(*ds.connection_, QStringLiteral("select * from ") + ds.tableName_, lookup, ds.timeout_);
    }
    case CommandKind::StoredProc: {
        QVariantMap inputs, outputs;
        // The call names its parameters without a leading @, so @id is handed over as id. Output
        // parameters are not sent; they come back below.
        for (const Param &p : ds.params_)
            if (p.direction() == ParamDirection::Input || p.direction() == ParamDirection::InputOutput)
                inputs.insert(p.name().startsWith(u'@') ? p.name().mid(1) : p.name(), p.value());
        std::vector<Rowset> rowsets;
        {
            const ProcedureWrites writes(session);
            session.call(*ds.connection_, ds.procedureName_, inputs, outputs, rowsets);
        }
        for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
            Param *p = ds.params_.find(it.key());
            // An output the dataset did not declare is added to its parameters, so that its value
            // can be read by name after the call.
            if (!p)
                p = &ds.params_.add(Param(it.key(), FieldType::Unknown, ParamDirection::Output));
            p->setValue(it.value());
        }
        Result r;
        // Of several rowsets the first one becomes the dataset's rows. They come without tables of
        // origin, so a later write needs updateTable_ to find its table.
        if (!rowsets.empty()) {
            r.hasRows = true;
            for (const QString &c : rowsets.front().columns)
                r.columns.push_back({c, {}, {}, {}, {}});
            r.rows = std::move(rowsets.front().rows);
        }
        return r;
    }
    case CommandKind::Text:
        break;
    }
    const QString text = ds.sqlText();
    if (WriteJournal::active())
        WriteJournal::noteStatement(text);
    const FirstRowsOnly rowsRead(firstRows);
    cursor.reset();
    // Reading in windows requires an unsorted dataset, since applySort() orders the rows held and
    // a window is only part of them. In the other cases cursor stays null and readMore() answers
    // false, even with forward set.
    if (forward && firstRows < 0 && ds.sort_.isEmpty())
        return session.executeForward(*ds.connection_, text, lookup, ds.timeout_, kForwardBatch, &cursor);
    return session.executePacked(*ds.connection_, text, lookup, ds.timeout_);
}

// Replaces the window by the next batch and moves cur so that it names the same row. Once the
// statement has run out, the cursor is dropped and the window stays as it is, which lets last()
// and moveBy() loop on this until it answers false.
bool Dataset::Impl::readMore(Dataset &ds)
{
    if (!cursor)
        return false;
    PackedRows more;
    if (!cursor->fetch(more, kForwardBatch)) {
        cursor.reset();
        return false;
    }
    // the last rows held stay, with their values of their own, for a footer stepping back
    const size_t keep = std::min(rows.size(), size_t(kForwardKept));
    std::vector<Row> kept(rows.end() - qsizetype(keep), rows.end());
    // Has to happen before store is replaced: a packed row's values lie in the old store and could
    // not be found afterwards.
    for (Row &r : kept)
        widen(r);
    // With 2000 rows held and 16 kept, 1984 go away: a cur of 1999 becomes 15, the same row at its
    // new index, and the first new row is 16.
    cur -= int(rows.size() - keep);
    store = std::move(more);
    locatedId = 0;
    // The new rows get consecutive ids from here on, which is what lets locatedRow() turn an id
    // into the store's row by subtraction. The kept rows have lower ids, but being wide they are
    // not looked up that way.
    packedBase = nextId;
    nextId += store.count();
    rows = std::move(kept);
    rows.reserve(rows.size() + size_t(store.count()));
    const bool calculated = std::any_of(ds.fields_.begin(), ds.fields_.end(),
                                        [](const auto &f) { return f->kind() == FieldKind::Calculated; });
    for (qsizetype i = 0; i < store.count(); ++i) {
        rows.push_back(Row{packedBase + i, nullptr, nullptr});
        if (calculated)
            calc(ds, rows.back());
    }
    windowAtStart = false;
    return true;
}

// Starts over: the earlier rows go together with the edit buffer and the cached changes. The
// higher loads count is how a detail notices that its master was read again, and how storeValue()
// notices that a handler replaced the row it was working on.
void Dataset::Impl::loadRows(Dataset &ds, Result &r)
{
    ++loads;
    windowAtStart = true;
    rows.clear();
    deleted.clear();
    buffer.reset();
    cur = -1;
    insertAt = -1;
    store.clear();
    locatedId = 0;
    const bool calculated = std::any_of(ds.fields_.begin(), ds.fields_.end(),
                                        [](const auto &f) { return f->kind() == FieldKind::Calculated; });
    if (r.isPacked) {
        store = std::move(r.packed);
        // Ids follow the store's order, and a sort later moves the Row entries without changing
        // ids, so a packed row still finds its values.
        packedBase = nextId;
        nextId += store.count();
        rows.resize(size_t(store.count()));
        for (qsizetype i = 0; i < store.count(); ++i)
            rows[size_t(i)].id = packedBase + i;
        // a row stays packed; its calculated values are held beside it
        if (calculated)
            for (Row &row : rows)
                calc(ds, row);
    } else {
        rows.reserve(r.rows.size());
        for (QVariantList &values : r.rows) {
            Row row = newRow();
            for (const auto &f : ds.fields_)
                if (f->kind() == FieldKind::Data && f->slot_ >= 0 && f->slot_ < values.size())
                    row.wide->values[f->slot_] = toFieldValue(f->dataType(), values[f->slot_], false);
            calc(ds, row);
            // Taken after calc(), so the calculated values are in original too and the old value
            // of such a field is not empty.
            row.wide->original = row.wide->values;
            rows.push_back(std::move(row));
        }
    }
    cur = rows.empty() ? -1 : 0;
    applySort(ds);
    // applySort() has moved cur along with the row that was read first. A fresh load starts on the
    // first row of the sorted order instead.
    if (!rows.empty())
        cur = 0;
}

namespace {

// The change of rows told, for as long as the sources are told of it.
class Telling {
public:
    // Puts the previous change back rather than clearing it, because a source being told can cause
    // a further change, whose notice runs inside this one.
    Telling(RowChange &slot, RowChange change) : slot_(slot), previous_(slot) { slot = change; }
    ~Telling() { slot_ = previous_; }
    Telling(const Telling &) = delete;
    Telling &operator=(const Telling &) = delete;

private:
    RowChange &slot_;
    RowChange previous_;
};

}

// Boils a change down to a row index or to the whole list. A row added or removed shifts the
// indexes after it, and during an insert the row is not in rows yet, so neither can be held as a
// single row. Once the list is held whole, single rows no longer matter.
void Dataset::Impl::hold(const Dataset &ds, RowChange change)
{
    if (heldWhole)
        return;
    if (change.kind == RowChange::Kind::Changed && change.row >= 0 && ds.state_ != DatasetState::Insert)
        heldRows.push_back(change.row);
    else
        heldWhole = true;
}

// A move changes no value, so the revision stays and the last lookup remains usable. With the
// controls disabled nothing needs holding either, as enableControls() ends with a data notice in
// any case.
void Dataset::Impl::notifyMoved(Dataset &ds)
{
    if (forward)   // a forward read's window may have moved on to other rows
        ds.revision_ = ++lastRevision;
    if (ds.controlsDisabled()) {
        if (forward)
            heldWhole = true;
        return;
    }
    tellData(ds, nullptr);
}

void Dataset::Impl::notifyState(Dataset &ds, RowChange change)
{
    // Given even while the controls are disabled, so that a reader comparing revisions sees the
    // change although no source is told yet.
    ds.revision_ = ++lastRevision;
    tellState(ds, change);
}

void Dataset::Impl::notifyData(Dataset &ds, Field *f, RowChange change)
{
    ds.revision_ = ++lastRevision;
    tellData(ds, f, change);
}

void Dataset::Impl::tellState(Dataset &ds, RowChange change)
{
    if (ds.controlsDisabled()) {
        hold(ds, change);
        return;
    }
    const Telling telling(ds.rowChange_, change);
    // A copy, since a handler may attach or detach sources while the loop runs.
    for (DataSource *s : std::vector<DataSource *>(sources))
        s->notifyStateChange();
}

void Dataset::Impl::tellData(Dataset &ds, Field *f, RowChange change)
{
    if (ds.controlsDisabled()) {
        hold(ds, change);
        return;
    }
    const Telling telling(ds.rowChange_, change);
    for (DataSource *s : std::vector<DataSource *>(sources))
        s->notifyDataChange(f);
}

void Dataset::Impl::calc(Dataset &ds, Row &r)
{
    // the calculated fields' slots found once for the fields there are: a row being typed runs
    // this at every value stored, over tables of hundreds of columns
    if (calcSlotsGeneration != fieldsGeneration || calcSlotsOpen != ds.isActive()) {
        calcSlots.clear();
        for (const auto &f : ds.fields_)
            if (f->kind() == FieldKind::Calculated && f->slot_ >= 0)
                calcSlots.push_back(f->slot_);
        calcSlotsGeneration = fieldsGeneration;
        calcSlotsOpen = ds.isActive();
    }
    if (calcSlots.empty())
        return;
    // The handler may put anything into these columns, so all of them count as changed for a hold,
    // whatever it ends up storing.
    for (const int slot : calcSlots)
        touch(slot);
    if (r.wide) {
        // Cleared before the handler runs, so that a field it does not set this time comes out
        // empty instead of keeping the result of the last run.
        for (const int slot : calcSlots)
            r.wide->values[slot] = QVariant();
    } else {
        // the row read stays packed: only what is worked out is held
        const qsizetype first = qsizetype(columns.size());
        // A use count above 1 means that a copy of the Row shares this list. The row then gets a
        // new one, and the copy keeps the values it had.
        if (!r.calculated || r.calculated.use_count() > 1)
            r.calculated = std::make_shared<QVariantList>(std::max<qsizetype>(slotCount - first, 0));
        else
            for (const int slot : calcSlots)
                (*r.calculated)[slot - first] = QVariant();
    }
    if (!ds.onCalcFields)
        return;
    // Put back on both ways out, as the handler can itself cause another row to be calculated. A
    // calcRow left behind would send later field reads to the wrong row.
    Row *previous = calcRow;
    calcRow = &r;
    try {
        ds.onCalcFields(ds);
    } catch (...) {
        calcRow = previous;
        throw;
    }
    calcRow = previous;
}

void Dataset::Impl::checkActive(const Dataset &ds) const
{
    if (!ds.isActive())
        throw Error(QStringLiteral("%1: não é possível executar esta operação com o conjunto de dados fechado").arg(ds.name_));
}

// A forward read is refused as well, whatever its lock type: its rows leave memory when the window
// moves on.
void Dataset::Impl::checkCanModify(const Dataset &ds) const
{
    if (ds.lockType_ == LockType::ReadOnly || forward)
        throw Error(QStringLiteral("%1: não é possível modificar um conjunto de dados somente leitura").arg(ds.name_));
}

// Brings the dataset back to browsing before an operation that needs it. The controls write their
// pending edits first, as that can set modified_; then the edit is posted if something changed and
// cancelled if not, so a new row in which nothing was typed goes away. post() may throw, and the
// caller's operation then does not take place.
void Dataset::Impl::checkBrowseMode(Dataset &ds)
{
    checkActive(ds);
    if (ds.state_ == DatasetState::Edit || ds.state_ == DatasetState::Insert) {
        for (DataSource *s : std::vector<DataSource *>(sources))
            s->notifyUpdateData();
        if (ds.modified_)
            ds.post();
        else
            ds.cancel();
    }
}

void Dataset::Impl::setState(Dataset &ds, DatasetState s, RowChange change)
{
    // Nothing is told when the state is already s, so callers can set it without asking.
    if (ds.state_ == s)
        return;
    ds.state_ = s;
    notifyState(ds, change);
}

// Clamps the index: with 3 rows, 5 becomes 2 and -1 becomes 0; without rows cur is -1 and both
// ends are reported. eof_ comes out false whenever there is a row, so a caller that moved past the
// end, or that wants bof_ otherwise, sets them after this call.
void Dataset::Impl::position(Dataset &ds, int index)
{
    cur = rows.empty() ? -1 : std::clamp(index, 0, int(rows.size()) - 1);
    ds.bof_ = rows.empty() || cur == 0;
    ds.eof_ = rows.empty();
}

// Copies the master's current values into the parameters that share a name with one of its fields;
// other parameters keep what they have. A closed or empty master gives nulls. The values are also
// recorded, in parameter order, for masterChanged() to compare, and it must gather them in that
// same order.
void Dataset::Impl::takeMasterValues(Dataset &ds)
{
    if (!ds.masterSource_)
        return;
    Dataset *master = ds.masterSource_->dataset();
    QVariantList values;
    for (Param &p : ds.params_) {
        Field *f = master ? master->findField(p.name()) : nullptr;
        if (!f)
            continue;
        const QVariant v = master->isActive() && !master->isEmpty() ? f->value() : QVariant();
        p.setValue(v);
        values.append(v);
    }
    masterValues = values;
    masterLoads = master ? master->d->loads : 0;
}

// A master and the details it opens are read as one version: inside one read transaction.
bool Dataset::Impl::isMaster() const
{
    return std::any_of(sources.begin(), sources.end(), [](const DataSource *s) { return !s->details_.empty(); });
}

// Neither posts nor applies: a pending edit and cached changes are dropped with the rows.
// beforeClose still finds the dataset open with its rows, while the sources and afterClose see it
// inactive. Dynamic fields are destroyed, so a Field pointer kept from outside holds only for
// persistent ones.
void Dataset::close()
{
    if (!isActive())
        return;
    beforeClose(*this);
    state_ = DatasetState::Inactive;
    d->rows.clear();
    d->rows.shrink_to_fit();
    d->deleted.clear();
    d->buffer.reset();
    d->store.clear();
    d->cursor.reset();
    d->windowAtStart = true;
    d->locatedId = 0;
    d->cur = -1;
    d->target.reset();
    d->masterValues.reset();
    bof_ = eof_ = true;
    modified_ = false;
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const auto &f) { return !f->isPersistent(); }),
                  fields_.end());
    // Without a slot a persistent field reads as empty until open() binds it again.
    for (auto &f : fields_)
        f->slot_ = -1;
    d->slotField.clear();
    d->reindex(*this);
    d->notifyState(*this);
    d->notifyData(*this, nullptr);
    afterClose(*this);
}

// Takes the rows away but leaves the dataset open, with its fields and their slots. It refuses
// while cached changes wait, because those live in the rows and the deleted list cleared here.
void Dataset::emptyKeepingFields()
{
    d->checkBrowseMode(*this);
    d->checkCanModify(*this);
    if (updatesPending())
        throw Error(QStringLiteral("%1: há alterações não aplicadas no conjunto de dados").arg(name_));
    d->rows.clear();
    d->deleted.clear();
    d->store.clear();
    d->locatedId = 0;
    d->position(*this, -1);
    modified_ = false;
    d->notifyState(*this);
    d->notifyData(*this, nullptr);
}

// Reads the rows again and returns to the record that was current. The key values are remembered
// before the fetch; afterwards the old record number serves as a fallback and the key, if found,
// decides. Without key fields the first field is the key. On record 7 whose key is gone, with 5
// rows left, index 6 is clamped to 4, the last row.
void Dataset::refresh()
{
    d->checkBrowseMode(*this);
    if (local_) {
        // its rows are all it has
        d->notifyData(*this, nullptr);
        return;
    }
    QVariantList key;
    const QStringList keys = keyFields_.isEmpty() && fieldCount() ? QStringList{field(0).fieldName()} : keyFields_;
    if (!isEmpty())
        for (const QString &k : keys)
            key.append(fieldByName(k).value());
    const int oldRecNo = recNo();
    std::optional<ReadTransaction> oneVersion;
    if (connection_ && connection_->isConnected() && d->isMaster())
        oneVersion.emplace(*connection_);
    d->takeMasterValues(*this);
    Result result = d->fetch(*this);
    // The fields are bound to slots of the earlier result, so another number of columns calls for
    // a full opening, which binds them anew.
    if (result.columns.size() != d->columns.size()) {
        // the statement changed shape: open it again
        close();
        open();
        return;
    }
    d->loadRows(*this, result);
    modified_ = false;
    d->position(*this, oldRecNo - 1);
    if (!key.isEmpty()) {
        // find() takes a bare value for one field and a list for several, one value for each name
        // in the joined list.
        QVariant wanted = key.size() == 1 ? key.first() : QVariant(key);
        if (auto i = d->find(*this, keys.join(u';'), wanted, 0))
            d->position(*this, *i);
    }
    d->notifyData(*this, nullptr);
}

// Runs the command for its effect: rows, cursor and state stay as they are, and the count of
// affected rows is kept. A stored procedure goes to execProc(), which does not set that count.
void Dataset::execSQL()
{
    if (kind_ == CommandKind::StoredProc) {
        execProc();
        return;
    }
    if (!connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(name_));
    if (!connection_->isConnected())
        connection_->open();
    const QString text = kind_ == CommandKind::Table ? QStringLiteral("select * from ") + tableName_ : sqlText();
    if (WriteJournal::active())
        WriteJournal::noteStatement(text);
    const Result r = connection_->session().execute(*connection_, text, [this](const QString &n) {
        const Param *p = params_.find(n);
        return p ? toStorage(p->type(), p->value()) : QVariant();
    }, timeout_);
    rowsAffected_ = r.rowsAffected;
}

// Like the procedure branch of fetch(), but the rowsets returned are dropped and the rows held
// stay; what remains of the call are its output parameters. The connection is opened if necessary.
void Dataset::execProc()
{
    if (!connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(name_));
    if (!connection_->isConnected())
        connection_->open();
    QVariantMap inputs, outputs;
    for (const Param &p : params_)
        if (p.direction() == ParamDirection::Input || p.direction() == ParamDirection::InputOutput)
            inputs.insert(p.name().startsWith(u'@') ? p.name().mid(1) : p.name(), p.value());
    std::vector<Rowset> rowsets;
    {
        // The inner block ends this object right after the call, so the write counts compared are
        // those just before and just after it.
        const ProcedureWrites writes(connection_->session());
        connection_->session().call(*connection_, procedureName_, inputs, outputs, rowsets);
    }
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
        Param *p = params_.find(it.key());
        if (!p)
            p = &params_.add(Param(it.key(), FieldType::Unknown, ParamDirection::Output));
        p->setValue(it.value());
    }
}

// Gets a command ready without running it. For a procedure that means checking that a name is
// given and can be found; for a table or a statement the text goes to the session.
void Dataset::prepare()
{
    if (!connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(name_));
    if (!connection_->isConnected())
        connection_->open();
    if (kind_ == CommandKind::StoredProc) {
        if (procedureName_.trimmed().isEmpty())
            throw Error(QStringLiteral("%1: nenhum procedimento armazenado foi indicado.").arg(name_));
        if (!findProcedure(procedureName_))
            throw Error(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(procedureName_));
        return;
    }
    const QString text = kind_ == CommandKind::Table ? QStringLiteral("select * from ") + tableName_ : sqlText();
    connection_->session().prepare(*connection_, text);
}

// ---------------------------------------------------------------------------------------------
// Navigation

void Dataset::setForwardOnly(bool forward)
{
    // Rows already held stay; the next fetch is the first to read in windows. checkCanModify(),
    // notifyMoved() and lookup() go by the new setting at once.
    d->forward = forward;
}

bool Dataset::forwardOnly() const
{
    return d->forward;
}

bool Dataset::holdsAllRows() const
{
    // Rows can be missing in front, once the window has moved on, or behind, while the cursor is
    // open. The cursor is dropped when a fetch finds nothing more, so this can still be false with
    // the last batch already in memory.
    return d->windowAtStart && !d->cursor;
}

void Dataset::first()
{
    d->checkBrowseMode(*this);
    beforeScroll(*this);
    if (!d->windowAtStart) {
        // the window has moved on: the statement is read again from its start
        Result result = d->fetch(*this);
        d->loadRows(*this, result);
    }
    d->position(*this, 0);
    bof_ = true;
    d->notifyMoved(*this);
    afterScroll(*this);
}

void Dataset::last()
{
    d->checkBrowseMode(*this);
    beforeScroll(*this);
    // Runs a forward read to its end, one window replacing the other, so that the rows held
    // afterwards are the last ones of the statement.
    while (d->readMore(*this)) {
    }
    d->position(*this, int(d->rows.size()) - 1);
    // position() reports no end on a list with rows, so eof_ is set here. Both ends hold at once
    // when there is a single row or none.
    bof_ = d->rows.size() <= 1;
    eof_ = true;
    d->notifyMoved(*this);
    afterScroll(*this);
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

// Stepping past an end keeps cur on the outermost row and raises eof_ or bof_, so a loop over
// next() stops on the flag and not on an index. With 3 rows and cur 2, next() finds target 3,
// leaves cur at 2 and sets eof_. A further step the same way returns before the scroll events.
void Dataset::moveBy(int n)
{
    d->checkBrowseMode(*this);
    if (n == 0 || (n > 0 && eof_) || (n < 0 && bof_))
        return;
    beforeScroll(*this);
    int size = int(d->rows.size());
    int target = d->cur + n;
    while (target >= size && d->readMore(*this)) {
        size = int(d->rows.size());
        // readMore() has shifted cur to the new window, so the target is worked out from it again.
        target = d->cur + n;
    }
    if (target >= size) {
        d->cur = size - 1;
        eof_ = true;
        bof_ = size == 0;
    } else if (target < 0) {
        d->cur = size ? 0 : -1;
        bof_ = true;
        eof_ = size == 0;
    } else {
        d->cur = target;
        bof_ = eof_ = false;
    }
    d->notifyMoved(*this);
    afterScroll(*this);
}

bool Dataset::isEmpty() const
{
    // A row being inserted counts although it is not in rows yet, so its fields can be read on an
    // otherwise empty dataset.
    return d->rows.empty() && state_ != DatasetState::Insert;
}

int Dataset::recordCount() const
{
    // -1 when closed. A row being inserted is not counted, and a forward read answers with the
    // rows of its present window.
    return isActive() ? int(d->rows.size()) : -1;
}

int Dataset::recNo() const
{
    if (state_ == DatasetState::Insert)
        return d->insertAt + 1;
    return d->cur + 1;
}

// Numbers start at 1. One out of range, or the present one, moves nothing, but a pending edit has
// already been posted or cancelled by then.
void Dataset::setRecNo(int n)
{
    d->checkBrowseMode(*this);
    if (n < 1 || n > int(d->rows.size()) || n == recNo())
        return;
    beforeScroll(*this);
    d->position(*this, n - 1);
    bof_ = n == 1;
    d->notifyMoved(*this);
    afterScroll(*this);
}

Bookmark Dataset::bookmark() const
{
    if (state_ == DatasetState::Insert || d->cur < 0)
        return 0;
    return d->rows[size_t(d->cur)].id;
}

void Dataset::gotoBookmark(Bookmark b)
{
    // The mark of no row (an empty dataset, a new row) takes the dataset nowhere.
    if (b == 0)
        return;
    d->checkBrowseMode(*this);
    auto it = std::find_if(d->rows.begin(), d->rows.end(), [b](const Row &r) { return r.id == b; });
    if (it == d->rows.end())
        throw Error(QStringLiteral("%1: registro não encontrado").arg(name_));
    beforeScroll(*this);
    d->position(*this, int(it - d->rows.begin()));
    // Unlike setRecNo(), arriving by bookmark on the first row does not report the beginning;
    // locate() handles it the same way.
    bof_ = eof_ = false;
    d->notifyMoved(*this);
    afterScroll(*this);
}

bool Dataset::bookmarkValid(Bookmark b) const
{
    return b != 0 && std::any_of(d->rows.begin(), d->rows.end(), [b](const Row &r) { return r.id == b; });
}

// Returns the index of the first row whose fields all match, and leaves the cursor alone. It goes
// through the rows held in their present order, so in a forward read it sees the current window,
// and an edit still in the buffer is not considered.
std::optional<int> Dataset::Impl::find(Dataset &ds, const QString &fields, const QVariant &values, int options) const
{
    std::vector<Field *> fs;
    // a lookup field asks by one key at every row it shows
    if (!fields.contains(u';') && !fields.trimmed().isEmpty())
        fs.push_back(&ds.fieldByName(fields.trimmed()));
    else
        for (const QString &name : fields.split(u';', Qt::SkipEmptyParts))
            fs.push_back(&ds.fieldByName(name.trimmed()));
    QVariantList wanted;
    // A list is taken as one value for each field, even for a single field, where it must then
    // hold exactly one value.
    if (fs.size() > 1 || values.typeId() == QMetaType::QVariantList)
        wanted = values.toList();
    else
        wanted = {values};
    if (int(wanted.size()) != int(fs.size()))
        throw Error(QStringLiteral("%1: número de valores diferente do número de campos").arg(ds.name_));
    const bool folded = options & int(LocateOption::CaseInsensitive);
    const bool partial = options & int(LocateOption::PartialKey);
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row &r = rows[size_t(i)];
        bool all = true;
        for (size_t k = 0; k < fs.size() && all; ++k) {
            const Field &f = *fs[k];
            const QVariant v = f.slot_ >= 0 ? valueOf(r, f.slot_, f.dataType()) : QVariant();
            const QVariant w = wanted[int(k)];
            // Null matches null and nothing else. A field without a slot, such as a lookup field,
            // reads as null here and so matches only a null key.
            if (v.isNull() || w.isNull()) {
                all = v.isNull() && w.isNull();
            } else if (f.isStringType() || f.dataType() == FieldType::Memo || f.dataType() == FieldType::WideMemo
                       || w.typeId() == QMetaType::QString) {
                QString a = v.toString(), b = w.toString();
                // Text given for a date or number field is converted to the field's type and
                // compared as a value, so the text 5 is sought as a number; folding and partial
                // matching do not apply to it.
                if (isDateType(f.dataType()) || isIntegerType(f.dataType()) || isFloatType(f.dataType())) {
                    all = sameValue(v, toFieldValue(f.dataType(), w, false));
                    continue;
                }
                // Partial matching asks for the beginning of the value: with both options, sil
                // finds Silva.
                if (folded)
                    a = tsql::fold(a), b = tsql::fold(b);
                all = partial ? a.startsWith(b) : a == b;
            } else {
                all = compareValues(v, toFieldValue(f.dataType(), w, false)) == 0;
            }
        }
        if (all)
            return i;
    }
    return std::nullopt;
}

bool Dataset::locate(const QString &fields, const QVariant &values, int options)
{
    d->checkBrowseMode(*this);
    const auto i = d->find(*this, fields, values, options);
    // Nothing found: the cursor stays and no scroll event runs, though a pending edit was already
    // ended by checkBrowseMode().
    if (!i)
        return false;
    beforeScroll(*this);
    d->position(*this, *i);
    bof_ = eof_ = false;
    d->notifyMoved(*this);
    afterScroll(*this);
    return true;
}

// Reads other fields of the row with the given key, without moving the cursor or ending an edit.
// One result field gives its bare value, several give a list, and no match gives an empty
// QVariant. The stored rows are read, so an edit not yet posted does not show.
QVariant Dataset::lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    d->checkActive(*this);
    // a forward read's window moves on; a key of several values is compared by find alone
    Impl::LookupMemo &m = d->lookupMemo;
    const bool memo = !d->forward && keyValues.typeId() != QMetaType::QVariantList;
    // The type is compared too, because QVariants of different number types can be equal while
    // find() chooses its comparison by the key's type. Row count and packedBase guard against rows
    // replaced or added since the search.
    const bool same = memo && m.valid && m.revision == revision_ && m.generation == d->fieldsGeneration
                      && m.count == d->rows.size() && m.base == d->packedBase && m.key.typeId() == keyValues.typeId()
                      && m.key.isNull() == keyValues.isNull() && (keyValues.isNull() || m.key == keyValues) && m.fields == keyFields;
    std::optional<int> i;
    if (same) {
        i = m.at;
    } else {
        // Cleared before the search, which throws for an unknown field; the memo is then left
        // unused instead of describing an older question.
        m.valid = false;
        i = d->find(*this, keyFields, keyValues, 0);
        if (memo)
            m = {true, revision_, d->fieldsGeneration, d->packedBase, d->rows.size(), keyFields, keyValues, i};
    }
    if (!i)
        return {};
    const Row &r = d->rows[size_t(*i)];
    if (!resultFields.contains(u';') && !resultFields.trimmed().isEmpty()) {
        const Field &f = fieldByName(resultFields.trimmed());
        return f.slot_ >= 0 ? d->valueOf(r, f.slot_, f.dataType()) : QVariant();
    }
    QVariantList out;
    for (const QString &name : resultFields.split(u';', Qt::SkipEmptyParts)) {
        const Field &f = fieldByName(name.trimmed());
        out.append(f.slot_ >= 0 ? d->valueOf(r, f.slot_, f.dataType()) : QVariant());
    }
    return out.size() == 1 ? out.first() : QVariant(out);
}

// Calls nest, and the first one starts the record of what changes meanwhile. Count and state are
// noted now, so that enableControls() can judge whether the row indexes gathered still mean the
// same rows.
void Dataset::disableControls()
{
    if (controlsDisabled_++ > 0)
        return;
    d->heldRows.clear();
    d->heldWhole = false;
    d->heldCount = recordCount();
    d->heldState = state_;
    d->heldSlots.clear();
    d->holdingSlots = true;
    d->heldAllSlots = false;   // a hold begun while editing tells the rows whole
}

const std::vector<int> &Dataset::changedRows() const
{
    return d->toldRows;
}

// Answers whether the field may have changed in the rows just told, so a reader can pass over the
// others. Doubt counts as yes: a field of another dataset, a lookup without a key, or a key that
// is itself a lookup. Otherwise a lookup field goes by its key fields in this dataset.
bool Dataset::changedWhileHeld(const Field &f) const
{
    if (d->toldAllSlots || f.dataset_ != this)
        return true;
    if (f.kind() == FieldKind::Lookup) {
        if (!f.lookupDataset || f.keyFields.trimmed().isEmpty())
            return true;
        for (const QString &name : f.keyFields.split(u';', Qt::SkipEmptyParts)) {
            const Field *k = findField(name.trimmed());
            if (!k || k->kind() == FieldKind::Lookup || changedWhileHeld(*k))
                return true;
        }
        return false;
    }
    return f.slot_ < 0 || (size_t(f.slot_) < d->toldSlots.size() && d->toldSlots[size_t(f.slot_)]);
}

// The last call of a nest tells what was held; a call without a matching disable is ignored. If
// the test below fails, the change stays at its default and changedRows() is empty, so the sources
// take the notice as one about the whole dataset.
void Dataset::enableControls()
{
    if (controlsDisabled_ == 0)
        return;
    if (--controlsDisabled_ == 0) {
        // Only rows changed where they stand, on the same rows, browsed before and after: the
        // sources hear of those rows alone.
        RowChange change;
        std::vector<int> rows;
        if (!d->heldWhole && isActive() && state_ == DatasetState::Browse && d->heldState == DatasetState::Browse
            && recordCount() == d->heldCount) {
            rows = std::move(d->heldRows);
            // A row is held again at each change, so the list is put in order and freed of
            // repeats: 4, 1, 4 becomes 1, 4.
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            change.kind = RowChange::Kind::Values;
        }
        d->heldRows.clear();
        d->holdingSlots = false;
        // changedRows() and changedWhileHeld() answer for the notice in progress. The earlier
        // lists come back on leaving, even by an exception, since a source being told may itself
        // disable and enable the controls.
        struct Told {
            std::vector<int> &slot;
            std::vector<int> previous;
            ~Told() { slot = std::move(previous); }
        } told{d->toldRows, std::exchange(d->toldRows, std::move(rows))};
        struct ToldSlots {
            Impl &d;
            std::vector<char> previous;
            bool previousAll;
            ~ToldSlots()
            {
                d.toldSlots = std::move(previous);
                d.toldAllSlots = previousAll;
            }
        } toldSlots{*d, std::exchange(d->toldSlots, std::move(d->heldSlots)), std::exchange(d->toldAllSlots, d->heldAllSlots)};
        d->heldSlots.clear();
        {
            // The flag is up during the state notice alone and is lowered even if a handler
            // throws; the data notice that follows runs without it.
            struct Enabling {
                bool &flag;
                ~Enabling() { flag = false; }
            } enabling{enablingControls_};
            enablingControls_ = true;
            // Told without a new revision, because the changes themselves got theirs when they
            // happened.
            d->tellState(*this, change);
        }
        d->tellData(*this, nullptr, change);
    }
}

// ---------------------------------------------------------------------------------------------
// Values

QVariant Dataset::currentValue(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return valueOf(*fields_[size_t(fieldIndex)]);
}

QVariant Dataset::currentOldValue(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return oldValueOf(*fields_[size_t(fieldIndex)]);
}

QVariant Dataset::valueOf(const Field &f) const
{
    const Row *r = d->current();
    if (!r || f.slot_ < 0 || f.slot_ >= d->slotCount)
        return {};
    return d->valueOf(*r, f.slot_, f.dataType());
}

// Points at a value the row already holds, which saves copying a QVariant. Null means there is
// nothing to point at, not that the value is null: a packed column has to be converted first,
// through valueOf(). The pointer ends with the next change of the row.
const QVariant *Dataset::heldValueOf(const Field &f) const
{
    const Row *r = d->current();
    if (!r || f.kind() == FieldKind::Lookup || f.slot_ < 0 || f.slot_ >= d->slotCount)
        return nullptr;
    if (!r->wide) {
        const qsizetype at = f.slot_ - qsizetype(d->columns.size());
        return r->calculated && at >= 0 && at < r->calculated->size() ? &r->calculated->at(at) : nullptr;
    }
    if (f.slot_ >= r->wide->values.size())
        return nullptr;
    return &r->wide->values.at(f.slot_);
}

// A shorter way for text in packed rows, building the string from the store's UTF-8 without a
// QVariant in between. False tells the caller to read the value in the ordinary way; it does not
// mean that the text is empty.
bool Dataset::textOf(const Field &f, QString *text) const
{
    const Row *r = d->current();
    if (!r || r->wide || f.slot_ < 0 || f.slot_ >= int(d->columns.size()) || !f.isStringType())
        return false;
    qsizetype bytes = 0;
    const char *utf8 = d->store.textOf(d->locatedRow(*r), f.slot_, &bytes);
    if (!utf8)
        return false;
    *text = QString::fromUtf8(utf8, bytes);
    return true;
}

QVariant Dataset::oldValueOf(const Field &f) const
{
    const Row *r = d->current();
    if (!r || f.slot_ < 0 || f.slot_ >= d->slotCount)
        return {};
    return d->originalOf(*r, f.slot_, f.dataType());
}

void Dataset::storeValue(int fieldIndex, const QVariant &v)
{
    Field &f = *fields_.at(size_t(fieldIndex));
    // Inside onCalcFields a value goes into the row being calculated, without validation, change
    // events or notices. A write to a field of another kind is ignored there, not refused.
    if (d->calcRow) {
        if (f.kind() == FieldKind::Calculated && f.slot_ >= 0) {
            Row &r = *d->calcRow;
            const qsizetype first = qsizetype(d->columns.size());
            // The value goes into the list beside a packed row if its slot has a place there;
            // otherwise the row is made wide to take it.
            if (r.wide || !r.calculated || f.slot_ < first || f.slot_ - first >= r.calculated->size())
                d->widen(r).values[f.slot_] = toFieldValue(f.dataType(), v, false);
            else
                (*r.calculated)[f.slot_ - first] = toFieldValue(f.dataType(), v, false);
        }
        return;
    }
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw Error(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inserção").arg(name_));
    if (f.kind() == FieldKind::Lookup || f.slot_ < 0)
        throw Error(QStringLiteral("%1: o campo '%2' não pode ser modificado").arg(name_, f.fieldName()));
    if (f.readOnly())
        throw Error(QStringLiteral("O campo '%1' não pode ser modificado").arg(f.displayLabel()));
    Wide &row = *d->buffer->wide;
    // Converted before the row is touched, so a value that the conversion refuses with an
    // exception leaves the row as it was.
    const QVariant converted = toFieldValue(f.dataType(), v, true);
    const QVariant previous = row.values[f.slot_];
    // The new value stands in the row while onValidate runs, so the handler can read it from the
    // field. If the handler throws, the previous value returns.
    row.values[f.slot_] = converted;
    const int slot = f.slot_;
    d->touch(slot);
    const quint64 loads = d->loads;
    try {
        f.onValidate(f);
    } catch (...) {
        // A handler that refused by reading the record again left neither this row nor this
        // field: the record read holds what is stored.
        if (d->loads == loads && d->buffer && (state_ == DatasetState::Edit || state_ == DatasetState::Insert))
            d->buffer->wide->values[slot] = previous;
        throw;
    }
    // The mark, not a comparison with original, decides whether write() sends the column, so
    // storing the same value again still sends it.
    row.changed[size_t(f.slot_)] = true;
    d->touch(f.slot_);
    if (ownWrites == 0) {
        if (row.checked.size() < row.changed.size())
            row.checked.resize(row.changed.size(), false);
        row.checked[size_t(f.slot_)] = true;
    }
    modified_ = true;
    f.onChange(f);
    // onChange may have posted or cancelled the edit, which takes the buffer away.
    if (d->buffer)
        d->calc(*this, *d->buffer);
    // recNo() - 1 is the row's index during an edit and insertAt during an insert, so one
    // expression serves both.
    d->notifyData(*this, &f, {RowChange::Kind::Changed, recNo() - 1});
}

// Tells whether storing v again would leave the row exactly as it is: the column is already marked
// as changed, marked as checked where storeValue() would do so, and equal in type as well as in
// value. A false answer means no more than that the value has to be stored, so a failed conversion
// gives it too.
bool Dataset::holdsWritten(const Field &f, const QVariant &v) const
{
    if (d->calcRow || (state_ != DatasetState::Edit && state_ != DatasetState::Insert) || !d->buffer || f.dataset_ != this
        || f.kind() != FieldKind::Data || f.slot_ < 0 || f.readOnly())
        return false;
    const Wide &row = *d->buffer->wide;
    const size_t slot = size_t(f.slot_);
    if (slot >= row.changed.size() || !row.changed[slot])
        return false;
    // a write out of the program's own statements marks the column checked; one skipped must not
    // leave it unmarked
    if (ownWrites == 0 && (slot >= row.checked.size() || !row.checked[slot]))
        return false;
    QVariant converted;
    try {
        converted = toFieldValue(f.dataType(), v, true);
    } catch (...) {
        return false;
    }
    const QVariant &held = row.values[f.slot_];
    // Two nulls must also have the same type, since storing would replace the one held by the
    // converted one.
    if (held.isNull() || converted.isNull())
        return held.isNull() && converted.isNull() && held.typeId() == converted.typeId();
    if (held.typeId() != converted.typeId())
        return false;
    if (held.typeId() == QMetaType::Double) {
        // -0 against 0, or two NaNs, are told apart by their bits
        const double a = held.toDouble(), b = converted.toDouble();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    return held == converted;
}

// Takes a column back out of the pending write. In an edit its value returns to the one read; in
// an insert it becomes null and the column is left to the database. modified_ stays set, and
// write() sends no update when no changed column remains.
void Dataset::leaveOut(Field &f)
{
    if ((state_ != DatasetState::Edit && state_ != DatasetState::Insert) || !d->buffer || f.slot_ < 0)
        return;
    Wide &row = *d->buffer->wide;
    const size_t slot = size_t(f.slot_);
    if (slot >= row.changed.size() || !row.changed[slot])
        return;
    row.values[f.slot_] = state_ == DatasetState::Insert ? toFieldValue(f.dataType(), QVariant(), false) : row.original.value(f.slot_);
    d->touch(f.slot_);
    row.changed[slot] = false;
    if (slot < row.checked.size())
        row.checked[slot] = false;
    d->notifyData(*this, &f, {RowChange::Kind::Changed, recNo() - 1});
}

void Dataset::attachDataSource(DataSource *ds)
{
    if (std::find(d->sources.begin(), d->sources.end(), ds) == d->sources.end())
        d->sources.push_back(ds);
}

void Dataset::detachDataSource(DataSource *ds)
{
    d->sources.erase(std::remove(d->sources.begin(), d->sources.end(), ds), d->sources.end());
}

// ---------------------------------------------------------------------------------------------
// Editing

void Dataset::append()
{
    d->checkBrowseMode(*this);
    d->checkCanModify(*this);
    startInsert(int(d->rows.size()));
}

void Dataset::insert()
{
    d->checkBrowseMode(*this);
    d->checkCanModify(*this);
    startInsert(d->cur < 0 ? 0 : d->cur);
}

// The new row lives in the buffer and enters rows when posted. The state turns to Insert before
// onNewRecord, because storeValue() refuses values while browsing. modified_ is cleared after it,
// so defaults set by the handler do not count as typing and checkBrowseMode() cancels such a row
// if nothing else was entered.
void Dataset::startInsert(int position)
{
    beforeInsert(*this);
    beforeScroll(*this);
    d->buffer = d->newRow();
    d->buffer->wide->status = RowStatus::Inserted;
    d->insertAt = position;
    const RowChange inserted{RowChange::Kind::Inserted, position};
    d->setState(*this, DatasetState::Insert, inserted);
    onNewRecord(*this);
    modified_ = false;
    d->notifyData(*this, nullptr, inserted);
    afterInsert(*this);
    afterScroll(*this);
}

// Works on a widened copy, so the stored row stays as it was until post() replaces it, and
// cancel() has only to drop the buffer. On a dataset without rows it starts an insert, and on one
// already being edited it does nothing.
void Dataset::edit()
{
    d->checkActive(*this);
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    if (d->rows.empty()) {
        insert();
        return;
    }
    d->checkCanModify(*this);
    beforeEdit(*this);
    Row copy = copyRow(d->rows[size_t(d->cur)]);
    d->widen(copy);
    d->buffer = std::move(copy);
    const RowChange changed{RowChange::Kind::Changed, d->cur};
    d->setState(*this, DatasetState::Edit, changed);
    modified_ = false;
    d->notifyData(*this, nullptr, changed);
    afterEdit(*this);
}

// A required data field left empty stops the post with the field's own label.
void Dataset::Impl::checkRequired(const Dataset &ds, const Wide &w)
{
    for (const auto &f : ds.fields_) {
        // A null in an AutoInc field passes, as the database assigns that value when the row is
        // inserted.
        if (f->required() && f->kind() == FieldKind::Data && f->slot_ >= 0 && w.values[f->slot_].isNull()
            && f->dataType() != FieldType::AutoInc) {
            Error e(QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(f->displayLabel()), ErrorCategory::NotNull, 0);
            // The error carries the table and column of origin, or the field's name where it has
            // no origin, so that a caller can find the field it concerns.
            e.setConstraint(f->originTable(), {f->originColumn().isEmpty() ? f->fieldName() : f->originColumn()});
            throw e;
        }
    }
}

// Controls write their pending edits and beforePost runs before the required fields are checked,
// so both can still fill one. An exception from any step up to the write leaves the buffer and the
// edit state in place, and the post can be tried again after a correction.
void Dataset::post()
{
    d->checkActive(*this);
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    for (DataSource *s : std::vector<DataSource *>(d->sources))
        s->notifyUpdateData();
    beforePost(*this);
    d->checkRequired(*this, *d->buffer->wide);
    // This copy shares its Wide with the buffer, so what write() reads back, and what settle() and
    // calc() change, reaches the row that goes into the list.
    Row row = *d->buffer;
    Wide &w = *row.wide;
    if (state_ == DatasetState::Insert) {
        if (lockType_ == LockType::BatchOptimistic) {
            // Nothing is sent yet: the row is marked and numbered, and applyUpdates() writes it
            // later in the order of these numbers.
            w.status = RowStatus::Inserted;
            w.seq = d->nextSeq++;
        } else {
            qint64 identity = 0;
            d->write(*this, w, RowStatus::Inserted, &identity);
            lastIdentity_ = identity;
            settle(w);
        }
        // The row takes its place after the write has gone through. For an append to 3 rows
        // insertAt is 3: the row goes to the end and cur becomes 3.
        d->rows.insert(d->rows.begin() + std::clamp(d->insertAt, 0, int(d->rows.size())), row);
        d->cur = std::clamp(d->insertAt, 0, int(d->rows.size()) - 1);
    } else {
        if (lockType_ == LockType::BatchOptimistic) {
            if (modified_) {
                // A row inserted in the cache and edited again stays Inserted, because the
                // database does not know it yet and an update would find nothing.
                if (w.status == RowStatus::Unchanged)
                    w.status = RowStatus::Modified;
                w.seq = d->nextSeq++;
            }
        } else if (modified_) {
            d->write(*this, w, RowStatus::Modified, nullptr);
            settle(w);
        }
        d->rows[size_t(d->cur)] = row;
    }
    d->buffer.reset();
    modified_ = false;
    bof_ = eof_ = false;
    // row and the stored row share one Wide, so the values worked out here are in the list as
    // well. The state is still that of the edit, which a handler can see; it returns to Browse in
    // the next step.
    d->calc(*this, row);
    const RowChange changed{RowChange::Kind::Changed, d->cur};
    d->setState(*this, DatasetState::Browse, changed);
    d->notifyData(*this, nullptr, changed);
    afterPost(*this);
}

// Does in one step what edit, a stored value and post would do for one field, in the cases where
// no handler, control or source would have been called on the way. False means that nothing was
// changed and the caller must take the long way. knownAfterEdit is the one afterEdit handler whose
// call the caller agrees to leave out.
bool Dataset::writeWithoutEditing(Field &f, const QVariant &v, const Event<Dataset &>::Handler &knownAfterEdit)
{
    if (state_ != DatasetState::Browse || !controlsDisabled() || lockType_ != LockType::BatchOptimistic || d->calcRow
        || d->cur < 0 || d->cur >= int(d->rows.size()) || f.dataset_ != this || f.kind() != FieldKind::Data || f.slot_ < 0
        || f.readOnly() || f.onValidate || f.onChange || beforeEdit || beforePost || afterPost
        || (afterEdit && afterEdit.handler() != knownAfterEdit))
        return false;
    for (const DataSource *s : d->sources)
        if (s->writesAtPost())
            return false;
    d->checkCanModify(*this);
    // the row is copied, as an edit copies it: a snapshot may share the one held
    Row row = copyRow(d->rows[size_t(d->cur)]);
    Wide &w = d->widen(row);
    const size_t slot = size_t(f.slot_);
    // With the strict conversion and the marks below, the row ends up as storeValue() would have
    // left it.
    w.values[f.slot_] = toFieldValue(f.dataType(), v, true);
    w.changed[slot] = true;
    d->touch(f.slot_);
    if (ownWrites == 0) {
        if (w.checked.size() < w.changed.size())
            w.checked.resize(w.changed.size(), false);
        w.checked[slot] = true;
    }
    // Works on the copy, so a required field found empty throws while the stored row is still as
    // it was.
    d->checkRequired(*this, w);
    if (w.status == RowStatus::Unchanged)
        w.status = RowStatus::Modified;
    w.seq = d->nextSeq++;
    d->rows[size_t(d->cur)] = row;
    bof_ = eof_ = false;
    {
        // worked out as a post works it out: the row being posted, its buffer gone
        struct Posting {
            DatasetState &state;
            ~Posting() { state = DatasetState::Browse; }
        } posting{state_};
        state_ = DatasetState::Edit;
        d->calc(*this, row);
    }
    d->notifyData(*this, nullptr, {RowChange::Kind::Changed, d->cur});
    return true;
}

// Drops the buffer; the stored row was not touched by the edit, so there are no values to put
// back. Outside an edit it does nothing.
void Dataset::cancel()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    beforeCancel(*this);
    // a new row goes away; an edited one shows its values again
    const RowChange change = state_ == DatasetState::Insert ? RowChange{RowChange::Kind::Removed, d->insertAt}
                                                            : RowChange{RowChange::Kind::Changed, d->cur};
    d->buffer.reset();
    modified_ = false;
    // cur did not move while a row was being inserted, so the dataset is back on the record it
    // came from, with bof_ and eof_ worked out again.
    d->position(*this, d->cur);
    d->setState(*this, DatasetState::Browse, change);
    d->notifyData(*this, nullptr, change);
    afterCancel(*this);
}

// During an insert, removing means giving up the new row. Otherwise a pending edit is ended first,
// which can post it, and then the current row goes. Under BatchOptimistic it moves to the deleted
// list with its original values, which applyUpdates() and cancelUpdates() need.
void Dataset::remove()
{
    d->checkActive(*this);
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (d->rows.empty())
        throw Error(QStringLiteral("%1: não é possível executar esta operação em um conjunto de dados vazio").arg(name_));
    d->checkCanModify(*this);
    d->checkBrowseMode(*this);
    beforeDelete(*this);
    beforeScroll(*this);
    Row &row = d->rows[size_t(d->cur)];
    Wide &w = d->widen(row);
    w.deleteChecked = ownWrites == 0;
    if (lockType_ == LockType::BatchOptimistic) {
        // A row inserted in the cache and not yet applied is unknown to the database, so it
        // disappears without an entry in deleted.
        if (w.status != RowStatus::Inserted) {
            w.status = RowStatus::Deleted;
            w.seq = d->nextSeq++;
            d->deleted.push_back(row);
        }
    } else {
        // Written before the row leaves the list: if the write throws, the row is still there and
        // still current.
        d->write(*this, w, RowStatus::Deleted, nullptr);
    }
    // Noted before position() clamps cur: removing the last of 3 rows tells of row 2, while cur
    // goes to 1.
    const RowChange removed{RowChange::Kind::Removed, d->cur};
    d->rows.erase(d->rows.begin() + d->cur);
    d->position(*this, d->cur);
    eof_ = d->rows.empty() || d->cur >= int(d->rows.size());
    d->setState(*this, DatasetState::Browse);
    d->notifyData(*this, nullptr, removed);
    afterDelete(*this);
    afterScroll(*this);
}

// ---------------------------------------------------------------------------------------------
// Writing

const Target &Dataset::Impl::resolveTarget(Dataset &ds)
{
    // Resolved once for an opening; open() and close() clear it. The reference returned leads into
    // target and ends with it.
    if (target)
        return *target;
    if (!ds.connection_ || !ds.connection_->isConnected())
        throw Error(QStringLiteral("%1: falta a conexão").arg(ds.name_));
    const Catalog catalog = ds.connection_->catalog();
    Target t;
    // A table named on the dataset goes first and must exist. Otherwise the columns' origins
    // decide and, if none has one, the table name of a table command.
    if (!ds.updateTable_.isEmpty()) {
        const auto where = catalog.locate(ds.updateTable_);
        if (!where)
            throw Error(QStringLiteral("%1: a tabela '%2' não existe").arg(ds.name_, ds.updateTable_));
        t.schema = where->first;
        t.table = where->second;
    } else {
        // the table of the first column that comes from one, as a select names its main table first
        for (const ResultColumn &c : columns)
            if (!c.table.isEmpty()) {
                t.schema = c.database;
                t.table = c.table;
                break;
            }
        if (t.table.isEmpty() && ds.kind_ == CommandKind::Table)
            if (const auto where = catalog.locate(ds.tableName_)) {
                t.schema = where->first;
                t.table = where->second;
            }
    }
    if (t.table.isEmpty())
        throw Error(QStringLiteral("%1: não foi possível determinar a tabela a atualizar").arg(ds.name_));
    const std::shared_ptr<const TableInfo> info = catalog.tableColumns(t.table, t.schema);
    std::vector<std::tuple<QString, FieldKind, FieldType, int>> fieldsAsResolved;
    fieldsAsResolved.reserve(ds.fields_.size());
    // The slot belongs to the comparison because a Target holds slots: the same fields bound to
    // other slots need a new one.
    for (const auto &f : ds.fields_)
        fieldsAsResolved.emplace_back(f->fieldName(), f->kind(), f->dataType(), f->slot_);
    if (const auto &k = keptTarget; info && k && k->info == info && k->connection == ds.connection_ && k->target.schema == t.schema
        && k->target.table == t.table && k->updateTable == ds.updateTable_ && k->keyFields == ds.keyFields_
        && k->fields == fieldsAsResolved && std::equal(k->columns.begin(), k->columns.end(), columns.begin(), columns.end(),
                                                       [](const ResultColumn &a, const ResultColumn &b) {
                                                           return a.name == b.name && a.database == b.database
                                                                  && a.table == b.table && a.column == b.column;
                                                       })) {
        target = k->target;
        return *target;
    }
    static const std::vector<ColumnInfo> none;
    const std::vector<ColumnInfo> &tableColumns = info ? info->columns : none;
    // Looked up once per field: a document table has hundreds of columns.
    QHash<QString, const ColumnInfo *> byKey;
    byKey.reserve(qsizetype(tableColumns.size()));
    for (const ColumnInfo &c : tableColumns)
        if (const QString k = fieldKey(c.name); !byKey.contains(k))
            byKey.insert(k, &c);
    auto columnNamed = [&](const QString &name) -> const ColumnInfo * { return byKey.value(fieldKey(name), nullptr); };
    for (const auto &f : ds.fields_) {
        if (f->kind() != FieldKind::Data || f->slot_ < 0)
            continue;
        QString column;
        // A field is written if its column comes from the target table; one from a joined table or
        // without a table is left out. The exception is a column without origin when the table was
        // named on the dataset: it then goes by the field's name.
        if (f->slot_ < int(columns.size())) {
            const ResultColumn &c = columns[size_t(f->slot_)];
            if (!c.table.isEmpty()) {
                if (c.table.compare(t.table, Qt::CaseInsensitive) == 0 && c.database.compare(t.schema, Qt::CaseInsensitive) == 0)
                    column = c.column;
            } else if (!ds.updateTable_.isEmpty() && columnNamed(f->fieldName())) {
                column = columnNamed(f->fieldName())->name;  // a rowset without origins
            }
        }
        if (column.isEmpty())
            continue;
        t.writable.push_back(f->slot_);
        t.columnOf.insert(f->slot_, column);
        if (const ColumnInfo *ci = columnNamed(column); ci && ci->identity)
            t.identity = f->slot_;
        // A column the catalogue does not know counts as filled by the database too, so an insert
        // that leaves it out reads it back.
        if (const ColumnInfo *ci = columnNamed(column); !ci || ci->identity || !ci->defaultValue.isNull()) {
            if (t.filledByDatabase.size() <= size_t(f->slot_))
                t.filledByDatabase.resize(size_t(f->slot_) + 1, 0);
            t.filledByDatabase[size_t(f->slot_)] = 1;
        }
    }
    QHash<QString, int> slotByKey;
    // Of two slots showing the same column the first one stands for it, here and so in the primary
    // key below.
    for (int s : t.writable)
        if (const QString k = fieldKey(t.columnOf[s]); !slotByKey.contains(k))
            slotByKey.insert(k, s);
    auto slotOfColumn = [&](const QString &column) { return slotByKey.value(fieldKey(column), -1); };
    if (!ds.keyFields_.isEmpty()) {
        for (const QString &k : ds.keyFields_) {
            const Field &f = ds.fieldByName(k);
            // A key field from outside the target table is an error, since the write could not
            // name it in its condition.
            if (!t.columnOf.contains(f.slot_))
                throw Error(QStringLiteral("%1: o campo chave '%2' não pertence à tabela '%3'").arg(ds.name_, k, t.table));
            t.key.push_back(f.slot_);
        }
    } else {
        for (const ColumnInfo &c : tableColumns)
            if (c.primaryKey) {
                const int s = slotOfColumn(c.name);
                // The primary key serves whole or not at all: with a key of two columns of which
                // the result shows one, the key is emptied again, because that one could fit
                // several rows.
                if (s < 0) {
                    t.key.clear();
                    break;
                }
                t.key.push_back(s);
            }
    }
    if (t.key.empty()) {
        // no key reachable: every written column as read identifies the row
        for (int s : t.writable) {
            const Field *f = nullptr;
            for (const auto &p : ds.fields_)
                if (p->slot_ == s)
                    f = p.get();
            if (f && f->dataType() != FieldType::Blob && f->dataType() != FieldType::Memo && f->dataType() != FieldType::WideMemo)
                t.key.push_back(s);
        }
    }
    target = t;
    // Kept past close(), so the next opening of the same statement can take it over. Without
    // catalogue columns there is nothing to compare it by, and it is not kept.
    if (info)
        keptTarget = KeptTarget{t, info, ds.connection_, ds.updateTable_, ds.keyFields_, columns, std::move(fieldsAsResolved)};
    return *target;
}

namespace {

// Compares a value read again with the one read at first, allowing for a change of type in
// between. Null equals null alone; dates are compared as date and time when both are valid;
// numbers by value, so 1 equals 1.0; the rest as text without outer spaces.
bool sameStored(const QVariant &now, const QVariant &read, bool isDate)
{
    if (now.isNull() || read.isNull())
        return now.isNull() == read.isNull();
    if (isDate) {
        const QDateTime a = now.toDateTime(), b = read.toDateTime();
        if (a.isValid() && b.isValid())
            return a == b;
    }
    bool okA = false, okB = false;
    const double a = now.toDouble(&okA), b = read.toDouble(&okB);
    // Texts that look like numbers are kept out of this comparison, so the codes 01 and 1 count as
    // different.
    if (okA && okB && now.typeId() != QMetaType::QString && read.typeId() != QMetaType::QString)
        return a == b;
    return now.toString().trimmed() == read.toString().trimmed();
}

// A closing bracket inside the name is doubled, or it would end the name early: a]b becomes
// [a]]b].
QString bracketed(const QString &name) { return u'[' + QString(name).replace(u']', QStringLiteral("]]")) + u']'; }

// The checked columns another workstation changed since the row was read, read again by its
// key; nullopt when the row is gone or cannot be read again.
std::optional<QStringList> changedByAnother(Session &session, Connection &c, const RowWrite &w)
{
    if (w.check.isEmpty() || w.key.isEmpty())
        return std::nullopt;
    QStringList columns, conditions;
    for (const QString &col : w.check)
        columns << bracketed(col);
    // A null key value needs its own form, as a comparison with null by the equals sign matches no
    // row. The others become :k0, :k1 and so on by their place in the key, and the lookup below
    // turns that number back into an index.
    for (int i = 0; i < w.key.size(); ++i)
        conditions << (w.keyValues[i].isNull() ? bracketed(w.key[i]) + QStringLiteral(" is null")
                                               : bracketed(w.key[i]) + QStringLiteral(" = :k%1").arg(i));
    const QString sql = QStringLiteral("select %1 from %2 where %3").arg(columns.join(QStringLiteral(", ")), bracketed(w.table),
                                                                        conditions.join(QStringLiteral(" and ")));
    const ParamLookup params = [&](const QString &name) {
        bool ok = false;
        const int i = name.mid(1).toInt(&ok);
        return ok && i >= 0 && i < w.keyValues.size() ? w.keyValues[i] : QVariant();
    };
    try {
        const Result r = session.execute(c, sql, params, 0);
        if (r.rows.empty())
            return std::nullopt;
        QStringList changed;
        // The columns were selected in the order of w.check, so result i, checkValues[i] and
        // checkIsDate[i] belong together.
        for (int i = 0; i < w.check.size() && i < r.rows.front().size(); ++i)
            if (!sameStored(r.rows.front()[i], w.checkValues[i], w.checkIsDate.value(i)))
                changed << w.check[i];
        return changed;
    } catch (const Error &) {
        // The conflict is already established and this only adds the names of columns, so a query
        // that fails gives nothing and the caller still throws the conflict.
        return std::nullopt;
    }
}

}

// Sends one row as an insert, update or delete and puts into row what the database filled in. It
// sets neither the status nor original; that is left to the caller, through settle(). An update,
// or a checked delete, that meets no row throws a conflict.
void Dataset::Impl::write(Dataset &ds, Wide &row, RowStatus op, qint64 *identity)
{
    if (ds.local_)
        return;  // the rows in memory are the data
    const Target &t = resolveTarget(ds);
    Session &session = ds.connection_->session();
    RowWrite w;
    w.schema = t.schema;
    w.table = t.table;
    if (op != RowStatus::Inserted)
        for (int s : t.key) {
            w.key.append(t.columnOf[s]);
            // The key comes from original, so a row whose key column was edited is still found
            // under its old key.
            w.keyValues.append(toStorage(typeOf(s), row.original[s]));
        }
    // The row must still hold what was read of what this write is about: the columns the
    // operator changed (an update) or every column read (a delete).
    auto check = [&](int s) {
        // A key column is compared with its original value by the key condition already, so it is
        // not added again.
        if (std::find(t.key.begin(), t.key.end(), s) != t.key.end())
            return;
        const FieldType type = typeOf(s);
        w.check.append(t.columnOf[s]);
        w.checkValues.append(toStorage(type, row.original[s]));
        w.checkIsDate.append(type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime
                             || type == FieldType::TimeStamp);
    };
    auto conflict = [&] {
        return Error(QStringLiteral("O registro da tabela \"%1\" foi alterado ou excluído por outra estação de trabalho "
                                    "depois de lido; nada foi gravado.").arg(t.table),
                     ErrorCategory::Conflict, 0, 0);
    };
    if (op == RowStatus::Inserted) {
        w.op = RowWrite::Op::Insert;
        std::vector<int> back;  // what the database fills in (defaults, the identity) comes back
        w.columns.reserve(qsizetype(t.writable.size()));
        w.values.reserve(qsizetype(t.writable.size()));
        // read without detaching the values the row shares with the cache until one changes
        const QVariantList &values = row.values;
        for (int s : t.writable) {
            // An identity column left null is not sent, so the database assigns the number. A
            // column sent as null on purpose, with changed set, does go into the insert.
            if (row.changed[size_t(s)] && !(s == t.identity && values[s].isNull())) {
                w.columns.append(t.columnOf[s]);
                w.values.append(toStorage(typeOf(s), values[s]));
            } else if (size_t(s) < t.filledByDatabase.size() && t.filledByDatabase[size_t(s)]) {
                w.readBack.append(t.columnOf[s]);
                back.push_back(s);
            } else if (values[s].isValid()) {
                row.values[s] = toFieldValue(typeOf(s), QVariant(), false);   // left out, no default: null
                touch(s);
            }
        }
        const RowWritten done = session.writeRow(*ds.connection_, w);
        WriteJournal::noteRow(t.table, &ds);
        if (identity)
            *identity = done.identity;
        // back[i] is the slot of the i-th column in w.readBack, which is why the two lists are
        // filled side by side above.
        for (int i = 0; i < int(back.size()) && i < done.readBack.size(); ++i) {
            row.values[back[size_t(i)]] = toFieldValue(typeOf(back[size_t(i)]), done.readBack[i], false);
            touch(back[size_t(i)]);
        }
        // When the identity did not come with the columns read back, the number reported for the
        // insert is used, so that the row can be found by it from now on.
        if (t.identity >= 0 && row.values[t.identity].isNull()) {
            row.values[t.identity] = toFieldValue(typeOf(t.identity), done.identity, false);
            touch(t.identity);
        }
        return;
    }
    if (op == RowStatus::Modified) {
        w.op = RowWrite::Op::Update;
        for (int s : t.writable)
            if (row.changed[size_t(s)]) {
                w.columns.append(t.columnOf[s]);
                // as_const picks the reading operator[]; the other one would detach the list and
                // copy it for a mere read.
                w.values.append(toStorage(typeOf(s), std::as_const(row.values)[s]));
            }
        // The changes concern no column of the target table: there is nothing to send, and no
        // conflict to look for.
        if (w.columns.isEmpty())
            return;
        for (int s : t.writable)
            if (row.changed[size_t(s)] && size_t(s) < row.checked.size() && row.checked[size_t(s)])
                check(s);
        if (session.writeRow(*ds.connection_, w).rowsAffected == 0) {
            // The refusal carries the columns the other workstation changed (as the table and
            // columns of the error), so the window can name the fields.
            Error e = conflict();
            if (const std::optional<QStringList> changed = changedByAnother(session, *ds.connection_, w); changed && !changed->isEmpty())
                e.setConstraint(t.table, *changed);
            throw e;
        }
        WriteJournal::noteRow(t.table, &ds);
        return;
    }
    w.op = RowWrite::Op::Delete;
    if (row.deleteChecked)
        for (int s : t.writable)
            check(s);
    // the program's own delete of a row already gone has nothing left to do
    if (session.writeRow(*ds.connection_, w).rowsAffected == 0 && row.deleteChecked)
        throw conflict();
    WriteJournal::noteRow(t.table, &ds);
}

// Scopes nest through the counter: with two of them open, the end of the inner one leaves values
// still unmarked.
OwnWrites::OwnWrites()
{
    ++ownWrites;
}

OwnWrites::~OwnWrites()
{
    --ownWrites;
}

bool OwnWrites::active()
{
    return ownWrites > 0;
}

namespace {
thread_local int firstRowsLimit = -1;
}

// Anything below -1 becomes -1, which sets no limit. The limit before is kept and put back, so
// scopes must end in the reverse of their order; an inner one with -1 lifts the outer limit for as
// long as it lasts.
FirstRowsOnly::FirstRowsOnly(int rows) : previous_(firstRowsLimit)
{
    firstRowsLimit = std::max(rows, -1);
}

FirstRowsOnly::~FirstRowsOnly()
{
    firstRowsLimit = previous_;
}

int FirstRowsOnly::limit()
{
    return firstRowsLimit;
}

// Writes the cached changes inside a savepoint, and takes the results into the cache after the
// last row has gone through. If one fails, the database returns to the savepoint, the rows keep
// their marks and the call can be repeated. A pending edit is ended first, so it is part of what
// is applied.
void Dataset::applyUpdates()
{
    d->checkBrowseMode(*this);
    // the rows as they stand in the cache: the deleted ones, then those changed or inserted
    std::vector<Row> pending = d->deleted;
    for (const Row &r : d->rows)
        if (r.wide && r.wide->status != RowStatus::Unchanged)
            pending.push_back(r);
    if (pending.empty())
        return;
    // The order of the changes can matter to the database: if the row with key 5 is deleted and a
    // new one with key 5 inserted, the delete has to arrive first. A row changed again has taken a
    // later number.
    std::stable_sort(pending.begin(), pending.end(), [](const Row &a, const Row &b) { return a.wide->seq < b.wide->seq; });
    if (local_) {
        // There is no database behind a local dataset, so applying means accepting the rows as
        // they stand.
        for (const Row &r : pending)
            settle(*r.wide);
        d->deleted.clear();
        d->notifyData(*this, nullptr);
        return;
    }
    Session &session = connection_->session();
    // The object's address keeps the savepoints of two datasets apart when one is applied while
    // another is.
    const QString savepoint = QStringLiteral("apply_%1").arg(quintptr(this));
    // the rows are written on copies: a failure leaves the cache as it was
    std::vector<std::pair<std::shared_ptr<Wide>, Wide>> written;
    QVariant identity = lastIdentity_;
    session.savepoint(savepoint);
    try {
        for (const Row &r : pending) {
            Wide copy = *r.wide;
            qint64 id = 0;
            d->write(*this, copy, r.wide->status, &id);
            if (r.wide->status == RowStatus::Inserted)
                identity = id;
            written.emplace_back(r.wide, std::move(copy));
        }
        session.release(savepoint);
    } catch (...) {
        // A failure while rolling back is swallowed, so that the caller gets the error that
        // stopped the write.
        try {
            session.rollbackTo(savepoint);
            session.release(savepoint);
        } catch (...) {
        }
        throw;
    }
    // With the controls off, each row the write changed (an identity, a default or a trigger's
    // value read back) is held as changed where it stands: the sources read those rows again
    // when the controls come back, not the whole list.
    const bool porLinha = controlsDisabled() && d->deleted.empty();
    std::vector<const Wide *> mudadas;
    for (auto &[w, copy] : written) {
        // Compared before the values are taken over, as the two are equal afterwards. Status and
        // marks do not count here, only values that a source would show.
        if (porLinha && w->values != copy.values)
            mudadas.push_back(w.get());
        w->values = copy.values;
        settle(*w);
    }
    d->deleted.clear();
    lastIdentity_ = identity;
    if (!porLinha) {
        d->notifyData(*this, nullptr);
        return;
    }
    // notifyData() is not called on this path, so the revision is renewed here; otherwise a
    // remembered lookup could outlive the values it was made from.
    revision_ = ++lastRevision;
    if (mudadas.empty())
        return;
    // hold() needs row indexes and only the Wide pointers are at hand. Sorted, they can be
    // searched for each row in one pass over the list.
    std::sort(mudadas.begin(), mudadas.end());
    for (size_t i = 0; i < d->rows.size(); ++i)
        if (const Wide *w = d->rows[i].wide.get(); w && std::binary_search(mudadas.begin(), mudadas.end(), w))
            d->hold(*this, {RowChange::Kind::Changed, int(i)});
}

// Takes the cache back to what was last read or applied: new rows go, changed ones get their
// original values back, and deleted ones return. A pending edit is cancelled, not posted.
void Dataset::cancelUpdates()
{
    d->checkActive(*this);
    cancel();
    d->touchAll();
    std::vector<Row> kept;
    kept.reserve(d->rows.size() + d->deleted.size());
    for (Row &r : d->rows) {
        if (r.wide && r.wide->status == RowStatus::Inserted)
            continue;
        if (r.wide && r.wide->status == RowStatus::Modified) {
            r.wide->values = r.wide->original;
            settle(*r.wide);
        }
        kept.push_back(std::move(r));
    }
    // Deleted rows come back at the end, since their former place was not kept; applySort() below
    // moves them to where they belong if a sort is set.
    for (Row &r : d->deleted) {
        r.wide->values = r.wide->original;
        settle(*r.wide);
        kept.push_back(std::move(r));
    }
    d->deleted.clear();
    d->rows = std::move(kept);
    d->applySort(*this);
    d->position(*this, d->cur);
    d->notifyData(*this, nullptr);
}

bool Dataset::updatesPending() const
{
    // Counts posted changes waiting in the cache. An edit still in the buffer is not among them
    // until it is posted.
    if (!d->deleted.empty())
        return true;
    return std::any_of(d->rows.begin(), d->rows.end(),
                       [](const Row &r) { return r.wide && r.wide->status != RowStatus::Unchanged; });
}

bool Dataset::holdsOnlyNewRows() const
{
    // An open dataset without rows answers true, as no row speaks against it; deleted rows that
    // wait to be applied make it false.
    if (!isActive() || !d->deleted.empty())
        return false;
    return std::all_of(d->rows.begin(), d->rows.end(),
                       [](const Row &r) { return r.wide && r.wide->status == RowStatus::Inserted; });
}

RowStatus Dataset::rowStatus() const
{
    if (state_ == DatasetState::Insert)
        return RowStatus::Inserted;
    const Row *r = d->current();
    return r && r->wide ? r->wide->status : RowStatus::Unchanged;
}

// ---------------------------------------------------------------------------------------------
// Sorting, master-detail, snapshots

void Dataset::setSort(const QString &s)
{
    sort_ = s;
    // On a closed dataset the sort is just remembered, and loadRows() applies it at the next
    // opening.
    if (!isActive())
        return;
    d->checkBrowseMode(*this);
    d->applySort(*this);
    d->notifyData(*this, nullptr);
}

// Orders the rows held and keeps cur on the row it was on. It does nothing for an empty sort, so
// clearing the sort leaves the rows in the order they have.
void Dataset::Impl::applySort(Dataset &ds)
{
    if (ds.sort_.trimmed().isEmpty() || rows.empty())
        return;
    std::vector<std::pair<int, bool>> keys;  // slot, descending
    for (const QString &part : ds.sort_.split(u',', Qt::SkipEmptyParts)) {
        // The last word can give the direction, and the others form the name: [Due Date] desc
        // becomes the field Due Date, descending. A lone word is taken as a name, even if it reads
        // DESC.
        QStringList words = part.simplified().split(u' ');
        bool desc = false;
        if (words.size() > 1 && words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            desc = true, words.removeLast();
        else if (words.size() > 1 && words.last().compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
            words.removeLast();
        const Field &f = ds.fieldByName(words.join(u' ').remove(u'[').remove(u']'));
        if (f.slot_ >= 0)
            keys.emplace_back(f.slot_, desc);
    }
    // The row is remembered by id, because its index changes with the sort.
    const qint64 currentId = cur >= 0 && cur < int(rows.size()) ? rows[size_t(cur)].id : 0;
    // each row's keys are read once, not at every comparison
    std::vector<QVariant> values(rows.size() * keys.size());
    // values is one flat table, the keys of a row side by side: with 2 keys, the second key of row
    // 3 is at 3 * 2 + 1 = 7.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t k = 0; k < keys.size(); ++k)
            values[i * keys.size() + k] = valueOf(rows[i], keys[k].first, typeOf(keys[k].first));
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted and the rows moved once afterwards. Being stable, the sort leaves rows
    // with equal keys in the order they had.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compareValues(values[a * keys.size() + k], values[b * keys.size() + k]);
            if (c != 0)
                return keys[k].second ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].id == currentId)
            cur = i;
}

// Moves this dataset from the details of the old source to those of the new one, and answers true
// if there is now a different master to read from. The values taken from the old master are
// forgotten, or equal ones from the new master would pass for nothing changed.
bool Dataset::linkMaster(DataSource *ds)
{
    if (ds == masterSource_)
        return false;
    if (masterSource_) {
        auto &details = masterSource_->details_;
        details.erase(std::remove(details.begin(), details.end(), this), details.end());
    }
    masterSource_ = ds;
    d->masterValues.reset();
    if (!masterSource_)
        return false;
    masterSource_->details_.push_back(this);
    return true;
}

void Dataset::setMasterSource(DataSource *ds)
{
    if (linkMaster(ds))
        masterChanged(nullptr);
}

void Dataset::setMasterSourceKeepingRows(DataSource *ds)
{
    if (!linkMaster(ds))
        return;
    // The rows held are taken as fitting the new master: its values are recorded as if they had
    // been read with them, so its next notice with the same values reads nothing.
    if (isActive())
        d->takeMasterValues(*this);
    else
        masterChanged(nullptr);
}

void Dataset::setNoRowsWithoutMasterKey(bool none)
{
    d->noRowsWithoutKey = none;
}

// Reads again and matches the rows by key instead of replacing them: those still in the database
// keep their ids, and so their bookmarks, and their order; those gone are dropped, and new ones
// come at the end. Without a key, or with cached changes waiting, it falls back to refresh().
void Dataset::refreshInPlace()
{
    d->checkBrowseMode(*this);
    if (local_ || !isActive())
        return;
    std::vector<int> key;
    if (!updatesPending()) {
        try {
            key = d->resolveTarget(*this).key;
        } catch (const Error &) {
        }
    }
    if (key.empty()) {
        refresh();
        return;
    }
    d->takeMasterValues(*this);
    Result result = d->fetch(*this);
    if (result.columns.size() != d->columns.size()) {
        close();
        open();
        return;
    }
    const int columnCount = int(d->columns.size());
    const qsizetype count = result.isPacked ? result.packed.count() : qsizetype(result.rows.size());
    PackedRows::Located at;
    auto read = [&](qsizetype r, int slot) {
        const FieldType type = d->typeOf(slot);
        if (result.isPacked) {
            // at remembers the row it was last set to, so reading several columns of one row finds
            // its place once.
            if (r != at.row)
                result.packed.locate(r, columnCount, at);
            return toFieldValue(type, result.packed.valueOf(at, slot), false);
        }
        const QVariantList &values = result.rows[size_t(r)];
        return toFieldValue(type, slot < values.size() ? values[slot] : QVariant(), false);
    };
    // Joins the key values into one text to look up by. The separator after each value keeps ab, c
    // apart from a, bc, and null has a mark of its own so that it differs from an empty text. Both
    // sides go through the field types first, so equal values give equal texts.
    auto keyText = [&](auto valueAt) {
        QString k;
        for (int s : key) {
            const QVariant v = valueAt(s);
            k += v.isNull() ? QStringLiteral("\x01") : v.toString();
            k += u'\x1f';
        }
        return k;
    };
    QHash<QString, qsizetype> readAt;
    readAt.reserve(count);
    // If a key appears twice in the result, the last row read is the one found under it; the other
    // stays untaken and comes in as a new row further down.
    for (qsizetype r = 0; r < count; ++r)
        readAt.insert(keyText([&](int s) { return read(r, s); }), r);
    const qint64 currentId = d->cur >= 0 && d->cur < int(d->rows.size()) ? d->rows[size_t(d->cur)].id : 0;
    std::vector<Row> kept;
    kept.reserve(d->rows.size());
    std::vector<bool> taken(size_t(count), false);
    d->touchAll();
    auto fill = [&](Row &row, qsizetype r) {
        // The row gets values of its own, so the old packed store, which is not replaced here, is
        // not read for the rows that remain.
        Wide &w = d->widen(row);
        for (int s = 0; s < columnCount && s < d->slotCount; ++s)
            if (const Field *f = d->slotField[size_t(s)]; f && f->kind() == FieldKind::Data)
                w.values[s] = read(r, s);
        settle(w);
        d->calc(*this, row);
    };
    for (Row &row : d->rows) {
        const auto it = readAt.constFind(keyText([&](int s) { return d->valueOf(row, s, d->typeOf(s)); }));
        if (it == readAt.cend() || taken[size_t(*it)])
            continue;   // gone from the database
        // A row read serves one held row: a second one with the same key is dropped by the test
        // above.
        taken[size_t(*it)] = true;
        fill(row, *it);
        kept.push_back(std::move(row));
    }
    for (qsizetype r = 0; r < count; ++r)
        if (!taken[size_t(r)]) {
            Row row = d->newRow();
            fill(row, r);
            kept.push_back(std::move(row));
        }
    d->rows = std::move(kept);
    // Stays 0 if the current row is gone, which puts the dataset on the first row.
    int position = 0;
    for (int i = 0; i < int(d->rows.size()); ++i)
        if (d->rows[size_t(i)].id == currentId)
            position = i;
    d->position(*this, position);
    modified_ = false;
    d->notifyData(*this, nullptr);
}

QString Dataset::writtenTable()
{
    if (local_ || !isActive() || !connection_ || !connection_->isConnected())
        return {};
    // A table that cannot be determined is an ordinary answer here, given as an empty text,
    // whereas a write would fail with the error.
    try {
        return d->resolveTarget(*this).table;
    } catch (const Error &) {
        return {};
    }
}

bool Dataset::readsOnlyWrittenTable()
{
    if (local_ || !isActive() || !connection_ || !connection_->isConnected())
        return false;
    try {
        const Target &t = d->resolveTarget(*this);
        // One data field from another table, or from a column without a table, makes this false.
        // Calculated and lookup fields do not count.
        return std::all_of(fields_.begin(), fields_.end(), [&t](const auto &f) {
            return f->kind() != FieldKind::Data || f->slot_ < 0 || t.columnOf.contains(f->slot_);
        });
    } catch (const Error &) {
        return false;
    }
}

// Called by the master's source at each of its data notices, a mere move included, so most of the
// work is finding out that nothing needs reading. A closed detail stays closed, and one being
// edited keeps its rows and its edit.
void Dataset::masterChanged(Field *f)
{
    if (!isActive() || !masterSource_ || state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    // f is the one field that changed, and it matters when a parameter bears its name. Null stands
    // for the whole row and goes on to the comparison.
    if (f && !params_.find(f->fieldName()))
        return;
    Dataset *master = masterSource_->dataset();
    QVariantList values;
    for (Param &p : params_)
        if (Field *mf = master ? master->findField(p.name()) : nullptr)
            values.append(master->isActive() && !master->isEmpty() ? mf->value() : QVariant());
    // the master read again (reopened, refreshed) is read again here too, even with the same
    // key, unless rows typed here wait to be applied
    const bool reread = master && master->d->loads != d->masterLoads && !updatesPending();
    if (d->masterValues && d->masterValues->size() == values.size() && !reread) {
        bool same = true;
        // Nulls are compared apart, so that a null key and a value that sameValue() might take as
        // equal to it still cause a reading.
        for (int i = 0; i < values.size() && same; ++i)
            same = sameValue(values[i], (*d->masterValues)[i]) && values[i].isNull() == (*d->masterValues)[i].isNull();
        if (same)
            return;
    }
    // No key, no rows: what a reading would give, told as an opening tells it.
    if (d->noRowsWithoutKey && !local_ && !d->forward && state_ == DatasetState::Browse && !updatesPending() && !values.isEmpty()
        && std::all_of(values.cbegin(), values.cend(), [](const QVariant &v) { return v.isNull(); })) {
        d->rows.clear();
        d->deleted.clear();
        d->store.clear();
        d->locatedId = 0;
        d->takeMasterValues(*this);
        // Counts as a reading, so that the details of this dataset see new rows, even where their
        // own key values stay the same.
        ++d->loads;
        d->position(*this, -1);
        modified_ = false;
        d->notifyState(*this);
        d->notifyData(*this, nullptr);
        afterOpen(*this);
        return;
    }
    close();
    open();
}

// Copies the rows, the deleted ones and a pending edit, with cursor and state, into an object that
// shares no row with the dataset. Ids are copied too, so bookmarks work again after restore(). The
// dataset itself is not changed.
std::shared_ptr<Dataset::Snapshot> Dataset::snapshot() const
{
    auto s = std::make_shared<Snapshot>();
    s->slotCount = d->slotCount;
    auto held = [this](const Row &r) {
        Row copy = copyRow(r);
        d->widen(copy);
        return copy;
    };
    s->rows.reserve(d->rows.size());
    for (const Row &r : d->rows)
        s->rows.push_back(held(r));
    for (const Row &r : d->deleted)
        s->deleted.push_back(held(r));
    if (d->buffer)
        s->buffer = copyRow(*d->buffer);
    s->cur = d->cur;
    s->insertAt = d->insertAt;
    s->state = state_;
    s->modified = modified_;
    s->bof = bof_;
    s->eof = eof_;
    return s;
}

// Needs an open dataset with the same number of slots. The rows are copied again rather than
// handed over, so later edits do not reach the snapshot and it can be restored more than once.
// What the dataset held, cached changes included, is replaced.
void Dataset::restore(const Snapshot &s)
{
    d->checkActive(*this);
    if (s.slotCount != d->slotCount)
        throw Error(QStringLiteral("%1: a cópia dos dados não corresponde aos campos do conjunto de dados").arg(name_));
    d->rows.clear();
    d->deleted.clear();
    for (const Row &r : s.rows)
        d->rows.push_back(copyRow(r));
    for (const Row &r : s.deleted)
        d->deleted.push_back(copyRow(r));
    if (s.buffer)
        d->buffer = copyRow(*s.buffer);
    else
        d->buffer.reset();
    d->cur = s.cur;
    d->insertAt = s.insertAt;
    modified_ = s.modified;
    bof_ = s.bof;
    eof_ = s.eof;
    // Edit and Insert need a buffer, so a snapshot without one comes back as Browse. setState()
    // tells nothing when the state stays the same; the data notice after it goes out in either
    // case.
    d->setState(*this, d->buffer ? s.state : DatasetState::Browse);
    d->notifyData(*this, nullptr);
}

}
