// The server's login procedures, answered from the server folder's logins and users.
#include "database/procedures/Logins.h"
#include "database/procedures/ServidorPostgres.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace database {

// Turns a LIKE pattern into a regular expression: % becomes any run of characters and _ exactly
// one. An empty pattern accepts every name.
bool CombinaComPadrao(const QString &padrao, const QString &nome)
{
    if (padrao.isEmpty())
        return true;
    QString expressao;
    // Pattern and name go through the same fold, so they are compared in the same form. Other
    // characters are escaped, so a point in a login matches only a point.
    for (const QChar c : db::tsql::fold(padrao)) {
        if (c == u'%')
            expressao += QStringLiteral(".*");
        else if (c == u'_')
            expressao += u'.';
        else
            expressao += QRegularExpression::escape(QString(c));
    }
    // Anchored at both ends: "adm%" accepts "admin" but not "sadmin", and "sa" does not accept
    // "sales".
    return QRegularExpression(QRegularExpression::anchoredPattern(expressao)).match(db::tsql::fold(nome)).hasMatch();
}

namespace {

// What sp_helplogins answers: the logins that match the pattern, and the user each has in
// each database.
void responderLogins(db::ProcedureCall &c, const QStringList &todos, const QStringList &bancos,
                     const std::function<std::optional<QString>(const QString &banco, const QString &login)> &usuarioDe)
{
    // An omitted pattern reads as empty text and so lists every login.
    const QString padrao = c.input(QStringLiteral("LoginNamePattern")).toString();
    db::Rowset logins;
    logins.columns = {QStringLiteral("LoginName"), QStringLiteral("SID"), QStringLiteral("DefDBName"),
                      QStringLiteral("DefLangName"), QStringLiteral("AUser"), QStringLiteral("ARemote")};
    db::Rowset usuarios;
    usuarios.columns = {QStringLiteral("LoginName"), QStringLiteral("DBName"), QStringLiteral("UserName"),
                        QStringLiteral("UserOrAlias")};
    for (const QString &login : todos) {
        if (!CombinaComPadrao(padrao, login))
            continue;
        // Feeds the AUser column. A login with users in two databases gives two rows in the second
        // set and one "yes" row in the first; a login with none is still listed, with "no".
        bool temUsuario = false;
        for (const QString &banco : bancos) {
            if (const auto usuario = usuarioDe(banco, login)) {
                usuarios.rows.push_back({login, banco, *usuario, QStringLiteral("User")});
                temUsuario = true;
            }
        }
        // The default database shown is the one of the call, not a setting of the login, and the
        // SID is left null.
        logins.rows.push_back({login, QVariant(), c.database, QStringLiteral("Português (Brasil)"),
                               temUsuario ? QStringLiteral("yes") : QStringLiteral("no"), QStringLiteral("no")});
    }
    // The order of the two sets is part of the answer: logins first, then their users.
    c.results.push_back(std::move(logins));
    c.results.push_back(std::move(usuarios));
}

// Shared by both engines' versions, so the refusal reads the same on either.
const QString kSoAdministradoresListamLogins =
    QStringLiteral("Permissão negada: somente administradores podem listar os logons do servidor");

// The administrator check comes before any listing, so a refused caller gets the error and no
// rows. The shared builder then asks the server folder for each login's user in each database.
void helpLogins(db::ProcedureCall &c)
{
    const db::sqlite::Server servidor(c.session.server());
    // Listing the logins is for administrators, as on the server.
    if (!servidor.isAdministrator(c.login))
        throw db::Error(kSoAdministradoresListamLogins);
    responderLogins(c, servidor.logins(), servidor.databases(),
                    [&](const QString &banco, const QString &login) { return servidor.userOfLogin(banco, login); });
}

void helpUser(db::ProcedureCall &c)
{
    const db::sqlite::Server servidor(c.session.server());
    const QString nome = c.input(QStringLiteral("name_in_db")).toString();
    db::Rowset r;
    r.columns = {QStringLiteral("UserName"), QStringLiteral("RoleName"), QStringLiteral("LoginName"),
                 QStringLiteral("DefDBName"), QStringLiteral("DefSchemaName"), QStringLiteral("UserID"),
                 QStringLiteral("SID")};
    // Counted before the name filter, so a user keeps his number whether listed alone or with the
    // rest: the third user is 3 either way.
    int id = 0;
    for (const QString &usuario : servidor.users(c.database)) {
        ++id;
        if (!nome.isEmpty() && db::tsql::fold(usuario) != db::tsql::fold(nome))
            continue;
        // Found by going through the logins for one whose user in this database has this name; it
        // stays empty when none does, and the last one wins if several do.
        QString login;
        for (const QString &l : servidor.logins())
            if (servidor.userOfLogin(c.database, l) == usuario)
                login = l;
        r.rows.push_back({usuario, QStringLiteral("public"), login, c.database, QStringLiteral("dbo"), id, QVariant()});
    }
    c.results.push_back(std::move(r));
}

// The members of a fixed server role; the server has one, "sysadmin", its administrators.
void helpSrvRoleMember(db::ProcedureCall &c)
{
    const db::sqlite::Server servidor(c.session.server());
    const QString papel = c.input(QStringLiteral("srvrolename")).toString();
    db::Rowset r;
    r.columns = {QStringLiteral("ServerRole"), QStringLiteral("MemberName"), QStringLiteral("MemberSID")};
    // An omitted role means sysadmin. Another role name gives an empty set with its columns, not
    // an error.
    if (papel.isEmpty() || db::tsql::fold(papel) == u"sysadmin")
        for (const QString &login : servidor.logins())
            if (servidor.isAdministrator(login))
                r.rows.push_back({QStringLiteral("sysadmin"), login, QVariant()});
    c.results.push_back(std::move(r));
}

// On PostgreSQL the logins are the server's roles that may log in, a user of a database is a
// login with USAGE on its schema (or its owner), and the administrators are the superusers and
// the roles that may make roles.
namespace pg = database::postgres;

// Depending on the flag, lists the administrators or every role that may log in. The backslash in
// the LIKE makes the underscore literal, so only names starting with "pg_" are left out and one
// such as "pgadmin" stays.
QStringList loginsDoServidor(const db::ProcedureCall &c, bool administradores)
{
    const db::Rowset r = pg::Consultar(
        c, administradores ? QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles WHERE rolcanlogin AND (rolsuper OR rolcreaterole)")
                           : QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles WHERE rolcanlogin AND rolname NOT LIKE 'pg\\_%'"));
    QStringList out;
    for (const QVariantList &linha : r.rows)
        out << linha.value(0).toString();
    // Sorting here makes the order independent of the server's collation. Case is ignored, and the
    // stable sort keeps names that differ only in case in the order they arrived.
    std::stable_sort(out.begin(), out.end(),
                     [](const QString &a, const QString &b) { return a.trimmed().toCaseFolded() < b.trimmed().toCaseFolded(); });
    return out;
}

// Users are read once per database before the answer is built, so 3 databases and 50 logins cost 3
// calls to pg::Usuarios instead of 150.
void helpLoginsPg(db::ProcedureCall &c)
{
    if (!pg::EhAdministrador(c))
        throw db::Error(kSoAdministradoresListamLogins);
    // the server has no users apart from its logins: a login with the schema's USAGE is its user
    std::map<QString, QStringList> usuariosPorBanco;
    QStringList bancos;
    for (const QString &banco : pg::Esquemas(c)) {
        bancos << banco;
        usuariosPorBanco[banco] = pg::Usuarios(c, banco);
    }
    responderLogins(c, loginsDoServidor(c, false), bancos, [&](const QString &banco, const QString &login) {
        // Login and user share one name here, so belonging to the database's list is the whole
        // test. Each database asked about already has its entry from the loop above.
        return usuariosPorBanco[banco].contains(login) ? std::optional<QString>(login) : std::nullopt;
    });
}

// Builds the same columns as helpUser, but the database is first resolved to its schema, and the
// user's name also fills LoginName because the two are one role.
void helpUserPg(db::ProcedureCall &c)
{
    const QString nome = c.input(QStringLiteral("name_in_db")).toString();
    db::Rowset r;
    r.columns = {QStringLiteral("UserName"), QStringLiteral("RoleName"), QStringLiteral("LoginName"),
                 QStringLiteral("DefDBName"), QStringLiteral("DefSchemaName"), QStringLiteral("UserID"),
                 QStringLiteral("SID")};
    int id = 0;
    for (const QString &usuario : pg::Usuarios(c, pg::Esquema(c, c.database))) {
        // Counted before the filter, as in helpUser, so the number does not depend on the name
        // asked for.
        ++id;
        if (!nome.isEmpty() && db::tsql::fold(usuario) != db::tsql::fold(nome))
            continue;
        r.rows.push_back({usuario, QStringLiteral("public"), usuario, c.database, QStringLiteral("dbo"), id, QVariant()});
    }
    c.results.push_back(std::move(r));
}

void helpSrvRoleMemberPg(db::ProcedureCall &c)
{
    const QString papel = c.input(QStringLiteral("srvrolename")).toString();
    db::Rowset r;
    r.columns = {QStringLiteral("ServerRole"), QStringLiteral("MemberName"), QStringLiteral("MemberSID")};
    // The same rule as in helpSrvRoleMember; the members come from the query for superusers and
    // roles that may create roles.
    if (papel.isEmpty() || db::tsql::fold(papel) == u"sysadmin")
        for (const QString &login : loginsDoServidor(c, true))
            r.rows.push_back({QStringLiteral("sysadmin"), login, QVariant()});
    c.results.push_back(std::move(r));
}
}

namespace {

// The connected operator has replaced his first password: only his own row is marked, and
// he needs no right to write OPERADOR for it.
void senhaTrocada(db::ProcedureCall &c)
{
    db::Connection &conexao = pg::Conexao(c);
    // Falls back to "main", SQLite's name for its primary schema, when the database has no schema
    // of its own on this connection.
    const QString schema = c.session.schemaOf(c.database, conexao).value_or(QStringLiteral("main"));
    // A database without an OPERADOR table has nothing to mark, so the call ends quietly.
    const auto tabela = c.session.findObject(schema, QStringLiteral("OPERADOR"));
    if (!tabela)
        return;
    // Identifiers can't be bound as parameters, so the schema and table names are quoted with
    // inner quotes doubled, while the login is bound as $1. The test for 'S' makes a repeated call
    // change nothing.
    const QString sql = QStringLiteral("UPDATE \"%1\".\"%2\" SET \"TrocarSenha\" = 'N' WHERE \"NOME\" = $1 AND \"TrocarSenha\" = 'S'")
                            .arg(QString(schema).replace(u'"', QStringLiteral("\"\"")), QString(*tabela).replace(u'"', QStringLiteral("\"\"")));
    c.session.executeNative(conexao, sql, {c.login});
}

}

// The three sp_ procedures are registered as pairs, the server folder's version first and the
// PostgreSQL one second; swapping them would hand each engine the other's queries.
// SenhaDoOperadorTrocada has a single body and is registered directly.
void RegistrarProcedimentosDeLogin()
{
    db::registerProcedure(QStringLiteral("SenhaDoOperadorTrocada"), senhaTrocada);
    db::registerProcedure(QStringLiteral("sp_helpsrvrolemember"), pg::PorMotor(helpSrvRoleMember, helpSrvRoleMemberPg));
    db::registerProcedure(QStringLiteral("sp_helplogins"), pg::PorMotor(helpLogins, helpLoginsPg));
    db::registerProcedure(QStringLiteral("sp_helpuser"), pg::PorMotor(helpUser, helpUserPg));
}

}
