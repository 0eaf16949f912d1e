/*
 * Moves or clears the bank closing date after checking the caller's right to do so. On PostgreSQL
 * the call is handed to the schema's own function; on SQLite the right is looked up here and the
 * table is then updated directly.
 */
#include "database/procedures/FechamentoBancario.h"
#include "database/procedures/ServidorPostgres.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"

#include <mutex>

namespace database {

namespace {

QString citadoNoFechamento(const QString &nome)
{
    // Doubles inner quotes so that any schema name stays one identifier in the SQL text: a"b
    // becomes "a""b".
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

const QString kSemDireitoAoFechamento = QString::fromUtf8("Operador sem permissão para alterar a data do fechamento bancário");

// Whether the login may move the date: the database's owners pass; an operator by his row.
bool podeFecharSqlite(db::ProcedureCall &c, db::Connection &conexao, const QString &schema)
{
    db::sqlite::Server servidor(c.session.server());
    // An owner of the database passes without needing a row in OPERADOR.
    if (servidor.permissionsOf(c.database, c.login).owner)
        return true;
    const db::Rowset r = c.session.queryNative(
        conexao,
        QStringLiteral("SELECT count(*) FROM %1.OPERADOR o WHERE o.NOME = ?1 COLLATE NOCASE AND (o.SUPER = 'S' OR EXISTS "
                       "(SELECT 1 FROM %1.PERMISS p WHERE p.Grupo = o.GRUPO COLLATE NOCASE "
                       "AND p.Nome IN ('imnFechamentoBancario', 'immFecharMovimentacaoBancaria')))")
            .arg(citadoNoFechamento(schema)),
        {c.login});
    return !r.rows.empty() && r.rows.front().value(0).toLongLong() > 0;
}

void alterarFechamento(db::ProcedureCall &c)
{
    db::Connection &conexao = postgres::Conexao(c);
    const QString schema = c.session.schemaOf(c.database, conexao).value_or(QStringLiteral("main"));
    const QVariant data = c.input(QStringLiteral("Data"));
    // A null date is kept as null and written as such, which clears the closing.
    const QVariant valor = data.isNull() ? QVariant() : QVariant(data.toDateTime());
    if (postgres::NoPostgres(c.session)) {
        c.session.queryNative(conexao, QStringLiteral("SELECT %1.\"AlterarFechamentoBancario\"($1::timestamp)").arg(citadoNoFechamento(schema)),
                              {valor});
        return;
    }
    // The right must be tested before the update, since the update itself does not look at the
    // login.
    if (!podeFecharSqlite(c, conexao, schema))
        throw db::Error(kSemDireitoAoFechamento, db::ErrorCategory::Permission, 0, 229);
    c.session.executeNative(conexao, QStringLiteral("UPDATE %1.PEMPRESA SET DataFechamentoBanco = ?").arg(citadoNoFechamento(schema)),
                            {valor});
}

}

void RegistrarProcedimentoDoFechamentoBancario()
{
    static std::once_flag feito;
    // Runs the registration once, however often it is called.
    std::call_once(feito, [] { db::registerProcedure(QStringLiteral("AlterarFechamentoBancario"), alterarFechamento); });
}

}
