#pragma once
// The PostgreSQL session: one libpq connection per server, database and login.
#include "platform/db/Error.h"
#include "platform/db/LogicalTransactions_p.h"
#include "platform/db/Session.h"

#include "platform/db/tsql/Translator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include "platform/db/LibPq_p.h"
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db::postgres {

// Where a session connects and as whom; never the password.
struct Address {
    QString host;       // a host name, or a socket directory when it starts with "/"
    QString port;       // empty: libpq's default
    QString database;   // the PostgreSQL database
    QString login;      // empty with integrated security: the operating-system user
    bool integrated = false;
    bool encrypt = false;
    // "Pooling=False": a session of its own, never shared with the connections of the same login
    // (a write that must not join their transaction).
    bool own = false;

    // The key sessions are shared under, and what server() answers.
    QString key() const;
    QString server() const;
};

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// The server's error as the layer raises it: the Portuguese message of the kinds the program
// tells apart, the server's own text otherwise.
Error serverError(const PGresult *r, PGconn *conn);
// Whether the failure undoes the whole transaction (serialisation, deadlock, lock wait, cancel).
bool undoesTransaction(const QString &sqlState);
QString quoteIdentifier(const QString &name);
// A column's declaration in the SQL Server names the program compares: the one its comment
// holds when the schema wrote one there, otherwise the one format_type() gives, translated.
QString declaredTypeOfColumn(const QString &formatted, const QString &comment);
// A column's value of a text-format result as the program reads it.
QVariant columnValue(const PGresult *r, int row, int column);

class PostgresSession final : public Session {
public:
    // Connects; the password serves the login and is wiped. Raises LoginError or Error.
    PostgresSession(const Address &address, QByteArray &password);
    ~PostgresSession() override;

    // The session of an address, shared while any logical connection holds it; `schema` is
    // attached to it (the logical database of the connection string).
    static std::shared_ptr<PostgresSession> open(const Address &address, QByteArray &password, const QString &schema);

    void attachDatabase(const QString &name) override;
    QStringList databases() const override;
    void attachPartner(const QString &name, const QStringList &files) override;
    // The schemas another firm's name stands for (attachPartner), none for any other name.
    QStringList partnerSchemas(const QString &database) const;
    QStringList partners() const override;
    QString mainDatabase() const override { return main_; }

    void begin(Connection &c) override;
    void commit(Connection &c) override;
    void rollback(Connection &c) override;
    void beginRead() override;
    void endRead() override;

    void setCurrent(Connection *c) override { current_ = c; }
    Connection *current() const override { return current_; }

    std::optional<QString> schemaOf(const QString &database, const Connection &c) override;
    QStringList searchOrder(const Connection &c) override;
    QString server() const override { return address_.server(); }

    Result execute(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) override;
    void prepare(Connection &c, const QString &tsql) override;
    // The statements of a batch as execute() translates them for connection c, and one
    // statement of the server's own dialect prepared for c without running it.
    std::vector<tsql::Statement> translateBatch(Connection &c, const QString &tsql);
    void prepareNative(Connection &c, const QString &sql);
    int executeNative(Connection &c, const QString &sql, const QVariantList &values, qint64 *insertId) override;
    void call(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs,
              std::vector<Rowset> &results) override;
    // A procedure an operator's routine made on the server: its schema, name and parameters;
    // no name when there is none of that name.
    struct ServerProcedure {
        struct Parameter {
            QString name;  // "@id"
            QString type;  // as the server names it
            bool output = false;
        };
        QString schema, name;
        std::vector<Parameter> parameters;
    };
    ServerProcedure serverProcedure(Connection &c, const QString &procedure);
    bool callServerProcedure(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs);

    const Dialect &dialect() const override;
    void savepoint(const QString &name) override;
    void release(const QString &name) override;
    void rollbackTo(const QString &name) override;

    std::optional<QString> findObject(const QString &schema, const QString &name) override;
    QStringList tableNames(const QString &schema) override;
    std::shared_ptr<const TableInfo> tableInfo(const QString &schema, const QString &table) override;
    Rowset queryNative(Connection &c, const QString &sql, const QVariantList &values) override;
    QString engineVersion() const override { return version_; }

    Result executePacked(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) override;
    Result executeForward(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds, int rows,
                          std::unique_ptr<RowCursor> *rest) override;
    RowWritten writeRow(Connection &c, const RowWrite &w) override;

    // ALTER ROLE ... PASSWORD with the SCRAM verifier made on this side; the password is wiped.
    // The sessions of that login check their next logical connection on the server again.
    void setLoginPassword(const QString &login, QByteArray &password);
    const Address &address() const { return address_; }

private:
    friend class PostgresCursor;
    // ALTER COLUMN, ADD CONSTRAINT ... FOREIGN KEY and DROP CONSTRAINT as the translator hands
    // them over, with the server's own ALTER TABLE (PostgresSchemaChange.cpp).
    void changeTable(Connection &c, const tsql::TableChange &change);
    // GRANT, DENY and REVOKE onto the server's privileges (PostgresRights.cpp).
    void applyRights(Connection &c, const QString &statement);
    // One statement with positional values ($1...), under a savepoint of its own inside a
    // transaction so a failure leaves the transaction as it was; a failure that undoes the
    // transaction undoes it whole. Raises the server's error with the statement.
    ResultPtr run(const QString &sql, const QVariantList &values = {});
    // Prepares without running, under a savepoint inside a transaction; a failure names `shown`.
    void prepareUnnamed(const QString &sql, const QString &shown);
    // Several statements without values (the simple protocol); the rows changed by all.
    int runScript(const QString &sql);
    // The layer's own statement, outside the program's: raises on failure.
    void plain(const char *sql);
    bool inBlock() const;
    // The T-SQL path: translation, the statements of a batch, their time limit and columns.
    tsql::Translation translate(Connection &c, const QString &tsql);
    // `rows`, `rest`: a forward read (executeForward) hands its statement over after so many rows.
    Result runBatch(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds, bool packed,
                    int rows = -1, std::unique_ptr<RowCursor> *rest = nullptr);
    void useTimeout(int seconds);
    // Calls the functions of the database a statement reads (they cannot run on the server)
    // and fills the session's tables it reads in their place (PostgresTableFunctions.cpp).
    void fillFunctionTables(Connection &c, const tsql::Statement &st, const QVariantList &values);
    // Makes those tables when the session has none of them yet.
    void makeFunctionTables(const tsql::Statement &st);
    // The statement with only the markers it still uses, numbered from 1, and their values: the
    // server refuses a value no marker of the text takes, whose type it cannot tell.
    static tsql::Statement withOwnMarkers(const tsql::Statement &st, QVariantList &values);
    // The columns of a result with where they come from; `sql` is the statement that made it.
    std::vector<ResultColumn> resultColumns(const PGresult *r, const QString &sql);
    [[noreturn]] void raise(const PGresult *r, const QString &statement);
    // The transaction is gone on the server: every logical connection in it learns at commit.
    void transactionUndone();
    // Points plain names at connection c's schemas before its native statements.
    void useSearchPath(const Connection &c);
    // The schema of that name without regard to case or accents, as the server spells it.
    std::optional<QString> findSchema(const QString &name);
    bool reaches(const QString &schema);
    // The object's oid and kind ('r', 'v', ...) in a schema, found without regard to case or accents.
    struct Object {
        QString oid, name;
        bool view = false;
    };
    std::optional<Object> object(const QString &schema, const QString &name);
    std::shared_ptr<const TableInfo> readTableInfo(const Object &o);
    // A catalogue query: outside the statement savepoints, whose round trips would double it.
    ResultPtr catalogQuery(const QString &sql, const QVariantList &values = {});

    // What the catalogue answered, kept until a definition changes: at once for this session's
    // own statements, and at the next statement for another session's, which tells the others
    // on a channel when its transaction commits.
    struct ColumnOrigin {
        bool found = false;
        QString database, table, column, declaredType;
    };
    struct KeptResult {
        std::vector<std::pair<Oid, int>> from;  // the result's (table, column) of each column
        std::vector<ColumnOrigin> columns;
    };
    static constexpr size_t kKeptResults = 2000;
    struct CatalogCache {
        std::optional<QStringList> schemas;
        std::map<QString, bool> reaches;                              // by schema
        std::optional<QStringList> reachable;
        std::map<QString, std::vector<Object>> objects;               // by schema
        std::map<QString, std::shared_ptr<const TableInfo>> tables;   // by oid
        std::unordered_map<QString, KeptResult> results;              // by statement text
    } catalog_;
    // Forgets what was kept when another session told of a change since.
    void checkCatalog();
    // After a statement of this session that succeeded: a definition forgets what was kept and
    // tells the other sessions; a temporary table concerns this session alone.
    void definitionsRun(const QString &sql, bool script);

    Address address_;
    PGconn *conn_ = nullptr;
    QString version_;
    QString main_;
    QStringList attached_;
    std::map<QString, QStringList> partners_;  // by folded name
    std::map<QString, QString> partnerNames_;  // the name as given, by folded name
    Connection *current_ = nullptr;
    QString searchPath_;  // as last set on the server; empty: unknown
    int timeoutMs_ = 0;   // statement_timeout as last set (the server's default: none); -1: unknown
    // A rollback undoes what set_config() set in the transaction: both are set again.
    void forgetSettings()
    {
        searchPath_.clear();
        timeoutMs_ = -1;
        // and what was undone may have defined tables
        catalog_ = {};
        functionTables_.clear();
    }
    // the tables filled for functions (fillFunctionTables) known to stand in this session
    std::set<QString> functionTables_;

    LogicalTransactions transactions_;
    int reading_ = 0;       // nested read scopes
    bool readOpen_ = false; // the server's transaction was begun for them
    // savepoints named by the program; the first one opened the transaction when none was open
    QStringList savepoints_;
    bool savepointTransaction_ = false;
    // the server's cursors of the forward reads still open, closed with the session
    std::set<class PostgresCursor *> cursors_;
    int cursorsMade_ = 0;
};

// A forward read's cursor on the server (held past the transaction that declared it): its
// further rows a batch at a time.
class PostgresCursor final : public RowCursor {
public:
    PostgresCursor(PostgresSession &s, QString name, QString sql);
    ~PostgresCursor() override;
    bool fetch(PackedRows &out, int rows) override;
    ResultPtr fetchResult(int rows);
    void finish();  // the cursor closed on the server; nothing more is read

private:
    PostgresSession *session_;
    QString name_, sql_;
};

}
