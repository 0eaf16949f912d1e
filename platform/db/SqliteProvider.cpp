/*
 * Decides whether a connection string may open a database of a server folder, and gives direct
 * access to loose SQLite files. Opening goes from folder to login to database, and a session is
 * made only after all three have been accepted. The list of function installers is kept here for
 * the whole process. The two file helpers go through none of those checks: each opens a handle of
 * its own and closes it before it returns or throws.
 */
#include "platform/db/SqliteProvider.h"

#include "platform/db/Error.h"
#include "platform/db/Provider.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/SqliteSession_p.h"
#include "platform/db/tsql/Functions.h"
#include "platform/os/SystemUser.h"

#include <QDir>
#include <QFile>

namespace db::sqlite {

namespace {

// One text serves an unbound system user, a wrong or missing password and a login with no user in
// the database, so the message does not tell which it was.
LoginError refused(const QString &login)
{
    return LoginError(QStringLiteral("Falha de logon do usuário '%1'.").arg(login));
}

class SqliteProvider final : public Provider {
public:
    QString name() const override { return QStringLiteral("SQLite"); }

    std::shared_ptr<Session> open(const ConnectionString &cs) override
    {
        const QString folder = cs.dataSource().trimmed();
        if (folder.isEmpty())
            throw Error(QStringLiteral("A conexão não indica o servidor (\"Data Source\")."));
        if (!QDir(folder).exists())
            throw Error(QStringLiteral("A pasta do servidor \"%1\" não existe.").arg(folder));
        if (!Server::exists(folder))
            throw Error(QStringLiteral("A pasta \"%1\" não tem o arquivo do servidor \"%2\".").arg(folder, Server::serverFileName()));
        const Server server(folder);

        QString login;
        if (cs.integratedSecurity()) {
            const QString systemUser = os::currentUserName();
            const auto bound = server.loginOfSystemUser(systemUser);
            if (!bound)
                throw refused(systemUser);
            login = *bound;
        } else {
            login = cs.userId().trimmed();
            if (login.isEmpty() || !server.checkPassword(login, cs.password()))
                throw refused(login);
        }

        // Looked at only once the login is accepted, so a failed logon does not reveal which
        // databases exist.
        const QString database = cs.initialCatalog().trimmed();
        if (database.isEmpty())
            throw Error(QStringLiteral("A conexão não indica o banco de dados (\"Initial Catalog\")."));
        if (!server.hasDatabase(database))
            throw Error(QStringLiteral("Não é possível abrir o banco de dados \"%1\" solicitado pelo logon. Falha de logon.")
                            .arg(database));
        // An administrator enters any database of the folder; another login needs a user in this
        // one.
        if (!server.isAdministrator(login) && !server.userOfLogin(database, login))
            throw refused(login);
        return SqliteSession::forFolder(folder, database);
    }

    // Refuses nothing: with integrated security or an incomplete connection there is no password
    // to check early, and open() reports what is missing.
    void prepareLogin(const ConnectionString &cs) override
    {
        const QString folder = cs.dataSource().trimmed();
        const QString login = cs.userId().trimmed();
        if (cs.integratedSecurity() || folder.isEmpty() || login.isEmpty() || !Server::exists(folder))
            return;
        Server(folder).startPasswordCheck(login, cs.password());
    }

    // Names the login without proving it: no password is checked. Empty when the folder has no
    // server file or the system user is bound to no login.
    QString loginOf(const ConnectionString &cs) const override
    {
        if (!cs.integratedSecurity())
            return cs.userId().trimmed();
        const QString folder = cs.dataSource().trimmed();
        if (!Server::exists(folder))
            return {};
        return Server(folder).loginOfSystemUser(os::currentUserName()).value_or(QString());
    }
};

}

void registerProvider()
{
    db::registerProvider(std::make_shared<SqliteProvider>());
}

namespace {
// Built at the first call, so an installer registered during static initialization finds the list
// ready whatever the order of the source files.
std::vector<FunctionInstaller> &installers()
{
    static std::vector<FunctionInstaller> i;
    return i;
}
}

void registerFunctionInstaller(FunctionInstaller f)
{
    installers().push_back(std::move(f));
}

// The live list, not a copy: registering while a caller walks it would invalidate the walk.
const std::vector<FunctionInstaller> &functionInstallers()
{
    return installers();
}

}

QString db::sqlite::engineVersion()
{
    // The version of the library loaded at run time, which may differ from the header compiled
    // against.
    return QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
}

db::Rowset db::sqlite::readFile(const QString &file, const QString &sql, const QVariantList &values)
{
    sqlite3 *h = nullptr;
    // A failed open usually still yields a handle, which holds the message and must be closed; it
    // is null only when memory ran out.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString erro = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw Error(erro);
    }
    // Declared before the statement, so the statement is finalized first; sqlite3_close refuses a
    // handle with live statements.
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> guard(h, sqlite3_close);
    tsql::strictQuotes(h);
    Stmt q(h, sql);
    // SQLite counts parameters from 1: values[0] goes to ?1.
    for (int i = 0; i < values.size(); ++i)
        q.bind(i + 1, values[i]);
    Rowset out;
    // Taken before the first step, so a result without rows still has its column names.
    for (int i = 0; i < q.columnCount(); ++i)
        out.columns << QString::fromUtf8(sqlite3_column_name(q.get(), i));
    while (q.step()) {
        QVariantList row;
        for (int i = 0; i < q.columnCount(); ++i)
            row.append(q.value(i));
        out.rows.push_back(std::move(row));
    }
    return out;
}

void db::sqlite::writeFile(const QString &file, const QString &setup, const QString &sql, const QVariantList &values, int waitMs)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString erro = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw Error(erro);
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> guard(h, sqlite3_close);
    sqlite3_busy_timeout(h, waitMs);
    const auto run = [h](const QByteArray &text) {
        if (sqlite3_exec(h, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Error(QString::fromUtf8(sqlite3_errmsg(h)));
    };
    // Takes the write lock at once, so the wait for another writer happens here; outside the try,
    // since a failed BEGIN leaves nothing to roll back.
    run("BEGIN IMMEDIATE");
    try {
        // May hold several statements, but no BEGIN or COMMIT of its own, which would break the
        // single transaction.
        if (!setup.trimmed().isEmpty())
            run(setup.toUtf8());
        {
            Stmt q(h, sql);
            for (int i = 0; i < values.size(); ++i)
                q.bind(i + 1, values[i]);
            // Rows returned, as by a RETURNING clause, are dropped; the block then finalizes the
            // statement before COMMIT.
            while (q.step()) {
            }
        }
        run("COMMIT");
    } catch (...) {
        // Its result is ignored: SQLite may have rolled back already, and the first error is the
        // one to report.
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
