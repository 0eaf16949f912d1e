#include "database/procedures/VigenciasDosBens.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Dates.h"
#include "database/procedures/DataDoValor_p.h"

#include <QDateTime>
#include <mutex>
#include <optional>

namespace database {

namespace {

// `colunaDaVigencia` of the row of `vigencias` in force at the date, else `colunaDoBem` of BENS.
QVariant valorNaData(db::FunctionCall &chamada, const char *nome, const char *colunaDaVigencia, const char *colunaDoBem,
                     const char *vigencias = "BensContacc")
{
    const QVariant &bem = chamada.arguments.value(0);
    const QVariant &argumento = chamada.arguments.value(1);
    if (bem.isNull() || argumento.isNull() || !chamada.connection)
        return {};
    const std::optional<QDateTime> data = DataDoValor(argumento);
    if (!data || !data->isValid())
        throw db::Error(QStringLiteral("%1: data inválida").arg(QString::fromLatin1(nome)));
    db::Session &sessao = chamada.session;
    const qlonglong numero = bem.toLongLong();
    const QString limite = data->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const db::Rowset vigente = sessao.queryNative(
        *chamada.connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE NUMBEM = ? AND Data <= ? ORDER BY Data DESC LIMIT 1")
            .arg(QString::fromLatin1(colunaDaVigencia), QString::fromLatin1(vigencias)),
        {numero, limite});
    if (!vigente.rows.empty())
        return vigente.rows.front().value(0);
    const db::Rowset proprio = sessao.queryNative(
        *chamada.connection, QStringLiteral("SELECT %1 FROM BENS WHERE NUMBEM = ?").arg(QString::fromLatin1(colunaDoBem)), {numero});
    return proprio.rows.empty() ? QVariant() : proprio.rows.front().value(0);
}

}

void RegistrarFuncoesDosBens()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterLocalBem"), 2, [](db::FunctionCall &c) {
            return valorNaData(c, "ObterLocalBem", "Local", "LOCAL");
        });
        db::registerScalarFunction(QStringLiteral("ObterCentroDeCustoBem"), 2, [](db::FunctionCall &c) {
            return valorNaData(c, "ObterCentroDeCustoBem", "Contacc", "CONTACC");
        });
        db::registerScalarFunction(QStringLiteral("ObterTaxaBem"), 2, [](db::FunctionCall &c) {
            return valorNaData(c, "ObterTaxaBem", "Taxa", "TAXADEP", "TXDEPBEM");
        });
    });
}

}
