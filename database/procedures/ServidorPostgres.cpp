/*
 * Gives the server procedures a small set of questions and commands for PostgreSQL, run on the
 * connection that is current in the caller's session. Queries go through Consultar with bound
 * values and commands through Executar, whose identifiers the caller must first pass through
 * Quotar. The role and schema questions read the server's catalogue anew on each call and keep
 * nothing, so an answer reflects the server at that moment.
 */
#include "database/procedures/ServidorPostgres.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Functions.h"

#include <algorithm>

namespace database::postgres {

bool NoPostgres(const db::Session &sessao)
{
    return sessao.dialect().name() == u"PostgreSQL";
}

// The engine is looked up on each call, not when the procedure is registered, so one registration
// serves sessions on either engine.
db::Procedure PorMotor(db::Procedure sqlite, db::Procedure postgres)
{
    return [sqlite = std::move(sqlite), postgres = std::move(postgres)](db::ProcedureCall &c) {
        (NoPostgres(c.session) ? postgres : sqlite)(c);
    };
}

// Raises when the session has no current connection, so the reference is valid for the functions
// here that use it without a check.
db::Connection &Conexao(const db::ProcedureCall &c)
{
    db::Connection *conexao = c.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("O procedimento precisa de uma conexão com o banco de dados."));
    return *conexao;
}

db::Rowset Consultar(const db::ProcedureCall &c, const QString &sql, const QVariantList &valores)
{
    return c.session.queryNative(Conexao(c), sql, valores);
}

void Executar(const db::ProcedureCall &c, const QString &sql)
{
    c.session.executeNative(Conexao(c), sql);
}

QString Quotar(const db::ProcedureCall &c, const QString &nome)
{
    return c.session.dialect().quoteIdentifier(nome);
}

namespace {

// Reads a yes/no answer. No row, no column and a null all count as no, so a permission test that
// finds nothing refuses.
bool verdade(const db::Rowset &r)
{
    return !r.rows.empty() && !r.rows.front().isEmpty() && r.rows.front().front().toBool();
}

// Names are compared trimmed and without regard to case. The stable sort keeps names that are
// equal under that rule in the order the query gave them.
void ordenarComoOServidor(QStringList &nomes)
{
    std::stable_sort(nomes.begin(), nomes.end(),
                     [](const QString &a, const QString &b) { return a.trimmed().toCaseFolded() < b.trimmed().toCaseFolded(); });
}

// The first column of every row, in the server's order of names.
QStringList nomesOrdenados(const db::Rowset &r)
{
    QStringList out;
    for (const QVariantList &linha : r.rows)
        out << linha.value(0).toString();
    ordenarComoOServidor(out);
    return out;
}

}

bool EhAdministrador(const db::ProcedureCall &c)
{
    return verdade(Consultar(c, QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_catalog.pg_roles WHERE rolname = current_user")));
}

// PostgreSQL can hold both "Ana" and "ana". An exact match returns at once, even after a looser
// one was seen; otherwise the first role equal after folding is kept. Roles whose names start with
// pg_ are left out. The result carries the server's spelling, which quoted identifiers need.
std::optional<Papel> AcharPapel(const db::ProcedureCall &c, const QString &nome)
{
    const QString n = nome.trimmed();
    const db::Rowset r = Consultar(c, QStringLiteral("SELECT rolname, rolcanlogin FROM pg_catalog.pg_roles WHERE rolname NOT LIKE 'pg\\_%'"));
    std::optional<Papel> achado;
    for (const QVariantList &linha : r.rows) {
        const Papel p{linha.value(0).toString(), linha.value(1).toBool()};
        if (p.nome == n)
            return p;
        if (!achado && db::tsql::fold(p.nome) == db::tsql::fold(n))
            achado = p;
    }
    return achado;
}

QString Esquema(const db::ProcedureCall &c, const QString &banco)
{
    // The temporary schema is not a database of the program, so it is refused in the same way as
    // an unknown name.
    const auto esquema = c.session.schemaOf(banco, Conexao(c));
    if (!esquema || *esquema == u"pg_temp")
        throw db::Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(banco));
    return *esquema;
}

QStringList Esquemas(const db::ProcedureCall &c)
{
    const db::Rowset r = Consultar(c, QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                                                     "AND nspname NOT IN ('information_schema', 'public')"));
    return nomesOrdenados(r);
}

QStringList Usuarios(const db::ProcedureCall &c, const QString &esquema)
{
    // Counts the owner and roles with USAGE granted to them by name. Access that comes through
    // another role or through PUBLIC does not make a user. A schema with a null access list yields
    // its owner only.
    const db::Rowset r = Consultar(
        c, QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_roles r, pg_catalog.pg_namespace n WHERE n.nspname = $1 "
                          "AND r.rolcanlogin AND (r.oid = n.nspowner OR EXISTS (SELECT 1 FROM pg_catalog.aclexplode(n.nspacl) a "
                          "WHERE a.grantee = r.oid AND a.privilege_type = 'USAGE'))"),
        {esquema});
    return nomesOrdenados(r);
}

QString DonoDoEsquema(const db::ProcedureCall &c, const QString &esquema)
{
    const db::Rowset r = Consultar(c, QStringLiteral("SELECT pg_catalog.pg_get_userbyid(nspowner) FROM pg_catalog.pg_namespace "
                                                     "WHERE nspname = $1"),
                                   {esquema});
    // An unknown schema gives an empty name, not an error.
    return r.rows.empty() ? QString() : r.rows.front().value(0).toString();
}

// True for a superuser whatever the role is; otherwise the caller needs the role's privileges in
// effect, which the 'USAGE' test checks.
bool AgeComo(const db::ProcedureCall &c, const QString &papel)
{
    return verdade(Consultar(c, QStringLiteral("SELECT coalesce((SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user), "
                                               "false) OR pg_catalog.pg_has_role(current_user, $1, 'USAGE')"),
                             {papel}));
}

}
