#pragma once
#include "platform/db/Catalog.h"
#include "platform/db/Procedures.h"
#include "platform/db/Result.h"
#include "platform/db/RowWriter.h"
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace db {

class Connection;
class Dialect;

// The rest of a read handed a batch at a time (Session::executeForward).
class RowCursor {
public:
    virtual ~RowCursor() = default;
    // Packs no more than `rows` further rows into out, cleared first; false when none was left.
    virtual bool fetch(PackedRows &out, int rows) = 0;
};

// A physical connection of a backend. The SQLite session is one handle on which the
// company file is the main database and the other databases of the same server folder are
// attached under their names. Transactions are counted over the logical connections: the
// physical transaction begins with the first and commits with the last; a rollback on any
// rolls the whole back and makes the others' later commit raise.
class Session {
public:
    virtual ~Session() = default;

    // Makes database `name` of the same server reachable on this session (attach).
    virtual void attachDatabase(const QString &name) = 0;
    virtual QStringList databases() const = 0;   // main first
    // Attaches, read-only, the database files of another company under one name: "name..T"
    // reads T from the first of the files that has it; nothing is ever written through it and
    // plain names never reach it. Every login that reaches a database of this server reads it.
    // An empty list takes the name away again. Never inside a transaction.
    virtual void attachPartner(const QString &name, const QStringList &files) = 0;
    virtual QStringList partners() const = 0;
    virtual QString mainDatabase() const = 0;

    virtual void begin(Connection &c) = 0;
    virtual void commit(Connection &c) = 0;
    virtual void rollback(Connection &c) = 0;
    // Reads between these two are one version of the data (see ReadTransaction); counted, and
    // a transaction begun in between takes the reading one over.
    virtual void beginRead() {}
    virtual void endRead() {}

    // The logical connection whose statement runs now (for the authorizer and procedures).
    virtual void setCurrent(Connection *c) = 0;
    virtual Connection *current() const = 0;

    // The backend's schema name of a database of this server (attaching it when the
    // connection's login reaches it), none when it cannot be reached.
    virtual std::optional<QString> schemaOf(const QString &database, const Connection &c) = 0;
    // Schemas in the order a plain name of connection c is looked up.
    virtual QStringList searchOrder(const Connection &c) = 0;
    // The server's folder (or address).
    virtual QString server() const = 0;

    // Translates and runs a T-SQL batch for connection c; the first rowset is returned.
    virtual Result execute(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) = 0;
    // Translates and prepares a batch without running it (to find errors early).
    virtual void prepare(Connection &c, const QString &tsql) = 0;
    // Runs one statement of the backend's own dialect with positional values; returns the
    // rows changed and, when asked, the row id of its insert, read right after it.
    virtual int executeNative(Connection &c, const QString &sql, const QVariantList &values = {},
                              qint64 *insertId = nullptr) = 0;
    // Calls a registered procedure for connection c.
    virtual void call(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs,
                      std::vector<Rowset> &results) = 0;

    virtual const Dialect &dialect() const = 0;
    // Savepoints: nested, inside or outside the logical transactions.
    virtual void savepoint(const QString &name) = 0;
    virtual void release(const QString &name) = 0;
    virtual void rollbackTo(const QString &name) = 0;

    // The catalogue of a backend schema (see schemaOf), read once per schema version: a
    // change of the schema, on this session or by another process, is seen at the next call.
    // Names are matched without regard to case or accents.
    // The table or view of that name as the schema spells it.
    virtual std::optional<QString> findObject(const QString &schema, const QString &name) = 0;
    // The tables of the schema (no views), sorted.
    virtual QStringList tableNames(const QString &schema) = 0;
    // Columns, indexes and keys of a table or view; null when there is none of that name.
    virtual std::shared_ptr<const TableInfo> tableInfo(const QString &schema, const QString &table) = 0;
    // The same with its name, view flag and columns only (indexes, keys and triggers may be
    // left unread): what column checks and translations ask, a cheaper first read.
    virtual std::shared_ptr<const TableInfo> tableColumns(const QString &schema, const QString &table)
    {
        return tableInfo(schema, table);
    }
    // Runs one statement of the backend's own dialect with positional values and returns
    // its rows (the database's own procedures and schema revisions read through it).
    virtual Rowset queryNative(Connection &c, const QString &sql, const QVariantList &values = {}) = 0;
    // The engine and its version, e.g. "SQLite 3.40.1".
    virtual QString engineVersion() const = 0;

    // Datasets: rows read packed, and the row writer of their updates.
    // As execute, with the rows of a statement's rowset packed (a procedure's stay lists).
    virtual Result executePacked(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) = 0;
    // As executePacked, for a statement that only reads, handing no more than its first `rows`
    // rows; the others come through *rest as the reader asks, so they are never all held. A
    // batch the engine cannot leave open (several statements, a procedure) comes whole, *rest
    // left empty.
    virtual Result executeForward(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds,
                                  int rows, std::unique_ptr<RowCursor> *rest)
    {
        (void)rows;
        rest->reset();
        return executePacked(c, tsql, params, timeoutSeconds);
    }
    // Inserts, updates or deletes one row of a base table for connection c, checked against
    // its rights; an insert reads back its identity and the asked columns in the same step.
    virtual RowWritten writeRow(Connection &c, const RowWrite &w) = 0;
    // A count that moves whenever this session writes a row (its triggers' included) or changes
    // a schema; empty when the engine cannot tell.
    virtual std::optional<qint64> writes() { return std::nullopt; }
};

}
