// ObterNUMPLC: plans follow one another by their first day (LCBA1Hdr.Data); the plan valid
// at a date is the last one that starts on or before it.
#include "database/procedures/PlanoDeContas.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Dates.h"

#include <QDateTime>
#include <mutex>
#include <optional>

namespace database {

namespace {

std::optional<QDateTime> dataDoValor(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        if (const auto d = db::tsql::dateFromDays(v.toDouble()))
            return d->when;
        return std::nullopt;
    case QMetaType::QString:
        if (const auto d = db::tsql::parseDate(v.toString().trimmed()))
            return d->when;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QVariant obterNumplc(db::FunctionCall &chamada)
{
    const QVariant &argumento = chamada.arguments.value(0);
    if (argumento.isNull())
        return {};
    const std::optional<QDateTime> data = dataDoValor(argumento);
    if (!data || !data->isValid())
        throw db::Error(QStringLiteral("ObterNUMPLC: data inválida"));
    if (!chamada.connection)
        return {};
    db::Session &sessao = chamada.session;
    // A database without plans has no plan valid at any date.
    bool existe = false;
    for (const QString &schema : sessao.searchOrder(*chamada.connection))
        existe = existe || sessao.findObject(schema, QStringLiteral("LCBA1Hdr"));
    if (!existe)
        return {};
    const db::Rowset r = sessao.queryNative(*chamada.connection,
                                            QStringLiteral("SELECT NUMPLC, Data FROM LCBA1Hdr WHERE NUMPLC IS NOT NULL AND Data IS NOT NULL"));
    std::optional<qint64> plano;
    QDateTime inicio;
    for (const QVariantList &linha : r.rows) {
        const std::optional<QDateTime> d = dataDoValor(linha.value(1));
        if (!d || !d->isValid() || *d > *data)
            continue;
        const qint64 numero = linha.value(0).toLongLong();
        // On the same first day the higher number wins, so the answer doesn't hang on row order.
        if (!plano || *d > inicio || (*d == inicio && numero > *plano)) {
            plano = numero;
            inicio = *d;
        }
    }
    return plano ? QVariant(qlonglong(*plano)) : QVariant();
}

}

void RegistrarFuncoesDoPlanoDeContas()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterNUMPLC"), 1, obterNumplc);
    });
}

}
