/*
 * Ties transactions to a C++ scope: the write guard begins one and rolls it back unless commit()
 * or rollback() was called first, while the read scope pairs beginRead() with endRead() on the
 * session.
 */
#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Session.h"

namespace db {

TransactionGuard::TransactionGuard(Connection &c) : connection_(c)
{
    connection_.beginTransaction();
    active_ = true;
}

TransactionGuard::~TransactionGuard()
{
    if (active_) {
        try {
            connection_.rollback();
        } catch (...) {
            // a destructor must not throw; the transaction is gone either way
        }
    }
}

void TransactionGuard::commit()
{
    active_ = false;
    connection_.commit();
}

void TransactionGuard::rollback()
{
    active_ = false;
    connection_.rollback();
}

// The shared pointer keeps the session alive until endRead().
ReadTransaction::ReadTransaction(Connection &c) : session_(c.sessionPtr())
{
    if (session_)
        session_->beginRead();
}

ReadTransaction::~ReadTransaction()
{
    if (session_)
        session_->endRead();
}

}
