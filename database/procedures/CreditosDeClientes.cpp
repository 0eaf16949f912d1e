/*
 * Works out a customer's credit balance by summing, in the database, the movement list that the
 * credit statement also uses. SqlDoExtratoDeCreditos hands that query out, and the scalar function
 * wraps the same text as a derived table, so a change to its Cliente, Data or Valor columns
 * reaches both. Statements can call the function once RegistrarFuncoesDosCreditosDeClientes has
 * run.
 */
#include "database/procedures/CreditosDeClientes.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Dates.h"

#include <QDateTime>
#include <mutex>

namespace database {

namespace {

// A customer without a registry entry lists nothing, so its movements count for nothing.
const char kMovimento[] =
    "select c.ID_CREDITO as [Número], c.CLIENTE as Cliente, k.NOMECAD as [Nome do cliente], c.DATA as Data,\n"
    "  substring(c.HISTORICO, 1, 1000) as [Histórico], c.VALOR as Valor\n"
    "from CREDCLI c inner join CADASTRO k on k.NUMCAD = c.CLIENTE\n"
    "union all\n"
    "select p.NUMPED, p.CLIENTE, k.NOMECAD, p.DATAEMI, p.OBSERVACAO, -d.VALOR\n"
    "from DEBCLIPV d inner join PEDVENDA p on p.NUMPED = d.PedVenda inner join CADASTRO k on k.NUMCAD = p.CLIENTE";

QVariant calcularSaldoCreditoCliente(db::FunctionCall &c)
{
    const QVariant v = c.arguments.value(0);
    QDateTime data;
    if (v.typeId() == QMetaType::QDateTime)
        data = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        data = QDateTime(v.toDate(), QTime(0, 0));
    else if (const auto d = db::tsql::parseDate(v.toString().trimmed()))
        data = d->when;
    // An unreadable date, a null customer or an absent connection gives 0, neither null nor an
    // error.
    if (!data.isValid() || c.arguments.value(1).isNull() || !c.connection)
        return 0.0;
    const QVariantMap valores{{QStringLiteral("Cliente"), c.arguments.value(1).toLongLong()},
                              {QStringLiteral("Dia"), QDateTime(data.date(), QTime(0, 0))}};
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    // datediff counts midnights crossed: a movement at 18:00 on the day asked gives 0 and counts,
    // one at 00:00 the next day gives -1 and doesn't. Credits of 100 and 50 with a use of 30 sum
    // to 120.
    const db::Result r = c.session.execute(
        *c.connection,
        QStringLiteral("select coalesce(sum(m.Valor), 0) from (%1) m where m.Cliente = :Cliente and datediff(day, m.Data, :Dia) >= 0").arg(QLatin1String(kMovimento)),
        parametros, 0);
    return r.rows.empty() ? QVariant(0.0) : QVariant(r.rows.front().value(0).toDouble());
}

} // namespace

const char *SqlDoExtratoDeCreditos() { return kMovimento; }

void RegistrarFuncoesDosCreditosDeClientes()
{
    static std::once_flag feito;
    std::call_once(feito, [] { db::registerScalarFunction(QStringLiteral("CalcularSaldoCreditoCliente"), 2, calcularSaldoCreditoCliente); });
}

}
