#include "database/Direitos.h"
#include "database/EsquemaPostgres.h"
#include "database/schema/ClassesDasTabelas.h"

#include "platform/db/Catalog.h"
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

// The columns of a table as the database spells them, none when the table is not there.
QStringList colunasDaTabela(db::Connection &c, const QString &esquema, const QString &tabela)
{
    QStringList colunas;
    if (const auto info = c.session().tableColumns(esquema, tabela); info && !info->view)
        for (const auto &coluna : info->columns)
            colunas << coluna.name;
    return colunas;
}

QString tabelaNoEsquema(db::Connection &c, const QString &esquema, const QString &tabela)
{
    const auto info = c.session().tableColumns(esquema, tabela);
    return info && !info->view ? info->name : QString();
}

// What the operators may not write of one table: the whole table, or some of its columns.
struct Restricao {
    QString tabela;            // as the database spells it
    bool tabelaInteira = false;  // INSERT, UPDATE and DELETE
    QStringList colunas;       // UPDATE of these columns only (with tabelaInteira: the columns
                               // operators may still update, the table's other columns denied)
    QStringList todas;         // every column of the table
};

std::vector<Restricao> restricoes(db::Connection &c, const QString &esquema, TipoBanco tipo)
{
    std::vector<Restricao> out;
    auto colunasDeOutraClasse = [&](const QString &tabela, bool trabalho) {
        QStringList colunas;
        for (const ClasseDeColuna &k : ClassesDasColunas(tipo))
            if (QString::fromUtf8(k.tabela).compare(tabela, Qt::CaseInsensitive) == 0
                && (k.classe == ClasseDaTabela::Trabalho) == trabalho)
                colunas << QString::fromUtf8(k.coluna);
        return colunas;
    };
    for (const ClasseDeTabela &classe : ClassesDasTabelas(tipo)) {
        const QString nome = tabelaNoEsquema(c, esquema, QString::fromUtf8(classe.tabela));
        if (nome.isEmpty())
            continue;
        Restricao r;
        r.tabela = nome;
        r.todas = colunasDaTabela(c, esquema, nome);
        const bool trabalho = classe.classe == ClasseDaTabela::Trabalho;
        // a work table's parameter columns, or a closed table's columns operators still move
        const QStringList outras = colunasDeOutraClasse(nome, !trabalho);
        for (const QString &col : outras)
            for (const QString &existente : r.todas)
                if (existente.compare(col, Qt::CaseInsensitive) == 0)
                    r.colunas << existente;
        r.tabelaInteira = !trabalho;
        if (trabalho && r.colunas.isEmpty())
            continue;
        out.push_back(std::move(r));
    }
    return out;
}

// The engine tells its rights no inserted columns: each parameter column of a work table gets a
// trigger that asks the session, for a value other than the column's default, whether the
// login may insert it. Made again at every application, so a changed class reaches them.
void vigiarInsercoesSqlite(db::Connection &c, const QString &esquema, TipoBanco tipo, bool criar)
{
    const QString s = citadoNoDireito(esquema);
    const db::Rowset existentes = c.session().queryNative(
        c, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'trigger' AND name LIKE 'tessela_insercao_%'").arg(s));
    for (const auto &linha : existentes.rows)
        c.session().executeNative(c, QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(s, citadoNoDireito(linha.front().toString())));
    if (!criar)
        return;
    for (const Restricao &r : restricoes(c, esquema, tipo)) {
        if (r.tabelaInteira)
            continue;
        const auto info = c.session().tableColumns(esquema, r.tabela);
        if (!info)
            continue;
        for (const QString &coluna : r.colunas) {
            QString padrao;
            for (const auto &col : info->columns)
                if (col.name == coluna && !col.defaultValue.isNull())
                    padrao = col.defaultValue.toString();
            const QString novo = QStringLiteral("NEW.") + citadoNoDireito(coluna);
            const QString literal = [](QString t) { return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\''; }(r.tabela);
            const QString literalColuna = [](QString t) { return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\''; }(coluna);
            c.session().executeNative(
                c, QStringLiteral("CREATE TRIGGER %1.%2 BEFORE INSERT ON %3 WHEN %4 IS NOT NULL%5 BEGIN "
                                  "SELECT tessela_insercao_da_coluna(%6, %7); END")
                       .arg(s, citadoNoDireito(QStringLiteral("tessela_insercao_%1_%2").arg(r.tabela, coluna)), citadoNoDireito(r.tabela), novo,
                            padrao.isEmpty() ? QString() : QStringLiteral(" AND %1 IS NOT (%2)").arg(novo, padrao), literal, literalColuna));
        }
    }
}

void aplicarSqlite(db::Connection &c, const QString &banco, TipoBanco tipo, bool vigias)
{
    db::sqlite::Server servidor(c.session().server());
    const QString nome = bancoNoServidor(servidor, banco);
    bool temPapel = false;
    for (const QString &r : servidor.roles(nome))
        temPapel = temPapel || db::tsql::fold(r) == db::tsql::fold(kPapelSqlite);
    if (!temPapel)
        servidor.addRole(nome, kPapelSqlite);
    const QString papel = citadoNoDireito(kPapelSqlite);
    QStringList instrucoes{QStringLiteral("REVOKE SELECT, INSERT, UPDATE, DELETE, EXECUTE FROM public"),
                           QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE TO %1").arg(papel)};
    // what triggers and the database's procedures write is theirs, not the operator's: a
    // denied log table still takes their rows
    const QString esquema = c.session().schemaOf(banco, c).value_or(QStringLiteral("main"));
    for (const Restricao &r : restricoes(c, esquema, tipo)) {
        const QString t = citadoNoDireito(r.tabela);
        if (r.tabelaInteira && r.colunas.isEmpty()) {
            instrucoes << QStringLiteral("DENY INSERT, UPDATE, DELETE ON %1 TO %2").arg(t, papel);
            continue;
        }
        QStringList negadas;
        for (const QString &col : r.tabelaInteira ? r.todas : r.colunas)
            if (!r.tabelaInteira || !r.colunas.contains(col))
                negadas << citadoNoDireito(col);
        if (r.tabelaInteira)
            instrucoes << QStringLiteral("DENY INSERT, DELETE ON %1 TO %2").arg(t, papel);
        if (!negadas.isEmpty())
            instrucoes << QStringLiteral("DENY UPDATE (%1) ON %2 TO %3").arg(negadas.join(QStringLiteral(", ")), t, papel);
        // a new row may not bring a parameter either
        if (!r.tabelaInteira && !negadas.isEmpty())
            instrucoes << QStringLiteral("DENY INSERT (%1) ON %2 TO %3").arg(negadas.join(QStringLiteral(", ")), t, papel);
    }
    servidor.recordRights(nome, instrucoes);
    if (vigias)
        vigiarInsercoesSqlite(c, esquema, tipo, true);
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

// Another company of the same schema name may be creating the role at this moment (the
// role is the cluster's): whoever comes second takes the one made.
bool criarPapelPg(db::Connection &c, const QString &papel)
{
    if (papelDoDireitoExistePg(c, papel))
        return false;
    executarDireitoPg(c, QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; "
                                        "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$")
                             .arg(citadoNoDireito(papel)));
    return true;
}

void aplicarPostgres(db::Connection &c, const QString &banco, TipoBanco tipo)
{
    const QString esquema = esquemaDoBancoPg(c, banco);
    const QString papel = PapelDosOperadores(c, banco);
    const QString s = citadoNoDireito(esquema), r = citadoNoDireito(papel), d = citadoNoDireito(quemCriaNoEsquemaPg(c, esquema));
    criarPapelPg(c, papel);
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
    std::vector<Restricao> lista = restricoes(c, esquema, tipo);
    // the revision counter is the schema's own too
    if (valorDoDireitoPg(c, QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = $1 AND tablename = 'tessela_esquema'"),
                         {esquema}).toLongLong() > 0)
        lista.push_back({QStringLiteral("tessela_esquema"), true, {}, {}});
    QStringList deQuem{r, QStringLiteral("PUBLIC")};
    for (const auto &linha : usuarios.rows) {
        const QString u = citadoNoDireito(linha.front().toString());
        executarDireitoPg(c, QStringLiteral("GRANT %1 TO %2").arg(r, u));
        // what the user held of its own is now the role's, but what the classes close
        deQuem << u;
    }
    for (const Restricao &t : lista) {
        const QString tabela = s + u'.' + citadoNoDireito(t.tabela);
        if (t.tabelaInteira) {
            executarDireitoPg(c, QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1 FROM %2").arg(tabela, deQuem.join(QStringLiteral(", "))));
            // a column operators still move, as a counter of the parameters
            if (!t.colunas.isEmpty()) {
                QStringList cols;
                for (const QString &col : t.colunas)
                    cols << citadoNoDireito(col);
                executarDireitoPg(c, QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3").arg(cols.join(QStringLiteral(", ")), tabela, r));
            }
            continue;
        }
        // a work table with columns only administrators change: UPDATE of the others alone
        QStringList livres;
        for (const QString &col : t.todas)
            if (!t.colunas.contains(col))
                livres << citadoNoDireito(col);
        // (nor bring them in a new row: a column left out takes its default)
        executarDireitoPg(c, QStringLiteral("REVOKE INSERT, UPDATE ON %1 FROM %2").arg(tabela, deQuem.join(QStringLiteral(", "))));
        executarDireitoPg(c, QStringLiteral("GRANT INSERT (%1), UPDATE (%1) ON %2 TO %3").arg(livres.join(QStringLiteral(", ")), tabela, r));
    }
    // an operator marks his own first password replaced (the procedure runs under his login)
    for (const Restricao &t : lista)
        if (t.tabela.compare(QLatin1String("OPERADOR"), Qt::CaseInsensitive) == 0)
            executarDireitoPg(c, QStringLiteral("GRANT UPDATE (\"TrocarSenha\") ON %1.%2 TO %3").arg(s, citadoNoDireito(t.tabela), r));
    // the log's writers run as their owner: only the operators call them, never PUBLIC
    const db::Rowset escritores = c.session().queryNative(
        c, QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
                          "WHERE n.nspname = $1 AND p.prosecdef AND p.prorettype <> 'pg_catalog.trigger'::regtype"),
        {esquema});
    for (const auto &linha : escritores.rows) {
        executarDireitoPg(c, QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(linha.front().toString()));
        executarDireitoPg(c, QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(linha.front().toString(), r));
    }
}

}

const QStringList &TabelasDosAdministradores()
{
    static const QStringList tabelas = TabelasDaClasse(TipoBanco::Empresa, ClasseDaTabela::Direitos);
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

void AplicarDireitosDosOperadores(db::Connection &conexao, const QString &banco, TipoBanco tipo, bool vigias)
{
    if (NoPostgres(conexao))
        aplicarPostgres(conexao, banco, tipo);
    else
        aplicarSqlite(conexao, banco, tipo, vigias);
}

QString CriarPapelDosOperadores(db::Connection &conexao, const QString &banco)
{
    if (!NoPostgres(conexao))
        return {};
    const QString papel = PapelDosOperadores(conexao, banco);
    return criarPapelPg(conexao, papel) ? papel : QString();
}

void VigiasDasInsercoes(db::Connection &conexao, const QString &banco, TipoBanco tipo, bool criar)
{
    if (NoPostgres(conexao))
        return;
    vigiarInsercoesSqlite(conexao, conexao.session().schemaOf(banco, conexao).value_or(QStringLiteral("main")), tipo, criar);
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
