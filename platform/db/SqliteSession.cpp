#include "platform/db/SqliteSession_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/OneOffStatements.h"
#include "platform/db/ProcedureStatement_p.h"
#include "platform/db/Procedures.h"
#include "platform/db/SqliteFolder_p.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/SqliteTableFunctions_p.h"
#include "platform/db/TableFunctions.h"
#include "platform/db/Sqlite_p.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"
#include "platform/db/tsql/Translator.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <map>
#ifdef __linux__
#include <sys/stat.h>
#endif

namespace db::sqlite {

namespace {

// A kept statement goes back to the cache reset and unbound, however its run ends.
struct ResetOnExit {
    sqlite3_stmt *s;
    ~ResetOnExit()
    {
        if (s) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    }
};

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
    std::optional<QString> columnType(const QString &database, const QString &table, const QString &name) const override
    {
        for (const QString &schema : schemas(database))
            if (auto t = s_.tableIn(schema, table))
                return s_.columnTypeOf(schema, *t, name);
        // the columns of a function that returns rows, as it declares them
        return tableFunctionColumnType(table, name);
    }
    std::optional<std::pair<QString, int>> tableFunction(const QString &name) const override
    {
        return tableFunctionSignature(name);
    }
    // read where a statement calls one of them as a value
    std::vector<std::pair<QString, QString>> tableFunctionColumns(const QString &name) const override
    {
        std::vector<std::pair<QString, QString>> out;
        if (const TableFunction *f = findTableFunction(name))
            for (qsizetype i = 0; i < f->columns.size(); ++i)
                out.emplace_back(f->columns[i], f->columnTypes.value(i));
        return out;
    }
    bool knowsAllFunctions() const override { return s_.knowsAllFunctions(); }
    std::optional<QString> schemaOf(const QString &database) const override
    {
        auto schema = s_.schemaOf(database, c_);
        if (!schema)
            s_.refuseUnreachable(c_, database);
        return schema;
    }
    std::optional<QString> schemaOfTable(const QString &database, const QString &table) const override
    {
        const QStringList all = schemas(database);
        if (all.size() < 2)
            return std::nullopt;
        for (const QString &schema : all)
            if (s_.tableIn(schema, table))
                return schema;
        return std::nullopt;
    }
    std::optional<QString> cacheKey() const override { return s_.translationKey(c_, order()); }

private:
    // The search order of plain names, read again only when a database was attached.
    const QStringList &order() const
    {
        if (attachedSeen_ != s_.attachedCount()) {
            order_ = s_.searchOrder(c_);
            attachedSeen_ = s_.attachedCount();
        }
        return order_;
    }
    QStringList schemas(const QString &database) const
    {
        if (database.isEmpty())
            return order();
        return s_.schemasOf(database, c_);
    }
    SqliteSession &s_;
    Connection &c_;
    mutable QStringList order_;
    mutable qsizetype attachedSeen_ = -1;
};

// A row of a statement packed, one call to the statement per value.
void packRow(sqlite3_stmt *raw, int columns, PackedRows &out)
{
    out.beginRow();
    for (int i = 0; i < columns; ++i) {
        sqlite3_value *v = sqlite3_column_value(raw, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out.addInteger(sqlite3_value_int64(v));
            break;
        case SQLITE_FLOAT:
            out.addFloat(sqlite3_value_double(v));
            break;
        case SQLITE_TEXT:
            out.addText(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
            break;
        case SQLITE_BLOB:
            out.addBlob(sqlite3_value_blob(v), sqlite3_value_bytes(v));
            break;
        default:
            out.addNull();
        }
    }
}

// Marks the logical connection whose statements run now, for the authorizer and procedures.
class CurrentScope {
public:
    CurrentScope(Session &s, Connection *c) : s_(s), previous_(s.current()) { s_.setCurrent(c); }
    ~CurrentScope() { s_.setCurrent(previous_); }

private:
    Session &s_;
    Connection *previous_;
};

}

// The program's statements run inside Enforced: the authorizer checks them against the
// rights; the layer's own statements (catalogue, schema, savepoints) run outside.
class Enforced {
public:
    explicit Enforced(SqliteSession &s) : s_(s)
    {
        if (s_.enforcing_++ == 0) {
            if (s_.permissionsHeld_ == 0)
                s_.refreshPermissions();
            s_.refusal_.clear();
        }
    }
    ~Enforced() { --s_.enforcing_; }

private:
    SqliteSession &s_;
};

// Set while a program statement steps. A scope that steps a statement whole, outside any
// other's step, is one run of it.
class Stepping {
public:
    explicit Stepping(SqliteSession &s, bool wholeRun = true) : s_(s)
    {
        if (wholeRun && s_.stepping_ == 0)
            s_.beginRun(nullptr);
        ++s_.stepping_;
    }
    ~Stepping() { --s_.stepping_; }

private:
    SqliteSession &s_;
};

// What a procedure does on its own is its owner's work: EXECUTE on it was enough.
class Trusted {
public:
    explicit Trusted(SqliteSession &s) : s_(s) { ++s_.trusted_; }
    ~Trusted() { --s_.trusted_; }

private:
    SqliteSession &s_;
};

// Marks the statements that name a partner while they are prepared.
class PartnerScope {
public:
    PartnerScope(SqliteSession &s, const QString &sql) : s_(s), previous_(s.partnerNamed_)
    {
        s_.partnerNamed_ = !s_.partners_.empty() && s_.namesPartner(sql);
    }
    ~PartnerScope() { s_.partnerNamed_ = previous_; }
    PartnerScope(const PartnerScope &) = delete;
    PartnerScope &operator=(const PartnerScope &) = delete;

private:
    SqliteSession &s_;
    bool previous_;
};

int authorize(void *self, int action, const char *a, const char *b, const char *c, const char *d)
{
    auto *session = static_cast<SqliteSession *>(self);
    // nothing may be thrown through the engine: a server file that cannot be read refuses
    try {
        return session->authorizeAction(action, a, b, c, d);
    } catch (const std::exception &e) {
        return session->refuse(QString::fromUtf8(e.what()), 0);
    } catch (...) {
        return SQLITE_DENY;
    }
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
    static std::atomic<quint64> sessions{0};
    serial_ = ++sessions;
    removeStaleSuperJournals(folder);
    const Server server(folder);
    const QString file = openableDatabaseFile(server, mainDatabase);
    main_ = QFileInfo(file).completeBaseName();
    const QByteArray path = QFile::encodeName(file);
    if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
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
    installTableFunctions(db_, *this);
    sqlite3_set_authorizer(db_, &authorize, this);
    sqlite3_rollback_hook(db_, &catalogRolledBack, this);
    sqlite3_commit_hook(db_, &transactionEnds, this);
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &statementStarts, this);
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
    // A column's INSERT denied to the login (DENY INSERT (column) ON table): the engine gives its
    // authorizer no inserted columns, so the table's triggers call this for a value set there.
    auto insercaoDaColuna = [](sqlite3_context *ctx, int argc, sqlite3_value **argv) {
        auto *self = static_cast<SqliteSession *>(sqlite3_user_data(ctx));
        auto texto = [&](int i) {
            const auto *t = i < argc ? reinterpret_cast<const char *>(sqlite3_value_text(argv[i])) : nullptr;
            return t ? QString::fromUtf8(t) : QString();
        };
        const QString banco = self->current_ ? self->current_->database() : self->main_;
        const QString tabela = texto(0), coluna = texto(1);
        if (self->enforcing_ == 0 || self->holdsRight(QStringLiteral("INSERT"), banco, tabela, coluna)) {
            sqlite3_result_int(ctx, 1);
            return;
        }
        self->refuse(QStringLiteral("The INSERT permission was denied on the column '%1' of the object '%2', database '%3', "
                                    "schema 'dbo'.").arg(coluna, tabela, banco),
                     230);
        sqlite3_result_error_code(ctx, SQLITE_AUTH);
    };
    sqlite3_create_function_v2(db_, "tessela_insercao_da_coluna", 2, SQLITE_UTF8, this, insercaoDaColuna, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db_, "db_name", 0, SQLITE_UTF8, this, nomeDoBanco, nullptr, nullptr, nullptr);

    // the database's own scalar functions, written against the session
    struct Bound {
        SqliteSession *session;
        RegisteredFunction function;
    };
    auto chamar = [](sqlite3_context *ctx, int argc, sqlite3_value **argv) {
        const auto *b = static_cast<const Bound *>(sqlite3_user_data(ctx));
        // nothing may be thrown through the engine
        try {
            FunctionCall call{*b->session, b->session->current_, {}};
            call.arguments.reserve(argc);
            for (int i = 0; i < argc; ++i)
                call.arguments.append(functionArgument(argv[i]));
            resultValue(ctx, b->function.body(call));
        } catch (const Error &e) {
            const QByteArray m = e.message().toUtf8();
            sqlite3_result_error(ctx, m.constData(), int(m.size()));
        } catch (const std::exception &e) {
            sqlite3_result_error(ctx, e.what(), -1);
        } catch (...) {
            sqlite3_result_error_nomem(ctx);
        }
    };
    for (const RegisteredFunction &f : scalarFunctions()) {
        const QByteArray name = f.name.toUtf8();
        sqlite3_create_function_v2(db_, name.constData(), f.arguments, SQLITE_UTF8, new Bound{this, f}, chamar, nullptr,
                                   nullptr, [](void *p) { delete static_cast<Bound *>(p); });
    }
}

SqliteSession::~SqliteSession()
{
    versionQueries_.clear();
    savepointStatements_.clear();
    dropWriters();
    dropStatements();
    if (transactions_.physical())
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
    const QString schema = QFileInfo(server.databaseFile(name)).completeBaseName();
    for (const QString &db : databases())
        if (tsql::fold(db) == tsql::fold(schema))
            return;
    const QString file = openableDatabaseFile(server, name);
    if (transactions_.physical())
        throw Error(QStringLiteral("Não é possível abrir o banco de dados \"%1\" durante uma transação.").arg(name));
    endReadForAttach();
    dropStatements();
    // a partner found before a database of this server would answer that database's plain names
    std::vector<Partner> partners;
    partners.swap(partners_);
    for (const Partner &p : partners)
        for (const QString &partnerSchema : p.schemas) {
            versionQueries_.erase(partnerSchema);
            names_.remove(partnerSchema);
            Stmt d(db_, QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(partnerSchema)));
            d.step();
        }
    Stmt s(db_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(schema)));
    s.bind(1, file);
    try {
        s.step();
    } catch (const Error &e) {
        // a file refused while it is attached is not yet one of the handle's: name it here
        if (e.category() == ErrorCategory::Damaged)
            throw damagedFileError({file}, e.nativeCode(), e.engineMessage());
        throw;
    }
    attached_.append(schema);
    for (const Partner &p : partners)
        attachPartner(p.name, p.files);
}

QStringList SqliteSession::databases() const
{
    return QStringList{main_} + attached_;
}

const SqliteSession::Partner *SqliteSession::partnerNamed(const QString &name) const
{
    QString n = name.trimmed();
    n.remove(u'[').remove(u']').remove(u'"');
    const QString f = tsql::fold(n);
    for (const Partner &p : partners_)
        if (tsql::fold(p.name) == f)
            return &p;
    return nullptr;
}

const SqliteSession::Partner *SqliteSession::partnerOfSchema(const QString &schema) const
{
    if (schema.isEmpty() || partners_.empty())
        return nullptr;
    for (const Partner &p : partners_)
        if (p.schemas.contains(schema))
            return &p;
    return nullptr;
}

QStringList SqliteSession::partners() const
{
    QStringList names;
    for (const Partner &p : partners_)
        names << p.name;
    return names;
}

void SqliteSession::detachPartner(const QString &name)
{
    const Partner *p = partnerNamed(name);
    if (!p)
        return;
    dropStatements();
    for (const QString &schema : p->schemas) {
        versionQueries_.erase(schema);
        names_.remove(schema);
        Stmt d(db_, QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(schema)));
        d.step();
    }
    partners_.erase(partners_.begin() + (p - partners_.data()));
    ++partnersGeneration_;
}

void SqliteSession::attachPartner(const QString &name, const QStringList &files)
{
    const QString alias = name.trimmed();
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,30}$"));
    if (!identifier.match(alias).hasMatch())
        throw Error(QStringLiteral("Nome inválido para o banco de dados de outra empresa: \"%1\".").arg(alias));
    const QString f = tsql::fold(alias);
    if (f == u"main" || f == u"temp" || f == u"tempdb" || f == tsql::fold(main_) || Server(folder_).hasDatabase(alias))
        throw Error(QStringLiteral("O nome \"%1\" já é de um banco de dados deste servidor.").arg(alias));
    QStringList checked;
    for (const QString &file : files)
        checked << QFileInfo(checkedDatabaseFile(file)).absoluteFilePath();
    if (const Partner *p = partnerNamed(alias); p && p->files == checked)
        return;
    if (transactions_.physical())
        throw Error(QStringLiteral("Não é possível abrir o banco de dados \"%1\" durante uma transação.").arg(alias));
    endReadForAttach();
    detachPartner(alias);
    if (checked.isEmpty())
        return;
    Partner partner{alias, {}, {}};
    try {
        for (qsizetype i = 0; i < checked.size(); ++i) {
            // the first file under the name itself, the others under names no statement can write
            const QString schema = i == 0 ? alias : alias + u'$' + QString::number(i + 1);
            // mode=ro: the engine itself refuses to write, whatever reaches it
            Stmt s(db_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(schema)));
            s.bind(1, QUrl::fromLocalFile(checked[i]).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
            s.step();
            partner.schemas << schema;
        }
    } catch (...) {
        for (const QString &schema : partner.schemas) {
            Stmt d(db_, QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(schema)));
            d.step();
        }
        throw;
    }
    partner.files = checked;
    partners_.push_back(partner);
    ++partnersGeneration_;
}

bool SqliteSession::namesPartner(const QString &sql) const
{
    for (const Partner &p : partners_)
        for (const QString &schema : p.schemas) {
            if (sql.contains(quoteIdentifier(schema) + u'.'))
                return true;
            // the program's own native statements write the name bare
            const QRegularExpression bare(QStringLiteral("(^|[^A-Za-z0-9_$\"])%1\\s*\\.").arg(QRegularExpression::escape(schema)),
                                          QRegularExpression::CaseInsensitiveOption);
            if (sql.contains(bare))
                return true;
        }
    return false;
}

QStringList SqliteSession::schemasOf(const QString &database, const Connection &c)
{
    if (const Partner *p = partnerNamed(database))
        return reaches(c, c.database()) ? p->schemas : QStringList();
    if (auto s = schemaOf(database, c))
        return {*s};
    return {};
}

std::optional<QString> SqliteSession::schemaOf(const QString &database, const Connection &c)
{
    QString name = database.trimmed();
    name.remove(u'[').remove(u']').remove(u'"');
    const QString f = tsql::fold(name);
    if (f == u"tempdb" || f == u"temp")
        return QStringLiteral("temp");
    // a database already attached is still out of reach of a login without a user in it
    if (f.isEmpty() || f == tsql::fold(main_) || f == u"main")
        return reaches(c, main_) ? std::optional<QString>(QStringLiteral("main")) : std::nullopt;
    for (const QString &a : attached_)
        if (tsql::fold(a) == f)
            return reaches(c, a) ? std::optional<QString>(a) : std::nullopt;
    if (const Partner *p = partnerNamed(name))
        return reaches(c, c.database()) ? std::optional<QString>(p->schemas.first()) : std::nullopt;
    // another database of the same server, reached when the login may
    const Server server(folder_);
    if (transactions_.physical() || !server.hasDatabase(name))
        return std::nullopt;
    const QString login = c.login();
    if (!server.isAdministrator(login) && !server.userOfLogin(name, login))
        return std::nullopt;
    attachDatabase(name);
    return attached_.last();
}

QStringList SqliteSession::searchOrder(const Connection &c)
{
    if (enforcing_ == 0 && permissionsHeld_ == 0)
        refreshPermissions();
    // every statement's translation asks it: the last answer stands while the login, its
    // database, the rights, the attached databases and the partners stay
    const QString database = c.database(), login = c.login();
    OrderMemo &m = orderMemo_;
    if (m.valid && m.epoch == permissionsEpoch_ && m.partners == partnersGeneration_ && m.attached == attached_.size()
        && m.database == database && m.login == login)
        return m.order;
    QStringList order{QStringLiteral("temp")};
    const auto own = schemaOf(database, c);
    if (own)
        order.append(*own);
    if (!order.contains(u"main") && reaches(c, main_))
        order.append(QStringLiteral("main"));
    for (const QString &a : attached_)
        if (!order.contains(a) && reaches(c, a))
            order.append(a);
    // a database not attached yet may be attached on a later call (outside a transaction)
    if (own)
        m = {true, permissionsEpoch_, partnersGeneration_, attached_.size(), database, login, order};
    else
        m.valid = false;
    return order;
}

bool SqliteSession::knowsAllFunctions()
{
    functionNamed(QString());
    return !functionNames_.isEmpty();
}

std::optional<QString> SqliteSession::functionNamed(const QString &name)
{
    if (!functions_) {
        functions_.emplace();
        try {
            // The program's own functions, and only those of SQLite's that mean what the
            // server's functions of the same name mean: randomblob, printf, zeroblob and the
            // like are not the server's and could hold the handle for as long as they like.
            static const QSet<QString> comuns = {
                QStringLiteral("abs"), QStringLiteral("acos"), QStringLiteral("asin"), QStringLiteral("atan"),
                QStringLiteral("ceiling"), QStringLiteral("cos"), QStringLiteral("degrees"), QStringLiteral("exp"),
                QStringLiteral("floor"), QStringLiteral("log10"), QStringLiteral("pi"), QStringLiteral("power"),
                QStringLiteral("radians"), QStringLiteral("sign"), QStringLiteral("sin"), QStringLiteral("sqrt"),
                QStringLiteral("tan"), QStringLiteral("lower"), QStringLiteral("upper"), QStringLiteral("ltrim"),
                QStringLiteral("rtrim"), QStringLiteral("trim"), QStringLiteral("replace"), QStringLiteral("coalesce"),
                QStringLiteral("nullif"), QStringLiteral("iif"), QStringLiteral("count"), QStringLiteral("sum"),
                QStringLiteral("avg"), QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("char"),
                QStringLiteral("unicode"), QStringLiteral("soundex")};
            Stmt s(db_, QStringLiteral("SELECT DISTINCT name, builtin FROM pragma_function_list"));
            while (s.step()) {
                if (s.value(1).toInt() != 0 && !comuns.contains(s.text(0).toLower()))
                    continue;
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

QString SqliteSession::databaseOfSchema(const QString &schema) const
{
    if (schema.isEmpty() || schema == u"main")
        return main_;
    return schema;
}

void SqliteSession::refreshPermissions()
{
    if (serverFile_.isEmpty()) {
        serverFile_ = Server(folder_).serverFile();
        serverFileNative_ = QFile::encodeName(serverFile_);
    }
    QString stamp;
#ifdef __linux__
    // this runs for every statement: the server file's change counter, from its mapped header,
    // tells it unchanged while the engine wrote nothing there; its stat, at least once a second,
    // a file replaced whole or written otherwise
    quint32 counter = 0;
    bool counted = false;
    if (serverHeader_) {
        counted = serverHeader_->changeCounter(&counter) == FileHeader::Answer::Read;
        if (!counted)
            serverHeader_.reset();  // cut short, or kept otherwise now: the stat tells
    }
    if (counted && counter == serverCounter_ && serverFileStatted_.isValid() && serverFileStatted_.elapsed() < 1000
        && !permissionsStamp_.isEmpty() && Server::rightsGeneration() == permissionsGeneration_)
        return;
    // one stat, no time-zone work
    struct stat st;
    if (::stat(serverFileNative_.constData(), &st) == 0) {
        const std::array<qint64, 4> now{qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_size),
                                        qint64(st.st_ino)};
        serverFileStatted_.start();
        if (now != serverFileStat_) {
            // another file, or written: mapped again. The counter is read after the stat here,
            // before it otherwise; a change in between moves it for the next statement.
            serverHeader_ = FileHeader::open(serverFileNative_.constData());
            counted = serverHeader_ && serverHeader_->changeCounter(&counter) == FileHeader::Answer::Read;
            if (!counted) {
                serverHeader_.reset();
                counter = 0;
            }
        }
        if (now == serverFileStat_ && counter == serverCounter_ && !permissionsStamp_.isEmpty()
            && Server::rightsGeneration() == permissionsGeneration_)
            return;
        serverFileStat_ = now;
        serverCounter_ = counter;
        stamp = QString::number(now[0]) + u'.' + QString::number(now[1]) + u'/' + QString::number(now[2]) + u'/'
                + QString::number(quint64(st.st_ino)) + u'#' + QString::number(counter);
    } else {
        serverHeader_.reset();
    }
#else
    const QFileInfo file(serverFile_);
    stamp = QString::number(file.lastModified().toMSecsSinceEpoch()) + u'/' + QString::number(file.size());
#endif
    const quint64 generation = Server::rightsGeneration();
    if (stamp != permissionsStamp_ || generation != permissionsGeneration_) {
        permissions_.clear();
        lastPermissions_ = nullptr;
        ++permissionsEpoch_;
        permissionsStamp_ = stamp;
        permissionsGeneration_ = generation;
    }
}

const Server::Permissions &SqliteSession::permissions(const QString &login, const QString &database)
{
    // the authorizer asks this for every column a statement reads, nearly always of one login
    // and database: the last answer stands while the names are the same as written
    if (lastPermissions_ && login == lastPermissionsLogin_ && database == lastPermissionsDatabase_)
        return *lastPermissions_;
    const QString key = tsql::fold(login) + u'\n' + tsql::fold(database);
    auto it = permissions_.find(key);
    if (it == permissions_.end())
        it = permissions_.emplace(key, Server(folder_).permissionsOf(database, login)).first;
    lastPermissionsLogin_ = login;
    lastPermissionsDatabase_ = database;
    lastPermissions_ = &it->second;
    return it->second;
}

void SqliteSession::refuseUnreachable(const Connection &c, const QString &database)
{
    QString name = database.trimmed();
    name.remove(u'[').remove(u']').remove(u'"');
    const Server server(folder_);
    if (name.isEmpty() || !server.hasDatabase(name) || reaches(c, name))
        return;
    Error e(QStringLiteral("The server principal \"%1\" is not able to access the database \"%2\" under the "
                           "current security context.").arg(c.login(), QFileInfo(server.databaseFile(name)).completeBaseName()),
            ErrorCategory::Permission, 0, 916);
    e.setSource(QStringLiteral("SQLite"));
    throw e;
}

bool SqliteSession::reaches(const Connection &c, const QString &database)
{
    if (enforcing_ == 0 && permissionsHeld_ == 0)
        refreshPermissions();
    return permissions(c.login(), database).reachable;
}

int SqliteSession::refuse(const QString &message, int number)
{
    if (refusal_.isEmpty()) {
        refusal_ = message;
        refusalNumber_ = number;
    }
    return SQLITE_DENY;
}

bool SqliteSession::holdsRight(const QString &permission, const QString &database, const QString &object, const QString &column)
{
    if (!current_ || trusted_ > 0)
        return true;
    const Server::Permissions &p = permissions(current_->login(), database);
    if (!p.reachable)
        return false;
    if (p.owner)
        return true;
    const QString o = tsql::fold(object), col = tsql::fold(column);
    bool granted = false, denied = false;
    for (const Server::Right &r : p.rules) {
        if (r.permission != permission && r.permission != u"ALL")
            continue;
        if (!r.object.isEmpty() && tsql::fold(r.object) != o)
            continue;
        if (!r.column.isEmpty() && (col.isEmpty() || tsql::fold(r.column) != col))
            continue;
        (r.action == u"DENY" ? denied : granted) = true;
    }
    return granted && !denied;
}

int SqliteSession::checkRight(const QString &permission, const QString &database, const QString &object,
                              const QString &column)
{
    const Server::Permissions &p = permissions(current_->login(), database);
    if (!p.reachable)
        return refuse(QStringLiteral("The server principal \"%1\" is not able to access the database \"%2\" under the "
                                     "current security context.").arg(current_->login(), database),
                      916);
    if (p.owner)
        return SQLITE_OK;
    const QString o = tsql::fold(object), col = tsql::fold(column);
    // The users' routines may reach the administrator's connection: only owners write them.
    if ((permission == u"INSERT" || permission == u"UPDATE" || permission == u"DELETE") && (o == u"prgagr" || o == u"prgagrpar"))
        return refuse(QStringLiteral("The %1 permission was denied on the object '%2', database '%3', schema 'dbo'.")
                          .arg(permission, object, database),
                      229);
    // A DENY at any level (database, object, column; user, role, public) wins over any GRANT.
    bool granted = false;
    bool deniedOnColumn = false, denied = false;
    for (const Server::Right &r : p.rules) {
        if (r.permission != permission && r.permission != u"ALL")
            continue;
        if (!r.object.isEmpty() && tsql::fold(r.object) != o)
            continue;
        if (!r.column.isEmpty() && (col.isEmpty() || tsql::fold(r.column) != col))
            continue;
        if (r.action == u"DENY") {
            denied = true;
            deniedOnColumn = deniedOnColumn || !r.column.isEmpty();
        } else {
            granted = true;
        }
    }
    if (granted && !denied)
        return SQLITE_OK;
    if (deniedOnColumn)
        return refuse(QStringLiteral("The %1 permission was denied on the column '%2' of the object '%3', database '%4', "
                                     "schema 'dbo'.").arg(permission, column, object, database),
                      230);
    return refuse(QStringLiteral("The %1 permission was denied on the object '%2', database '%3', schema 'dbo'.")
                      .arg(permission, object, database),
                  229);
}

bool SqliteSession::ownsEveryDatabase()
{
    // a partner's files are read-only whoever reads them
    if (!partners_.empty())
        return false;
    const QString login = current_->login();
    OwnerMemo &m = ownerMemo_;
    if (m.valid && m.epoch == permissionsEpoch_ && m.attached == attached_.size() && m.login == login)
        return m.owner;
    bool owner = permissions(login, main_).owner;
    for (qsizetype i = 0; owner && i < attached_.size(); ++i)
        owner = permissions(login, attached_[i]).owner;
    m = {true, permissionsEpoch_, attached_.size(), login, owner};
    return owner;
}

namespace {

// What may change a schema of the handle: its temporary schema changes only so, through the
// handle's own statements, which the authorizer sees as they are prepared.
bool changesSchema(int action, const char *table, const char *value)
{
    switch (action) {
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX: case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_CREATE_TEMP_VIEW: case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX: case SQLITE_DROP_TABLE: case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER: case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER: case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE: case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE: case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_SAVEPOINT: case SQLITE_TRANSACTION: // a rollback brings an earlier schema back
        return true;
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE:
        // the catalogue's own table, written under writable_schema
        return table && sqlite3_strnicmp(table, "sqlite_", 7) == 0;
    case SQLITE_PRAGMA:
        // a schema's version read, as the catalogue reads it inside a transaction, changes nothing
        return !(table && sqlite3_stricmp(table, "schema_version") == 0 && !value);
    default:
        return false;
    }
}

}

int SqliteSession::authorizeAction(int action, const char *a, const char *b, const char *c, const char *d)
{
    // the write gate's own look at a program already prepared and checked
    if (gate_.own > 0)
        return SQLITE_OK;
    if (changesSchema(action, a, b)) {
        tempSchemaTouched_ = true;
        ++schemaTouches_;
        // what a name stands for changes only with a definition, or one undone
        if ((action != SQLITE_TRANSACTION && action != SQLITE_SAVEPOINT && action != SQLITE_PRAGMA)
            || (a && sqlite3_stricmp(a, "ROLLBACK") == 0))
            forgetOpens();
    }
    // statements prepared while one steps are a function's own (ownership chaining)
    if (enforcing_ == 0 || trusted_ > 0 || stepping_ > 0 || !current_)
        return SQLITE_OK;
    // every check below lets an owner of the database through: one who owns all of the
    // handle's is not asked column by column
    if (ownsEveryDatabase())
        return SQLITE_OK;
    if (!partners_.empty()) {
        const char *database = action == SQLITE_ALTER_TABLE ? a : c;
        if (const Partner *p = partnerOfSchema(database ? QString::fromUtf8(database) : QString())) {
            // a plain name the engine found there only: not this company's, as the server resolves it
            if (!partnerNamed_)
                return refuse(QStringLiteral("Invalid object name '%1'.").arg(QString::fromUtf8(action == SQLITE_ALTER_TABLE ? (b ? b : "") : (a ? a : ""))),
                              208);
            switch (action) {
            case SQLITE_INSERT:
            case SQLITE_UPDATE:
            case SQLITE_DELETE:
            case SQLITE_ALTER_TABLE:
            case SQLITE_CREATE_TABLE:
            case SQLITE_CREATE_VIEW:
            case SQLITE_CREATE_TRIGGER:
            case SQLITE_CREATE_INDEX:
            case SQLITE_DROP_TABLE:
            case SQLITE_DROP_VIEW:
            case SQLITE_DROP_TRIGGER:
            case SQLITE_DROP_INDEX:
            case SQLITE_ANALYZE:
            case SQLITE_REINDEX:
                return refuse(QStringLiteral("O banco de dados \"%1\" de outra empresa é somente para leitura: "
                                             "nada é gravado nele por esta empresa.").arg(p->name),
                              3906);
            default:
                // reading it needs no right of this server: the installation shares it
                return SQLITE_OK;
            }
        }
    }
    switch (action) {
    case SQLITE_ALTER_TABLE:
        // (database, table)
        if (a && QString::fromUtf8(a) != u"temp")
            return checkDefinition(QStringLiteral("ALTER"), databaseOfSchema(QString::fromUtf8(a)), b ? QString::fromUtf8(b) : QString(), {});
        return SQLITE_OK;
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TEMP_TRIGGER:
        // the server has no temporary views or triggers; here they would read past the rights
        return checkDefinition(QStringLiteral("CREATE"), main_, QString::fromUtf8(a),
                               action == SQLITE_CREATE_TEMP_VIEW ? QStringLiteral("VIEW") : QStringLiteral("TRIGGER"));
    default:
        break;
    }
    const QString schema = c ? QString::fromUtf8(c) : QString();
    // Whatever is attached, a connection reaches only the databases its login reaches.
    if (!schema.isEmpty() && schema != u"temp" && !permissions(current_->login(), databaseOfSchema(schema)).reachable)
        return checkRight(QString(), databaseOfSchema(schema), QString(), QString());
    // Inside a view or a trigger (d): the view itself was read with its own rights, and what
    // a trigger does is its owner's work.
    if (d)
        return SQLITE_OK;
    if (!c && action == SQLITE_READ && a && (!b || !*b))
        return authorizeTableOnly(QString::fromUtf8(a));
    if (schema.isEmpty() || schema == u"temp")
        return SQLITE_OK;  // temporary tables are the handle's, as #tables are the session's
    const QString database = databaseOfSchema(schema);
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_INDEX: {
        static const char *const kinds[] = {"TABLE", "VIEW", "TRIGGER", "INDEX"};
        const int k = action == SQLITE_CREATE_TABLE ? 0 : action == SQLITE_CREATE_VIEW ? 1 : action == SQLITE_CREATE_TRIGGER ? 2 : 3;
        return checkDefinition(QStringLiteral("CREATE"), database, QString::fromUtf8(a), QString::fromLatin1(kinds[k]));
    }
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_INDEX:
        return checkDefinition(QStringLiteral("DROP"), database, QString::fromUtf8(a), QString());
    default:
        break;
    }
    const QString table = a ? QString::fromUtf8(a) : QString();
    if (table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return SQLITE_OK;  // the catalogue
    switch (action) {
    case SQLITE_READ:
        if (ownReads_)
            return SQLITE_OK;
        return checkRight(QStringLiteral("SELECT"), database, table, b ? QString::fromUtf8(b) : QString());
    case SQLITE_INSERT:
        return checkRight(QStringLiteral("INSERT"), database, table, QString());
    case SQLITE_UPDATE:
        return checkRight(QStringLiteral("UPDATE"), database, table, b ? QString::fromUtf8(b) : QString());
    case SQLITE_DELETE:
        return checkRight(QStringLiteral("DELETE"), database, table, QString());
    default:
        return SQLITE_OK;
    }
}

int SqliteSession::checkDefinition(const QString &verb, const QString &database, const QString &object, const QString &kind)
{
    const Server::Permissions &p = permissions(current_->login(), database);
    if (p.ddlAdmin)
        return SQLITE_OK;
    if (verb == u"CREATE") {
        // a statement permission: GRANT CREATE TABLE TO ...
        const QString permission = QStringLiteral("CREATE ") + kind;
        bool granted = false, denied = false;
        for (const Server::Right &r : p.rules)
            if (r.object.isEmpty() && r.permission == permission)
                (r.action == u"DENY" ? denied : granted) = true;
        if (granted && !denied && kind != u"INDEX")
            return SQLITE_OK;
        return refuse(QStringLiteral("%1 permission denied in database '%2'.").arg(permission, database), 262);
    }
    if (verb == u"ALTER") {
        for (const Server::Right &r : p.rules)
            if (r.action == u"DENY" && (r.permission == u"ALTER" || r.permission == u"CONTROL"))
                return refuse(QStringLiteral("Cannot alter the table '%1', because it does not exist or you do not have permission.").arg(object), 4902);
        for (const Server::Right &r : p.rules)
            if (r.action == u"GRANT" && (r.permission == u"ALTER" || r.permission == u"CONTROL")
                && (r.object.isEmpty() || tsql::fold(r.object) == tsql::fold(object)))
                return SQLITE_OK;
        return refuse(QStringLiteral("Cannot alter the table '%1', because it does not exist or you do not have permission.").arg(object), 4902);
    }
    return refuse(QStringLiteral("Cannot drop the object '%1', because it does not exist or you do not have permission.").arg(object), 3701);
}

int SqliteSession::authorizeTableOnly(const QString &table)
{
    // "select count(*) from T" names no column and the engine gives no database: the table is
    // the first of that name in the engine's order, as the translator last saw the schemas
    if (table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return SQLITE_OK;
    const QString wanted = tsql::fold(table);
    auto has = [&](const QString &schema) {
        auto it = names_.constFind(schema);
        return it != names_.cend() && it->tables.contains(wanted);
    };
    if (has(QStringLiteral("temp")))
        return SQLITE_OK;
    for (const QString &schema : QStringList{QStringLiteral("main")} + attached_)
        if (has(schema))
            return checkRight(QStringLiteral("SELECT"), databaseOfSchema(schema), names_[schema].tables.value(wanted), QString());
    // the partners are attached last: the engine reaches them only for names of theirs alone
    for (const Partner &p : partners_)
        for (const QString &schema : p.schemas)
            if (has(schema))
                return partnerNamed_ ? SQLITE_OK : refuse(QStringLiteral("Invalid object name '%1'.").arg(table), 208);
    // not seen anywhere: it may be in a database this login does not reach
    for (const QString &schema : attached_)
        if (!permissions(current_->login(), schema).reachable)
            return checkRight(QString(), schema, QString(), QString());
    return checkRight(QStringLiteral("SELECT"), main_, table, QString());
}

void SqliteSession::checkExecute(Connection &c, const QString &procedure)
{
    // The server's own procedures check what they do themselves.
    const QString key = procedureKey(procedure);
    if (key.startsWith(QLatin1String("sp_")) || key.startsWith(QLatin1String("xp_")))
        return;
    Enforced enforced(*this);
    int rc;
    {
        // reading the rights may raise; the scope puts the running connection back anyway
        const CurrentScope scope(*this, &c);
        rc = checkRight(QStringLiteral("EXECUTE"), c.database(), procedure.section(u'.', -1).section(u';', 0, 0)
                                                                    .remove(u'[').remove(u']'), QString());
    }
    if (rc != SQLITE_OK) {
        Error e(refusal_, ErrorCategory::Permission, 0, refusalNumber_);
        e.setSource(QStringLiteral("SQLite"));
        refusal_.clear();
        throw e;
    }
}

int SqliteSession::step(sqlite3_stmt *stmt)
{
    // a statement stepped row by row is one run from its first step until it is reset
    if (stepping_ == 0 && (!sqlite3_stmt_busy(stmt) || stmt != runningStatement_))
        beginRun(stmt);
    Stepping stepping(*this, false);
    return sqlite3_step(stmt);
}

void SqliteSession::beginRun(sqlite3_stmt *stmt)
{
    ++runSerial_;
    runningStatement_ = stmt;
}

void SqliteSession::rethrow(const Error &e, const QString &statement)
{
    if ((e.nativeCode() & 0xff) == SQLITE_AUTH && !refusal_.isEmpty()) {
        Error refused(refusal_, ErrorCategory::Permission, e.nativeCode(), refusalNumber_, e.where());
        refused.setEngineMessage(e.engineMessage());
        refused.setSource(QStringLiteral("SQLite"));
        refused.setStatement(statement);
        refusal_.clear();
        throw refused;
    }
    if (e.statement().isEmpty()) {
        Error copy = e;
        copy.setStatement(statement);
        if (copy.source().isEmpty())
            copy.setSource(QStringLiteral("SQLite"));
        throw copy;
    }
    throw e;
}

void SqliteSession::begin(Connection &c)
{
    if (readOpen_ && !transactions_.physical()) {
        // the read transaction becomes this one; its writes take their lock when they come
        readOpen_ = false;
        transactions_.begin(c, [] {});
        return;
    }
    // A deferred transaction that reads first and then writes is refused at once when another
    // workstation writes (SQLite cannot wait there without a deadlock); taking the write lock
    // at the start waits the busy time out like any other statement. The company's file is
    // locked so at once, the others only as a statement first comes to them (the write gate).
    transactions_.begin(c, [&] {
        std::vector<QByteArray> later;
        if (!locksFileByFile(&later)) {
            exec(db_, QStringLiteral("BEGIN IMMEDIATE"));
            return;
        }
        exec(db_, QStringLiteral("BEGIN"));
        // every statement from here passes the gate, whatever else traced the handle meanwhile
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &statementStarts, this);
        if (const int rc = lockForWriting(QByteArrayLiteral("main")); rc != SQLITE_OK) {
            const Error e = engineError(rc, QString::fromUtf8(sqlite3_errstr(rc)), db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw e;
        }
        gate_.open = true;
        gate_.pending = std::move(later);
    });
}

void SqliteSession::beginRead()
{
    if (reading_++ > 0 || transactions_.physical() || !sqlite3_get_autocommit(db_))
        return;
    exec(db_, QStringLiteral("BEGIN"));
    readOpen_ = true;
}

void SqliteSession::endRead()
{
    if (reading_ == 0 || --reading_ > 0 || !readOpen_)
        return;
    readOpen_ = false;
    if (!transactions_.physical() && !sqlite3_get_autocommit(db_))
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteSession::endReadForAttach()
{
    if (!readOpen_ || transactions_.physical())
        return;
    readOpen_ = false;
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void SqliteSession::commit(Connection &c)
{
    // SQLite may roll the transaction back itself (a full disk, an I/O error)
    transactions_.commit(
        c, [&] { return !sqlite3_get_autocommit(db_); },
        [&] {
            gate_ = {};
            if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                const Error e = engineError(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)), db_);
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw e;
            }
        });
}

void SqliteSession::rollback(Connection &c)
{
    transactions_.rollback(c, [&] {
        gate_ = {};
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    });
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
        throw Error(QStringLiteral("Tempo limite da consulta esgotado"), ErrorCategory::Other, SQLITE_INTERRUPT, -2);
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
tsql::Translation translateFor(SqliteSession &s, Connection &c, const QString &tsql)
{
    try {
        return tsql::translateShared(tsql, Resolver(s, c));
    } catch (const tsql::TranslationError &e) {
        // an object the statement may not name is told as one that is not there
        Error error(e.message(), e.number() == 208 ? ErrorCategory::MissingObject : ErrorCategory::Syntax, 0, e.number());
        error.setStatement(tsql);
        error.setSource(QStringLiteral("SQLite"));
        throw error;
    }
}

void bindStatement(sqlite3_stmt *stmt, const tsql::Statement &st, const ParamLookup &params)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char *pname = sqlite3_bind_parameter_name(stmt, i);
        int marker = i;
        QString byName;
        if (pname && *pname == '?') {
            // "?N": its number read in place, as every marker of every run is
            marker = 0;
            for (const char *d = pname + 1; *d >= '0' && *d <= '9' && marker < 1000000; ++d)
                marker = marker * 10 + (*d - '0');
        }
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
    const PartnerScope partner(*this, st.condition);
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &raw, &tail) != SQLITE_OK || !raw)
        failStatement();
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, sqlite3_finalize);
    if (!onlyBlanks(tail, utf8.constData() + utf8.size()))
        throw Error(QStringLiteral("O comando SQL traduzido contém mais de um comando"));
    bindStatement(raw, st, params);
    const int rc = step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failStatement();
    return rc == SQLITE_ROW && sqlite3_column_type(raw, 0) != SQLITE_NULL && sqlite3_column_int64(raw, 0) != 0;
}

Result SqliteSession::execute(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds)
{
    try {
        return run(c, tsql, params, timeoutSeconds);
    } catch (const Error &e) {
        rethrow(e, tsql);
    }
}

Result SqliteSession::executePacked(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds)
{
    try {
        return run(c, tsql, params, timeoutSeconds, true);
    } catch (const Error &e) {
        rethrow(e, tsql);
    }
}

Result SqliteSession::executeForward(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds,
                                     int rows, std::unique_ptr<RowCursor> *rest)
{
    rest->reset();
    try {
        return run(c, tsql, params, timeoutSeconds, true, std::max(rows, 1), rest);
    } catch (const Error &e) {
        rethrow(e, tsql);
    }
}

namespace {

// A spilled value: its kind, then 8 bytes of a number or a length and the bytes of a text.
enum : char { kSpillNull, kSpillInteger, kSpillFloat, kSpillText, kSpillBlob };

void spillBytes(QByteArray &out, char kind, const void *data, qint64 bytes)
{
    out.append(kind);
    out.append(reinterpret_cast<const char *>(&bytes), sizeof bytes);
    out.append(static_cast<const char *>(data), qsizetype(bytes));
}

}

SqliteCursor::SqliteCursor(SqliteSession &s, sqlite3_stmt *stmt) : columns_(sqlite3_column_count(stmt))
{
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owned(stmt, sqlite3_finalize);
    if (!file_.open())
        throw Error(QStringLiteral("Não foi possível criar o arquivo temporário da leitura: %1").arg(file_.errorString()));
    QByteArray out;
    auto flush = [&] {
        if (file_.write(out) != out.size())
            throw Error(QStringLiteral("Não foi possível gravar o arquivo temporário da leitura: %1").arg(file_.errorString()));
        out.clear();
    };
    int rc;
    while ((rc = s.step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns_; ++i) {
            sqlite3_value *v = sqlite3_column_value(stmt, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: {
                const qint64 n = sqlite3_value_int64(v);
                out.append(kSpillInteger);
                out.append(reinterpret_cast<const char *>(&n), sizeof n);
                break;
            }
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                out.append(kSpillFloat);
                out.append(reinterpret_cast<const char *>(&d), sizeof d);
                break;
            }
            case SQLITE_TEXT:
                spillBytes(out, kSpillText, sqlite3_value_text(v), sqlite3_value_bytes(v));
                break;
            case SQLITE_BLOB:
                spillBytes(out, kSpillBlob, sqlite3_value_blob(v), sqlite3_value_bytes(v));
                break;
            default:
                out.append(kSpillNull);
            }
        }
        ++rowsLeft_;
        if (out.size() >= (1 << 20))
            flush();
    }
    if (rc != SQLITE_DONE)
        s.failStatement();
    flush();
    owned.reset();
    file_.seek(0);
}

bool SqliteCursor::ensure(qsizetype bytes)
{
    if (buffer_.size() - at_ >= bytes)
        return true;
    buffer_.remove(0, at_);
    at_ = 0;
    const QByteArray more = file_.read(std::max<qint64>(bytes - buffer_.size(), 1 << 20));
    buffer_.append(more);
    return buffer_.size() >= bytes;
}

bool SqliteCursor::fetch(PackedRows &out, int rows)
{
    out.clear();
    int taken = 0;
    auto fail = [] { throw Error(QStringLiteral("O arquivo temporário da leitura está incompleto")); };
    for (; taken < rows && rowsLeft_ > 0; ++taken, --rowsLeft_) {
        out.beginRow();
        for (int i = 0; i < columns_; ++i) {
            if (!ensure(1 + 8))
                if (!ensure(1))
                    fail();
            const char kind = buffer_[at_++];
            if (kind == kSpillNull) {
                out.addNull();
                continue;
            }
            if (!ensure(8))
                fail();
            qint64 n;
            std::memcpy(&n, buffer_.constData() + at_, sizeof n);
            at_ += 8;
            if (kind == kSpillInteger) {
                out.addInteger(n);
            } else if (kind == kSpillFloat) {
                double d;
                std::memcpy(&d, &n, sizeof d);
                out.addFloat(d);
            } else {
                if (n < 0 || !ensure(qsizetype(n)))
                    fail();
                if (kind == kSpillText)
                    out.addText(buffer_.constData() + at_, qsizetype(n));
                else
                    out.addBlob(buffer_.constData() + at_, qsizetype(n));
                at_ += qsizetype(n);
            }
        }
    }
    if (rowsLeft_ == 0) {
        file_.close();
        buffer_ = QByteArray();
    }
    return taken > 0;
}

int SqliteSession::prepareStatement(const char *sql, int size, bool persistent, sqlite3_stmt **out, const char **tail,
                                    bool &defines)
{
    const bool touched = tempSchemaTouched_;
    tempSchemaTouched_ = false;
    const int rc = persistent ? sqlite3_prepare_v3(db_, sql, size, SQLITE_PREPARE_PERSISTENT, out, tail)
                              : sqlite3_prepare_v2(db_, sql, size, out, tail);
    defines = tempSchemaTouched_;
    tempSchemaTouched_ = touched || defines;
    return rc;
}

Result SqliteSession::run(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds, bool packed,
                          int rows, std::unique_ptr<RowCursor> *rest)
{
    CurrentScope scope(*this, &c);
    const int firstRows = FirstRowsOnly::limit();
    const FirstRowsOnly whole(-1);
    // the versions and the rights once for the statement: its translation and its run
    const Pinned pinned(*this);
    // held for the run: a statement run meanwhile may push it out of the cache
    const tsql::Translation translation = translateFor(*this, c, tsql);
    const std::vector<tsql::Statement> &statements = *translation;
    Enforced enforced(*this);
    Result result;
    startDeadline(timeoutSeconds);
    struct StopDeadline {
        SqliteSession *s;
        ~StopDeadline() { s->stopDeadline(); }
    } stop{this};

    // once the batch has defined something, its later statements are prepared as they come:
    // a kept one would be prepared again by the engine inside its step, past the rights
    bool defined = false;
    for (const tsql::Statement &st : statements) {
        // "IF [NOT] EXISTS (...) statement": the statement runs only when its condition holds.
        if (!st.condition.isEmpty() && !conditionHolds(st, params))
            continue;
        if (st.kind != tsql::Statement::Kind::Sql && st.kind != tsql::Statement::Kind::Ignored)
            defined = true;
        switch (st.kind) {
        case tsql::Statement::Kind::Ignored:
            break;
        case tsql::Statement::Kind::Table:
            changeTable(c, st.change);
            break;
        case tsql::Statement::Kind::Rights:
            // only who may grant changes rights: administrators, dbo, db_owner, db_securityadmin
            if (!permissions(c.login(), Server::rightsDatabase(st.sql, c.database())).securityAdmin)
                throw Error(QStringLiteral("Grantor does not have GRANT permission."), ErrorCategory::Permission, 0, 4613);
            Server(folder_).recordRights(c.database(), st.sql);
            break;
        case tsql::Statement::Kind::Procedure: {
            QVariantMap inputs = procedureInputs(st, params), outputs;
            std::vector<Rowset> rowsets;
            call(c, st.procedure, inputs, outputs, rowsets);
            takeFirstRowset(result, rowsets);
            break;
        }
        case tsql::Statement::Kind::Sql: {
            // One translated statement is one SQLite statement: whatever SQLite would read
            // after it is refused, never run.
            {
                sqlite3_stmt *raw = nullptr;
                std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(nullptr, sqlite3_finalize);
                // a forward read hands its statement over to the cursor: never a kept one
                QString keep;
                std::shared_ptr<sqlite3_stmt> kept = rest || defined ? nullptr : keptStatement(c, st.sql, &keep);
                if (kept) {
                    raw = kept.get();
                } else {
                    const QByteArray utf8 = st.sql.toUtf8();
                    const char *tail = utf8.constData();
                    const char *end = tail + utf8.size();
                    const PartnerScope partner(*this, st.sql);
                    bool defines = false;
                    const int rc = prepareStatement(tail, int(end - tail), !keep.isEmpty(), &raw, &tail, defines);
                    defined = defined || defines;
                    if (rc != SQLITE_OK)
                        failStatement();
                    stmt.reset(raw);
                    if (!onlyBlanks(tail, end))
                        throw Error(QStringLiteral("O comando SQL traduzido contém mais de um comando"));
                    if (!raw)
                        break;
                    // what defines something leaves nothing to keep
                    if (!keep.isEmpty() && !defines)
                        kept = keepStatement(keep, stmt.release());
                }
                ResetOnExit reset{kept.get()};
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
                if (capture && packed)
                    result.isPacked = true;
                // a reader that wants only the first rows stops there; a statement that writes runs whole
                const bool forward = rest && capture && packed && sqlite3_stmt_readonly(raw)
                                     && &st == &statements.back() && (firstRows < 0 || firstRows > rows);
                const int limit = forward ? rows : capture && sqlite3_stmt_readonly(raw) ? firstRows : -1;
                qsizetype taken = 0;
                int rc;
                while ((limit < 0 || taken < limit) && (rc = step(raw)) == SQLITE_ROW) {
                    if (!capture)
                        continue;
                    ++taken;
                    if (packed) {
                        packRow(raw, columns, result.packed);
                        continue;
                    }
                    QVariantList row;
                    row.reserve(columns);
                    for (int i = 0; i < columns; ++i)
                        row.append(columnValue(raw, i));
                    result.rows.push_back(std::move(row));
                }
                if (forward && taken >= limit) {
                    // the rest is handed as the reader asks, from a file of its own
                    *rest = std::make_unique<SqliteCursor>(*this, stmt.release());
                    break;
                }
                if (limit >= 0 && taken >= limit)
                    rc = SQLITE_DONE;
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
    try {
        const Pinned pinned(*this);
        const tsql::Translation translation = translateFor(*this, c, tsql);
        for (const tsql::Statement &st : *translation) {
            if (st.kind == tsql::Statement::Kind::Procedure) {
                if (!findProcedure(st.procedure))
                    throw Error(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(st.procedure),
                                ErrorCategory::MissingObject, 0, 2812);
                continue;
            }
            if (st.kind != tsql::Statement::Kind::Sql)
                continue;
            // statements after one that creates a table may name it; only the first is checked
            Enforced enforced(*this);
            const PartnerScope partner(*this, st.sql);
            Stmt s(db_, st.sql);
            break;
        }
    } catch (const Error &e) {
        rethrow(e, tsql);
    }
}

std::vector<tsql::Statement> SqliteSession::translate(Connection &c, const QString &tsql)
{
    return *translateShared(c, tsql);
}

tsql::Translation SqliteSession::translateShared(Connection &c, const QString &tsql)
{
    CurrentScope scope(*this, &c);
    const Pinned pinned(*this);
    return translateFor(*this, c, tsql);
}

void SqliteSession::prepareNative(Connection &c, const QString &sql)
{
    CurrentScope scope(*this, &c);
    try {
        const Pinned pinned(*this);
        Enforced enforced(*this);
        const PartnerScope partner(*this, sql);
        Stmt s(db_, sql);
    } catch (const Error &e) {
        rethrow(e, sql);
    }
}

int SqliteSession::executeNative(Connection &c, const QString &sql, const QVariantList &values, qint64 *insertId)
{
    CurrentScope scope(*this, &c);
    try {
        Enforced enforced(*this);
        return runNative(sql, values, insertId);
    } catch (const Error &e) {
        rethrow(e, sql);
    }
}

int SqliteSession::runNative(const QString &sql, const QVariantList &values, qint64 *insertId)
{
    if (sql.contains(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
        catalogUndone_ = true;  // "ROLLBACK TO" undoes schema changes without the engine's hook
    const PartnerScope partner(*this, sql);
    if (values.isEmpty() && !insertId) {
        const int before = sqlite3_total_changes(db_);
        const QByteArray utf8 = sql.toUtf8();
        const char *tail = utf8.constData();
        const char *end = tail + utf8.size();
        while (tail && tail < end) {
            sqlite3_stmt *raw = nullptr;
            if (sqlite3_prepare_v2(db_, tail, int(end - tail), &raw, &tail) != SQLITE_OK)
                fail(db_);
            if (!raw)
                break;
            std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, sqlite3_finalize);
            int rc;
            while ((rc = step(raw)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                fail(db_);
        }
        return sqlite3_total_changes(db_) - before;
    }
    Stmt s(db_, sql);
    for (int i = 0; i < values.size(); ++i)
        s.bind(i + 1, values[i]);
    {
        Stepping stepping(*this);
        while (s.step()) {
        }
    }
    // read at once: nothing else may run on the handle in between
    if (insertId)
        *insertId = sqlite3_last_insert_rowid(db_);
    return sqlite3_changes(db_);
}

Rowset SqliteSession::queryNative(Connection &c, const QString &sql, const QVariantList &values)
{
    Rowset out;
    try {
        // what a procedure reads runs under the procedure's rights, as its other work does
        CurrentScope scope(*this, &c);
        Enforced enforced(*this);
        const PartnerScope partner(*this, sql);
        // a procedure's statement run again (the numbering's, at every save) is kept as the
        // translated ones are
        QString keep;
        std::shared_ptr<sqlite3_stmt> kept = keptStatement(c, sql, &keep);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> own(nullptr, sqlite3_finalize);
        sqlite3_stmt *q = kept.get();
        if (!q) {
            const QByteArray utf8 = sql.toUtf8();
            bool defines = false;
            const int rc = prepareStatement(utf8.constData(), int(utf8.size()), !keep.isEmpty(), &q, nullptr, defines);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(q);
                fail(db_);
            }
            // what defines something leaves nothing to keep
            if (q && !keep.isEmpty() && !defines)
                kept = keepStatement(keep, q);
            else
                own.reset(q);
        }
        if (!q)
            return out;
        ResetOnExit reset{kept.get()};
        for (int i = 0; i < values.size(); ++i)
            bindValue(q, i + 1, values[i]);
        const int columns = sqlite3_column_count(q);
        for (int i = 0; i < columns; ++i)
            out.columns << QString::fromUtf8(sqlite3_column_name(q, i));
        Stepping stepping(*this);
        int rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(columnValue(q, i));
            out.rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE)
            fail(db_);
    } catch (const Error &e) {
        rethrow(e, sql);
    }
    return out;
}

QString SqliteSession::engineVersion() const
{
    return sqlite::engineVersion();
}

void SqliteSession::call(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs,
                         std::vector<Rowset> &results)
{
    const Procedure *p = findProcedure(procedure);
    if (!p)
        throw Error(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(procedure),
                    ErrorCategory::MissingObject, 0, 2812);
    if (trusted_ == 0)
        checkExecute(c, procedure);
    CurrentScope scope(*this, &c);
    Trusted trusted(*this);
    ProcedureCall call{*this, c.login(), c.database(), inputs, outputs, {}};
    (*p)(call);
    outputs = call.outputs;
    results = std::move(call.results);
}

std::optional<qint64> SqliteSession::writes()
{
    // rows written by statements; a table made from a query, a column added or a table
    // dropped move only their schema's version
    qint64 n = sqlite3_total_changes64(db_);
    QStringList schemas = QStringList{QStringLiteral("temp"), QStringLiteral("main")} + attached_;
    for (const Partner &p : partners_)
        schemas += p.schemas;
    for (const QString &schema : schemas)
        n += schemaVersion(schema, {});
    return n;
}

const Dialect &SqliteSession::dialect() const
{
    return sqliteDialect();
}

void SqliteSession::runSavepointStatement(const QString &name, bool release)
{
    auto it = savepointStatements_.find(name);
    if (it == savepointStatements_.end()) {
        if (savepointStatements_.size() >= 32)
            savepointStatements_.clear();
        it = savepointStatements_.emplace(name, SavepointStatements{}).first;
    }
    std::unique_ptr<Stmt> &kept = release ? it->second.release : it->second.open;
    if (!kept)
        kept = std::make_unique<Stmt>(db_, (release ? QStringLiteral("RELEASE ") : QStringLiteral("SAVEPOINT ")) + quoteIdentifier(name));
    Stmt &s = *kept;
    // reset at once, a failure too: a statement left stepped would hold the file
    try {
        s.step();
    } catch (...) {
        s.reset();
        throw;
    }
    s.reset();
}

// Neither brings an earlier schema back (a rollback to does, below), so a kept statement, which
// the authorizer sees only once, misses nothing of the catalogue.
void SqliteSession::savepoint(const QString &name)
{
    runSavepointStatement(name, false);
}

void SqliteSession::release(const QString &name)
{
    runSavepointStatement(name, true);
}

void SqliteSession::rollbackTo(const QString &name)
{
    // a schema changed since the savepoint comes back: its version number may come again
    catalogUndone_ = true;
    ++schemaTouches_;
    exec(db_, QStringLiteral("ROLLBACK TO %1").arg(quoteIdentifier(name)));
}


// ---------------------------------------------------------------------------------------------
// The row writer

void SqliteSession::dropWriters()
{
    for (const WriterStatement &w : std::as_const(writers_))
        sqlite3_finalize(w.stmt);
    writers_.clear();
    ++writersEpoch_;
}

sqlite3_stmt *SqliteSession::writerStatement(Connection &c, const QString &shape, const std::function<QString()> &sql,
                                             WriterSlot *slot)
{
    // SQLite prepares a kept statement again by itself after a schema change; the rights
    // are ours, so a statement is kept per login and database and only while they stay.
    if (c.connectionString() != writerConnection_) {
        writerConnection_ = c.connectionString();
        writerWho_ = tsql::fold(c.login()) + u'\x1f' + tsql::fold(c.database()) + u'\x1f';
        ++writersEpoch_;
    }
    if (!writerRightsMade_ || permissionsGeneration_ != writerRightsGeneration_ || permissionsStamp_ != writerRightsStamp_) {
        writerRightsMade_ = true;
        writerRightsGeneration_ = permissionsGeneration_;
        writerRightsStamp_ = permissionsStamp_;
        writerRights_ = permissionsStamp_ + u'/' + QString::number(permissionsGeneration_);
        ++writersEpoch_;
    }
    if (slot && slot->stmt && slot->epoch == writersEpoch_ && slot->shape == shape)
        return slot->stmt;
    auto keep = [&](sqlite3_stmt *stmt) {
        if (slot)
            *slot = {stmt, writersEpoch_, shape};
        return stmt;
    };
    const QString key = writerWho_ + shape;
    const QString &rights = writerRights_;
    auto it = writers_.find(key);
    if (it != writers_.end()) {
        if (it->rights == rights)
            return keep(it->stmt);
        sqlite3_finalize(it->stmt);
        writers_.erase(it);
        ++writersEpoch_;
    }
    if (writers_.size() >= 256)
        dropWriters();
    const QByteArray utf8 = sql().toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        fail(db_);
    }
    writers_.insert(key, {raw, rights});
    return keep(raw);
}

void SqliteSession::dropStatements()
{
    // a statement still stepping is finalised by its run, which holds it too
    statements_.clear();
    statementsSeen_.clear();
    forgetOpens();
}

std::shared_ptr<sqlite3_stmt> SqliteSession::keptStatement(Connection &c, const QString &sql, QString *key)
{
    key->clear();
    if (OneOffStatements::active() || (!partners_.empty() && namesPartner(sql)))
        return nullptr;
    // the authorizer lets a function's and a procedure's own statements through unchecked: they
    // are kept apart, for the statements of functions and procedures alone
    const bool unchecked = trusted_ > 0 || stepping_ > 0;
    if (statementsEpoch_.catalogChanges != catalogChanges_ || statementsEpoch_.catalogGeneration != catalogGeneration_
        || statementsEpoch_.permissionsGeneration != permissionsGeneration_ || statementsEpoch_.partnersGeneration != partnersGeneration_
        || statementsEpoch_.permissionsStamp != permissionsStamp_ || statementsEpoch_.attached != attached_) {
        dropStatements();
        statementsEpoch_ = {catalogChanges_, catalogGeneration_, permissionsGeneration_, partnersGeneration_, permissionsStamp_, attached_};
    }
    if (c.connectionString() != statementsConnection_) {
        statementsConnection_ = c.connectionString();
        statementsWho_ = tsql::fold(c.login()) + u'\x1f' + tsql::fold(c.database()) + u'\x1f';
    }
    QString k = (unchecked ? QStringLiteral("\x01") : QString()) + statementsWho_ + sql;
    if (auto it = statements_.find(k); it != statements_.end()) {
        // one run again while it steps (a function's statement inside its own) is prepared apart
        if (it->stmt.use_count() > 1)
            return nullptr;
        it->used = ++statementsUsed_;
        return it->stmt;
    }
    // kept from its second run: a text made for one row alone is not
    const size_t seen = qHash(k);
    if (!statementsSeen_.contains(seen)) {
        if (statementsSeen_.size() >= 4096)
            statementsSeen_.clear();
        statementsSeen_.insert(seen);
        return nullptr;
    }
    *key = std::move(k);
    return nullptr;
}

std::shared_ptr<sqlite3_stmt> SqliteSession::keepStatement(const QString &key, sqlite3_stmt *stmt)
{
    if (statements_.size() >= 64) {
        // the one run longest ago makes room
        auto oldest = statements_.begin();
        for (auto it = statements_.begin(); it != statements_.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        statements_.erase(oldest);
    }
    std::shared_ptr<sqlite3_stmt> s(stmt, sqlite3_finalize);
    statements_.insert(key, {s, ++statementsUsed_});
    return s;
}

RowWritten SqliteSession::writeRow(Connection &c, const RowWrite &w)
{
    // a write without a key would reach every row of the table
    if (w.op != RowWrite::Op::Insert && w.key.isEmpty())
        throw Error(QStringLiteral("Não há colunas que localizem a linha da tabela '%1'").arg(w.table));
    // the statement's shape names it in the cache; its text is made only to prepare it
    // rows of one save mostly share a few shapes: those kept are compared before one is made
    WriteShape *known = nullptr;
    for (WriteShape &k : writeShapes_) {
        const RowWrite &last = k.names;
        if (!k.shape.isEmpty() && w.op == last.op && w.schema == last.schema && w.table == last.table && w.columns == last.columns
            && w.key == last.key && w.readBack == last.readBack && w.check == last.check && w.checkIsDate == last.checkIsDate) {
            known = &k;
            break;
        }
    }
    if (!known) {
        known = &writeShapes_[size_t(nextWriteShape_)];
        nextWriteShape_ = (nextWriteShape_ + 1) % int(writeShapes_.size());
        QString made = QString::number(int(w.op));
        auto name = [&made](const QString &n) { made += u'|' + QString::number(n.size()) + u':' + n; };
        auto names = [&](const QStringList &list) {
            made += u'|' + QString::number(list.size());
            for (const QString &n : list)
                name(n);
        };
        name(w.schema);
        name(w.table);
        names(w.columns);
        names(w.key);
        names(w.readBack);
        names(w.check);
        for (bool date : w.checkIsDate)
            made += date ? u'd' : u'v';
        known->names = {w.op, w.schema, w.table, w.columns, {}, w.key, {}, {}, {}, {}, w.readBack};
        known->names.check = w.check;
        known->names.checkIsDate = w.checkIsDate;
        known->shape = made;
        known->shapeById = made + QStringLiteral("|id");
        known->readRowid.clear();
        known->shapeRead.clear();
        known->rowidKnown = false;
        known->backKnown = false;
    }
    // What an insert fills in is read back by the row id where nothing else writes the row:
    // a RETURNING makes and drops a table of the engine's own for every row.
    // Inside the handle's own write transaction no other connection changes the file: the answer
    // found there stands until a statement that may change a schema is prepared or the
    // transaction ends.
    QString rowid;
    bool backIsRowid = false;
    if (w.op == RowWrite::Op::Insert && !w.readBack.isEmpty()) {
        const bool writing = sqlite3_txn_state(db_, w.schema.toUtf8().constData()) == SQLITE_TXN_WRITE;
        if (writing && known->rowidKnown && known->rowidTouches == schemaTouches_ && !catalogUndone_) {
            rowid = known->rowid;
        } else {
            rowid = rowidForReadBack(w.schema, w.table);
            known->rowidKnown = writing && !catalogUndone_;
            known->rowid = rowid;
            known->rowidTouches = schemaTouches_;
            if (!known->backKnown || known->backChanges != catalogChanges_ || known->backGeneration != catalogGeneration_) {
                known->backIsRowid = true;
                for (const QString &n : w.readBack)
                    if (const ColumnInfo *ci = cachedColumn(w.schema, w.table, n); !ci || !ci->identity)
                        known->backIsRowid = false;
                known->backKnown = true;
                known->backChanges = catalogChanges_;
                known->backGeneration = catalogGeneration_;
            }
        }
        backIsRowid = !rowid.isEmpty() && known->backIsRowid;
    }
    const QString shape = rowid.isEmpty() ? known->shape : known->shapeById;
    QString sql;
    auto text = [&] {
        const QString table = quoteIdentifier(w.schema) + u'.' + quoteIdentifier(w.table);
        auto quoted = [](const QStringList &names, const QString &suffix) {
            QStringList out;
            for (const QString &n : names)
                out.append(quoteIdentifier(n) + suffix);
            return out;
        };
        auto where = [&] {
            QStringList terms = quoted(w.key, QStringLiteral(" IS ?"));
            // a date may be stored in another of the forms that mean the same moment
            for (qsizetype i = 0; i < w.check.size(); ++i)
                terms.append(w.checkIsDate.value(i) ? QStringLiteral("julianday(%1) IS julianday(?)").arg(quoteIdentifier(w.check[i]))
                                                    : quoteIdentifier(w.check[i]) + QStringLiteral(" IS ?"));
            return terms.join(QStringLiteral(" AND "));
        };
        switch (w.op) {
        case RowWrite::Op::Insert: {
            QStringList marks;
            for (qsizetype i = 0; i < w.columns.size(); ++i)
                marks.append(QStringLiteral("?"));
            sql = w.columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, quoted(w.columns, {}).join(u','), marks.join(u','));
            if (!w.readBack.isEmpty() && rowid.isEmpty())
                sql += QStringLiteral(" RETURNING ") + quoted(w.readBack, {}).join(u',');
            break;
        }
        case RowWrite::Op::Update:
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, quoted(w.columns, QStringLiteral(" = ?")).join(QStringLiteral(", ")), where());
            break;
        case RowWrite::Op::Delete:
            sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where());
            break;
        }
        return sql;
    };
    QVariantList values = w.values;
    if (w.op != RowWrite::Op::Insert) {
        values.append(w.keyValues);
        values.append(w.checkValues);
    }
    CurrentScope scope(*this, &c);
    try {
        Enforced enforced(*this);
        sqlite3_stmt *stmt;
        {
            // what an insert returns is read back for the dataset, as the layer's own read
            struct OwnReads {
                bool &flag, was;
                ~OwnReads() { flag = was; }
            } own{ownReads_, ownReads_};
            ownReads_ = w.op == RowWrite::Op::Insert;
            stmt = writerStatement(c, shape, text, &known->writer);
        }
        ResetOnExit reset{stmt};
        for (qsizetype i = 0; i < values.size(); ++i)
            bindValue(stmt, int(i + 1), values[i]);
        RowWritten out;
        int rc;
        {
            Stepping stepping(*this);
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                if (out.readBack.isEmpty())
                    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                        out.readBack.append(columnValue(stmt, i));
        }
        if (rc != SQLITE_DONE)
            fail(db_);
        // read at once: nothing else may run on the handle in between
        out.rowsAffected = sqlite3_changes(db_);
        if (w.op == RowWrite::Op::Insert)
            out.identity = sqlite3_last_insert_rowid(db_);
        if (backIsRowid && out.rowsAffected > 0) {
            // an identity is the row id: nothing to read
            for (qsizetype i = 0; i < w.readBack.size(); ++i)
                out.readBack.append(out.identity);
        } else if (!rowid.isEmpty() && out.rowsAffected > 0) {
            struct OwnReads {
                bool &flag, was;
                ~OwnReads() { flag = was; }
            } own{ownReads_, ownReads_};
            ownReads_ = true;
            // the row id's name in the shape: a column may take it later
            // (the shape kept may have made room for another written while this one stepped)
            QString readShape;
            if (known->shapeById == shape && known->readRowid == rowid && !known->shapeRead.isEmpty()) {
                readShape = known->shapeRead;
            } else {
                readShape = shape + QStringLiteral("|read|") + rowid;
                if (known->shapeById == shape) {
                    known->readRowid = rowid;
                    known->shapeRead = readShape;
                }
            }
            sqlite3_stmt *read = writerStatement(
                c, readShape,
                [&] {
                    QStringList columns;
                    for (const QString &n : w.readBack)
                        columns.append(quoteIdentifier(n));
                    return QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4 = ?")
                        .arg(columns.join(u','), quoteIdentifier(w.schema), quoteIdentifier(w.table), rowid);
                },
                &known->reader);
            const ResetOnExit readReset{read};
            sqlite3_bind_int64(read, 1, out.identity);
            Stepping stepping(*this);
            const int found = sqlite3_step(read);
            if (found == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(read); ++i)
                    out.readBack.append(columnValue(read, i));
            else if (found != SQLITE_DONE)
                fail(db_);
        }
        return out;
    } catch (const Error &e) {
        rethrow(e, sql.isEmpty() ? text() : sql);
    }
}

}

namespace db::sqlite {

sqlite3 *handleOf(const Session &session)
{
    const auto *s = dynamic_cast<const SqliteSession *>(&session);
    return s ? s->handle() : nullptr;
}

namespace {

SqliteSession &sqliteSessionOf(Connection &c)
{
    auto *s = dynamic_cast<SqliteSession *>(&c.session());
    if (!s)
        throw Error(QStringLiteral("A conexão não é de um servidor SQLite"));
    return *s;
}

}

std::vector<tsql::Statement> translate(Connection &c, const QString &tsql)
{
    return sqliteSessionOf(c).translate(c, tsql);
}

tsql::Translation translateShared(Connection &c, const QString &tsql)
{
    return sqliteSessionOf(c).translateShared(c, tsql);
}

void prepareNative(Connection &c, const QString &sql)
{
    sqliteSessionOf(c).prepareNative(c, sql);
}

}

namespace db {

namespace {
thread_local int oneOffStatements = 0;
}

OneOffStatements::OneOffStatements()
{
    ++oneOffStatements;
}

OneOffStatements::~OneOffStatements()
{
    --oneOffStatements;
}

bool OneOffStatements::active()
{
    return oneOffStatements > 0;
}

}
