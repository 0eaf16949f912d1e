/*
 * Runs a folder of SQLite databases as one server: the .db files are the databases, and a separate
 * server file beside them holds logins, users, roles and rights. Names pass through key() before
 * they serve as keys, so lookups ignore case and outer spaces. checkPassword proves a login,
 * userOfLogin maps it to a user of one database, and permissionsOf turns that user, its roles and
 * the recorded rights into flags and rules. Code that needs the role tables or column rights goes
 * through upgrade() first, directly or by calling roles(). Methods that write users, roles or
 * rights end in changed(), which moves the counter rightsGeneration() returns.
 */
#include "platform/db/SqliteServer.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/RightsStatement_p.h"

#include "platform/db/Error.h"
#include "platform/db/SqliteFolder_p.h"
#include "platform/db/Sqlite_p.h"
#include "platform/db/tsql/Functions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <future>
#include <optional>
#include "platform/db/LibCrypto.h"

namespace db::sqlite {

namespace {

const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder also needs the execute bit, without which its owner could not enter it on Unix.
const QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

// The one form in which names are compared: " Ana " and "ANA" both give "ana". Spaces inside a
// name stay. The key columns hold this form, so a lookup that skips key() misses rows whose name
// was typed in another case.
QString key(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

// A short-lived handle on the server file; every operation opens its own.
class ServerFile {
public:
    ServerFile(const QString &path, bool create)
    {
        // Checked before the open so that a missing file gets its own message instead of SQLite's
        // general one.
        if (!create && !QFileInfo::exists(path))
            throw Error(QStringLiteral("O arquivo do servidor \"%1\" não existe.").arg(path));
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK) {
            // The text belongs to the connection, so it is copied before the close.
            const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
            // SQLite hands back a handle even when the open fails, and a constructor that throws
            // gets no destructor call, so the handle must be closed here.
            sqlite3_close(db_);
            db_ = nullptr;
            throw Error(QStringLiteral("Não foi possível abrir o arquivo do servidor \"%1\": %2").arg(path, msg));
        }
        tsql::strictQuotes(db_);
        // Other handles and processes may hold the file's lock; a statement waits up to 10 seconds
        // for it before it fails as busy.
        sqlite3_busy_timeout(db_, 10000);
        // A file just created has no tables until createSchema runs, so the check applies to
        // existing files alone.
        if (!create)
            checkLogins(path);
    }
    ~ServerFile() { sqlite3_close(db_); }
    sqlite3 *db() const { return db_; }

private:
    // A server file without its logins (0 bytes, or of another kind) is damaged, and is named
    // so, instead of "Invalid object name 'logins'." at the first login.
    void checkLogins(const QString &path)
    {
        try {
            checkedDatabaseFile(path);
            Stmt s(db_, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'logins'"));
            if (!s.step())
                throw damagedFileError({path});
        } catch (...) {
            // This runs inside the constructor, so the destructor will not follow the exception.
            // The statement above lives in the try block and is gone before the connection closes.
            sqlite3_close(db_);
            db_ = nullptr;
            throw;
        }
    }

    sqlite3 *db_ = nullptr;
};

// Can be run again on a file that already has its tables, which upgrade() relies on, but it adds
// no column to an existing table. In rights, an empty object means the whole database and an empty
// column_name the whole object. That table has no unique key, so writers must delete the old row
// before they insert its replacement.
void createSchema(sqlite3 *db)
{
    exec(db, QStringLiteral(
        "CREATE TABLE IF NOT EXISTS logins(key TEXT PRIMARY KEY, name TEXT NOT NULL, salt BLOB NOT NULL,"
        " hash BLOB NOT NULL, iterations INTEGER NOT NULL, administrator INTEGER NOT NULL DEFAULT 0,"
        " system_user TEXT);"
        "CREATE TABLE IF NOT EXISTS users(database_key TEXT NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,"
        " login_key TEXT NOT NULL, PRIMARY KEY(database_key, key));"
        "CREATE TABLE IF NOT EXISTS rights(database_key TEXT NOT NULL, action TEXT NOT NULL,"
        " permission TEXT NOT NULL, object TEXT NOT NULL, grantee TEXT NOT NULL,"
        " column_name TEXT NOT NULL DEFAULT '');"
        "CREATE TABLE IF NOT EXISTS roles(database_key TEXT NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,"
        " PRIMARY KEY(database_key, key));"
        "CREATE TABLE IF NOT EXISTS role_members(database_key TEXT NOT NULL, role_key TEXT NOT NULL,"
        " member_key TEXT NOT NULL, PRIMARY KEY(database_key, role_key, member_key));"));
}

// One counter for all servers of this process, so a change on one server also moves it for the
// others. Changes written by another process do not move it.
std::atomic<quint64> generation{1};
void changed()
{
    ++generation;
}

// What public holds on a new database: the data rights and EXECUTE, database-wide.
const char *const kPublicRights[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "EXECUTE"};

// Inserts without looking for earlier rows, so it is meant to run once per database: from
// createDatabase for a new one, from upgrade for those an older file already serves.
void grantPublic(sqlite3 *db, const QString &databaseKey)
{
    Stmt ins(db, QStringLiteral("INSERT INTO rights(database_key, action, permission, object, grantee, column_name)"
                                " VALUES(?, 'GRANT', ?, '', 'public', '')"));
    for (const char *p : kPublicRights) {
        // The prepared statement is used once per permission and must be reset before new values
        // are bound.
        ins.reset();
        ins.bind(1, databaseKey).bind(2, QString::fromLatin1(p)).step();
    }
}

// Server files made before rights were enforced get the role tables, the column of column
// rights and, for each database they serve, what public always reached; once per process.
QMutex upgradedMutex;
// The missing column_name column is the mark of an old file. Must not be called with a transaction
// open on the same handle, because it starts its own and SQLite does not nest BEGIN.
void upgrade(sqlite3 *db, const QString &serverFile, const QStringList &databases)
{
    static QSet<QString> done;
    QMutexLocker lock(&upgradedMutex);
    if (done.contains(serverFile))
        return;
    // IMMEDIATE takes the write lock before the column is looked for, so two processes cannot both
    // find it missing and both add the rights of public.
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        bool hasColumn = false;
        {
            // Column 1 of table_info is the column's name. The inner block ends this statement
            // before the table is altered.
            Stmt info(db, QStringLiteral("PRAGMA table_info(rights)"));
            while (info.step())
                hasColumn = hasColumn || info.text(1) == u"column_name";
        }
        if (!hasColumn) {
            // Rows already there get the empty default, so they go on counting as rights on the
            // whole object.
            exec(db, QStringLiteral("ALTER TABLE rights ADD COLUMN column_name TEXT NOT NULL DEFAULT ''"));
            for (const QString &d : databases)
                grantPublic(db, key(d));
        }
        // Adds the role tables where they are missing and leaves the others as they are.
        createSchema(db);
        exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // Called directly, with its result ignored, so that a failing rollback cannot replace the
        // error that led here.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Noted after the commit, so a failed upgrade is tried again at the next call.
    done.insert(serverFile);
}

// Successful checks of this process: digests of (server, login, password, stored hash),
// never the password itself. A changed password changes the stored hash and misses.
QMutex checkedMutex;
// Reached with checkedMutex held, as is pendingChecks(); one lock for both lets a check look in
// the two tables in a single step.
QSet<QByteArray> &checked()
{
    static QSet<QByteArray> s;
    return s;
}

// Derivations started ahead of their check (startPasswordCheck), by the same digest; the
// check takes its own out.
QHash<QByteArray, std::shared_future<QByteArray>> &pendingChecks()
{
    // The futures are shared ones because QHash copies its values when it detaches, and a plain
    // std::future cannot be copied.
    static QHash<QByteArray, std::shared_future<QByteArray>> p;
    return p;
}

// startPasswordCheck and checkPassword must build this from the same inputs, or a derivation
// started early is not found again. The zero bytes keep the fields apart: without them login "ana"
// with password "1x" and login "ana1" with password "x" would both feed in "ana1x".
QByteArray checkDigest(const QString &folder, const QString &loginKey, const QString &password, const QByteArray &hash)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(folder.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(loginKey.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(password.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(hash);
    return h.result();
}

// A database name becomes a file name, so separators, wildcards, control characters and a leading
// dot are refused; "../x" fails on both the slash and the dot. The reserved name is refused in any
// case, "Servidor" included.
void checkDatabaseName(const QString &name)
{
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    if (name.trimmed().isEmpty() || name.contains(bad) || name.startsWith(u'.')
        || key(name) == key(QStringLiteral("servidor")))
        throw Error(QStringLiteral("Nome de banco de dados inválido: \"%1\".").arg(name));
}

}

// Only tidies the path and does not touch the disk, so a Server can be built for a folder that
// holds no server yet; exists() tells the two apart.
Server::Server(const QString &folder) : folder_(QDir::cleanPath(folder)) {}

QString Server::serverFile() const
{
    return QDir(folder_).filePath(serverFileName());
}

// The server file decides: a folder that has databases but lacks that file is not a server.
bool Server::exists(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(serverFileName())).isFile();
}

// On a folder that already holds a server this keeps its data, since the open accepts an existing
// file and the schema adds just the missing tables.
Server Server::create(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta do servidor \"%1\".").arg(folder));
    // Done before the server file is made, so the file is created in a folder already closed to
    // other users.
    QFile::setPermissions(folder, kOwnerFolder);
    Server server(folder);
    {
        ServerFile f(server.serverFile(), true);
        createSchema(f.db());
    }
    QFile::setPermissions(server.serverFile(), kOwnerFile);
    return server;
}

// The folder itself is the list of databases; no table repeats it. "Vendas.db" is reported as
// "Vendas", and a .db file copied into the folder appears by itself.
QStringList Server::databases() const
{
    QStringList out;
    const QStringList files = QDir(folder_).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        if (f.compare(serverFileName(), Qt::CaseInsensitive) != 0)
            out.append(f.chopped(3));
    return out;
}

bool Server::hasDatabase(const QString &name) const
{
    // Compares keys instead of asking the file system, so "vendas" finds "Vendas.db" where file
    // names are case-sensitive too.
    const QString k = key(name);
    for (const QString &db : databases())
        if (key(db) == k)
            return true;
    return false;
}

// An existing database keeps its spelling on disk: asked for "VENDAS", it returns the path of
// "Vendas.db". An unknown name gives the path a new file would have, without checking the name;
// createDatabase does that first.
QString Server::databaseFile(const QString &name) const
{
    const QString k = key(name);
    for (const QString &db : databases())
        if (key(db) == k)
            return QDir(folder_).filePath(db + QStringLiteral(".db"));
    return QDir(folder_).filePath(name.trimmed() + QStringLiteral(".db"));
}

void Server::createDatabase(const QString &name)
{
    checkDatabaseName(name);
    if (!exists(folder_))
        throw Error(QStringLiteral("O servidor \"%1\" não existe.").arg(folder_));
    if (hasDatabase(name))
        throw Error(QStringLiteral("O banco de dados \"%1\" já existe.").arg(name));
    {
        // The upgrade comes before the new file exists. Otherwise databases() would list it, an
        // old server file would grant public its rights there, and the grant below would write the
        // same rows again.
        ServerFile f(serverFile(), false);
        upgrade(f.db(), serverFile(), databases());
    }
    const QString path = databaseFile(name);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        tsql::strictQuotes(db);
        sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    }
    // Runs after a failed open as well, since that can leave a handle too; closing a null one does
    // nothing.
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw Error(QStringLiteral("Não foi possível criar o banco de dados \"%1\".").arg(name));
    QFile::setPermissions(path, kOwnerFile);
    ServerFile f(serverFile(), false);
    // Without these rows a plain user of the new database would hold no data rights there until
    // someone granted them.
    grantPublic(f.db(), key(name));
    changed();
}

// The iteration count is stored beside the salt and hash, so a password can still be checked after
// kPasswordIterations changes. The salt is new for each login, so equal passwords do not give
// equal hashes.
void Server::addLogin(const QString &login, const QString &password, bool administrator)
{
    if (login.trimmed().isEmpty())
        throw Error(QStringLiteral("O nome do logon não pode ser vazio."));
    ServerFile f(serverFile(), false);
    if (loginExists(login))
        throw Error(QStringLiteral("O logon '%1' já existe.").arg(login.trimmed()));
    const QByteArray salt = randomSalt();
    Stmt s(f.db(), QStringLiteral("INSERT INTO logins(key, name, salt, hash, iterations, administrator) VALUES(?,?,?,?,?,?)"));
    s.bind(1, key(login)).bind(2, login.trimmed()).bind(3, salt).bind(4, derivePassword(password, salt, kPasswordIterations));
    s.bind(5, kPasswordIterations).bind(6, administrator ? 1 : 0);
    s.step();
}

void Server::removeLogin(const QString &login)
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("DELETE FROM logins WHERE key = ?"));
    s.bind(1, key(login)).step();
    // The login's users go in all databases, so a later login of the same name does not inherit
    // them.
    Stmt u(f.db(), QStringLiteral("DELETE FROM users WHERE login_key = ?"));
    u.bind(1, key(login)).step();
    changed();
}

// The system user is stored folded, as loginOfSystemUser looks it up. A login has room for one
// system user, so a second binding replaces its first.
void Server::bindLoginToSystemUser(const QString &login, const QString &systemUser)
{
    ServerFile f(serverFile(), false);
    if (!loginExists(login))
        throw Error(QStringLiteral("O logon '%1' não existe.").arg(login.trimmed()));
    // one system user maps to one login
    Stmt clear(f.db(), QStringLiteral("UPDATE logins SET system_user = NULL WHERE system_user = ?"));
    // loginOfSystemUser takes the first row it meets, so an older binding must be gone before the
    // new one is written.
    clear.bind(1, key(systemUser)).step();
    Stmt s(f.db(), QStringLiteral("UPDATE logins SET system_user = ? WHERE key = ?"));
    s.bind(1, key(systemUser)).bind(2, key(login)).step();
}

// The new salt changes the stored hash and with it the digest of checkDigest, so earlier
// successful checks stop matching without being removed from the set.
void Server::setPassword(const QString &login, const QString &password)
{
    ServerFile f(serverFile(), false);
    if (!loginExists(login))
        throw Error(QStringLiteral("O logon '%1' não existe.").arg(login.trimmed()));
    const QByteArray salt = randomSalt();
    Stmt s(f.db(), QStringLiteral("UPDATE logins SET salt = ?, hash = ?, iterations = ? WHERE key = ?"));
    s.bind(1, salt).bind(2, derivePassword(password, salt, kPasswordIterations)).bind(3, kPasswordIterations).bind(4, key(login));
    s.step();
}

// False means that the login is not there; a missing or damaged server file throws instead.
// Callers may hold their own handle open meanwhile, as they have no transaction running.
bool Server::loginExists(const QString &login) const
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("SELECT 1 FROM logins WHERE key = ?"));
    s.bind(1, key(login));
    return s.step();
}

namespace {

struct StoredLogin {
    QByteArray salt, hash;
    // Kept at 64 bits so that an absurd count in the file reaches acceptableIterations whole; it
    // is narrowed to int after passing.
    qint64 iterations = 0;
};

}

// Copies the row out and closes the file on return, so the slow derivation runs without a handle
// on it.
static std::optional<StoredLogin> storedLogin(const QString &serverFile, const QString &loginKey)
{
    ServerFile f(serverFile, false);
    Stmt s(f.db(), QStringLiteral("SELECT salt, hash, iterations FROM logins WHERE key = ?"));
    s.bind(1, loginKey);
    if (!s.step())
        return std::nullopt;
    return StoredLogin{s.value(0).toByteArray(), s.value(1).toByteArray(), s.value(2).toLongLong()};
}

// An unknown login and a wrong password both give false; a stored iteration count out of range
// throws. The row is read on every call, even for a remembered password, so a password changed by
// another process takes effect at once.
bool Server::checkPassword(const QString &login, const QString &password) const
{
    const std::optional<StoredLogin> stored = storedLogin(serverFile(), key(login));
    if (!stored)
        return false;
    // A count the program never writes is a damaged (or planted) file: deriving with it
    // would hold the login for as long as the count says.
    if (!acceptableIterations(stored->iterations))
        throw Error(QStringLiteral("O arquivo do servidor \"%1\" está danificado: o logon '%2' guarda %3 iterações "
                                   "da senha (o máximo é %4).")
                        .arg(serverFile(), login.trimmed())
                        .arg(stored->iterations)
                        .arg(kMaxPasswordIterations));
    const QByteArray digest = checkDigest(QFileInfo(folder_).absoluteFilePath(), key(login), password, stored->hash);
    std::shared_future<QByteArray> started;
    {
        QMutexLocker lock(&checkedMutex);
        if (checked().contains(digest))
            return true;
        // Taken out under the same lock as the lookup, so one check alone gets the started
        // derivation; a second one at the same moment derives for itself. The lock ends here,
        // before the slow part.
        started = pendingChecks().take(digest);
    }
    // get() waits if the derivation is still running and rethrows an error raised in it.
    const QByteArray derived = started.valid() ? started.get() : derivePassword(password, stored->salt, int(stored->iterations));
    const QByteArray &hash = stored->hash;
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must match first.
    // Its time does not depend on where the bytes differ.
    const bool ok = derived.size() == hash.size() && CRYPTO_memcmp(derived.constData(), hash.constData(), size_t(hash.size())) == 0;
    // Failures are not remembered, so a wrong password costs a full derivation each time.
    if (ok) {
        QMutexLocker lock(&checkedMutex);
        checked().insert(digest);
    }
    return ok;
}

// Starts the slow derivation early, for instance while other work goes on, and leaves the verdict
// to checkPassword. An unknown login or a bad iteration count returns quietly here, because that
// later call reports it.
void Server::startPasswordCheck(const QString &login, const QString &password) const
{
    const std::optional<StoredLogin> stored = storedLogin(serverFile(), key(login));
    if (!stored || !acceptableIterations(stored->iterations))
        return;
    const QByteArray digest = checkDigest(QFileInfo(folder_).absoluteFilePath(), key(login), password, stored->hash);
    // Held from the lookup to the insertion, so two callers cannot start the same derivation
    // twice.
    QMutexLocker lock(&checkedMutex);
    if (checked().contains(digest) || pendingChecks().contains(digest))
        return;
    // The async policy makes it begin now on its own thread; the default policy may put the work
    // off until get(). The values are captured by copy because the thread can outlive this call.
    pendingChecks().insert(digest, std::async(std::launch::async, [password, salt = stored->salt, iterations = int(stored->iterations)] {
                                       return derivePassword(password, salt, iterations);
                                   }).share());
}

std::optional<QString> Server::loginOfSystemUser(const QString &systemUser) const
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("SELECT name FROM logins WHERE system_user = ?"));
    s.bind(1, key(systemUser));
    if (s.step())
        return s.text(0);
    return std::nullopt;
}

bool Server::isAdministrator(const QString &login) const
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("SELECT administrator FROM logins WHERE key = ?"));
    s.bind(1, key(login));
    // An unknown login yields no row and so counts as no administrator.
    return s.step() && s.value(0).toInt() != 0;
}

QStringList Server::logins() const
{
    ServerFile f(serverFile(), false);
    // Sorting by key puts "ana" before "Bruno"; sorting by the name's bytes would put capitals
    // first.
    Stmt s(f.db(), QStringLiteral("SELECT name FROM logins ORDER BY key"));
    QStringList out;
    while (s.step())
        out.append(s.text(0));
    return out;
}

void Server::addUser(const QString &database, const QString &user, const QString &login)
{
    if (!hasDatabase(database))
        throw Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(database));
    if (!loginExists(login))
        throw Error(QStringLiteral("O logon '%1' não existe.").arg(login.trimmed()));
    if (user.trimmed().isEmpty())
        throw Error(QStringLiteral("O nome do usuário não pode ser vazio."));
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("INSERT OR IGNORE INTO users(database_key, key, name, login_key) VALUES(?,?,?,?)"));
    s.bind(1, key(database)).bind(2, key(user)).bind(3, user.trimmed()).bind(4, key(login)).step();
    // OR IGNORE turns a user already in this database into an insert of no rows, and the change
    // count reveals it. It must be read before another write on this handle.
    if (sqlite3_changes(f.db()) == 0)
        throw Error(QStringLiteral("O usuário '%1' já existe no banco de dados \"%2\".").arg(user.trimmed(), database));
    changed();
}

void Server::removeUser(const QString &database, const QString &user)
{
    ServerFile f(serverFile(), false);
    // The role_members table used below may be missing in an older file.
    upgrade(f.db(), serverFile(), databases());
    Stmt s(f.db(), QStringLiteral("DELETE FROM users WHERE database_key = ? AND key = ?"));
    s.bind(1, key(database)).bind(2, key(user)).step();
    // a user that comes back later starts with no roles and no rights of its own
    Stmt m(f.db(), QStringLiteral("DELETE FROM role_members WHERE database_key = ? AND member_key = ?"));
    m.bind(1, key(database)).bind(2, key(user)).step();
    // rights keeps the grantee as a name and not as a key, so it is matched by the trimmed name
    // without regard to case.
    Stmt r(f.db(), QStringLiteral("DELETE FROM rights WHERE database_key = ? AND grantee = ? COLLATE NOCASE"));
    r.bind(1, key(database)).bind(2, user.trimmed()).step();
    changed();
}

// No value means that the login has no user in this database, which permissionsOf takes as no
// access.
std::optional<QString> Server::userOfLogin(const QString &database, const QString &login) const
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("SELECT name FROM users WHERE database_key = ? AND login_key = ?"));
    s.bind(1, key(database)).bind(2, key(login));
    if (s.step())
        return s.text(0);
    return std::nullopt;
}

QStringList Server::users(const QString &database) const
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("SELECT name FROM users WHERE database_key = ? ORDER BY key"));
    s.bind(1, key(database));
    QStringList out;
    while (s.step())
        out.append(s.text(0));
    return out;
}

void Server::recordRights(const QString &database, const QString &statement)
{
    recordRights(database, QStringList{statement});
}

// Works in two passes: all statements are parsed and their databases found before the file is
// opened, so a bad third statement leaves the first two unwritten.
void Server::recordRights(const QString &database, const QStringList &statements)
{
    std::vector<std::pair<QString, RightsStatement>> parsedAll;
    for (const QString &statement : statements) {
        const auto parsed = parseRights(statement);
        if (!parsed)
            throw Error(QStringLiteral("Instrução de permissão não reconhecida: %1").arg(statement.simplified()),
                        ErrorCategory::Syntax, 0, 102);
        // A database named in the statement itself wins over the one passed in.
        const QString target = parsed->database.isEmpty() ? database : parsed->database;
        if (!hasDatabase(target))
            throw Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(target), ErrorCategory::MissingObject, 0, 911);
        parsedAll.emplace_back(target, *parsed);
    }
    if (parsedAll.empty())
        return;
    ServerFile f(serverFile(), false);
    // Has a transaction of its own, so it must finish before the one below begins.
    upgrade(f.db(), serverFile(), databases());
    // all the statements or none
    exec(f.db(), QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Neither delete looks at the action, so a GRANT also replaces an earlier DENY. This one
        // ignores the column and thus clears the rights on single columns as well.
        Stmt delObject(f.db(), QStringLiteral("DELETE FROM rights WHERE database_key = ? AND permission = ? AND object = ? COLLATE NOCASE"
                                              " AND grantee = ? COLLATE NOCASE"));
        Stmt delColumn(f.db(), QStringLiteral("DELETE FROM rights WHERE database_key = ? AND permission = ? AND object = ? COLLATE NOCASE"
                                              " AND grantee = ? COLLATE NOCASE AND column_name = ? COLLATE NOCASE"));
        Stmt ins(f.db(), QStringLiteral("INSERT INTO rights(database_key, action, permission, object, grantee, column_name)"
                                        " VALUES(?,?,?,?,?,?)"));
        for (const auto &[target, parsedRef] : parsedAll) {
            const RightsStatement *parsed = &parsedRef;
            for (const QString &g : parsed->grantees)
                for (qsizetype i = 0; i < parsed->permissions.size(); ++i) {
                    QStringList permissions{parsed->permissions[i]};
                    // ALL is stored as six separate permissions, so a later REVOKE of SELECT
                    // leaves the other five in place.
                    if (permissions.first() == u"ALL")
                        permissions = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                       QStringLiteral("DELETE"), QStringLiteral("REFERENCES"), QStringLiteral("EXECUTE")};
                    // Columns run parallel to permissions by index. With none listed, a single
                    // empty entry makes the loop below run once, for the whole object.
                    const QStringList columns = parsed->columns[i].isEmpty() ? QStringList{QString()} : parsed->columns[i];
                    for (const QString &p : permissions)
                        for (const QString &column : columns) {
                            // the newest statement decides; one on the whole object replaces those on its
                            // columns; REVOKE only removes
                            Stmt &del = column.isEmpty() ? delObject : delColumn;
                            del.reset();
                            // After GRANT SELECT on columns a and b there are two rows; DENY
                            // SELECT on the whole object then deletes both and inserts one DENY
                            // row. The delete comes first, or it would remove the row just
                            // inserted.
                            del.bind(1, key(target)).bind(2, p).bind(3, parsed->object).bind(4, g);
                            if (!column.isEmpty())
                                del.bind(5, column);
                            del.step();
                            if (parsed->action != u"REVOKE") {
                                ins.reset();
                                ins.bind(1, key(target)).bind(2, parsed->action).bind(3, p).bind(4, parsed->object);
                                ins.bind(5, g).bind(6, column).step();
                            }
                        }
                }
        }
        exec(f.db(), QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(f.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // After the commit, so a reader who sees the new number finds the new rights in the file.
    changed();
}

// Text that does not parse gives back the database passed in; the error is left to recordRights.
QString Server::rightsDatabase(const QString &statement, const QString &database)
{
    const auto parsed = parseRights(statement);
    return parsed && !parsed->database.isEmpty() ? parsed->database : database;
}

std::vector<Server::Right> Server::rights(const QString &database) const
{
    ServerFile f(serverFile(), false);
    upgrade(f.db(), serverFile(), databases());
    // rowid order is the order of insertion, so the rights recorded last come last.
    Stmt s(f.db(), QStringLiteral("SELECT action, permission, object, grantee, column_name FROM rights WHERE database_key = ? ORDER BY rowid"));
    s.bind(1, key(database));
    std::vector<Right> out;
    while (s.step())
        out.push_back({s.text(0), s.text(1), s.text(2), s.text(3), s.text(4)});
    return out;
}

namespace {

// Must stay in lower case, because isFixedRole compares them with a folded name.
const char *const kFixedRoles[] = {"public", "db_owner", "db_accessadmin", "db_securityadmin", "db_ddladmin",
                                   "db_backupoperator", "db_datareader", "db_datawriter", "db_denydatareader",
                                   "db_denydatawriter"};

}

bool Server::isFixedRole(const QString &role)
{
    for (const char *r : kFixedRoles)
        if (key(role) == QLatin1String(r))
            return true;
    return false;
}

// Users, created roles and fixed roles share one set of names within a database, since a right
// names its grantee without saying which kind it is.
void Server::addRole(const QString &database, const QString &role)
{
    const QString name = role.trimmed();
    if (name.isEmpty())
        throw Error(QStringLiteral("O nome do papel não pode ser vazio."));
    if (!hasDatabase(database))
        throw Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(database));
    bool taken = isFixedRole(name);
    for (const QString &u : users(database))
        taken = taken || key(u) == key(name);
    // roles() also upgrades an older file, so the table for the insert below exists.
    for (const QString &r : roles(database))
        taken = taken || key(r) == key(name);
    if (taken)
        throw Error(QStringLiteral("User, group, or role '%1' already exists in the current database.").arg(name),
                    ErrorCategory::Constraint, 0, 15023);
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("INSERT INTO roles(database_key, key, name) VALUES(?,?,?)"));
    s.bind(1, key(database)).bind(2, key(name)).bind(3, name).step();
    changed();
}

// Fixed roles are not in roles(), so an attempt to drop one ends in the error for an unknown role.
void Server::dropRole(const QString &database, const QString &role)
{
    bool exists = false;
    for (const QString &r : roles(database))
        exists = exists || key(r) == key(role);
    if (!exists)
        throw Error(QStringLiteral("The role '%1' does not exist in the current database.").arg(role.trimmed()),
                    ErrorCategory::MissingObject, 0, 15014);
    if (!roleMembers(database, role).isEmpty())
        throw Error(QStringLiteral("The role has members. It must be empty before it can be dropped."),
                    ErrorCategory::Constraint, 0, 15144);
    ServerFile f(serverFile(), false);
    exec(f.db(), QStringLiteral("BEGIN IMMEDIATE"));
    try {
        Stmt r(f.db(), QStringLiteral("DELETE FROM roles WHERE database_key = ? AND key = ?"));
        r.bind(1, key(database)).bind(2, key(role)).step();
        // The role has no members left by now; these are the rows where it is itself a member of
        // other roles.
        Stmt m(f.db(), QStringLiteral("DELETE FROM role_members WHERE database_key = ? AND member_key = ?"));
        m.bind(1, key(database)).bind(2, key(role)).step();
        Stmt g(f.db(), QStringLiteral("DELETE FROM rights WHERE database_key = ? AND grantee = ? COLLATE NOCASE"));
        g.bind(1, key(database)).bind(2, role.trimmed()).step();
        exec(f.db(), QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(f.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    changed();
}

void Server::addRoleMember(const QString &database, const QString &role, const QString &member)
{
    // public takes no explicit members, because permissionsOf adds it to every user it resolves.
    bool roleExists = isFixedRole(role) && key(role) != u"public";
    for (const QString &r : roles(database))
        roleExists = roleExists || key(r) == key(role);
    if (!roleExists)
        throw Error(QStringLiteral("The role '%1' does not exist in the current database.").arg(role.trimmed()),
                    ErrorCategory::MissingObject, 0, 15014);
    bool memberExists = false;
    for (const QString &u : users(database))
        memberExists = memberExists || key(u) == key(member);
    for (const QString &r : roles(database))
        memberExists = memberExists || (key(r) == key(member) && key(r) != key(role));
    if (!memberExists)
        throw Error(QStringLiteral("User or role '%1' does not exist in this database.").arg(member.trimmed()),
                    ErrorCategory::MissingObject, 0, 15410);
    ServerFile f(serverFile(), false);
    // Adding a member a second time changes nothing and raises no error.
    Stmt s(f.db(), QStringLiteral("INSERT OR IGNORE INTO role_members(database_key, role_key, member_key) VALUES(?,?,?)"));
    s.bind(1, key(database)).bind(2, key(role)).bind(3, key(member)).step();
    changed();
}

// Removing a membership that does not exist is no error. Nothing here calls roles(), so the
// upgrade has to be explicit.
void Server::dropRoleMember(const QString &database, const QString &role, const QString &member)
{
    ServerFile f(serverFile(), false);
    upgrade(f.db(), serverFile(), databases());
    Stmt s(f.db(), QStringLiteral("DELETE FROM role_members WHERE database_key = ? AND role_key = ? AND member_key = ?"));
    s.bind(1, key(database)).bind(2, key(role)).bind(3, key(member)).step();
    changed();
}

// Lists the created roles; for the fixed ones ask isFixedRole.
QStringList Server::roles(const QString &database) const
{
    ServerFile f(serverFile(), false);
    upgrade(f.db(), serverFile(), databases());
    Stmt s(f.db(), QStringLiteral("SELECT name FROM roles WHERE database_key = ? ORDER BY key"));
    s.bind(1, key(database));
    QStringList out;
    while (s.step())
        out.append(s.text(0));
    return out;
}

// Returns keys, not names as typed: a member "Ana" comes back as "ana". Users and roles are mixed,
// and members of a member role are not followed.
QStringList Server::roleMembers(const QString &database, const QString &role) const
{
    ServerFile f(serverFile(), false);
    upgrade(f.db(), serverFile(), databases());
    Stmt s(f.db(), QStringLiteral("SELECT member_key FROM role_members WHERE database_key = ? AND role_key = ? ORDER BY member_key"));
    s.bind(1, key(database)).bind(2, key(role));
    QStringList out;
    while (s.step())
        out.append(s.text(0));
    return out;
}

// Gathers what applies to the login but does not weigh DENY against GRANT; both kinds end up in
// rules.
Server::Permissions Server::permissionsOf(const QString &database, const QString &login) const
{
    Permissions p;
    // An administrator needs no user in the database. The flags say it all, and principals and
    // rules are left unfilled.
    if (isAdministrator(login)) {
        p.reachable = p.owner = p.securityAdmin = p.ddlAdmin = true;
        p.user = QStringLiteral("dbo");
        return p;
    }
    const auto user = userOfLogin(database, login);
    if (!user)
        return p;
    p.reachable = true;
    p.user = *user;
    ServerFile f(serverFile(), false);
    upgrade(f.db(), serverFile(), databases());
    // the user's roles, and the roles of those roles
    QStringList principals{key(*user)};
    Stmt member(f.db(), QStringLiteral("SELECT role_key FROM role_members WHERE database_key = ? AND member_key = ?"));
    // The list is also the queue: it grows while the loop walks it. If ana is in vendas and vendas
    // is in db_datareader, it goes from one entry to three, and the last pass adds none. The
    // contains test ends circles of roles.
    for (qsizetype i = 0; i < principals.size(); ++i) {
        member.reset();
        member.bind(1, key(database)).bind(2, principals[i]);
        while (member.step())
            if (!principals.contains(member.text(0)))
                principals.append(member.text(0));
    }
    // Added after the walk because public has no membership rows to follow.
    principals.append(QStringLiteral("public"));
    p.principals = principals;
    // Ownership comes from the user name dbo or from the role, and it brings the two narrower
    // flags below with it.
    p.owner = key(*user) == u"dbo" || principals.contains(u"db_owner");
    p.securityAdmin = p.owner || principals.contains(u"db_securityadmin");
    p.ddlAdmin = p.owner || principals.contains(u"db_ddladmin");
    // Fixed roles have no rows of their own in rights, so their effect is written as rules here.
    // The empty object and column make each one hold for the whole database.
    auto fixed = [&](const char *role, const char *action, std::initializer_list<const char *> permissions) {
        if (principals.contains(QLatin1String(role)))
            for (const char *perm : permissions)
                p.rules.push_back({QString::fromLatin1(action), QString::fromLatin1(perm), {}, QString::fromLatin1(role), {}});
    };
    fixed("db_datareader", "GRANT", {"SELECT"});
    fixed("db_datawriter", "GRANT", {"INSERT", "UPDATE", "DELETE"});
    fixed("db_denydatareader", "DENY", {"SELECT"});
    fixed("db_denydatawriter", "DENY", {"INSERT", "UPDATE", "DELETE"});
    Stmt s(f.db(), QStringLiteral("SELECT action, permission, object, grantee, column_name FROM rights WHERE database_key = ?"));
    s.bind(1, key(database));
    while (s.step())
        if (principals.contains(key(s.text(3))))
            p.rules.push_back({s.text(0), s.text(1), s.text(2), s.text(3), s.text(4)});
    return p;
}

// A caller that keeps a result of permissionsOf should read this number before computing it; then
// a change made in between shows as a different number and not as a stale result.
quint64 Server::rightsGeneration()
{
    return generation.load();
}

}
