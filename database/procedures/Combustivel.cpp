/*
 * Builds the rows of the table function RodadoPorPeriodo from the meter readings in RegMarcV and
 * the fuelling documents in DOCREC and DOCPAG. One query finds the vehicles with their boundary
 * readings; then, for each vehicle, a second one fetches the dates of its fuellings. Both share
 * the same period bounds, and the finished rows are appended to the call's result.
 */
#include "database/procedures/Combustivel.h"

#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <QSet>
#include <mutex>

namespace database {

namespace {

// Runs a statement with named parameters taken from `valores`, matched without regard to letter
// case. A name missing from the map is passed as null rather than refused, so a misspelt one shows
// up only as missing rows or values.
db::Result consultarCombustivel(db::TableFunctionCall &f, const QString &sql, const QVariantMap &valores)
{
    if (!f.connection)
        throw db::Error(QStringLiteral("Rodado por período: sem conexão com o banco de dados"));
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    return f.session.execute(*f.connection, sql, parametros, 0);
}

void rodadoPorPeriodo(db::TableFunctionCall &f)
{
    const QDateTime inicio = MomentoDoArgumento(f.arguments.value(0));
    const QDateTime fim = MomentoDoArgumento(f.arguments.value(1));
    // A missing or unreadable end gives an empty result, not an error.
    if (!inicio.isValid() || !fim.isValid())
        return;
    const QDateTime de(inicio.date(), QTime(0, 0));
    // The upper bound is the midnight after the last day and is compared with "<", so readings at
    // any hour of that day count. For 1 to 3 March the bounds are 1 March and 4 March at 00:00,
    // and `dias` is 3.
    const QDateTime ate(fim.date().addDays(1), QTime(0, 0));
    const int dias = int(inicio.date().daysTo(fim.date())) + 1;
    // An end before the start yields no rows; this also keeps the division by `dias` below away
    // from zero.
    if (dias <= 0)
        return;
    // Among readings with the same Data, Id_RegMarcV decides: the highest is the latest for Fim
    // and Antes, the lowest the first for Primeiro. The outer filter leaves out vehicles without a
    // reading in the period, even if they were fuelled in it.
    const db::Result veiculos = consultarCombustivel(
        f,
        QString::fromUtf8("select r.Veículo, "
                          "(select top 1 x.Acumulado from RegMarcV x where x.Veículo = r.Veículo and x.Data < :Ate "
                          "order by x.Data desc, x.Id_RegMarcV desc) as Fim, "
                          "(select top 1 x.Acumulado from RegMarcV x where x.Veículo = r.Veículo and x.Data < :De "
                          "order by x.Data desc, x.Id_RegMarcV desc) as Antes, "
                          "(select top 1 x.Acumulado from RegMarcV x where x.Veículo = r.Veículo and x.Data >= :De2 and x.Data < :Ate2 "
                          "order by x.Data, x.Id_RegMarcV) as Primeiro "
                          "from RegMarcV r where r.Data >= :De3 and r.Data < :Ate3 and r.Veículo is not null group by r.Veículo order by r.Veículo"),
        {{QStringLiteral("De"), de}, {QStringLiteral("De2"), de}, {QStringLiteral("De3"), de}, {QStringLiteral("Ate"), ate},
         {QStringLiteral("Ate2"), ate}, {QStringLiteral("Ate3"), ate}});
    for (const QVariantList &v : veiculos.rows) {
        const QVariant veiculo = v.value(0);
        const double final = v.value(1).toDouble();
        // With 1000 before the period and 1450 as the last reading, 450 was run. Without an
        // earlier reading the period's first one is the base, so a vehicle with a single reading
        // gets 0.
        const double inicial = v.value(2).isNull() ? v.value(3).toDouble() : v.value(2).toDouble();
        // A meter that ends lower than it began, for instance after being replaced, counts as 0
        // instead of a negative distance.
        const double rodado = std::max(0.0, final - inicial);
        const db::Result datas = consultarCombustivel(
            f,
            QString::fromUtf8("select DATAEMI from DOCREC where Veículo = :V and Tipo in ('Abastecimento interno', 'Lubrificação interna') "
                              "and DATAEMI >= :De and DATAEMI < :Ate "
                              "union all select DATAEMI from DOCPAG where Veículo = :V2 and Tipo = 'Abastecimento externo' "
                              "and DATAEMI >= :De2 and DATAEMI < :Ate2"),
            {{QStringLiteral("V"), veiculo}, {QStringLiteral("V2"), veiculo}, {QStringLiteral("De"), de}, {QStringLiteral("De2"), de},
             {QStringLiteral("Ate"), ate}, {QStringLiteral("Ate2"), ate}});
        // A set of dates, so several fuellings on one day count once: 450 run with two documents
        // on the same day gives 1 day and an average of 450.
        QSet<QDate> abastecidos;
        for (const QVariantList &d : datas.rows)
            if (const QDateTime m = MomentoDoArgumento(d.value(0)); m.isValid())
                abastecidos.insert(m.date());
        const int diasAbastecidos = int(abastecidos.size());
        // The order of these values must match the column names and types given at registration.
        f.rows.push_back({veiculo, rodado, dias, rodado / dias, diasAbastecidos, diasAbastecidos > 0 ? rodado / diasAbastecidos : 0.0});
    }
}

}

void RegistrarFuncoesDoCombustivel()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerTableFunction({QStringLiteral("RodadoPorPeriodo"),
                                   {QString::fromUtf8("Início"), QStringLiteral("Fim")},
                                   {QStringLiteral("Veiculo"), QStringLiteral("Rodado"), QStringLiteral("Dias"), QStringLiteral("Media"),
                                    QStringLiteral("DiasAbastecidos"), QStringLiteral("MediaAbastecidos")},
                                   {QStringLiteral("INT"), QStringLiteral("NUMERIC(15,2)"), QStringLiteral("INT"), QStringLiteral("NUMERIC(15,4)"),
                                    QStringLiteral("INT"), QStringLiteral("NUMERIC(15,4)")},
                                   rodadoPorPeriodo});
    });
}

}
