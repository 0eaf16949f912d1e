#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db::sqlite {

// A server folder of the SQLite provider: each database is the file "<name>.db" in it, and
// the server file "servidor.db" keeps the logins (salted PBKDF2 hashes), the users of each
// database and the rights granted to them.
class Server {
public:
    explicit Server(const QString &folder);
    QString folder() const { return folder_; }

    static bool exists(const QString &folder);
    // Creates the folder (readable by its owner only) and an empty server file.
    static Server create(const QString &folder);

    QStringList databases() const;
    bool hasDatabase(const QString &name) const;
    QString databaseFile(const QString &name) const;
    // Creates an empty database file; the schema is the caller's.
    void createDatabase(const QString &name);

    // Logins. Names compare without regard to case, as on the server.
    void addLogin(const QString &login, const QString &password, bool administrator = false);
    void bindLoginToSystemUser(const QString &login, const QString &systemUser);
    void setPassword(const QString &login, const QString &password);
    bool loginExists(const QString &login) const;
    bool checkPassword(const QString &login, const QString &password) const;
    std::optional<QString> loginOfSystemUser(const QString &systemUser) const;
    bool isAdministrator(const QString &login) const;
    QStringList logins() const;

    // Users of a database: a login reaches a database only through a user of it
    // (administrators reach every database).
    void addUser(const QString &database, const QString &user, const QString &login);
    void removeUser(const QString &database, const QString &user);
    std::optional<QString> userOfLogin(const QString &database, const QString &login) const;
    QStringList users(const QString &database) const;

    void removeLogin(const QString &login);

    // Rights recorded from GRANT, DENY and REVOKE statements run on a database.
    struct Right {
        QString action;      // "GRANT" or "DENY"
        QString permission;  // "ALL", "SELECT", "EXECUTE", ...
        QString object;      // empty for statement permissions
        QString grantee;     // a user, a role or "PUBLIC"
    };
    void recordRights(const QString &database, const QString &statement);
    std::vector<Right> rights(const QString &database) const;

    QString serverFile() const;
    static QString serverFileName() { return QStringLiteral("servidor.db"); }

private:
    QString folder_;
};

}
