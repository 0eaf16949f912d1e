/*
 * Answers a date with the stock held before it, per branch and product, valued at average cost.
 * One grouped query over the stock movements finds the products with a positive balance, then a
 * second query per row asks for the unit cost, and the product of the two becomes the value. Rows
 * are handed over by position, so their order must follow the column list given at registration.
 */
#include "database/procedures/Inventario.h"

#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <mutex>

namespace database {

namespace {

// Movements of the day itself stay out: for 31/12 the balance is that at the end of 30/12. The
// left join keeps places whose branch has no FILIAL row, with blank texts, but without a PEMPRESA
// row the cross join leaves nothing.
const char *const kInventario = R"sql(select m.Produto as Numref, r.TipRef as TipRef, lo.FILIAL as Filial,
  substring(e.CGC, 1, 8) + coalesce(fi.ESTAB, '') as CNPJ, coalesce(fi.INCEST, '') as Inscricao, coalesce(fi.ESTADO, '') as UF,
  sum(m.Qtde) as Estoque
from MovEstoque m
  inner join LOCAL lo on lo.LOCAL = m.Local
  inner join REF r on r.Numref = m.Produto
  left join FILIAL fi on fi.FILIAL = lo.FILIAL
  cross join (select top 1 CGC from PEMPRESA) e
where m.Data < :Dia and lo.NUMCAD is null and coalesce(lo.Terceiro, 'N') <> 'S'
group by lo.FILIAL, m.Produto, r.TipRef, fi.ESTAB, fi.INCEST, fi.ESTADO, e.CGC
having sum(m.Qtde) > 0
order by lo.FILIAL, m.Produto)sql";

const char *const kCusto = "select dbo.FBuscarCustoMedioInicialNaFilial(:Filial, :Produto, :Dia, null, null, null) as Custo";

void ConstruirInventario(db::TableFunctionCall &chamada)
{
    // Without a valid date the answer is an empty set, not an error.
    const QDateTime data = MomentoDoArgumento(chamada.argument(QStringLiteral("DATA")));
    if (!data.isValid())
        return;
    if (!chamada.connection)
        throw db::Error(QStringLiteral("Registro74: sem conexão com o banco de dados"));
    // The time is cut off, so 15/03 14:30 counts as 15/03 00:00 for stock, cost and the Data
    // column.
    const QDateTime dia(data.date(), QTime(0, 0));
    // The binder ignores the name because :Dia is the only parameter.
    db::Result r = chamada.session.execute(*chamada.connection, QString::fromUtf8(kInventario),
                                           [&](const QString &) { return QVariant(dia); }, 0);
    for (const QVariantList &l : r.rows) {
        // Keys are in capitals because the binder looks names up in capitals; a key written
        // otherwise would bind null.
        const QVariantMap valores{{QStringLiteral("FILIAL"), l.value(2)}, {QStringLiteral("PRODUTO"), l.value(0)}, {QStringLiteral("DIA"), dia}};
        db::Result c = chamada.session.execute(*chamada.connection, QString::fromUtf8(kCusto),
                                               [&](const QString &nome) { return valores.value(nome.toUpper()); }, 0);
        // A missing or null cost becomes 0: the product stays listed, with value 0.
        const double custo = c.rows.empty() ? 0.0 : c.rows.front().value(0).toDouble();
        const double estoque = l.value(6).toDouble();
        chamada.rows.push_back({dia, l.value(0), l.value(1), QStringLiteral("1"), l.value(3), l.value(4), l.value(5), estoque,
                                estoque * custo, l.value(2)});
    }
}

}

void RegistrarFuncaoDoInventario()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The column and type lists run in parallel, and both must match the order of the rows
        // pushed above.
        db::registerTableFunction({QStringLiteral("Registro74"), {QStringLiteral("DATA")},
                                   {QStringLiteral("Data"), QStringLiteral("Numref"), QStringLiteral("TipRef"), QStringLiteral("Posse"),
                                    QStringLiteral("CNPJ"), QString::fromUtf8("Inscrição"), QStringLiteral("UF"), QStringLiteral("Estoque"),
                                    QStringLiteral("Valor"), QStringLiteral("Filial")},
                                   {QStringLiteral("DATETIME"), QStringLiteral("INT"), QStringLiteral("VARCHAR(20)"), QStringLiteral("CHAR(1)"),
                                    QStringLiteral("VARCHAR(14)"), QStringLiteral("VARCHAR(20)"), QStringLiteral("VARCHAR(2)"),
                                    QStringLiteral("NUMERIC(15,3)"), QStringLiteral("NUMERIC(15,2)"), QStringLiteral("VARCHAR(3)")},
                                   ConstruirInventario});
    });
}

}
