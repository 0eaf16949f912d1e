#pragma once
#include "platform/db/Error.h"
#include "platform/db/LogicalTransactions_p.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteFileHeader_p.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/Sqlite_p.h"
#include "platform/db/tsql/Translator.h"
#include <array>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <QVarLengthArray>
#include <functional>
#include <map>
#include <set>

struct sqlite3_stmt;

namespace db::sqlite {

void catalogRolledBack(void *self);
int transactionEnds(void *self);
int statementStarts(unsigned type, void *self, void *stmt, void *text);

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
    void attachPartner(const QString &name, const QStringList &files) override;
    QStringList partners() const override;
    // The schemas a database named in a statement stands on: one, or a partner's several.
    QStringList schemasOf(const QString &database, const Connection &c);
    QString mainDatabase() const override { return main_; }

    void begin(Connection &c) override;
    void commit(Connection &c) override;
    void rollback(Connection &c) override;
    void beginRead() override;
    void endRead() override;

    void setCurrent(Connection *c) override { current_ = c; }
    Connection *current() const override { return current_; }
    sqlite3 *handle() const { return db_; }
    // Which run of a program statement steps now: the same number from its first step to its
    // last, another for every run; what the engine asks meanwhile may be kept for that run alone.
    quint64 runSerial() const { return runSerial_; }

    std::optional<QString> schemaOf(const QString &database, const Connection &c) override;
    QStringList searchOrder(const Connection &c) override;
    QString server() const override { return folder_; }

    Result execute(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) override;
    void prepare(Connection &c, const QString &tsql) override;
    // The statements of a batch as execute() translates them for connection c.
    std::vector<tsql::Statement> translate(Connection &c, const QString &tsql);
    tsql::Translation translateShared(Connection &c, const QString &tsql);
    // Prepares one statement of SQLite's own dialect as a program's statement is prepared
    // (its rights checked), without running it.
    void prepareNative(Connection &c, const QString &sql);
    int executeNative(Connection &c, const QString &sql, const QVariantList &values, qint64 *insertId) override;
    void call(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs,
              std::vector<Rowset> &results) override;

    const Dialect &dialect() const override;
    void savepoint(const QString &name) override;
    void release(const QString &name) override;
    void rollbackTo(const QString &name) override;

    Result executePacked(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds) override;
    Result executeForward(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds, int rows,
                          std::unique_ptr<RowCursor> *rest) override;
    RowWritten writeRow(Connection &c, const RowWrite &w) override;
    std::optional<QString> findObject(const QString &schema, const QString &name) override;
    QStringList tableNames(const QString &schema) override;
    std::shared_ptr<const TableInfo> tableInfo(const QString &schema, const QString &table) override;
    std::shared_ptr<const TableInfo> tableColumns(const QString &schema, const QString &table) override;
    Rowset queryNative(Connection &c, const QString &sql, const QVariantList &values) override;
    QString engineVersion() const override;
    std::optional<qint64> writes() override;

    // Plain-name lookups for the translator, without regard to case or accents. They answer
    // from the catalogue as the last checkCatalog() left it: a translation checks the schema
    // versions once, not once a name.
    std::optional<QString> tableIn(const QString &schema, const QString &name);
    std::optional<QString> columnOf(const QString &schema, const QString &table, const QString &name);
    std::optional<QString> columnTypeOf(const QString &schema, const QString &table, const QString &name);
    // Reads the version of every schema of the handle and forgets the catalogue of those
    // that changed.
    void checkCatalog();
    // For the length of one translation: the schema versions and the rights file are read
    // once, at its start, and every name it looks up answers from them.
    class Pinned {
    public:
        explicit Pinned(SqliteSession &s);
        ~Pinned();
        Pinned(const Pinned &) = delete;
        Pinned &operator=(const Pinned &) = delete;

    private:
        SqliteSession &s_;
    };
    // What a translation for connection c depends on besides its text: the login, the
    // databases and their order, the rights and every schema's version (checkCatalog first).
    QString translationKey(const Connection &c, const QStringList &searchOrder);
    qsizetype attachedCount() const { return attached_.size(); }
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
    friend class SqliteCursor;
    // Steps a program statement; what the functions it calls prepare meanwhile is their own work.
    int step(sqlite3_stmt *stmt);
    void beginRun(sqlite3_stmt *stmt);
    int authorizeAction(int action, const char *a, const char *b, const char *c, const char *d);
    // `rows`, `rest`: a forward read (executeForward) hands the statement over after so many rows.
    Result run(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds, bool packed = false,
               int rows = -1, std::unique_ptr<RowCursor> *rest = nullptr);
    // ALTER COLUMN, ADD CONSTRAINT ... FOREIGN KEY, DROP CONSTRAINT (SqliteSchemaChange.cpp)
    void changeTable(Connection &c, const tsql::TableChange &change);
    // Writes a table's new CREATE TABLE text in its schema's catalogue, moves the schema's
    // version and runs `after`, all under a savepoint that undoes the whole on a failure.
    void rewriteTable(const QString &schema, const QString &table, const QString &sql, const std::function<void()> &after);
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
    // Whether the connection's login holds the right, as checkRight decides it, refusing nothing.
    bool holdsRight(const QString &permission, const QString &database, const QString &object, const QString &column);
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
    // Another company's files, attached read-only: the name statements write, its schemas.
    struct Partner {
        QString name;
        QStringList files;
        QStringList schemas;
    };
    std::vector<Partner> partners_;
    quint64 partnersGeneration_ = 0;
    // Set while a statement that names a partner is prepared: a plain name the engine would
    // find in a partner's file is not this company's.
    bool partnerNamed_ = false;
    bool namesPartner(const QString &sql) const;
    friend class PartnerScope;
    const Partner *partnerOfSchema(const QString &schema) const;
    const Partner *partnerNamed(const QString &name) const;
    void detachPartner(const QString &name);
    sqlite3 *db_ = nullptr;
    Connection *current_ = nullptr;

    LogicalTransactions transactions_;
    // A write transaction takes each file's write lock before the file is first touched: the
    // company's at its start, another one's (the general's) only when a statement comes to it,
    // so a commit that wrote one file is that file's alone, without a super-journal. A lock is
    // never taken over a read already made: SQLite refuses that at once under contention
    // rather than wait (the wait could deadlock), where a lock taken first waits the busy time.
    // Every statement the engine starts on the handle passes through statementStarts().
    struct WriteGate {
        bool open = false;
        int own = 0;                     // the gate's own statements run or are prepared
        std::vector<QByteArray> pending;  // writable files not locked yet, by schema name
    };
    WriteGate gate_;
    // The schemas a statement text opens, as the engine's own program says (its transaction
    // steps); forgotten with the kept statements, when the attached files or a schema moves.
    QHash<QByteArray, std::vector<QByteArray>> opens_;
    quint64 opensAt_ = 0;  // catalogChanges_ when they were found
    // The last statements looked up, by handle: a run compares its text with the one found,
    // without hashing it. Valid while nothing was added to opens_ nor it emptied.
    struct OpenedMemo {
        sqlite3_stmt *stmt = nullptr;
        quint64 generation = 0;
        const QByteArray *text = nullptr;
        const std::vector<QByteArray> *opens = nullptr;
    };
    std::array<OpenedMemo, 64> openedMemo_{};
    quint64 opensGeneration_ = 1;
    void forgetOpens();
    friend int statementStarts(unsigned, void *, void *, void *);
    // Whether the handle's files may be locked file by file: false when a writable one uses
    // auto-vacuum, whose lock statement would move pages. `later`: those but the company's.
    bool locksFileByFile(std::vector<QByteArray> *later);
    // Takes the write lock of one schema's file, writing nothing; the engine's code otherwise.
    int lockForWriting(const QByteArray &schema);
    void lockBeforeTouch(sqlite3_stmt *stmt);
    const std::vector<QByteArray> *schemasOpened(sqlite3_stmt *stmt);
    int reading_ = 0;       // nested read scopes
    bool readOpen_ = false; // the engine's transaction was begun for them
    // ATTACH cannot run inside a transaction: a read one is ended for it (a first use only)
    void endReadForAttach();

    // The program's statements are checked against the rights while enforcing_ is set and no
    // procedure's own work (trusted_) runs; the layer's own statements never are.
    int enforcing_ = 0;
    int trusted_ = 0;
    int stepping_ = 0;
    quint64 runSerial_ = 0;
    sqlite3_stmt *runningStatement_ = nullptr;  // the one stepped row by row in that run
    QString refusal_;
    int refusalNumber_ = 0;
    std::map<QString, Server::Permissions> permissions_;  // login and database, folded
    // the last one asked for, by the names as written; null whenever the map is emptied
    const Server::Permissions *lastPermissions_ = nullptr;
    QString lastPermissionsLogin_, lastPermissionsDatabase_;
    quint64 permissionsEpoch_ = 0;  // moves whenever the map is emptied
    // Whether the current login owns the main and every attached database, as last worked out.
    struct OwnerMemo {
        bool valid = false;
        quint64 epoch = 0;
        qsizetype attached = 0;
        QString login;
        bool owner = false;
    };
    OwnerMemo ownerMemo_;
    struct OrderMemo {
        bool valid = false;
        quint64 epoch = 0, partners = 0;
        qsizetype attached = 0;
        QString database, login;
        QStringList order;
    };
    OrderMemo orderMemo_;
    bool ownsEveryDatabase();
    quint64 permissionsGeneration_ = 0;
    QString permissionsStamp_;
    QString serverFile_;
    QByteArray serverFileNative_;
    std::array<qint64, 4> serverFileStat_{};   // what the stamp was made from, to make it only on a change
    // The server file's header, mapped: its change counter moves with every change the engine
    // writes there, read with no call to the system. The file's stat still comes at least once
    // a second, for a file replaced whole or written otherwise.
    std::unique_ptr<FileHeader> serverHeader_;
    quint32 serverCounter_ = 0;
    QElapsedTimer serverFileStatted_;
    int permissionsHeld_ = 0;  // while set, the rights read last stand (a Pinned translation)

    QElapsedTimer clock_;
    qint64 deadlineMs_ = 0;
    bool timedOut_ = false;

    // A column of the cached catalogue (its table read on first use); null when missing.
    const ColumnInfo *cachedColumn(const QString &schema, const QString &table, const QString &name);
    // The catalogue of one schema at one version (SqliteCatalog.cpp).
    struct SchemaNames {
        int version = -1;
        QHash<QString, QString> tables;  // tables and views, folded -> as in the schema
        QStringList tableList;           // tables only, sorted
        QHash<QString, std::shared_ptr<const TableInfo>> infos;  // folded, read on first use
        QHash<QString, std::shared_ptr<const TableInfo>> columnInfos;  // folded, columns only
        QByteArray utf8;  // the schema's name as the engine takes it
        // the version was read inside the handle's write transaction on the schema at this
        // count of touches: it stands while both do
        std::optional<quint64> writingAt;
        QSet<QString> triggered;  // tables a trigger of the schema is on, folded
        // folded table -> the name of its row id that no column of it takes, or empty (none
        // free, or a table without row ids); asked on first use
        QHash<QString, QString> rowids;
    };
    // The name an insert into the table can read its row back by, when nothing but the insert
    // writes the row (no trigger on the table); empty otherwise.
    QString rowidForReadBack(const QString &schema, const QString &table);
    // The schema's catalogue; its version is read first when `check`, or when never read.
    // Outside a transaction the version is read from the file's header through the engine's
    // own file, without a lock; inside one, from the engine (the header may be only in memory).
    SchemaNames &schemaNames(const QString &schema, bool check);
    int schemaVersion(const QString &schema, const QByteArray &utf8);
    // Each schema's file header, mapped on first use (SqliteFileHeader.cpp); `retry`: the
    // file held no header yet, or was cut short since.
    struct MappedHeader {
        QByteArray path;  // the file last mapped, or tried
        std::unique_ptr<FileHeader> header;
        bool retry = false;
    };
    std::map<QString, MappedHeader> headers_;
    const FileHeader *headerOf(const QString &schema, const QByteArray &utf8, bool retry);
    // Set when a statement that may change a schema is prepared: the temporary schema, which
    // only this handle changes, has its version read again only then.
    bool tempSchemaTouched_ = true;
    // sqlite3_prepare of a statement, persistent when it is to be kept; `defines` tells whether
    // it may change a schema (the authorizer notes it as it prepares).
    int prepareStatement(const char *sql, int size, bool persistent, sqlite3_stmt **out, const char **tail, bool &defines);
    // Moves with every statement prepared that may change a schema and every transaction or
    // savepoint undone or ended: an answer about a table holds while it has not moved and the
    // handle keeps writing in one transaction, where no other connection can change the file.
    quint64 schemaTouches_ = 0;
    friend int transactionEnds(void *);
    // Moves whenever a schema's catalogue is read at another version or dropped: a translation
    // key whose parts are otherwise the same still stands while it has not moved.
    quint64 catalogChanges_ = 0;
    std::shared_ptr<const TableInfo> readTableInfo(const QString &schema, const QString &table, bool columnsOnly = false);
    // The table's columns as read already (whole or columns only), or read now; null when the
    // schema has no such table.
    std::shared_ptr<const TableInfo> columnsOf(SchemaNames &n, const QString &schema, const QString &folded);
    QHash<QString, SchemaNames> names_;
    // The last translation key and what it was made of: a repeated statement compares these
    // and builds no text.
    struct TranslationKey {
        const Connection *connection = nullptr;
        QString login, database, permissionsStamp, key;
        QStringList order, attached;
        quint64 catalogGeneration = 0, permissionsGeneration = 0, partnersGeneration = 0, catalogChanges = 0;
    };
    TranslationKey lastKey_;
    // this session's number in the process: a session opened later on the same folder (the
    // files restored meanwhile) never shares a translation key, whatever address it gets
    quint64 serial_ = 0;
    // "PRAGMA x.schema_version" for each schema, prepared once
    std::map<QString, std::unique_ptr<Stmt>> versionQueries_;
    // "SAVEPOINT x" and "RELEASE x", prepared once each and found by the name alone (their
    // texts not made again): a batch of statements takes one of each per statement
    struct SavepointStatements {
        std::unique_ptr<Stmt> open, release;
    };
    std::map<QString, SavepointStatements> savepointStatements_;
    void runSavepointStatement(const QString &name, bool release);
    // Set by the engine's rollback: a version read inside the undone transaction may come
    // back with another schema, so the catalogue is read again.
    bool catalogUndone_ = false;
    // Counts the catalogues dropped so: a translation kept under a version number undone
    // never answers for the schema that number comes back with.
    quint64 catalogGeneration_ = 0;
    friend void catalogRolledBack(void *);
    std::optional<QSet<QString>> functions_;
    QHash<QString, QString> functionNames_;

    // The row writer's statements, prepared once per login, database and statement text and
    // again when the rights change: the rights are checked when a statement is prepared.
    struct WriterStatement {
        sqlite3_stmt *stmt = nullptr;
        QString rights;  // the rights' stamp it was checked against
    };
    QHash<QString, WriterStatement> writers_;
    // A writer statement last handed out for a shape, while no kept one was dropped and the
    // connection and the rights stayed: a save's rows take theirs without making the key.
    struct WriterSlot {
        sqlite3_stmt *stmt = nullptr;
        quint64 epoch = 0;
        QString shape;
    };
    quint64 writersEpoch_ = 1;
    QString writerRights_, writerRightsStamp_;
    quint64 writerRightsGeneration_ = 0;
    bool writerRightsMade_ = false;

    // The program's statements, kept prepared per login, database and translated text once a
    // text has come twice, while the rights, the attached databases and every schema's version
    // stay as they were when it was prepared (the authorizer checks a statement when it is
    // prepared; a change of any of them drops them all). A run over many rows prepares each
    // of its statements once. One that defines something, names a partner or is prepared
    // inside a function's or a procedure's own work is never kept.
    struct ProgramStatement {
        std::shared_ptr<sqlite3_stmt> stmt;  // held by the run stepping it, too
        quint64 used = 0;
    };
    struct StatementEpoch {
        quint64 catalogChanges = 0, catalogGeneration = 0, permissionsGeneration = 0, partnersGeneration = 0;
        QString permissionsStamp;
        QStringList attached;
        bool operator==(const StatementEpoch &) const = default;
    };
    QHash<QString, ProgramStatement> statements_;
    QSet<size_t> statementsSeen_;  // texts prepared once, by their hash
    StatementEpoch statementsEpoch_;
    quint64 statementsUsed_ = 0;
    QString statementsConnection_, statementsWho_;
    // The kept statement for `sql`; null when none is free, with *key set when the statement
    // the caller prepares is to be kept (keepStatement).
    std::shared_ptr<sqlite3_stmt> keptStatement(Connection &c, const QString &sql, QString *key);
    std::shared_ptr<sqlite3_stmt> keepStatement(const QString &key, sqlite3_stmt *stmt);
    void dropStatements();
    bool ownReads_ = false;  // set while a writer's read-back is prepared: the layer's own read
    // The names of the last rows written, each with its shape: a save writes its tables' rows in
    // turn (a header, its lines, the next header), so more than one is kept.
    struct WriteShape {
        RowWrite names;
        QString shape;
        QString shapeById;  // the same insert reading its row back by the row id
        QString shapeRead, readRowid;  // and that read, by the row id's name
        WriterSlot writer, reader;
        // the row id's name for the read-back, as found inside the write transaction
        QString rowid;
        quint64 rowidTouches = 0;
        bool rowidKnown = false;
        // every column read back is the identity, which is the row id the insert gave; found
        // again once the catalogue changed
        bool backIsRowid = false, backKnown = false;
        quint64 backChanges = 0, backGeneration = 0;
    };
    // an order's save writes its master and four kinds of detail: each keeps its shape
    std::array<WriteShape, 8> writeShapes_;
    int nextWriteShape_ = 0;
    QString writerConnection_, writerWho_;  // the last connection string written for, and its login and database
    sqlite3_stmt *writerStatement(Connection &c, const QString &shape, const std::function<QString()> &sql,
                                  WriterSlot *slot = nullptr);
    void dropWriters();
};


// The rest of a forward read. A statement left open would hold the file's shared lock, and
// keep other workstations from writing, for as long as the reader takes: the rest is read at
// once, as every row always was, into a temporary file and handed back a batch at a time.
class SqliteCursor final : public RowCursor {
public:
    // Reads the statement's rows left into the file and finalises it; raises as a step does.
    SqliteCursor(SqliteSession &s, sqlite3_stmt *stmt);
    bool fetch(PackedRows &out, int rows) override;

private:
    bool ensure(qsizetype bytes);  // at least `bytes` unread in the buffer, unless at the end
    QTemporaryFile file_;
    int columns_;
    qint64 rowsLeft_ = 0;
    QByteArray buffer_;
    qsizetype at_ = 0;
};

}
