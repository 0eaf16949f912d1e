#pragma once

namespace db {

class Connection;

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

}
