// The server's system procedures, answered from the server folder's logins and users and
// from the catalogue of the caller's database.
#include "database/procedures/SistemaServidor.h"
#include "database/Direitos.h"
#include "database/procedures/Logins.h"
#include "database/procedures/ServidorPostgres.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Functions.h"
#include "platform/os/SystemUser.h"

#include <QRandomGenerator>

namespace database {

namespace {

namespace pg = database::postgres;

// The first of the names a parameter is known by (the server's spelling and the one callers use).
QVariant entrada(const db::ProcedureCall &c, std::initializer_list<const char *> nomes, int posicao)
{
    // The first name the caller passed wins. A variant holding a typed null is still valid, so a
    // parameter passed that way counts as given and the search stops. Without a named match, the
    // parameter is looked up by its position written as a number, such as "1".
    for (const char *nome : nomes) {
        const QVariant v = c.input(QString::fromLatin1(nome));
        if (v.isValid())
            return v;
    }
    return c.input(QString::number(posicao));
}

// A parameter that is missing or null becomes empty text, which is why the procedures test
// isEmpty() and cannot tell the two cases apart.
QString texto(const db::ProcedureCall &c, std::initializer_list<const char *> nomes, int posicao)
{
    return entrada(c, nomes, posicao).toString();
}

// Procedures call this before they look anything up, so a caller without the right learns nothing
// about which logins or databases exist. The action goes into the message after "podem".
void exigirAdministrador(const db::sqlite::Server &servidor, const db::ProcedureCall &c, const QString &acao)
{
    if (!servidor.isAdministrator(c.login))
        throw db::Error(QStringLiteral("Permissão negada: somente administradores podem %1.").arg(acao));
}

// Returns the trimmed name, and callers should use that result rather than their input. The limit
// of 128 is measured after trimming, in UTF-16 units; a name of 128 passes and one of 129 raises.
QString exigirNome(const QString &nome, const QString &oQue)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        throw db::Error(QStringLiteral("O nome %1 não pode ser vazio.").arg(oQue));
    if (n.size() > 128)
        throw db::Error(QStringLiteral("O nome %1 tem mais de 128 caracteres.").arg(oQue));
    return n;
}

// A password nobody knows: a login granted to a system user enters by integrated security only.
QString senhaInacessivel()
{
    // The 32 bytes are filled as eight 32-bit numbers from the system's generator, so the size
    // must stay a multiple of four or the last bytes would be left unset. Base64 makes them plain
    // text of 44 characters.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64());
}

// "DOMINIO\ana" -> "ana": the system user reports its name without the domain.
QString usuarioDoSistema(const QString &login)
{
    // A name without a backslash is returned whole. "DOMINIO\" gives empty text, which callers
    // must refuse.
    const qsizetype barra = login.indexOf(u'\\');
    return barra < 0 ? login : login.mid(barra + 1);
}

// Answers a table of server properties, or the one row whose name matches the option after
// folding. An unknown option gives the columns with no rows, not an error.
void xpMsver(db::ProcedureCall &c)
{
    const QString opcao = texto(c, {"optname"}, 1).trimmed();
    db::Rowset r;
    r.columns = {QStringLiteral("Index"), QStringLiteral("Name"), QStringLiteral("Internal_Value"),
                 QStringLiteral("Character_Value")};
    // PostgreSQL reports its own version: its levels are all past the one the translator speaks
    const bool postgres = database::postgres::NoPostgres(c.session);
    // Takes the second word of the engine's description: "PostgreSQL 16.2" would give 16.2. The
    // version row then holds 16, the part before the first dot, as its number and the whole text
    // beside it.
    const QString versao = postgres ? c.session.engineVersion().section(u' ', 1) : VersaoDoServidor();
    const std::vector<QVariantList> linhas = {
        {1, QStringLiteral("ProductName"), QVariant(), postgres ? QStringLiteral("Tessela PostgreSQL") : QStringLiteral("Tessela SQLite")},
        {2, QStringLiteral("ProductVersion"), versao.section(u'.', 0, 0).toInt(), versao},
        {3, QStringLiteral("Language"), 1046, QStringLiteral("Português (Brasil)")},
        {4, QStringLiteral("Platform"), QVariant(), postgres ? c.session.engineVersion() : db::sqlite::engineVersion()},
    };
    for (const QVariantList &l : linhas)
        if (opcao.isEmpty() || db::tsql::fold(l.at(1).toString()) == db::tsql::fold(opcao))
            r.rows.push_back(l);
    c.results.push_back(std::move(r));
}

// Filters in the same way as xpMsver. The domain is read from the environment at the time of the
// call and is empty where USERDOMAIN is not set.
void xpLoginconfig(db::ProcedureCall &c)
{
    const QString opcao = texto(c, {"configname"}, 1).trimmed();
    db::Rowset r;
    r.columns = {QStringLiteral("name"), QStringLiteral("config_value")};
    // Logins with passwords and logins bound to system users are both accepted.
    const std::vector<QVariantList> linhas = {
        {QStringLiteral("login mode"), QStringLiteral("Mixed")},
        {QStringLiteral("default login"), QStringLiteral("guest")},
        {QStringLiteral("default domain"), qEnvironmentVariable("USERDOMAIN")},
        {QStringLiteral("audit level"), QStringLiteral("none")},
    };
    for (const QVariantList &l : linhas)
        if (opcao.isEmpty() || db::tsql::fold(l.at(0).toString()) == db::tsql::fold(opcao))
            r.rows.push_back(l);
    c.results.push_back(std::move(r));
}

// All checks come before addLogin, so a refused call creates nothing. The default database only
// has to exist; it is not passed on to addLogin, which gets the name and the password.
void spAddlogin(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("criar logons"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    const QString banco = texto(c, {"defdb"}, 3).trimmed();
    if (!banco.isEmpty() && !servidor.hasDatabase(banco))
        throw db::Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(banco));
    servidor.addLogin(login, texto(c, {"passwd", "password"}, 2));
}

void spGrantlogin(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("conceder logons"));
    // The login keeps the name as given, domain included, while the system user is checked and
    // bound without it: DOMINIO\ana is bound to ana.
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    const QString usuario = usuarioDoSistema(login).trimmed();
    // A login bound to nobody would be a login nobody can use: no password, no system user.
    if (usuario.isEmpty() || !os::systemUserExists(usuario))
        throw db::Error(QStringLiteral("'%1' não é um usuário do sistema operacional.").arg(login));
    // A login that already exists keeps its password and is only bound. A new one has to be added
    // first, since the binding needs a login to attach to.
    if (!servidor.loginExists(login))
        servidor.addLogin(login, senhaInacessivel());
    servidor.bindLoginToSystemUser(login, usuario);
}

void spPassword(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    // The login is the third parameter, after the old and the new password. Left empty, or equal
    // to the caller's own after folding, it means the caller's own password.
    QString login = texto(c, {"loginame", "loginname"}, 3).trimmed();
    const bool doProprio = login.isEmpty() || db::tsql::fold(login) == db::tsql::fold(c.login);
    // The two paths ask for different proof. One's own password needs the old one, even for an
    // administrator; another login's needs administrator rights, and the old password is not read.
    if (doProprio) {
        login = c.login;
        if (!servidor.checkPassword(login, texto(c, {"old"}, 1)))
            throw db::Error(QStringLiteral("A senha antiga do logon '%1' não confere.").arg(login));
    } else {
        exigirAdministrador(servidor, c, QStringLiteral("alterar a senha de outro logon"));
        if (!servidor.loginExists(login))
            throw db::Error(QStringLiteral("O logon '%1' não existe.").arg(login));
    }
    servidor.setPassword(login, texto(c, {"new"}, 2));
}

// Gives a login a user in the caller's current database. Without name_in_db, the user takes the
// login's name.
void spGrantdbaccess(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("conceder acesso ao banco de dados"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    QString usuario = texto(c, {"name_in_db"}, 2).trimmed();
    if (usuario.isEmpty())
        usuario = login;
    // Called only for its checks on length and emptiness; usuario is already trimmed, so the
    // returned text would be the same.
    exigirNome(usuario, QStringLiteral("do usuário"));
    if (!servidor.loginExists(login))
        throw db::Error(QStringLiteral("O logon '%1' não existe.").arg(login));
    // A login may have one user in a database. The message names the user it has, which can differ
    // from the one asked for.
    if (const auto atual = servidor.userOfLogin(c.database, login))
        throw db::Error(QStringLiteral("O logon '%1' já tem o usuário '%2' no banco de dados \"%3\".").arg(login, *atual, c.database));
    servidor.addUser(c.database, usuario, login);
    // a company's work is its operators' role's, never public's
    IncluirNoPapelDosOperadores(pg::Conexao(c), c.database, usuario);
}

void spRevokedbaccess(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("revogar acesso ao banco de dados"));
    const QString usuario = exigirNome(texto(c, {"name_in_db"}, 1), QStringLiteral("do usuário"));
    // The user is searched for by folded name first, so an unknown one raises a clear message
    // before anything is removed.
    bool existe = false;
    for (const QString &u : servidor.users(c.database))
        existe = existe || db::tsql::fold(u) == db::tsql::fold(usuario);
    if (!existe)
        throw db::Error(QStringLiteral("O usuário '%1' não existe no banco de dados \"%2\".").arg(usuario, c.database));
    servidor.removeUser(c.database, usuario);
}

// Roles are changed by who may change rights in the database: administrators, dbo,
// db_owner and db_securityadmin.
void exigirQuemConcede(const db::sqlite::Server &servidor, const db::ProcedureCall &c)
{
    // The category and the number 15247 go with the message, so calling code can recognise a
    // refused permission without reading the text.
    if (!servidor.permissionsOf(c.database, c.login).securityAdmin)
        throw db::Error(QStringLiteral("User does not have permission to perform this action."),
                        db::ErrorCategory::Permission, 0, 15247);
}

void spAddrole(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    // The right to change roles is checked before the name, so a caller without it gets the
    // permission error even when the name is empty.
    servidor.addRole(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")));
}

void spDroprole(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    servidor.dropRole(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")));
}

// Role and member names are both required and are checked here for emptiness and length only;
// whether they exist is left to the server object.
void spAddrolemember(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    servidor.addRoleMember(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")),
                           exigirNome(texto(c, {"membername"}, 2), QStringLiteral("do membro")));
}

void spDroprolemember(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    servidor.dropRoleMember(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")),
                            exigirNome(texto(c, {"membername"}, 2), QStringLiteral("do membro")));
}

// On PostgreSQL: logins are the server's roles that may log in, their passwords SCRAM verifiers
// the server keeps; a user of a database is a login with USAGE on its schema and the data
// privileges a new database gives its users; roles are the server's roles.
namespace pg = database::postgres;

// Asks PostgreSQL about current_user, the role the connection is acting as, and does not look at
// c.login.
void exigirAdministradorPg(const db::ProcedureCall &c, const QString &acao)
{
    if (!pg::EhAdministrador(c))
        throw db::Error(QStringLiteral("Permissão negada: somente administradores podem %1.").arg(acao));
}

// Returns the role as the server spells it. Callers should use that name in statements: a quoted
// identifier is case-sensitive, so "ANA" would miss a role called ana. A role without the right to
// log in counts as no login.
pg::Papel exigirLoginPg(const db::ProcedureCall &c, const QString &login)
{
    const auto papel = pg::AcharPapel(c, login);
    if (!papel || !papel->login)
        throw db::Error(QStringLiteral("O logon '%1' não existe.").arg(login));
    return *papel;
}

void spAddloginPg(db::ProcedureCall &c)
{
    exigirAdministradorPg(c, QStringLiteral("criar logons"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    const QString banco = texto(c, {"defdb"}, 3).trimmed();
    // On this engine a database is a schema, so the default database is looked up among the
    // program's schemas, without regard to case or accents. As on the other engine, it is only
    // checked and not stored.
    if (!banco.isEmpty()) {
        bool existe = false;
        for (const QString &e : pg::Esquemas(c))
            existe = existe || db::tsql::fold(e) == db::tsql::fold(banco);
        if (!existe)
            throw db::Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(banco));
    }
    // Logins and roles share one set of names on the server, so a role that cannot log in blocks
    // the name too. Folding also refuses names that differ only in case, which the server itself
    // would accept.
    if (pg::AcharPapel(c, login))
        throw db::Error(QStringLiteral("O logon '%1' já existe.").arg(login));
    // The role must exist before its password can be set, so this takes two steps. The password is
    // not part of this statement.
    pg::Executar(c, QStringLiteral("CREATE ROLE %1 LOGIN").arg(pg::Quotar(c, login)));
    db::postgres::setLoginPassword(pg::Conexao(c), login, texto(c, {"passwd", "password"}, 2));
}

// Unlike the other engine's body, this creates the role under the name without the domain:
// DOMINIO\ana becomes ana.
void spGrantloginPg(db::ProcedureCall &c)
{
    exigirAdministradorPg(c, QStringLiteral("conceder logons"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    const QString usuario = usuarioDoSistema(login).trimmed();
    if (usuario.isEmpty() || !os::systemUserExists(usuario))
        throw db::Error(QStringLiteral("'%1' não é um usuário do sistema operacional.").arg(login));
    // the server's peer or GSS login takes the system user under its own name; no password
    const auto papel = pg::AcharPapel(c, usuario);
    // There are three cases: no such role, which is created; a role that cannot log in, which
    // gains that right under its existing spelling; and a login, which needs no change, so
    // repeating the call does nothing.
    if (!papel)
        pg::Executar(c, QStringLiteral("CREATE ROLE %1 LOGIN").arg(pg::Quotar(c, usuario)));
    else if (!papel->login)
        pg::Executar(c, QStringLiteral("ALTER ROLE %1 LOGIN").arg(pg::Quotar(c, papel->nome)));
}

void spPasswordPg(db::ProcedureCall &c)
{
    QString login = texto(c, {"loginame", "loginname"}, 3).trimmed();
    const bool doProprio = login.isEmpty() || db::tsql::fold(login) == db::tsql::fold(c.login);
    if (doProprio) {
        login = c.login;
        if (!db::postgres::checkLoginPassword(pg::Conexao(c), login, texto(c, {"old"}, 1)))
            throw db::Error(QStringLiteral("A senha antiga do logon '%1' não confere.").arg(login));
    } else {
        exigirAdministradorPg(c, QStringLiteral("alterar a senha de outro logon"));
        // Replaces the typed name with the server's spelling before the password is set. The
        // caller's own login skips this and is taken from c.login.
        login = exigirLoginPg(c, login).nome;
    }
    db::postgres::setLoginPassword(pg::Conexao(c), login, texto(c, {"new"}, 2));
}

// Granting on the schema's tables takes its owner, or the administrator the schema was handed
// to with the grant option (who then owns the tables it makes): the server would otherwise grant
// nothing and only warn. The role whose new tables the defaults are for.
QString exigirDonoPg(const db::ProcedureCall &c, const QString &esquema)
{
    const QString dono = pg::DonoDoEsquema(c, esquema);
    // The owner, its members and a superuser all act for the owner, so the owner's name is
    // returned even when current_user is another role.
    if (pg::AgeComo(c, dono))
        return dono;
    const db::Rowset entregue = pg::Consultar(
        c, QStringLiteral("SELECT current_user, pg_catalog.has_schema_privilege(current_user, $1, 'USAGE WITH GRANT OPTION')"), {esquema});
    if (entregue.rows.empty() || !entregue.rows.front().value(1).toBool())
        throw db::Error(QStringLiteral("Permissão negada: somente o dono do banco de dados \"%1\" (%2) muda quem o usa.")
                            .arg(c.database, dono));
    // Returns the caller's own role in this case, because the default privileges set afterwards
    // must describe tables that this role creates, not those of the owner.
    return entregue.rows.front().value(0).toString();
}

void spGrantdbaccessPg(db::ProcedureCall &c)
{
    exigirAdministradorPg(c, QStringLiteral("conceder acesso ao banco de dados"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    QString usuario = texto(c, {"name_in_db"}, 2).trimmed();
    if (usuario.isEmpty())
        usuario = login;
    exigirNome(usuario, QStringLiteral("do usuário"));
    // The login is resolved before the names are compared, so the comparison and the grants use
    // the server's spelling.
    const pg::Papel papel = exigirLoginPg(c, login);
    // the server has no users apart from its roles
    if (db::tsql::fold(usuario) != db::tsql::fold(papel.nome))
        throw db::Error(QStringLiteral("No PostgreSQL o usuário de um logon no banco de dados tem o nome do logon: "
                                       "'%1' não pode ser o usuário '%2'.")
                            .arg(papel.nome, usuario));
    const QString esquema = pg::Esquema(c, c.database);
    const QString dono = exigirDonoPg(c, esquema);
    // Usuarios counts the schema's owner, so granting access to the owner is refused here as well.
    if (pg::Usuarios(c, esquema).contains(papel.nome))
        throw db::Error(QStringLiteral("O logon '%1' já tem o usuário '%2' no banco de dados \"%3\".").arg(login, papel.nome, c.database));
    const QString s = pg::Quotar(c, esquema), r = pg::Quotar(c, papel.nome), d = pg::Quotar(c, dono);
    // This grant is what makes the login a user, since Usuarios looks for it. It is made in both
    // cases below, because table rights are of no use without access to the schema.
    pg::Executar(c, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(s, r));
    // a company's work is its operators' role's: the user holds nothing of its own there
    const QString operadores = PapelDosOperadoresDoBanco(pg::Conexao(c), c.database);
    // Where the database has an operators' role, membership carries the rights and the procedure
    // ends here. The direct grants below would give the user rights that remain after leaving the
    // role.
    if (!operadores.isEmpty()) {
        pg::Executar(c, QStringLiteral("GRANT %1 TO %2").arg(pg::Quotar(c, operadores), r));
        return;
    }
    // what a user of another database holds: the data of its tables, now and later
    pg::Executar(c, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(s, r));
    // Inserting into a table whose default calls nextval needs a right on the sequence itself; the
    // grant on tables does not include it.
    pg::Executar(c, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(s, r));
    // The grants above reach only tables that exist now. This one covers later tables, but only
    // those created by the role in %3, which is why exigirDonoPg has to return the right one.
    pg::Executar(c, QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %3 IN SCHEMA %1 GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %2")
                        .arg(s, r, d));
    pg::Executar(c, QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %3 IN SCHEMA %1 GRANT USAGE, SELECT ON SEQUENCES TO %2").arg(s, r, d));
}

// Takes back what spGrantdbaccessPg gives, in the caller's database only. The login itself stays
// and can still have access elsewhere.
void spRevokedbaccessPg(db::ProcedureCall &c)
{
    exigirAdministradorPg(c, QStringLiteral("revogar acesso ao banco de dados"));
    const QString usuario = exigirNome(texto(c, {"name_in_db"}, 1), QStringLiteral("do usuário"));
    const QString esquema = pg::Esquema(c, c.database);
    const QString dono = exigirDonoPg(c, esquema);
    // Holds the server's spelling of the user, found by folded comparison; staying empty means
    // that no user matched.
    QString achado;
    for (const QString &u : pg::Usuarios(c, esquema))
        if (db::tsql::fold(u) == db::tsql::fold(usuario))
            achado = u;
    if (achado.isEmpty())
        throw db::Error(QStringLiteral("O usuário '%1' não existe no banco de dados \"%2\".").arg(usuario, c.database));
    // The owner appears among the users although its access does not come from a grant, so it has
    // to be refused by name.
    if (achado == dono)
        throw db::Error(QStringLiteral("O usuário '%1' é o dono do banco de dados \"%2\".").arg(achado, c.database));
    const QString s = pg::Quotar(c, esquema), r = pg::Quotar(c, achado), d = pg::Quotar(c, dono);
    // a user that comes back later starts with no rights of its own here, nor the operators'
    const QString operadores = PapelDosOperadoresDoBanco(pg::Conexao(c), c.database);
    // Membership is removed first, since it would keep the operators' rights alive even after
    // every direct grant is gone.
    if (!operadores.isEmpty())
        pg::Executar(c, QStringLiteral("REVOKE %1 FROM %2").arg(pg::Quotar(c, operadores), r));
    pg::Executar(c, QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(s, r));
    pg::Executar(c, QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(s, r));
    pg::Executar(c, QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM %2").arg(s, r));
    // Default privileges are kept per kind of object, so each kind needs its own statement.
    // Without these, tables created later would again be open to the removed user. The four
    // arguments are matched by number, so %4 may stand before %2.
    for (const char *tipo : {"TABLES", "SEQUENCES", "FUNCTIONS"})
        pg::Executar(c, QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %3 IN SCHEMA %1 REVOKE ALL ON %4 FROM %2")
                            .arg(s, r, d, QLatin1String(tipo)));
}

// Roles are the server's: who may make roles changes them.
void exigirQuemConcedePg(const db::ProcedureCall &c)
{
    if (!pg::EhAdministrador(c))
        throw db::Error(QStringLiteral("User does not have permission to perform this action."), db::ErrorCategory::Permission, 0, 15247);
}

// The reverse of exigirLoginPg: a role that can log in is a login, not a database role, so asking
// for one here gives the same error as a missing name.
pg::Papel exigirPapelPg(const db::ProcedureCall &c, const QString &nome)
{
    const auto papel = pg::AcharPapel(c, nome);
    if (!papel || papel->login)
        throw db::Error(QStringLiteral("The role '%1' does not exist in the current database.").arg(nome),
                        db::ErrorCategory::MissingObject, 0, 15014);
    return *papel;
}

void spAddrolePg(db::ProcedureCall &c)
{
    exigirQuemConcedePg(c);
    const QString nome = exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel"));
    // Fixed role names are refused even where the server has no role of that name. AcharPapel also
    // finds logins, so a new role cannot take a login's name.
    if (db::sqlite::Server::isFixedRole(nome) || pg::AcharPapel(c, nome))
        throw db::Error(QStringLiteral("User, group, or role '%1' already exists in the current database.").arg(nome),
                        db::ErrorCategory::Constraint, 0, 15023);
    pg::Executar(c, QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(pg::Quotar(c, nome)));
}

void spDroprolePg(db::ProcedureCall &c)
{
    exigirQuemConcedePg(c);
    const pg::Papel papel = exigirPapelPg(c, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")));
    // DROP ROLE on its own would succeed and silently end the memberships, so the check has to be
    // made here to keep members from losing their rights unnoticed.
    if (!pg::Consultar(c, QStringLiteral("SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = m.roleid "
                                         "WHERE r.rolname = $1"),
                       {papel.nome})
             .rows.empty())
        throw db::Error(QStringLiteral("The role has members. It must be empty before it can be dropped."),
                        db::ErrorCategory::Constraint, 0, 15144);
    // its rights in the caller's database go with it; the server refuses while it holds others
    const QString s = pg::Quotar(c, pg::Esquema(c, c.database)), r = pg::Quotar(c, papel.nome);
    // The revokes must come before DROP ROLE, because PostgreSQL will not drop a role that still
    // holds privileges on objects.
    pg::Executar(c, QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(s, r));
    pg::Executar(c, QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(s, r));
    pg::Executar(c, QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM %2").arg(s, r));
    pg::Executar(c, QStringLiteral("DROP ROLE %1").arg(r));
}

// Shared by adding and removing a member, so both check in the same order: the caller's right, the
// role, then the member. The role must be one without login, while the member may be a login or
// another role. Both come back in the server's spelling.
std::pair<pg::Papel, pg::Papel> papelEMembroPg(const db::ProcedureCall &c)
{
    exigirQuemConcedePg(c);
    const pg::Papel papel = exigirPapelPg(c, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")));
    const QString nome = exigirNome(texto(c, {"membername"}, 2), QStringLiteral("do membro"));
    const auto membro = pg::AcharPapel(c, nome);
    if (!membro)
        throw db::Error(QStringLiteral("User or role '%1' does not exist in this database.").arg(nome),
                        db::ErrorCategory::MissingObject, 0, 15410);
    return {papel, *membro};
}

void spAddrolememberPg(db::ProcedureCall &c)
{
    const auto [papel, membro] = papelEMembroPg(c);
    // Membership on the server is a grant of one role to another, so it holds in every schema
    // where the role has rights, not only in the caller's database.
    pg::Executar(c, QStringLiteral("GRANT %1 TO %2").arg(pg::Quotar(c, papel.nome), pg::Quotar(c, membro.nome)));
}

void spDroprolememberPg(db::ProcedureCall &c)
{
    const auto [papel, membro] = papelEMembroPg(c);
    pg::Executar(c, QStringLiteral("REVOKE %1 FROM %2").arg(pg::Quotar(c, papel.nome), pg::Quotar(c, membro.nome)));
}

// The ODBC type code and the server's type name that sp_columns reports for a column.
std::pair<int, QString> tipoOdbc(const db::ColumnInfo &coluna)
{
    // Keeps the name before the parenthesis, in lower case: "VARCHAR(30)" gives varchar. The two
    // synonyms below are then brought to the names reported to callers.
    QString nome = coluna.declaredType.section(u'(', 0, 0).trimmed().toLower();
    if (nome == u"integer")
        nome = QStringLiteral("int");
    if (nome == u"dec")
        nome = QStringLiteral("decimal");
    using T = db::ColumnType;
    // Where one program type stands for two server types, the declared name decides: Numeric gives
    // 3 for decimal and 2 otherwise, Double gives 7 for real and 6 otherwise. A column without a
    // known type falls out of the switch and is reported with the varchar code.
    switch (coluna.type) {
    case T::Char: return {1, nome};
    case T::VarChar: return {12, nome};
    case T::LongVarChar: return {-1, nome};
    case T::WChar: return {-8, nome};
    case T::VarWChar: return {-9, nome};
    case T::LongVarWChar: return {-10, nome};
    case T::Integer: return {4, nome};
    case T::SmallInt: return {5, nome};
    case T::BigInt: return {-5, nome};
    case T::Numeric: return {nome == u"decimal" ? 3 : 2, nome};
    case T::Currency: return {3, nome};
    case T::Double: return {nome == u"real" ? 7 : 6, nome};
    case T::DateTime: return {11, nome};
    case T::Boolean: return {-7, nome};
    case T::VarBinary: return {-3, nome};
    case T::LongVarBinary: return {-4, nome};
    case T::Empty: break;
    }
    return {12, nome};
}

// The server keeps a default's definition in parentheses: ('N'), (0).
QVariant definicaoDoPadrao(const QVariant &padrao)
{
    // A column without a default gives a null text, which differs from an empty default in
    // parentheses.
    if (padrao.isNull())
        return QVariant(QMetaType::fromType<QString>());
    const QString t = padrao.toString().trimmed();
    int nivel = 0;
    // Starting and ending with parentheses is not enough; the first must close at the very end. In
    // "(1)+(2)" the level returns to 0 at the third character with text still to come, so the
    // result is "((1)+(2))". "(0)" stays as it is and "0" becomes "(0)".
    bool externo = t.startsWith(u'(') && t.endsWith(u')');
    bool aspas = false;
    for (qsizetype i = 0; externo && i < t.size(); ++i) {
        // Parentheses inside a quoted text are not counted. A doubled quote switches the flag
        // twice and so leaves it unchanged.
        if (t[i] == u'\'')
            aspas = !aspas;
        else if (!aspas && t[i] == u'(')
            ++nivel;
        else if (!aspas && t[i] == u')' && --nivel == 0 && i + 1 < t.size())
            externo = false;
    }
    return externo ? t : QStringLiteral("(") + t + QStringLiteral(")");
}

// Lists the columns of the tables whose names match a pattern, in the layout of sp_columns. It
// reads the connection's catalogue instead of engine tables, so one body serves both engines. A
// pattern that matches nothing gives an empty result, not an error.
void spColumns(db::ProcedureCall &c)
{
    const db::Connection *conexao = c.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("sp_columns precisa de uma conexão."));
    const QString tabela = texto(c, {"table_name"}, 1).trimmed();
    if (tabela.isEmpty())
        throw db::Error(QStringLiteral("sp_columns precisa do nome da tabela."));
    // The database is the third parameter; left empty, it is the caller's current one. The second,
    // the owner, is not read, and each row reports dbo.
    QString banco = texto(c, {"table_qualifier"}, 3).trimmed();
    if (banco.isEmpty())
        banco = c.database;
    const QString coluna = texto(c, {"column_name"}, 4).trimmed();

    db::Rowset r;
    r.columns = {QStringLiteral("TABLE_QUALIFIER"), QStringLiteral("TABLE_OWNER"), QStringLiteral("TABLE_NAME"),
                 QStringLiteral("COLUMN_NAME"), QStringLiteral("DATA_TYPE"), QStringLiteral("TYPE_NAME"),
                 QStringLiteral("PRECISION"), QStringLiteral("LENGTH"), QStringLiteral("SCALE"),
                 QStringLiteral("RADIX"), QStringLiteral("NULLABLE"), QStringLiteral("REMARKS"),
                 QStringLiteral("COLUMN_DEF"), QStringLiteral("SQL_DATA_TYPE"), QStringLiteral("SQL_DATETIME_SUB"),
                 QStringLiteral("CHAR_OCTET_LENGTH"), QStringLiteral("ORDINAL_POSITION"), QStringLiteral("IS_NULLABLE")};
    const db::Catalog catalogo = conexao->catalog();
    for (const QString &t : catalogo.tables(banco)) {
        if (!CombinaComPadrao(tabela, t))
            continue;
        // Counted before the column filter, so ORDINAL_POSITION is the place in the table: a
        // pattern that matches only the third column reports 3, not 1.
        int posicao = 0;
        for (const db::ColumnInfo &col : catalogo.columns(t, banco)) {
            ++posicao;
            if (!CombinaComPadrao(coluna, col.name))
                continue;
            const auto [codigo, nomeDoTipo] = tipoOdbc(col);
            // The codes -8, -9 and -10 are the wide text types, which is what "<= -8" selects.
            // Code -5 (bigint) and the binary codes -3 and -4 stay outside.
            const bool ehTexto = codigo == 1 || codigo == 12 || codigo == -1 || codigo <= -8;
            const bool numero = col.type == db::ColumnType::Numeric || col.type == db::ColumnType::Currency;
            const int precisao = ehTexto ? col.definedSize : (numero ? col.precision : 0);
            // LENGTH is in bytes and PRECISION in characters: an nvarchar(50) reports 50 and 100,
            // a varchar(50) reports 50 twice. Types that are neither text nor Numeric or Currency
            // report 0 in both.
            const int tamanho = codigo <= -8 ? col.definedSize * 2 : precisao;
            // The 18 values follow the order of r.columns and must be changed together with it.
            // Scale and radix are null except for Numeric and Currency, and the octet length is
            // null except for text.
            r.rows.push_back({banco, QStringLiteral("dbo"), t, col.name, codigo, nomeDoTipo, precisao, tamanho,
                              numero ? QVariant(col.scale) : QVariant(), numero ? QVariant(10) : QVariant(),
                              col.nullable ? 1 : 0, QVariant(), definicaoDoPadrao(col.defaultValue), codigo, QVariant(),
                              ehTexto ? QVariant(tamanho) : QVariant(), posicao,
                              col.nullable ? QStringLiteral("YES") : QStringLiteral("NO")});
        }
    }
    c.results.push_back(std::move(r));
}

}

// Joins the fixed level to the second word of the engine's description: "SQLite 3.45.1" would give
// 12.0.3.45.1. xp_msver takes its numeric version, 12, from the part before the first dot.
QString VersaoDoServidor()
{
    // 12.0: statements are those of that server level (CREATE LOGIN, not sp_addlogin).
    return QStringLiteral("12.0.") + db::sqlite::engineVersion().section(u' ', 1);
}

// Binds each procedure name to its body. Those that change logins, users or roles go through
// PorMotor with one body for each engine, so a new one needs both. The remaining three are
// registered directly: xp_msver asks for the engine itself, xp_loginconfig does not depend on it,
// and sp_columns works from the catalogue.
void RegistrarProcedimentosDoServidor()
{
    db::registerProcedure(QStringLiteral("xp_msver"), xpMsver);
    db::registerProcedure(QStringLiteral("xp_loginconfig"), xpLoginconfig);
    db::registerProcedure(QStringLiteral("sp_addlogin"), pg::PorMotor(spAddlogin, spAddloginPg));
    db::registerProcedure(QStringLiteral("sp_grantlogin"), pg::PorMotor(spGrantlogin, spGrantloginPg));
    db::registerProcedure(QStringLiteral("sp_password"), pg::PorMotor(spPassword, spPasswordPg));
    db::registerProcedure(QStringLiteral("sp_grantdbaccess"), pg::PorMotor(spGrantdbaccess, spGrantdbaccessPg));
    db::registerProcedure(QStringLiteral("sp_revokedbaccess"), pg::PorMotor(spRevokedbaccess, spRevokedbaccessPg));
    db::registerProcedure(QStringLiteral("sp_addrole"), pg::PorMotor(spAddrole, spAddrolePg));
    db::registerProcedure(QStringLiteral("sp_droprole"), pg::PorMotor(spDroprole, spDroprolePg));
    db::registerProcedure(QStringLiteral("sp_addrolemember"), pg::PorMotor(spAddrolemember, spAddrolememberPg));
    db::registerProcedure(QStringLiteral("sp_droprolemember"), pg::PorMotor(spDroprolemember, spDroprolememberPg));
    db::registerProcedure(QStringLiteral("sp_columns"), spColumns);
}

}
