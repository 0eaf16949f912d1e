// The PostgreSQL provider.
//
// A connection string keeps the form it has for the other providers:
//   Provider=PostgreSQL;Data Source=<host>[:<port>];Initial Catalog=<database>;User ID=...;Password=...
// - "Data Source" is the server: a host name, or a socket directory when it starts with "/";
//   a port may follow after ":".
// - The program's databases (the company's, the general one) are schemas of one PostgreSQL
//   database of that server, and "Initial Catalog" names the schema: the one named as the
//   database is in the SQLite server folder, found without regard to case or accents
//   ("Initial Catalog=Empresa" is schema "Empresa" or "empresa"; the general connection's
//   "Initial Catalog=TabelasQVR" is schema "TabelasQVR", and "[TabelasQVR]..T" in a
//   statement is that schema's table). The PostgreSQL database is "tessela", or the one
//   "PostgreSQL Database=<name>" names. One database keeps the company's and the general
//   data on one server connection per login, so one operator's save is one server
//   transaction.
// - "Integrated Security=SSPI" (or True) gives libpq no user or password: the server's peer or
//   GSS login applies, as the operating-system user.
// - "Encrypt=yes|true|mandatory|strict" or "Use Encryption for Data=True" require TLS with the
//   server's certificate checked against its name (sslmode=verify-full); otherwise TLS is used
//   when the server offers it.
#include "platform/db/PostgresProvider.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/PostgresSession_p.h"
#include "platform/db/Provider.h"
#include "platform/os/SystemUser.h"

namespace db::postgres {

namespace {

const QString kDefaultDatabase = QStringLiteral("tessela");

bool isYes(const QString &value, std::initializer_list<const char *> yes)
{
    const QString v = value.trimmed().toLower();
    for (const char *y : yes)
        if (v == QLatin1String(y))
            return true;
    return false;
}

class PostgresProvider final : public Provider {
public:
    QString name() const override { return QStringLiteral("PostgreSQL"); }

    std::shared_ptr<Session> open(const ConnectionString &cs) override
    {
        Address a;
        QString server = cs.dataSource().trimmed();
        if (server.isEmpty())
            throw Error(QStringLiteral("A conexão não indica o servidor (\"Data Source\")."));
        // "host:port" or "/socket/dir:port"; a name without digits after its last ":" is all host
        if (const qsizetype colon = server.lastIndexOf(u':'); colon > 0) {
            const QString port = server.mid(colon + 1);
            bool number = false;
            port.toUInt(&number);
            if (number) {
                a.port = port;
                server.truncate(colon);
            }
        }
        a.host = server;
        const QString schema = cs.initialCatalog().trimmed();
        if (schema.isEmpty())
            throw Error(QStringLiteral("A conexão não indica o banco de dados (\"Initial Catalog\")."));
        a.database = cs.value(QStringLiteral("PostgreSQL Database")).trimmed();
        if (a.database.isEmpty())
            a.database = kDefaultDatabase;
        a.integrated = cs.integratedSecurity();
        if (!a.integrated) {
            a.login = cs.userId().trimmed();
            if (a.login.isEmpty())
                throw LoginError(QStringLiteral("Falha de logon do usuário '%1'.").arg(a.login));
        }
        a.encrypt = isYes(cs.value(QStringLiteral("Encrypt")), {"yes", "true", "mandatory", "strict"})
                    || isYes(cs.value(QStringLiteral("Use Encryption for Data")), {"yes", "true"});
        a.own = isYes(cs.value(QStringLiteral("Pooling")), {"no", "false"});
        QByteArray password = a.integrated ? QByteArray() : cs.password().toUtf8();
        try {
            auto s = PostgresSession::open(a, password, schema);
            password.fill('\0');
            return s;
        } catch (...) {
            password.fill('\0');
            throw;
        }
    }

    QString loginOf(const ConnectionString &cs) const override
    {
        return cs.integratedSecurity() ? os::currentUserName() : cs.userId().trimmed();
    }
};

}

void setLoginPassword(Connection &c, const QString &login, const QString &password)
{
    auto *s = dynamic_cast<PostgresSession *>(&c.session());
    if (!s)
        throw Error(QStringLiteral("A conexão '%1' não é de um servidor PostgreSQL").arg(c.name()));
    QByteArray secret = password.toUtf8();
    s->setLoginPassword(login, secret);
}

namespace {

PostgresSession &postgresSessionOf(Connection &c)
{
    auto *s = dynamic_cast<PostgresSession *>(&c.session());
    if (!s)
        throw Error(QStringLiteral("A conexão '%1' não é de um servidor PostgreSQL").arg(c.name()));
    return *s;
}

}

std::vector<tsql::Statement> translate(Connection &c, const QString &tsql)
{
    return postgresSessionOf(c).translateBatch(c, tsql);
}

void prepareNative(Connection &c, const QString &sql)
{
    postgresSessionOf(c).prepareNative(c, sql);
}

bool checkLoginPassword(Connection &c, const QString &login, const QString &password)
{
    auto *s = dynamic_cast<PostgresSession *>(&c.session());
    if (!s)
        throw Error(QStringLiteral("A conexão '%1' não é de um servidor PostgreSQL").arg(c.name()));
    Address a = s->address();
    a.login = login;
    a.integrated = false;
    QByteArray secret = password.toUtf8();
    try {
        PostgresSession probe(a, secret);
        secret.fill('\0');
        return true;
    } catch (const LoginError &) {
        secret.fill('\0');
        return false;
    } catch (...) {
        secret.fill('\0');
        throw;
    }
}

void registerProvider()
{
    db::registerProvider(std::make_shared<PostgresProvider>());
}

}
