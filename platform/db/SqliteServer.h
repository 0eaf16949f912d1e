#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <atomic>
#include <vector>

namespace db::sqlite {

// PRAGMA quick_check of one database file, on a read-only handle of its own: what is damaged,
// in Portuguese with the page where the engine names one ("página 7 danificada (...)"), or
// nothing when the file is sound. A 0-byte file or one of another kind is damaged too. With
// `abandon`, the check stops soon after it is set, and returns what it found so far.
QStringList checkDatabaseFile(const QString &file, int maxProblems = 20, const std::atomic<bool> *abandon = nullptr);
// The one problem a check gives when another station's write kept it from reading the file:
// nothing was found damaged, the file was simply not checked.
const QString &fileInUseProblem();
// Every file of a server folder (the server file and each database), checked.
struct FileCheck {
    QString file;
    QStringList problems;
};
std::vector<FileCheck> checkFolder(const QString &folder);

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
    // Derives the password's digest on a thread of its own for the checkPassword to come,
    // which then waits for it instead of deriving again; it decides nothing by itself.
    void startPasswordCheck(const QString &login, const QString &password) const;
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

    // Rights recorded from GRANT, DENY and REVOKE statements run on a database. A new
    // database grants public the data rights and EXECUTE on the whole database, as the
    // program's database is delivered; REVOKE and DENY narrow that.
    struct Right {
        QString action;      // "GRANT" or "DENY"
        QString permission;  // "SELECT", "INSERT", "UPDATE", "DELETE", "EXECUTE", ...
        QString object;      // empty for the whole database
        QString grantee;     // a user, a role or "public"
        QString column;      // empty for the whole object
    };
    void recordRights(const QString &database, const QString &statement);
    // Several statements in one transaction of the server file: all of them or none.
    void recordRights(const QString &database, const QStringList &statements);
    // The database a rights statement run on `database` changes: its own, or the one its
    // object names.
    static QString rightsDatabase(const QString &statement, const QString &database);
    std::vector<Right> rights(const QString &database) const;

    // Database roles and their members (users or other roles). The fixed roles (db_owner,
    // db_datareader, db_datawriter, db_denydatareader, db_denydatawriter, db_securityadmin,
    // ...) exist in every database and take members without being added.
    void addRole(const QString &database, const QString &role);
    void dropRole(const QString &database, const QString &role);
    void addRoleMember(const QString &database, const QString &role, const QString &member);
    void dropRoleMember(const QString &database, const QString &role, const QString &member);
    QStringList roles(const QString &database) const;
    QStringList roleMembers(const QString &database, const QString &role) const;
    static bool isFixedRole(const QString &role);

    // What a login may do in a database: whether it reaches it at all, whether it passes
    // every check (server administrators, dbo, db_owner), whether it may grant, and the
    // rights of its user, the user's roles and public.
    struct Permissions {
        bool reachable = false;
        bool owner = false;
        bool securityAdmin = false;
        bool ddlAdmin = false;   // may create, alter and drop the database's objects
        QString user;
        QStringList principals;  // the user, its roles (transitively) and "public"
        std::vector<Right> rules;
    };
    Permissions permissionsOf(const QString &database, const QString &login) const;
    // Changes of rights, roles and users made by this process since it started; with the
    // server file's own stamp it tells a cache of Permissions when to read again.
    static quint64 rightsGeneration();

    QString serverFile() const;
    static QString serverFileName() { return QStringLiteral("servidor.db"); }

private:
    QString folder_;
};

}
