#pragma once
#include "platform/db/Event.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class Connection;
class DataSource;
struct Result;

enum class CommandKind { Text, Table, StoredProc };
enum class DatasetState { Inactive, Browse, Edit, Insert, Other };
enum class LockType { ReadOnly, Optimistic, BatchOptimistic };
enum class RowStatus { Unchanged, Modified, Inserted, Deleted };
enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };

using Bookmark = qint64;  // stays valid while the dataset stays open

// What a change the sources are told of did to the rows: one row shown as new (inserted), one
// whose values changed (edited, posted, a new row posted), one taken away (deleted, a new row
// cancelled), each at its place counted from 0 among the rows the dataset shows; or anything
// else to the rows as a whole (opened, closed, refreshed, sorted, restored, applied). Once the
// controls are enabled again, what was done while they were off is told as one change: the
// values of some rows changed where they stand (`Values`, the rows in `Dataset::changedRows`,
// the position perhaps moved), or the rows as a whole.
struct RowChange {
    enum class Kind { Rows, Inserted, Changed, Removed, Values };
    Kind kind = Kind::Rows;
    int row = -1;
};

// A dataset over one connection: a query whose SQL is a list of lines, a table by name,
// a stored procedure (possibly returning rows) or a statement that only runs.
// Statements are T-SQL; the connection's provider translates them when they are prepared.
class Dataset {
public:
    explicit Dataset(const QString &name = {});
    virtual ~Dataset();
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    QString name() const { return name_; }
    void setName(const QString &n) { name_ = n; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    Connection *connection() const { return connection_; }
    void setConnection(Connection *c);
    // A local dataset reads no database: opening it makes an empty rowset of its declared
    // fields, and what is appended, changed or deleted stays in memory.
    bool isLocal() const { return local_; }
    void setLocal(bool local);

    // Ownership. A dataset may own others (the lookups and value lists of its fields), freed
    // with it; one owned by no dataset may name the object it belongs to (a window, an entity).
    Dataset &adopt(std::unique_ptr<Dataset> child);
    Dataset *findChild(const QString &name) const;   // without regard to case
    std::vector<Dataset *> children() const;          // in the order adopted
    // Frees a child; the fields of this dataset that looked up in it lose their lookup dataset.
    void removeChild(Dataset &child);
    Dataset *parentDataset() const { return parent_; }
    // The parent's owner for a child, else the object set here (null when none or gone).
    QObject *owner() const;
    void setOwner(QObject *o);
    CommandKind commandKind() const { return kind_; }
    void setCommandKind(CommandKind k) { kind_ = k; }
    int commandTimeout() const { return timeout_; }
    void setCommandTimeout(int s) { timeout_ = s; }
    LockType lockType() const { return lockType_; }
    void setLockType(LockType l) { lockType_ = l; }

    // The statement as lines. Changing it while closed re-derives the parameters.
    QStringList sql() const { return sql_; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text) { setSql(text.split(u'\n')); }
    QString sqlText() const { return sql_.join(u'\n'); }
    void setSqlLine(int index, const QString &line);
    QString tableName() const { return tableName_; }
    void setTableName(const QString &t) { tableName_ = t; kind_ = CommandKind::Table; }
    QString procedureName() const { return procedureName_; }
    void setProcedureName(const QString &p) { procedureName_ = p; kind_ = CommandKind::StoredProc; }

    Params &params() { return params_; }
    Param &paramByName(const QString &n) { return params_.byName(n); }
    Param *findParam(const QString &n) { return params_.find(n); }

    // Fields: declared ones (persistent) stay across opens; others are made on open.
    Field &addField(const QString &name, FieldType type, int size = 0);
    int fieldCount() const { return int(fields_.size()); }
    // A column past the last raises, as an unknown name does (a statement whose columns came out
    // fewer than the reader expects must not read past them).
    Field &field(int index) const
    {
        if (size_t(index) >= fields_.size())
            noSuchField(index);
        return *fields_[size_t(index)];
    }
    Field *findField(const QString &name) const;   // without regard to case or accents
    Field &fieldByName(const QString &name) const; // raises when missing
    // The field of that component name (without regard to case); null when none.
    Field *findFieldByComponentName(const QString &name) const;
    // Removes a declared field: while closed, or a lookup field at any time.
    void removeField(Field &f);
    void moveField(Field &f, int position);
    QStringList fieldNames() const;
    // Changes whenever a field is added or removed (an open, a close): the fields a reader found
    // by name stay those fields while it stays the same. Never the same for two datasets.
    quint64 fieldsGeneration() const;

    // Life cycle.
    void open();
    // Opens reading no more than the first rows of its statement: a window that wants the
    // statement's fields (and their types, which a computed column takes from its values)
    // without every row it gives.
    void openFirstRows(int rows);
    void close();
    // Read forward (from the next open of a statement): the rows are held a window at a time,
    // the next read as next() passes the last one held, a few before it kept for a step back;
    // first() runs the statement again once the window has moved on, last() reads to the end.
    // The other moves, the count and the bookmarks see the rows held; nothing can be edited.
    // A client-side sort reads every row, as without it.
    void setForwardOnly(bool forward);
    bool forwardOnly() const;
    // Every row of the statement is held (not only a window of them).
    bool holdsAllRows() const;
    void refresh();                 // reopen keeping the position by key when possible
    // Takes every row away and stays open, empty, keeping its fields, its statement's columns
    // and the table its updates write to: a work dataset filled anew many times over is not
    // read again each time. Raises while changes wait to be applied.
    void emptyKeepingFields();
    bool isActive() const { return state_ != DatasetState::Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    DatasetState state() const { return state_; }
    // A row being edited or inserted.
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    void execSQL();                 // runs the statement; returns the rows affected
    int rowsAffected() const { return rowsAffected_; }
    void execProc();                // runs the stored procedure, filling output parameters
    void prepare();

    // Navigation.
    void first();
    void next();
    void prior();
    void last();
    void moveBy(int n);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const;              // 1-based, 0 when empty
    void setRecNo(int n);
    Bookmark bookmark() const;
    void gotoBookmark(Bookmark b);
    bool bookmarkValid(Bookmark b) const;
    // fields joined by ";" and as many values (a list for several).
    bool locate(const QString &fields, const QVariant &values, int options = 0);
    QVariant lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

    // What the change the sources are being told of did to the rows; the rows as a whole
    // outside such a notification.
    RowChange rowChange() const { return rowChange_; }
    // While a `Values` change is told: the rows whose values changed, counted from 0, in order.
    const std::vector<int> &changedRows() const;
    // While a `Values` change is told: whether f's column may differ in those rows from what
    // the sources were last told (a looked-up field: its key's columns; true outside one).
    bool changedWhileHeld(const Field &f) const;

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }
    // Changes whenever a row's value, the rows or the state change, not when the position
    // only moves: what a reader kept of the rows still holds while it stays the same.
    quint64 revision() const { return revision_; }
    // while enableControls tells of the state: a change of the data is told right after it
    bool enablingControls() const { return enablingControls_; }

    // Editing.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    // Takes back the change of `f` in the row being edited or inserted: the field holds again
    // what was read (null in a new row) and the next post leaves its column out.
    void leaveOut(Field &f);
    // Whether writing `v` to `f` now would leave the row being edited or inserted as it is:
    // the column already written in this row, with the same checks against the stored row,
    // and holding `v` as the column keeps it, to the bit.
    bool holdsWritten(const Field &f, const QVariant &v) const;
    // Writes `v` to `f` in the current row as edit, setValue and post would leave it, where no
    // one could tell the two apart: a batch dataset browsing with its controls off, no handler
    // of the edit, the field or the post but `knownAfterEdit` (one its caller knows does nothing
    // now) and the calculated fields' (run as post runs them), and no source whose controls
    // write at a post. False, and nothing done, where any of that is not so.
    bool writeWithoutEditing(Field &f, const QVariant &v, const Event<Dataset &>::Handler &knownAfterEdit);
    void remove();   // delete the current row
    bool modified() const { return modified_; }

    // Cached updates (batch-optimistic): changes stay in the cache until applied in one call.
    void applyUpdates();
    void cancelUpdates();
    bool updatesPending() const;
    // Every row it holds waits to be inserted (none was read from the database), and no row
    // read waits to be deleted.
    bool holdsOnlyNewRows() const;
    RowStatus rowStatus() const;
    // Base table and key that updates write to; resolved from the statement when not set.
    QString updateTable() const { return updateTable_; }
    void setUpdateTable(const QString &t) { updateTable_ = t; }
    QStringList keyFields() const { return keyFields_; }
    void setKeyFields(const QStringList &k) { keyFields_ = k; }
    QVariant lastIdentity() const { return lastIdentity_; }

    // Client-side sort: "FIELD [ASC|DESC], ...".
    QString sort() const { return sort_; }
    void setSort(const QString &s);

    // Master-detail: parameters named after master fields take their values, and the
    // dataset reloads when the master scrolls.
    DataSource *masterSource() const { return masterSource_; }
    void setMasterSource(DataSource *ds);
    // Links to a master keeping the rows it holds, taken as those of the master's current row
    // (a save wrote them all): they are read again only when the master moves from that row.
    void setMasterSourceKeepingRows(DataSource *ds);
    // Its owner's word that the statement finds no row while the master's values it takes are
    // all null (a detail found by its master's key): a master row without them, as a new
    // record's, empties it where it stands, its fields kept, instead of reading it again. A
    // new statement forgets it.
    void setNoRowsWithoutMasterKey(bool none);
    // Runs its statement again and takes the values read into the rows it holds, found by
    // their key: the rows keep their order and the position stays; a row no longer read goes
    // and one not held is appended. Without a key the rows are all read again.
    void refreshInPlace();
    // The table its updates write to, as the schema spells it; empty when none is found.
    QString writtenTable();
    // Every data field it reads is a column of that table (no column of a join or an expression).
    bool readsOnlyWrittenTable();

    // Snapshot of everything typed (current values and the cached rows) and its restoration.
    struct Snapshot;
    std::shared_ptr<Snapshot> snapshot() const;
    void restore(const Snapshot &s);

    Event<Dataset &> beforeOpen, afterOpen, beforeClose, afterClose;
    Event<Dataset &> beforeScroll, afterScroll;
    Event<Dataset &> beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event<Dataset &> beforePost, afterPost, beforeCancel, afterCancel;
    Event<Dataset &> beforeDelete, afterDelete, onNewRecord, onCalcFields;

    // Internal: used by Field.
    QVariant currentValue(int fieldIndex) const;
    QVariant currentOldValue(int fieldIndex) const;
    QVariant valueOf(const Field &f) const;      // f's value in the current row
    QVariant oldValueOf(const Field &f) const;
    // f's value as the current row holds it, when the row holds its values as QVariants (a row
    // added or changed): no copy, for a reader walking many columns; null otherwise.
    const QVariant *heldValueOf(const Field &f) const;
    // f's text straight from a row as read, when f is a text field and the value a text;
    // nothing (false) otherwise.
    bool textOf(const Field &f, QString *text) const;
    void storeValue(int fieldIndex, const QVariant &v);
    void attachDataSource(DataSource *ds);
    void detachDataSource(DataSource *ds);

protected:
    friend class DataSource;
    void masterChanged(Field *f);
    struct Impl;
    std::unique_ptr<Impl> d;

private:
    [[noreturn]] void noSuchField(int index) const;
    // Moves this detail to another master; false when it has none afterwards or it is the same.
    bool linkMaster(DataSource *ds);
    void startInsert(int position);  // append and insert differ only in where the row goes

    QString name_;
    int tag_ = 0;
    Connection *connection_ = nullptr;
    bool local_ = false;
    Dataset *parent_ = nullptr;
    QPointer<QObject> owner_;
    std::vector<std::unique_ptr<Dataset>> children_;
    CommandKind kind_ = CommandKind::Text;
    int timeout_ = 30;
    LockType lockType_ = LockType::Optimistic;
    QStringList sql_;
    QString tableName_, procedureName_;
    Params params_;
    std::vector<std::unique_ptr<Field>> fields_;
    DatasetState state_ = DatasetState::Inactive;
    bool bof_ = true, eof_ = true, modified_ = false;
    int rowsAffected_ = 0;
    int controlsDisabled_ = 0;
    quint64 revision_ = 0;
    bool enablingControls_ = false;
    RowChange rowChange_;
    QString updateTable_;
    QStringList keyFields_;
    QVariant lastIdentity_;
    QString sort_;
    DataSource *masterSource_ = nullptr;
};

// While one is alive, the values set and rows deleted are the program's own follow-up work (a
// save's counters, links and totals it computes), not what the operator changed on what was
// read: an update does not check those columns against the values read, and such a delete
// finds its row by its key alone. Any other update or delete of a row read writes only when
// the row still holds what was read, and raises an error of category Conflict otherwise.
class OwnWrites {
public:
    OwnWrites();
    ~OwnWrites();
    OwnWrites(const OwnWrites &) = delete;
    OwnWrites &operator=(const OwnWrites &) = delete;
    static bool active();
};

// While one is alive, the statement a session runs hands over no more than its first rows (see
// Dataset::openFirstRows); negative for all of them. A statement that writes still runs whole,
// and what the statement runs inside (a procedure's own reads) reads whole.
class FirstRowsOnly {
public:
    explicit FirstRowsOnly(int rows);
    ~FirstRowsOnly();
    FirstRowsOnly(const FirstRowsOnly &) = delete;
    FirstRowsOnly &operator=(const FirstRowsOnly &) = delete;
    // The rows a statement may hand over now; negative for all.
    static int limit();

private:
    int previous_;
};

// Closes a dataset when its scope ends, however it ends; a failure to close there is
// swallowed so it cannot hide the error that is leaving the scope.
class CloseOnExit {
public:
    explicit CloseOnExit(Dataset &d) : d_(d) {}
    ~CloseOnExit()
    {
        try {
            d_.close();
        } catch (...) {
        }
    }
    CloseOnExit(const CloseOnExit &) = delete;
    CloseOnExit &operator=(const CloseOnExit &) = delete;

private:
    Dataset &d_;
};

}
