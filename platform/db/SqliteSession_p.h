#pragma once
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Translator.h"
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <set>

struct sqlite3_stmt;

namespace db::sqlite {

// One sqlite3 handle per server folder in the process. The first database opened is the
// main schema, the others of the folder are attached under their own names.
class SqliteSession final : public Session {
public:
    SqliteSession(const QString &folder, const QString &mainDatabase);
    ~SqliteSession() override;

    // The session of a folder, shared while any logical connection holds it.
    static std::shared_ptr<SqliteSession> forFolder(const QString &folder, const QString &database);

    void attachDatabase(const QString &name) override;
    QStringList databases() const override;
    QString mainDatabase() const override { return main_; }

    void begin(Connection &c) override;
    void commit(Connection &c) override;
    void rollback(Connection &c) override;

    void setCurrent(Connection *c) override { current_ = c; }
    Connection *current() const override { return current_; }
    sqlite3 *handle() const override { return db_; }

    std::optional<QString> schemaOf(const QString &database, const Connection &c) override;
    QStringList searchOrder(const Connection &c) override;
    QString server() const override { return folder_; }

    Result execute(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) override;
    void prepare(Connection &c, const QString &tsql) override;
    int executeNative(Connection &c, const QString &sql, const QVariantList &values, qint64 *insertId) override;
    void call(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs,
              std::vector<Rowset> &results) override;

    const Dialect &dialect() const override;
    void savepoint(const QString &name) override;
    void release(const QString &name) override;
    void rollbackTo(const QString &name) override;

    Result executePacked(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) override;
    RowWritten writeRow(Connection &c, const RowWrite &w) override;

    // Plain-name lookups for the translator, without regard to case or accents.
    std::optional<QString> tableIn(const QString &schema, const QString &name);
    std::optional<QString> columnOf(const QString &schema, const QString &table, const QString &name);
    std::optional<QString> functionNamed(const QString &name);
    bool knowsAllFunctions();

    // Whether connection c's login reaches a database of this server (a user in it, or an
    // administrator); the answer is the same whatever is attached to the handle.
    bool reaches(const Connection &c, const QString &database);
    // Raises the server's refusal when `database` is one of this server's and c's login does
    // not reach it.
    void refuseUnreachable(const Connection &c, const QString &database);

private:
    friend int authorize(void *, int, const char *, const char *, const char *, const char *);
    friend int progress(void *);
    friend class Enforced;
    friend class Trusted;
    friend class Stepping;
    // Steps a program statement; what the functions it calls prepare meanwhile is their own work.
    int step(sqlite3_stmt *stmt);
    int authorizeAction(int action, const char *a, const char *b, const char *c, const char *d);
    Result run(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds, bool packed = false);
    int runNative(const QString &sql, const QVariantList &values, qint64 *insertId);
    // The rights of a login in a database, read once while the server file stays the same.
    const Server::Permissions &permissions(const QString &login, const QString &database);
    void refreshPermissions();
    // Refuses (SQLITE_DENY, with refusal_ set) what the current connection may not do.
    int refuse(const QString &message, int number);
    int authorizeTableOnly(const QString &table);
    // Creating, altering and dropping the database's objects: owners and db_ddladmin, or who
    // holds the statement permission (CREATE TABLE, ...) or ALTER.
    int checkDefinition(const QString &verb, const QString &database, const QString &object, const QString &kind);
    int checkRight(const QString &permission, const QString &database, const QString &object, const QString &column);
    QString databaseOfSchema(const QString &schema) const;
    void checkExecute(Connection &c, const QString &procedure);
    // A refusal of the authorizer or an engine error, with the statement the program sent.
    [[noreturn]] void rethrow(const Error &e, const QString &statement);
    void startDeadline(int seconds);
    void stopDeadline() { deadlineMs_ = 0; }
    [[noreturn]] void failStatement();
    bool conditionHolds(const tsql::Statement &st, const ParamLookup &params);
    // The server's functions that name who runs a statement: suser_sname() and db_name().
    void installSessionFunctions();

    QString folder_;
    QString main_;
    QStringList attached_;
    sqlite3 *db_ = nullptr;
    Connection *current_ = nullptr;

    // logical connections in the physical transaction, and those whose part was rolled back
    std::set<Connection *> members_, doomed_;
    bool physical_ = false;

    // The program's statements are checked against the rights while enforcing_ is set and no
    // procedure's own work (trusted_) runs; the layer's own statements never are.
    int enforcing_ = 0;
    int trusted_ = 0;
    int stepping_ = 0;
    QString refusal_;
    int refusalNumber_ = 0;
    std::map<QString, Server::Permissions> permissions_;  // login and database, folded
    quint64 permissionsGeneration_ = 0;
    QString permissionsStamp_;

    QElapsedTimer clock_;
    qint64 deadlineMs_ = 0;
    bool timedOut_ = false;

    struct SchemaNames {
        int version = -1;
        QHash<QString, QString> tables;  // folded -> as in the schema
    };
    QHash<QString, SchemaNames> names_;
    std::optional<QSet<QString>> functions_;
    QHash<QString, QString> functionNames_;

    // The row writer's statements, prepared once per login, database and statement text and
    // again when the rights change: the rights are checked when a statement is prepared.
    struct WriterStatement {
        sqlite3_stmt *stmt = nullptr;
        QString rights;  // the rights' stamp it was checked against
    };
    QHash<QString, WriterStatement> writers_;
    bool ownReads_ = false;  // set while a writer's read-back is prepared: the layer's own read
    RowWrite lastWrite_;  // the names of the last row written, and its shape
    QString lastShape_;
    QString writerConnection_, writerWho_;  // the last connection string written for, and its login and database
    sqlite3_stmt *writerStatement(Connection &c, const QString &shape, const std::function<QString()> &sql);
    void dropWriters();
};

}
