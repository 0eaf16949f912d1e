#pragma once
#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace db {

class Connection;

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
    virtual QString mainDatabase() const = 0;

    virtual void begin(Connection &c) = 0;
    virtual void commit(Connection &c) = 0;
    virtual void rollback(Connection &c) = 0;

    // The logical connection whose statement runs now (for the authorizer and procedures).
    virtual void setCurrent(Connection *c) = 0;
    virtual Connection *current() const = 0;

    virtual sqlite3 *handle() const = 0;   // null for backends that are not SQLite
};

}
