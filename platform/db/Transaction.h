#pragma once
#include <memory>

namespace db {

class Connection;
class Session;

// Begins a transaction on a connection and rolls it back when the scope is left without
// commit(), as when an exception passes through.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection &c);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    Connection &connection_;
    bool active_ = false;
};

// What is read while one is alive is one version of the data: inside a transaction already
// open, or one begun for reading (SQLite: a deferred transaction, whose shared lock a writer's
// commit waits for; PostgreSQL: repeatable read). Nested scopes share the outer one; a write
// transaction begun meanwhile takes it over.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection &c);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    std::shared_ptr<Session> session_;
};

}
