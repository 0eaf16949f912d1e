#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"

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

}
