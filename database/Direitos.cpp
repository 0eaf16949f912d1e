#include "database/Direitos.h"
#include "database/EsquemaPostgres.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"

#include <QCryptographicHash>

namespace database {

namespace {

const QString kPapelSqlite = QStringLiteral("Operadores");

QString citadoNoDireito(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The name the server gives the database, as its files or schemas spell it.
QString bancoNoServidor(const db::sqlite::Server &servidor, const QString &banco)
{
    for (const QString &b : servidor.databases())
        if (db::tsql::fold(b) == db::tsql::fold(banco))
            return b;
    throw db::Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(banco));
}

QString esquemaDoBancoPg(db::Connection &c, const QString &banco)
{
    const std::optional<QString> esquema = c.session().schemaOf(banco, c);
    if (!esquema)
        throw db::Error(QStringLiteral("O banco '%1' não está ao alcance da conexão '%2'").arg(banco, c.name()));
    return *esquema;
}

QVariant valorDoDireitoPg(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    const db::Rowset r = c.session().queryNative(c, sql, valores);
    return r.rows.empty() || r.rows.front().isEmpty() ? QVariant() : r.rows.front().front();
}

void executarDireitoPg(db::Connection &c, const QString &sql)
{
    c.session().executeNative(c, sql);
}

bool papelDoDireitoExistePg(db::Connection &c, const QString &papel)
{
    return valorDoDireitoPg(c, QStringLiteral("SELECT count(*) FROM pg_catalog.pg_roles WHERE rolname = $1"), {papel}).toLongLong() > 0;
}

void aplicarSqlite(db::Connection &c, const QString &banco, TipoBanco tipo)
{
    db::sqlite::Server servidor(c.session().server());
    const QString nome = bancoNoServidor(servidor, banco);
    bool temPapel = false;
    for (const QString &r : servidor.roles(nome))
        temPapel = temPapel || db::tsql::fold(r) == db::tsql::fold(kPapelSqlite);
    if (!temPapel)
        servidor.addRole(nome, kPapelSqlite);
    servidor.recordRights(nome, QStringLiteral("REVOKE SELECT, INSERT, UPDATE, DELETE, EXECUTE FROM public"));
    servidor.recordRights(nome, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE TO %1").arg(citadoNoDireito(kPapelSqlite)));
    if (tipo == TipoBanco::Empresa)
        for (const QString &tabela : TabelasDosAdministradores())
            servidor.recordRights(nome, QStringLiteral("DENY INSERT, UPDATE, DELETE ON %1 TO %2").arg(citadoNoDireito(tabela), citadoNoDireito(kPapelSqlite)));
    const QStringList membros = servidor.roleMembers(nome, kPapelSqlite);
    for (const QString &usuario : servidor.users(nome))
        if (db::tsql::fold(usuario) != u"dbo" && !membros.contains(db::tsql::fold(usuario)) && !membros.contains(usuario.toCaseFolded()))
            servidor.addRoleMember(nome, kPapelSqlite, usuario);
}

// The role whose new tables the default privileges are for: the schema's owner, or the
// administrator it was handed to with the grant option.
QString quemCriaNoEsquemaPg(db::Connection &c, const QString &esquema)
{
    const QString dono = valorDoDireitoPg(c, QStringLiteral("SELECT pg_catalog.pg_get_userbyid(nspowner) FROM pg_catalog.pg_namespace "
                                                   "WHERE nspname = $1"),
                                 {esquema})
                             .toString();
    if (valorDoDireitoPg(c, QStringLiteral("SELECT pg_catalog.pg_has_role(current_user, $1, 'USAGE')"), {dono}).toBool())
        return dono;
    return valorDoDireitoPg(c, QStringLiteral("SELECT current_user")).toString();
}

void aplicarPostgres(db::Connection &c, const QString &banco, TipoBanco tipo)
{
    const QString esquema = esquemaDoBancoPg(c, banco);
    const QString papel = PapelDosOperadores(c, banco);
    const QString s = citadoNoDireito(esquema), r = citadoNoDireito(papel), d = citadoNoDireito(quemCriaNoEsquemaPg(c, esquema));
    // Another company of the same schema name may be creating the role at this moment (the
    // role is the cluster's): whoever comes second takes the one made.
    if (!papelDoDireitoExistePg(c, papel))
        executarDireitoPg(c, QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; "
                                            "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$").arg(r));
    // the role's members reach the schema through USAGE of their own (a user of the database)
    executarDireitoPg(c, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(s, r));
    executarDireitoPg(c, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(s, r));
    executarDireitoPg(c, QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %3 IN SCHEMA %1 GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %2")
                      .arg(s, r, d));
    executarDireitoPg(c, QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %3 IN SCHEMA %1 GRANT USAGE, SELECT ON SEQUENCES TO %2").arg(s, r, d));
    executarDireitoPg(c, QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM PUBLIC").arg(s));

    // the operators: not the administrators, who keep what they own
    const db::Rowset usuarios = c.session().queryNative(
        c, QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_roles r, pg_catalog.pg_namespace n WHERE n.nspname = $1 "
                          "AND r.rolcanlogin AND r.oid <> n.nspowner AND NOT r.rolsuper AND NOT r.rolcreaterole "
                          "AND r.rolname <> current_user AND EXISTS (SELECT 1 FROM pg_catalog.aclexplode(n.nspacl) a "
                          "WHERE a.grantee = r.oid AND a.privilege_type = 'USAGE')"),
        {esquema});
    QStringList protegidas;
    if (tipo == TipoBanco::Empresa) {
        const db::Rowset tabelas = c.session().queryNative(
            c, QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE n.nspname = $1 AND c.relkind IN ('r', 'p')"),
            {esquema});
        for (const auto &linha : tabelas.rows) {
            const QString t = linha.front().toString();
            for (const QString &p : TabelasDosAdministradores())
                if (db::tsql::fold(p) == db::tsql::fold(t))
                    protegidas << t;
        }
    }
    // the revision counter is the schema's own too
    protegidas << QStringLiteral("tessela_esquema");
    for (const auto &linha : usuarios.rows) {
        const QString u = citadoNoDireito(linha.front().toString());
        executarDireitoPg(c, QStringLiteral("GRANT %1 TO %2").arg(r, u));
        // what the user held of its own is now the role's, but the protected tables
        for (const QString &t : protegidas)
            if (valorDoDireitoPg(c, QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = $1 AND tablename = $2"),
                        {esquema, t}).toLongLong() > 0)
                executarDireitoPg(c, QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.%2 FROM %3").arg(s, citadoNoDireito(t), u));
    }
    for (const QString &t : protegidas) {
        if (valorDoDireitoPg(c, QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = $1 AND tablename = $2"),
                    {esquema, t}).toLongLong() == 0)
            continue;
        executarDireitoPg(c, QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.%2 FROM %3, PUBLIC").arg(s, citadoNoDireito(t), r));
    }
    // an operator marks his own first password replaced (the procedure runs under his login)
    for (const QString &t : protegidas)
        if (t.compare(QLatin1String("OPERADOR"), Qt::CaseInsensitive) == 0)
            executarDireitoPg(c, QStringLiteral("GRANT UPDATE (\"TrocarSenha\") ON %1.%2 TO %3").arg(s, citadoNoDireito(t), r));
}

}

const QStringList &TabelasDosAdministradores()
{
    static const QStringList tabelas{QStringLiteral("OPERADOR"), QStringLiteral("GRPOPD"),   QStringLiteral("PERMISS"),
                                     QStringLiteral("CONFIG"),   QStringLiteral("CCustoOperador"), QStringLiteral("OPLOCAL"),
                                     QStringLiteral("OPCONTA"),  QStringLiteral("PrgAgr"),   QStringLiteral("PrgAgrPar")};
    return tabelas;
}

QString PapelDosOperadores(db::Connection &conexao, const QString &banco)
{
    if (!NoPostgres(conexao))
        return kPapelSqlite;
    // Named after the schema alone, so a company copied to another PostgreSQL database (a
    // template, a restore) keeps the role its rights name. Shared by the schemas of that name
    // in other databases, it reaches none of them: a schema is reached through the USAGE
    // each user holds of his own.
    const QString esquema = esquemaDoBancoPg(conexao, banco);
    QString nome = QStringLiteral("Operadores_") + esquema;
    // the server keeps 63 bytes of a name
    if (nome.toUtf8().size() > 63)
        nome = QStringLiteral("Operadores_")
               + QString::fromLatin1(QCryptographicHash::hash(esquema.toUtf8(), QCryptographicHash::Sha256).toHex().left(40));
    return nome;
}

void AplicarDireitosDosOperadores(db::Connection &conexao, const QString &banco, TipoBanco tipo)
{
    if (NoPostgres(conexao))
        aplicarPostgres(conexao, banco, tipo);
    else
        aplicarSqlite(conexao, banco, tipo);
}

QString PapelDosOperadoresDoBanco(db::Connection &conexao, const QString &banco)
{
    if (!NoPostgres(conexao)) {
        db::sqlite::Server servidor(conexao.session().server());
        for (const QString &r : servidor.roles(bancoNoServidor(servidor, banco)))
            if (db::tsql::fold(r) == db::tsql::fold(kPapelSqlite))
                return r;
        return {};
    }
    // a role of that name serves a schema only where it holds that schema's tables
    const QString papel = PapelDosOperadores(conexao, banco);
    const bool vale = valorDoDireitoPg(conexao, QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace, "
        "pg_catalog.aclexplode(c.relacl) a JOIN pg_catalog.pg_roles r ON r.oid = a.grantee "
        "WHERE n.nspname = $1 AND r.rolname = $2)"), {esquemaDoBancoPg(conexao, banco), papel}).toBool();
    return vale ? papel : QString();
}

void IncluirNoPapelDosOperadores(db::Connection &conexao, const QString &banco, const QString &usuario)
{
    if (NoPostgres(conexao)) {
        const QString papel = PapelDosOperadoresDoBanco(conexao, banco);
        if (!papel.isEmpty())
            executarDireitoPg(conexao, QStringLiteral("GRANT %1 TO %2").arg(citadoNoDireito(papel), citadoNoDireito(usuario)));
        return;
    }
    db::sqlite::Server servidor(conexao.session().server());
    const QString nome = bancoNoServidor(servidor, banco);
    for (const QString &r : servidor.roles(nome))
        if (db::tsql::fold(r) == db::tsql::fold(kPapelSqlite)) {
            servidor.addRoleMember(nome, r, usuario);
            return;
        }
}

}
