#pragma once
#include "platform/db/Session.h"
#include "platform/db/tsql/Translator.h"
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <set>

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

    // Plain-name lookups for the translator, without regard to case or accents.
    std::optional<QString> tableIn(const QString &schema, const QString &name);
    std::optional<QString> columnOf(const QString &schema, const QString &table, const QString &name);
    std::optional<QString> functionNamed(const QString &name);

private:
    friend int authorize(void *, int, const char *, const char *, const char *, const char *);
    friend int progress(void *);
    int authorizeAction(int action, const char *a, const char *b, const char *c, const char *d);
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
};

}
