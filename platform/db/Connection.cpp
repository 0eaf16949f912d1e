/*
 * Opens a session through the provider named in the connection string and passes statements and
 * transactions on to it. The session pointer is the open state: it is set by open, dropped by
 * close and checked by requireOpen before work is sent. Datasets attached to the connection are
 * closed before the session goes.
 */
#include "platform/db/Connection.h"

#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/Provider.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/WriteJournal.h"

#include <algorithm>

namespace db {

Connection::Connection(const QString &name) : name_(name) {}

Connection::~Connection()
{
    // Walks a copy, so a dataset that leaves datasets_ during the call does not break the loop.
    for (Dataset *d : std::vector<Dataset *>(datasets_))
        d->setConnection(nullptr);
    // An exception leaving a destructor would end the program.
    try {
        close();
    } catch (...) {
    }
}

void Connection::requireOpen() const
{
    if (!session_)
        throw Error(QStringLiteral("A operação não é permitida quando a conexão \"%1\" está fechada.").arg(name_));
}

void Connection::open()
{
    // Runs even when the session is already open, and before the provider is chosen, so a
    // connection string changed here decides which provider is used.
    onLogin(*this);
    if (session_)
        return;
    if (!anyProviderRegistered()) {
        sqlite::registerProvider();
        postgres::registerProvider();
    }
    const QString providerName = cs_.provider().isEmpty() ? QStringLiteral("SQLite") : cs_.provider();
    std::shared_ptr<Provider> provider = findProvider(providerName);
    if (!provider)
        throw Error(QStringLiteral("O provedor \"%1\" não foi encontrado. Ele pode não estar instalado corretamente.")
                        .arg(providerName));
    session_ = provider->open(cs_);
    login_ = provider->loginOf(cs_);
}

void Connection::close()
{
    if (!session_)
        return;
    for (Dataset *d : std::vector<Dataset *>(datasets_))
        d->close();
    // Uncommitted work is rolled back, and a failing rollback does not keep the session from being
    // released.
    if (inTransaction_) {
        inTransaction_ = false;
        try {
            session_->rollback(*this);
        } catch (...) {
        }
    }
    session_.reset();
    login_.clear();
}

QString Connection::login() const
{
    // While open this is the login taken at opening, whatever the connection string says since.
    if (session_)
        return login_;
    if (!cs_.integratedSecurity())
        return cs_.userId().trimmed();
    std::shared_ptr<Provider> provider = findProvider(cs_.provider().isEmpty() ? QStringLiteral("SQLite") : cs_.provider());
    return provider ? provider->loginOf(cs_) : QString();
}

void Connection::beginTransaction()
{
    requireOpen();
    session_->begin(*this);
    // Set only after begin succeeded; commit and rollback clear it before asking the session, so
    // it is false even if they throw.
    inTransaction_ = true;
}

void Connection::commit()
{
    requireOpen();
    inTransaction_ = false;
    session_->commit(*this);
}

void Connection::rollback()
{
    requireOpen();
    inTransaction_ = false;
    session_->rollback(*this);
}

void Connection::execute(const QString &tsql)
{
    requireOpen();
    // Noted before it runs, so a statement that fails is noted too.
    WriteJournal::noteStatement(tsql);
    session_->execute(*this, tsql, {}, commandTimeout_);
}

int Connection::execute(const QString &tsql, const Params &params)
{
    requireOpen();
    WriteJournal::noteStatement(tsql);
    return session_->execute(*this, tsql, [&params](const QString &n) {
        const Param *p = params.find(n);
        return p ? p->value() : QVariant();
    }, commandTimeout_).rowsAffected;
}

void Connection::executeNative(const QString &sql)
{
    requireOpen();
    session_->executeNative(*this, sql);
}

Session &Connection::session() const
{
    requireOpen();
    return *session_;
}

Catalog Connection::catalog() const
{
    return Catalog(*this);
}

const Dialect &Connection::dialect() const
{
    // Unlike session(), this does not raise on a closed connection but answers with the SQLite
    // dialect.
    return session_ ? session_->dialect() : sqliteDialect();
}

}
