#pragma once
// The logical connections that share one physical transaction of a session. The first to
// begin starts it and the last to commit commits it; a rollback by any undoes it for all, and
// the others learn at their own commit that their part was undone.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <set>

namespace db {

class LogicalTransactions {
public:
    bool physical() const { return physical_; }

    // `start` begins the engine's transaction when none is open.
    template <class Start>
    void begin(Connection &c, Start start)
    {
        if (members_.count(&c))
            throw Error(QStringLiteral("A conexão \"%1\" já está em uma transação.").arg(c.name()));
        doomed_.erase(&c);
        if (!physical_) {
            start();
            physical_ = true;
        }
        members_.insert(&c);
    }

    // `stillOpen` tells whether the engine still holds the transaction (it may end one itself,
    // on a lost connection or a full disk); `finish` commits it once the last part is done and
    // raises when the commit fails.
    template <class StillOpen, class Finish>
    void commit(Connection &c, StillOpen stillOpen, Finish finish)
    {
        if (doomed_.erase(&c))
            throw Error(QStringLiteral("A transação foi desfeita por outra conexão"));
        if (!members_.erase(&c))
            throw Error(QStringLiteral("Não há transação ativa na conexão \"%1\".").arg(c.name()));
        if (physical_ && !stillOpen()) {
            undone();
            throw Error(QStringLiteral("A transação foi desfeita pelo banco de dados"));
        }
        if (members_.empty() && physical_) {
            physical_ = false;
            finish();
        }
    }

    // `undo` rolls the engine's transaction back.
    template <class Undo>
    void rollback(Connection &c, Undo undo)
    {
        if (doomed_.erase(&c))
            return;  // already undone by another connection
        if (!members_.erase(&c))
            throw Error(QStringLiteral("Não há transação ativa na conexão \"%1\".").arg(c.name()));
        if (physical_) {
            undo();
            physical_ = false;
        }
        undone();
    }

    // The engine's transaction is gone: every part still in it learns at its commit.
    void undone()
    {
        physical_ = false;
        doomed_.insert(members_.begin(), members_.end());
        members_.clear();
    }

private:
    std::set<Connection *> members_, doomed_;
    bool physical_ = false;
};

}
