/*
 * Provides the figures on sellers' commissions and on settled documents as scalar functions for
 * SQL statements. Each function reads what it needs through the calling session's connection and
 * writes nothing. They differ on null arguments: the commission and the settled share give null,
 * the check for a paid commission gives "N".
 */
#include "database/procedures/Comissoes.h"

#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace database {

namespace {

// First column of the first row, or null when there is no connection or no row.
QVariant primeiro(db::FunctionCall &c, const QString &sql, const QVariantList &valores)
{
    if (!c.connection)
        return {};
    const db::Rowset r = c.session.queryNative(*c.connection, sql, valores);
    return r.rows.empty() || r.rows.front().isEmpty() ? QVariant() : r.rows.front().front();
}

QVariant comissao(db::FunctionCall &c)
{
    const QVariant vendedor = c.arguments.value(0), venda = c.arguments.value(1);
    if (vendedor.isNull() || venda.isNull() || !c.connection)
        return {};
    const db::Rowset r = c.session.queryNative(
        *c.connection,
        QStringLiteral("SELECT d.VALORLCTO, v.COMISSAO, p.\"Participação\" FROM DOCRECVND p JOIN DOCREC d ON d.NUMINT = p.NUMINT "
                       "LEFT JOIN VENDEDOR v ON v.numcad = p.Vendedor WHERE p.NUMINT = ? AND p.Vendedor = ?"),
        {venda.toLongLong(), vendedor.toLongLong()});
    // No link between this sale and this seller gives null, which differs from the 0 of a linked
    // seller without a commission rate.
    if (r.rows.empty())
        return {};
    double total = 0;
    for (const QVariantList &l : r.rows) {
        // A null share means the whole sale. A sale of 1000 at 5% with a share of 50 gives 1000 *
        // 5 / 100 * 50 / 100 = 25.
        const double parte = l.value(2).isNull() ? 100.0 : l.value(2).toDouble();
        total += l.value(0).toDouble() * l.value(1).toDouble() / 100.0 * parte / 100.0;
    }
    // Rounded to cents once, after the rows are added up, so the roundings of single rows do not
    // accumulate.
    return std::round(total * 100.0) / 100.0;
}

QVariant porcentualQuitado(db::FunctionCall &c)
{
    const QVariant numint = c.arguments.value(0);
    const QString tabela = c.arguments.value(1).toString().trimmed().toUpper();
    // The table name is written into the SQL text, so only these two are accepted; any other gives
    // null.
    if (numint.isNull() || (tabela != u"DOCREC" && tabela != u"DOCPAG"))
        return {};
    // The document's own row and its rows in the matching VC table are added together. UNION ALL
    // is needed, as a plain UNION would merge instalments with equal amounts.
    const db::Rowset r = c.session.queryNative(
        *c.connection,
        QStringLiteral("SELECT coalesce(sum(VALORPAGO), 0), coalesce(sum(VALOR), 0) FROM (SELECT VALORPAGO, VALOR FROM %1 WHERE NUMINT = ?1 "
                       "UNION ALL SELECT VALORPAGO, VALOR FROM %1VC WHERE NUMINT = ?1)")
            .arg(tabela),
        {numint.toLongLong()});
    if (r.rows.empty())
        return 0.0;
    const double pago = r.rows.front().value(0).toDouble(), valor = r.rows.front().value(1).toDouble();
    // A zero or negative total counts as nothing settled and is kept out of the division.
    if (valor <= 4e-7)
        return 0.0;
    // The result is a fraction, not a percentage: 300 paid of 1200 gives 0.25, and an overpayment
    // stays at 1.
    return std::clamp(pago / valor, 0.0, 1.0);
}

// Takes the sale first and the seller second, the reverse of `comissao`. Without a connection the
// count is null, reads as 0 and gives "N".
QVariant baixada(db::FunctionCall &c)
{
    const QVariant venda = c.arguments.value(0), vendedor = c.arguments.value(1);
    if (venda.isNull() || vendedor.isNull())
        return QStringLiteral("N");
    const QVariant n = primeiro(c, QStringLiteral("SELECT count(*) FROM DOCRECVNDPAG WHERE Venda = ? AND Vendedor = ? AND Paga = 'S'"),
                                {venda.toLongLong(), vendedor.toLongLong()});
    return n.toLongLong() > 0 ? QStringLiteral("S") : QStringLiteral("N");
}

}

void RegistrarFuncoesDasComissoes()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("CalcularComissaoVendedor"), 2, comissao);
        db::registerScalarFunction(QStringLiteral("CalcularPorcentualQuitado"), 2, porcentualQuitado);
        db::registerScalarFunction(QStringLiteral("VerificarComissaoVendedorBaixada"), 2, baixada);
    });
}

}
