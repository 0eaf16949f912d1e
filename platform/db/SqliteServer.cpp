#include "platform/db/SqliteServer.h"
#include "platform/db/PasswordHash.h"

#include "platform/db/Error.h"
#include "platform/db/Sqlite_p.h"
#include "platform/db/tsql/Functions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace db::sqlite {

namespace {

constexpr int kIterations = 120000;
const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

QString key(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

// A short-lived handle on the server file; every operation opens its own.
class ServerFile {
public:
    ServerFile(const QString &path, bool create)
    {
        if (!create && !QFileInfo::exists(path))
            throw Error(QStringLiteral("O arquivo do servidor \"%1\" não existe.").arg(path));
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_close(db_);
            db_ = nullptr;
            throw Error(QStringLiteral("Não foi possível abrir o arquivo do servidor \"%1\": %2").arg(path, msg));
        }
        tsql::strictQuotes(db_);
        sqlite3_busy_timeout(db_, 10000);
    }
    ~ServerFile() { sqlite3_close(db_); }
    sqlite3 *db() const { return db_; }

private:
    sqlite3 *db_ = nullptr;
};

void createSchema(sqlite3 *db)
{
    exec(db, QStringLiteral(
        "CREATE TABLE IF NOT EXISTS logins(key TEXT PRIMARY KEY, name TEXT NOT NULL, salt BLOB NOT NULL,"
        " hash BLOB NOT NULL, iterations INTEGER NOT NULL, administrator INTEGER NOT NULL DEFAULT 0,"
        " system_user TEXT);"
        "CREATE TABLE IF NOT EXISTS users(database_key TEXT NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,"
        " login_key TEXT NOT NULL, PRIMARY KEY(database_key, key));"
        "CREATE TABLE IF NOT EXISTS rights(database_key TEXT NOT NULL, action TEXT NOT NULL,"
        " permission TEXT NOT NULL, object TEXT NOT NULL, grantee TEXT NOT NULL);"));
}

// Successful checks of this process: digests of (server, login, password, stored hash),
// never the password itself. A changed password changes the stored hash and misses.
QMutex checkedMutex;
QSet<QByteArray> &checked()
{
    static QSet<QByteArray> s;
    return s;
}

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

void checkDatabaseName(const QString &name)
{
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    if (name.trimmed().isEmpty() || name.contains(bad) || name.startsWith(u'.')
        || key(name) == key(QStringLiteral("servidor")))
        throw Error(QStringLiteral("Nome de banco de dados inválido: \"%1\".").arg(name));
}

}

Server::Server(const QString &folder) : folder_(QDir::cleanPath(folder)) {}

QString Server::serverFile() const
{
    return QDir(folder_).filePath(serverFileName());
}

bool Server::exists(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(serverFileName())).isFile();
}

Server Server::create(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta do servidor \"%1\".").arg(folder));
    QFile::setPermissions(folder, kOwnerFolder);
    Server server(folder);
    {
        ServerFile f(server.serverFile(), true);
        createSchema(f.db());
    }
    QFile::setPermissions(server.serverFile(), kOwnerFile);
    return server;
}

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
    const QString k = key(name);
    for (const QString &db : databases())
        if (key(db) == k)
            return true;
    return false;
}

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
    const QString path = databaseFile(name);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        tsql::strictQuotes(db);
        sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw Error(QStringLiteral("Não foi possível criar o banco de dados \"%1\".").arg(name));
    QFile::setPermissions(path, kOwnerFile);
}

void Server::addLogin(const QString &login, const QString &password, bool administrator)
{
    if (login.trimmed().isEmpty())
        throw Error(QStringLiteral("O nome do logon não pode ser vazio."));
    ServerFile f(serverFile(), false);
    if (loginExists(login))
        throw Error(QStringLiteral("O logon '%1' já existe.").arg(login.trimmed()));
    const QByteArray salt = randomSalt();
    Stmt s(f.db(), QStringLiteral("INSERT INTO logins(key, name, salt, hash, iterations, administrator) VALUES(?,?,?,?,?,?)"));
    s.bind(1, key(login)).bind(2, login.trimmed()).bind(3, salt).bind(4, derivePassword(password, salt, kIterations));
    s.bind(5, kIterations).bind(6, administrator ? 1 : 0);
    s.step();
}

void Server::removeLogin(const QString &login)
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("DELETE FROM logins WHERE key = ?"));
    s.bind(1, key(login)).step();
    Stmt u(f.db(), QStringLiteral("DELETE FROM users WHERE login_key = ?"));
    u.bind(1, key(login)).step();
}

void Server::bindLoginToSystemUser(const QString &login, const QString &systemUser)
{
    ServerFile f(serverFile(), false);
    if (!loginExists(login))
        throw Error(QStringLiteral("O logon '%1' não existe.").arg(login.trimmed()));
    // one system user maps to one login
    Stmt clear(f.db(), QStringLiteral("UPDATE logins SET system_user = NULL WHERE system_user = ?"));
    clear.bind(1, key(systemUser)).step();
    Stmt s(f.db(), QStringLiteral("UPDATE logins SET system_user = ? WHERE key = ?"));
    s.bind(1, key(systemUser)).bind(2, key(login)).step();
}

void Server::setPassword(const QString &login, const QString &password)
{
    ServerFile f(serverFile(), false);
    if (!loginExists(login))
        throw Error(QStringLiteral("O logon '%1' não existe.").arg(login.trimmed()));
    const QByteArray salt = randomSalt();
    Stmt s(f.db(), QStringLiteral("UPDATE logins SET salt = ?, hash = ?, iterations = ? WHERE key = ?"));
    s.bind(1, salt).bind(2, derivePassword(password, salt, kIterations)).bind(3, kIterations).bind(4, key(login));
    s.step();
}

bool Server::loginExists(const QString &login) const
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("SELECT 1 FROM logins WHERE key = ?"));
    s.bind(1, key(login));
    return s.step();
}

bool Server::checkPassword(const QString &login, const QString &password) const
{
    QByteArray salt, hash;
    int iterations = 0;
    {
        ServerFile f(serverFile(), false);
        Stmt s(f.db(), QStringLiteral("SELECT salt, hash, iterations FROM logins WHERE key = ?"));
        s.bind(1, key(login));
        if (!s.step())
            return false;
        salt = s.value(0).toByteArray();
        hash = s.value(1).toByteArray();
        iterations = s.value(2).toInt();
    }
    const QByteArray digest = checkDigest(QFileInfo(folder_).absoluteFilePath(), key(login), password, hash);
    {
        QMutexLocker lock(&checkedMutex);
        if (checked().contains(digest))
            return true;
    }
    const QByteArray derived = derivePassword(password, salt, iterations);
    const bool ok = derived.size() == hash.size() && CRYPTO_memcmp(derived.constData(), hash.constData(), size_t(hash.size())) == 0;
    if (ok) {
        QMutexLocker lock(&checkedMutex);
        checked().insert(digest);
    }
    return ok;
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
    return s.step() && s.value(0).toInt() != 0;
}

QStringList Server::logins() const
{
    ServerFile f(serverFile(), false);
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
    if (sqlite3_changes(f.db()) == 0)
        throw Error(QStringLiteral("O usuário '%1' já existe no banco de dados \"%2\".").arg(user.trimmed(), database));
}

void Server::removeUser(const QString &database, const QString &user)
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("DELETE FROM users WHERE database_key = ? AND key = ?"));
    s.bind(1, key(database)).bind(2, key(user)).step();
}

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
    // GRANT|DENY|REVOKE <permissions> [ON <object>] TO|FROM <grantees>
    static const QRegularExpression re(
        QStringLiteral("^\\s*(GRANT|DENY|REVOKE)\\s+(.+?)(?:\\s+ON\\s+(\\S+))?\\s+(?:TO|FROM)\\s+(.+?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(statement);
    if (!m.hasMatch())
        throw Error(QStringLiteral("Instrução de permissão não reconhecida: %1").arg(statement.simplified()));
    const QString action = m.captured(1).toUpper();
    QString object = m.captured(3);
    object.remove(u'[').remove(u']').remove(u'"');
    if (object.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        object = object.mid(4);
    QStringList permissions;
    for (QString p : m.captured(2).split(u',')) {
        p = p.simplified().toUpper();
        if (p == u"ALL PRIVILEGES")
            p = QStringLiteral("ALL");
        if (!p.isEmpty())
            permissions.append(p);
    }
    QStringList grantees;
    for (QString g : m.captured(4).split(u',')) {
        g = g.trimmed().remove(u'[').remove(u']');
        if (g.endsWith(QLatin1String(" CASCADE"), Qt::CaseInsensitive))
            g.chop(8);
        if (!g.isEmpty())
            grantees.append(g.trimmed());
    }
    ServerFile f(serverFile(), false);
    exec(f.db(), QStringLiteral("BEGIN IMMEDIATE"));
    try {
        Stmt del(f.db(), QStringLiteral("DELETE FROM rights WHERE database_key = ? AND permission = ? AND object = ? AND grantee = ? COLLATE NOCASE"));
        Stmt ins(f.db(), QStringLiteral("INSERT INTO rights(database_key, action, permission, object, grantee) VALUES(?,?,?,?,?)"));
        for (const QString &g : grantees)
            for (const QString &p : permissions) {
                // the newest statement decides; REVOKE only removes
                del.reset();
                del.bind(1, key(database)).bind(2, p).bind(3, object).bind(4, g).step();
                if (action != u"REVOKE") {
                    ins.reset();
                    ins.bind(1, key(database)).bind(2, action).bind(3, p).bind(4, object).bind(5, g).step();
                }
            }
        exec(f.db(), QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(f.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<Server::Right> Server::rights(const QString &database) const
{
    ServerFile f(serverFile(), false);
    Stmt s(f.db(), QStringLiteral("SELECT action, permission, object, grantee FROM rights WHERE database_key = ? ORDER BY rowid"));
    s.bind(1, key(database));
    std::vector<Right> out;
    while (s.step())
        out.push_back({s.text(0), s.text(1), s.text(2), s.text(3)});
    return out;
}

}
