/*
 * Answers one procedure with two figures for a sales order: the total stored in its PEDVENDA
 * header and the total worked out again from its PEDVENDAIT lines. It only reads, and leaves
 * comparing the two to the caller. The registration installs the handler once per process, however
 * often it is called.
 */
#include "database/procedures/PedidosDeVenda.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/DocumentosFinanceiros.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <mutex>

namespace database {

namespace {

db::Result consultarPedidos(db::ProcedureCall &c, const QString &sql, const QVariantMap &valores)
{
    return ConsultarComValores(c.session, c.session.current(), sql, valores, QStringLiteral("Pedidos de venda"));
}

// An item is worth A(Q×V) + A(Q×IPI) + A(Q×ST); `Arredondar` other than 0 rounds the sum of the
// unrounded products instead.
void verificaTotitensPedVenda(db::ProcedureCall &c)
{
    const QVariantMap numped{{QStringLiteral("NUMPED"), c.input(QStringLiteral("NUMPED"))}};
    // A null or non-numeric input also reads as 0, so rounding each product is the default.
    const bool porParcela = c.input(QStringLiteral("Arredondar")).toInt() == 0;
    const db::Result m = consultarPedidos(c, QStringLiteral("select TOTITENS from PEDVENDA where NUMPED = :NUMPED"), numped);
    const db::Result itens =
        consultarPedidos(c, QStringLiteral("select QTDE, VALORVENDA, IPI, ValorST from PEDVENDAIT where NUMPED = :NUMPED"), numped);
    double soma = 0;
    for (const QVariantList &l : itens.rows) {
        const double q = l.value(0).toDouble();
        for (int i = 1; i <= 3; ++i) {
            const double parcela = q * l.value(i).toDouble();
            soma += porParcela ? ArredondarDocumento(parcela) : parcela;
        }
    }
    // In this mode the products were added unrounded, so the single rounding happens here; in the
    // other each term is already rounded.
    if (!porParcela)
        soma = ArredondarDocumento(soma);
    // An unknown order gives a null Totitens, yet ValorItens still goes out, as the sum over no
    // lines.
    c.outputs.insert(QStringLiteral("Totitens"), m.rows.empty() ? QVariant() : m.rows.front().value(0));
    c.outputs.insert(QStringLiteral("ValorItens"), soma);
}

} // namespace

void RegistrarProcedimentosDosPedidosDeVenda()
{
    static std::once_flag feito;
    std::call_once(feito, [] { db::registerProcedure(QStringLiteral("VerificaTotitensPedVenda"), verificaTotitensPedVenda); });
}

}
