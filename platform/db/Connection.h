#pragma once
#include "platform/db/ConnectionString.h"
#include "platform/db/Event.h"
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace db {

class Session;
class Catalog;
class Dataset;
class Dialect;
class Params;

enum class IsolationLevel { ReadCommitted, ReadUncommitted, RepeatableRead, Serializable };

// A logical connection (what the program calls a connection: Empresa, Geral, ...). Several
// logical connections may stand on one physical session; a transaction begun on any of them
// is one physical transaction (see Session).
class Connection {
public:
    explicit Connection(const QString &name = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString name() const { return name_; }
    QString connectionString() const { return cs_.text(); }
    void setConnectionString(const QString &cs)
    {
        cs_ = ConnectionString(cs);
        database_ = cs_.initialCatalog().trimmed();
    }
    const ConnectionString &parsed() const { return cs_; }

    int commandTimeout() const { return commandTimeout_; }
    void setCommandTimeout(int seconds) { commandTimeout_ = seconds; }
    IsolationLevel isolationLevel() const { return isolation_; }
    void setIsolationLevel(IsolationLevel l) { isolation_ = l; }

    // Runs before every open; it may change the connection string.
    Event<Connection &> onLogin;

    // Raises when the connection cannot open (LoginError for a refused login).
    void open();
    void close();
    bool isConnected() const { return bool(session_); }

    // The login this connection runs as: the "User ID", or the operating-system user's login
    // for integrated security.
    QString login() const;
    // The database this connection's plain names resolve to ("Initial Catalog").
    // Every translation asks for it: read once from the connection string.
    QString database() const { return database_; }

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // Runs a T-SQL batch that returns no rows.
    void execute(const QString &tsql);
    // The same with ":Name" parameters; returns the rows changed.
    int execute(const QString &tsql, const Params &params);
    // Runs statements of the backend's own dialect untranslated (the schema's DDL).
    void executeNative(const QString &sql);

    Session &session() const;
    std::shared_ptr<Session> sessionPtr() const { return session_; }
    Catalog catalog() const;
    const Dialect &dialect() const;

private:
    friend class Dataset;
    void requireOpen() const;
    QString name_;
    ConnectionString cs_;
    QString database_;
    int commandTimeout_ = 30;
    IsolationLevel isolation_ = IsolationLevel::ReadCommitted;
    std::shared_ptr<Session> session_;
    bool inTransaction_ = false;
    QString login_;
    std::vector<Dataset *> datasets_;  // closed with the connection
};

}
