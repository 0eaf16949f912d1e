#include "platform/db/SqliteSession_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/Sqlite_p.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"
#include "platform/db/tsql/Translator.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <map>

namespace db::sqlite {

namespace {

QMutex sessionsMutex;
std::map<QString, std::weak_ptr<SqliteSession>> &sessions()
{
    static std::map<QString, std::weak_ptr<SqliteSession>> s;
    return s;
}

QString folderKey(const QString &folder)
{
    const QFileInfo fi(folder);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

const QString kTransactionUndone = QStringLiteral("A transação foi desfeita por outra conexão");

class Resolver final : public tsql::NameResolver {
public:
    Resolver(SqliteSession &s, Connection &c) : s_(s), c_(c) {}

    std::optional<QString> table(const QString &database, const QString &name) const override
    {
        for (const QString &schema : schemas(database))
            if (auto t = s_.tableIn(schema, name))
                return t;
        return std::nullopt;
    }
    std::optional<QString> column(const QString &database, const QString &table, const QString &name) const override
    {
        for (const QString &schema : schemas(database))
            if (auto t = s_.tableIn(schema, table))
                return s_.columnOf(schema, *t, name);
        return std::nullopt;
    }
    std::optional<QString> function(const QString &name) const override { return s_.functionNamed(name); }
    std::optional<QString> schemaOf(const QString &database) const override { return s_.schemaOf(database, c_); }

private:
    QStringList schemas(const QString &database) const
    {
        if (database.isEmpty())
            return s_.searchOrder(c_);
        if (auto s = s_.schemaOf(database, c_))
            return {*s};
        return {};
    }
    SqliteSession &s_;
    Connection &c_;
};

// Marks the logical connection whose statements run now, for the authorizer and procedures.
class CurrentScope {
public:
    CurrentScope(Session &s, Connection *c) : s_(s), previous_(s.current()) { s_.setCurrent(c); }
    ~CurrentScope() { s_.setCurrent(previous_); }

private:
    Session &s_;
    Connection *previous_;
};

QVariant argumentValue(const QString &text, const tsql::Statement &st, const ParamLookup &params)
{
    const QString t = text.trimmed();
    static const QRegularExpression positional(QStringLiteral("^\\?(\\d+)$"));
    if (const auto m = positional.match(t); m.hasMatch()) {
        const int i = m.captured(1).toInt();
        if (i >= 1 && i <= st.parameters.size() && params)
            return params(st.parameters[i - 1]);
        return {};
    }
    if (t.startsWith(u':'))
        return params ? params(t.mid(1)) : QVariant();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 || t.startsWith(u'@'))
        return {};
    QString s = t;
    if (s.startsWith(u'N') && s.size() > 1 && s[1] == u'\'')
        s.remove(0, 1);
    if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\''))
        return s.mid(1, s.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    if (const qlonglong i = s.toLongLong(&ok); ok)
        return i;
    if (const double d = s.toDouble(&ok); ok)
        return d;
    return s;
}

}

int authorize(void *self, int action, const char *a, const char *b, const char *c, const char *d)
{
    return static_cast<SqliteSession *>(self)->authorizeAction(action, a, b, c, d);
}

int progress(void *self)
{
    auto *s = static_cast<SqliteSession *>(self);
    if (s->deadlineMs_ > 0 && s->clock_.elapsed() > s->deadlineMs_) {
        s->timedOut_ = true;
        return 1;
    }
    return 0;
}

SqliteSession::SqliteSession(const QString &folder, const QString &mainDatabase) : folder_(folder)
{
    const Server server(folder);
    main_ = QFileInfo(server.databaseFile(mainDatabase)).completeBaseName();
    const QByteArray path = QFile::encodeName(server.databaseFile(mainDatabase));
    if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2").arg(mainDatabase, msg));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 15000);
    // The rollback journal keeps a transaction over attached files atomic; WAL would not.
    sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=ON; PRAGMA temp_store=MEMORY", nullptr, nullptr,
                 nullptr);
    tsql::installFunctions(db_);
    for (const FunctionInstaller &install : functionInstallers())
        install(db_);
    installSessionFunctions();
    sqlite3_set_authorizer(db_, &authorize, this);
    sqlite3_progress_handler(db_, 2000, &progress, this);
    clock_.start();
}

void SqliteSession::installSessionFunctions()
{
    auto nomeDaConexao = [](sqlite3_context *ctx, int, sqlite3_value **) {
        auto *self = static_cast<SqliteSession *>(sqlite3_user_data(ctx));
        const QByteArray login = self->current_ ? self->current_->login().toUtf8() : QByteArray();
        sqlite3_result_text(ctx, login.constData(), int(login.size()), SQLITE_TRANSIENT);
    };
    auto nomeDoBanco = [](sqlite3_context *ctx, int, sqlite3_value **) {
        auto *self = static_cast<SqliteSession *>(sqlite3_user_data(ctx));
        const QByteArray banco = (self->current_ ? self->current_->database() : self->main_).toUtf8();
        sqlite3_result_text(ctx, banco.constData(), int(banco.size()), SQLITE_TRANSIENT);
    };
    sqlite3_create_function_v2(db_, "suser_sname", 0, SQLITE_UTF8, this, nomeDaConexao, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db_, "db_name", 0, SQLITE_UTF8, this, nomeDoBanco, nullptr, nullptr, nullptr);
}

SqliteSession::~SqliteSession()
{
    if (physical_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

std::shared_ptr<SqliteSession> SqliteSession::forFolder(const QString &folder, const QString &database)
{
    const QString key = folderKey(folder);
    QMutexLocker lock(&sessionsMutex);
    auto &all = sessions();
    for (auto it = all.begin(); it != all.end();)
        it = it->second.expired() ? all.erase(it) : std::next(it);
    if (auto it = all.find(key); it != all.end())
        if (auto s = it->second.lock()) {
            bool known = false;
            for (const QString &db : s->databases())
                if (tsql::fold(db) == tsql::fold(database))
                    known = true;
            if (!known)
                s->attachDatabase(database);
            return s;
        }
    auto s = std::make_shared<SqliteSession>(key, database);
    all[key] = s;
    return s;
}

void SqliteSession::attachDatabase(const QString &name)
{
    const Server server(folder_);
    if (!server.hasDatabase(name))
        throw Error(QStringLiteral("Não é possível abrir o banco de dados \"%1\" solicitado pelo logon. Falha de logon.").arg(name));
    const QString file = server.databaseFile(name);
    const QString schema = QFileInfo(file).completeBaseName();
    for (const QString &db : databases())
        if (tsql::fold(db) == tsql::fold(schema))
            return;
    if (physical_)
        throw Error(QStringLiteral("Não é possível abrir o banco de dados \"%1\" durante uma transação.").arg(name));
    Stmt s(db_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(schema)));
    s.bind(1, file);
    s.step();
    attached_.append(schema);
}

QStringList SqliteSession::databases() const
{
    return QStringList{main_} + attached_;
}

std::optional<QString> SqliteSession::schemaOf(const QString &database, const Connection &c)
{
    QString name = database.trimmed();
    name.remove(u'[').remove(u']').remove(u'"');
    const QString f = tsql::fold(name);
    if (f.isEmpty() || f == tsql::fold(main_) || f == u"main")
        return QStringLiteral("main");
    if (f == u"tempdb" || f == u"temp")
        return QStringLiteral("temp");
    for (const QString &a : attached_)
        if (tsql::fold(a) == f)
            return a;
    // another database of the same server, reached when the login may
    const Server server(folder_);
    if (physical_ || !server.hasDatabase(name))
        return std::nullopt;
    const QString login = c.login();
    if (!server.isAdministrator(login) && !server.userOfLogin(name, login))
        return std::nullopt;
    attachDatabase(name);
    return attached_.last();
}

QStringList SqliteSession::searchOrder(const Connection &c)
{
    QStringList order{QStringLiteral("temp")};
    if (auto own = schemaOf(c.database(), c))
        order.append(*own);
    if (!order.contains(u"main"))
        order.append(QStringLiteral("main"));
    for (const QString &a : attached_)
        if (!order.contains(a))
            order.append(a);
    return order;
}

std::optional<QString> SqliteSession::tableIn(const QString &schema, const QString &name)
{
    int version = 0;
    {
        Stmt v(db_, QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdentifier(schema)));
        if (v.step())
            version = v.value(0).toInt();
    }
    SchemaNames &n = names_[schema];
    if (n.version != version) {
        n.tables.clear();
        const QString master = schema == u"temp" ? QStringLiteral("sqlite_temp_master")
                                                 : quoteIdentifier(schema) + QStringLiteral(".sqlite_master");
        Stmt s(db_, QStringLiteral("SELECT name FROM %1 WHERE type IN ('table','view')").arg(master));
        while (s.step()) {
            const QString t = s.text(0);
            n.tables.insert(tsql::fold(t), t);
        }
        n.version = version;
    }
    QString wanted = name;
    wanted.remove(u'[').remove(u']').remove(u'"');
    auto it = n.tables.constFind(tsql::fold(wanted));
    if (it == n.tables.cend())
        return std::nullopt;
    return it.value();
}

std::optional<QString> SqliteSession::columnOf(const QString &schema, const QString &table, const QString &name)
{
    Stmt s(db_, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table)));
    const QString wanted = tsql::fold(name);
    while (s.step())
        if (tsql::fold(s.text(1)) == wanted)
            return s.text(1);
    return std::nullopt;
}

std::optional<QString> SqliteSession::functionNamed(const QString &name)
{
    if (!functions_) {
        functions_.emplace();
        try {
            Stmt s(db_, QStringLiteral("SELECT DISTINCT name FROM pragma_function_list"));
            while (s.step()) {
                functions_->insert(s.text(0));
                functionNames_.insert(tsql::fold(s.text(0)), s.text(0));
            }
        } catch (const Error &) {
            // built without the introspection pragmas: names pass as written
        }
    }
    if (functionNames_.isEmpty())
        return name;
    auto it = functionNames_.constFind(tsql::fold(name));
    if (it == functionNames_.cend())
        return std::nullopt;
    return it.value();
}

int SqliteSession::authorizeAction(int, const char *, const char *, const char *, const char *)
{
    // Every logical connection reaches everything for now; rights recorded from GRANT/DENY
    // are checked here against current()'s login once they are enforced.
    return SQLITE_OK;
}

void SqliteSession::begin(Connection &c)
{
    if (members_.count(&c))
        throw Error(QStringLiteral("A conexão \"%1\" já está em uma transação.").arg(c.name()));
    doomed_.erase(&c);
    if (!physical_) {
        exec(db_, QStringLiteral("BEGIN"));
        physical_ = true;
    }
    members_.insert(&c);
}

void SqliteSession::commit(Connection &c)
{
    if (doomed_.erase(&c))
        throw Error(kTransactionUndone);
    if (!members_.erase(&c))
        throw Error(QStringLiteral("Não há transação ativa na conexão \"%1\".").arg(c.name()));
    if (physical_ && sqlite3_get_autocommit(db_)) {
        // SQLite rolled the transaction back itself (a full disk, an I/O error)
        physical_ = false;
        doomed_.insert(members_.begin(), members_.end());
        members_.clear();
        throw Error(QStringLiteral("A transação foi desfeita pelo banco de dados"));
    }
    if (members_.empty() && physical_) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            physical_ = false;
            throw Error(msg);
        }
        physical_ = false;
    }
}

void SqliteSession::rollback(Connection &c)
{
    if (doomed_.erase(&c))
        return;  // already undone by another connection
    if (!members_.erase(&c))
        throw Error(QStringLiteral("Não há transação ativa na conexão \"%1\".").arg(c.name()));
    if (physical_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        physical_ = false;
    }
    doomed_.insert(members_.begin(), members_.end());
    members_.clear();
}

void SqliteSession::startDeadline(int seconds)
{
    timedOut_ = false;
    deadlineMs_ = seconds > 0 ? clock_.elapsed() + qint64(seconds) * 1000 : 0;
}

void SqliteSession::failStatement()
{
    if (timedOut_) {
        timedOut_ = false;
        throw Error(QStringLiteral("Tempo limite da consulta esgotado"));
    }
    fail(db_);
}

namespace {

// What SQLite leaves after a statement: blanks, a ";" or nothing at all.
bool onlyBlanks(const char *p, const char *end)
{
    for (; p && p < end; ++p)
        if (!(*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';'))
            return false;
    return true;
}

// The translator's errors reach callers as the layer's own.
std::vector<tsql::Statement> translateFor(SqliteSession &s, Connection &c, const QString &tsql)
{
    try {
        return tsql::translate(tsql, Resolver(s, c));
    } catch (const tsql::TranslationError &e) {
        throw Error(e.message());
    }
}

void bindStatement(sqlite3_stmt *stmt, const tsql::Statement &st, const ParamLookup &params)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char *pname = sqlite3_bind_parameter_name(stmt, i);
        int marker = i;
        QString byName;
        if (pname && *pname == '?')
            marker = QByteArray(pname + 1).toInt();
        else if (pname && (*pname == ':' || *pname == '@' || *pname == '$'))
            byName = QString::fromUtf8(pname + 1);
        QString name = byName;
        if (name.isEmpty() && marker >= 1 && marker <= st.parameters.size())
            name = st.parameters[marker - 1];
        bindValue(stmt, i, params && !name.isEmpty() ? params(name) : QVariant());
    }
}

}

bool SqliteSession::conditionHolds(const tsql::Statement &st, const ParamLookup &params)
{
    const QByteArray utf8 = st.condition.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &raw, &tail) != SQLITE_OK || !raw)
        failStatement();
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, sqlite3_finalize);
    if (!onlyBlanks(tail, utf8.constData() + utf8.size()))
        throw Error(QStringLiteral("O comando SQL traduzido contém mais de um comando"));
    bindStatement(raw, st, params);
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failStatement();
    return rc == SQLITE_ROW && sqlite3_column_type(raw, 0) != SQLITE_NULL && sqlite3_column_int64(raw, 0) != 0;
}

Result SqliteSession::execute(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds)
{
    CurrentScope scope(*this, &c);
    const std::vector<tsql::Statement> statements = translateFor(*this, c, tsql);
    Result result;
    startDeadline(timeoutSeconds);
    struct StopDeadline {
        SqliteSession *s;
        ~StopDeadline() { s->stopDeadline(); }
    } stop{this};

    for (const tsql::Statement &st : statements) {
        // "IF [NOT] EXISTS (...) statement": the statement runs only when its condition holds.
        if (!st.condition.isEmpty() && !conditionHolds(st, params))
            continue;
        switch (st.kind) {
        case tsql::Statement::Kind::Ignored:
            break;
        case tsql::Statement::Kind::Rights:
            Server(folder_).recordRights(c.database(), st.sql);
            break;
        case tsql::Statement::Kind::Procedure: {
            QVariantMap inputs, outputs;
            int position = 0;
            for (const auto &[name, value] : st.arguments) {
                ++position;
                QString key = name;
                if (key.startsWith(u'@'))
                    key.remove(0, 1);
                inputs.insert(key.isEmpty() ? QString::number(position) : key, argumentValue(value, st, params));
            }
            std::vector<Rowset> rowsets;
            call(c, st.procedure, inputs, outputs, rowsets);
            if (!result.hasRows && !rowsets.empty()) {
                result.hasRows = true;
                for (const QString &col : rowsets.front().columns)
                    result.columns.push_back({col, {}, {}, {}, {}});
                result.rows = std::move(rowsets.front().rows);
            }
            break;
        }
        case tsql::Statement::Kind::Sql: {
            // One translated statement is one SQLite statement: whatever SQLite would read
            // after it is refused, never run.
            const QByteArray utf8 = st.sql.toUtf8();
            const char *tail = utf8.constData();
            const char *end = tail + utf8.size();
            {
                sqlite3_stmt *raw = nullptr;
                if (sqlite3_prepare_v2(db_, tail, int(end - tail), &raw, &tail) != SQLITE_OK)
                    failStatement();
                std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, sqlite3_finalize);
                if (!onlyBlanks(tail, end))
                    throw Error(QStringLiteral("O comando SQL traduzido contém mais de um comando"));
                if (!raw)
                    break;
                bindStatement(raw, st, params);
                const int columns = sqlite3_column_count(raw);
                const bool capture = columns > 0 && !result.hasRows;
                if (capture) {
                    result.hasRows = true;
                    for (int i = 0; i < columns; ++i) {
                        auto text = [](const char *s) { return s ? QString::fromUtf8(s) : QString(); };
                        result.columns.push_back({text(sqlite3_column_name(raw, i)), text(sqlite3_column_decltype(raw, i)),
                                                  text(sqlite3_column_database_name(raw, i)),
                                                  text(sqlite3_column_table_name(raw, i)),
                                                  text(sqlite3_column_origin_name(raw, i))});
                    }
                }
                int rc;
                while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
                    if (!capture)
                        continue;
                    QVariantList row;
                    row.reserve(columns);
                    for (int i = 0; i < columns; ++i)
                        row.append(columnValue(raw, i));
                    result.rows.push_back(std::move(row));
                }
                if (rc != SQLITE_DONE)
                    failStatement();
                if (!sqlite3_stmt_readonly(raw))
                    result.rowsAffected += sqlite3_changes(db_);
            }
            break;
        }
        }
    }
    return result;
}

void SqliteSession::prepare(Connection &c, const QString &tsql)
{
    CurrentScope scope(*this, &c);
    for (const tsql::Statement &st : translateFor(*this, c, tsql)) {
        if (st.kind == tsql::Statement::Kind::Procedure) {
            if (!findProcedure(st.procedure))
                throw Error(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(st.procedure));
            continue;
        }
        if (st.kind != tsql::Statement::Kind::Sql)
            continue;
        // statements after one that creates a table may name it; only the first is checked
        Stmt s(db_, st.sql);
        break;
    }
}

int SqliteSession::executeNative(Connection &c, const QString &sql, const QVariantList &values, qint64 *insertId)
{
    CurrentScope scope(*this, &c);
    if (values.isEmpty() && !insertId) {
        const int before = sqlite3_total_changes(db_);
        exec(db_, sql);
        return sqlite3_total_changes(db_) - before;
    }
    Stmt s(db_, sql);
    for (int i = 0; i < values.size(); ++i)
        s.bind(i + 1, values[i]);
    while (s.step()) {
    }
    // read at once: nothing else may run on the handle in between
    if (insertId)
        *insertId = sqlite3_last_insert_rowid(db_);
    return sqlite3_changes(db_);
}

void SqliteSession::call(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs,
                         std::vector<Rowset> &results)
{
    const Procedure *p = findProcedure(procedure);
    if (!p)
        throw Error(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(procedure));
    CurrentScope scope(*this, &c);
    ProcedureCall call{*this, c.login(), c.database(), inputs, outputs, {}};
    (*p)(call);
    outputs = call.outputs;
    results = std::move(call.results);
}

const Dialect &SqliteSession::dialect() const
{
    return sqliteDialect();
}

void SqliteSession::savepoint(const QString &name)
{
    exec(db_, QStringLiteral("SAVEPOINT %1").arg(quoteIdentifier(name)));
}

void SqliteSession::release(const QString &name)
{
    exec(db_, QStringLiteral("RELEASE %1").arg(quoteIdentifier(name)));
}

void SqliteSession::rollbackTo(const QString &name)
{
    exec(db_, QStringLiteral("ROLLBACK TO %1").arg(quoteIdentifier(name)));
}

}
