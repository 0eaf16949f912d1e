// ObterNUMPLC: plans follow one another by their first day (LCBA1Hdr.Data); the plan valid
// at a date is the last one that starts on or before it.
#include "database/procedures/PlanoDeContas.h"

#include "platform/db/Procedures.h"
#include "platform/db/tsql/Dates.h"

#include <QDateTime>
#include <mutex>
#include <optional>
#include <sqlite3.h>

namespace database {

namespace {

std::optional<QDateTime> dataDoValor(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (const auto d = db::tsql::dateFromDays(sqlite3_value_double(v)))
            return d->when;
        return std::nullopt;
    case SQLITE_TEXT: {
        const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                                sqlite3_value_bytes(v));
        if (const auto d = db::tsql::parseDate(texto.trimmed()))
            return d->when;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void obterNumplc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::optional<QDateTime> data = dataDoValor(argv[0]);
    if (!data || !data->isValid()) {
        const QByteArray msg = QStringLiteral("ObterNUMPLC: data inválida").toUtf8();
        return sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    }

    sqlite3 *h = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT NUMPLC, Data FROM LCBA1Hdr WHERE NUMPLC IS NOT NULL AND Data IS NOT NULL", -1, &st,
                           nullptr) != SQLITE_OK) {
        const QByteArray erro = sqlite3_errmsg(h);
        sqlite3_finalize(st);
        // A database without plans has no plan valid at any date.
        if (erro.startsWith("no such table"))
            return sqlite3_result_null(ctx);
        return sqlite3_result_error(ctx, erro.constData(), int(erro.size()));
    }
    std::optional<qint64> plano;
    QDateTime inicio;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const std::optional<QDateTime> d = dataDoValor(sqlite3_column_value(st, 1));
        if (!d || !d->isValid() || *d > *data)
            continue;
        const qint64 numero = sqlite3_column_int64(st, 0);
        // On the same first day the higher number wins, so the answer doesn't hang on row order.
        if (!plano || *d > inicio || (*d == inicio && numero > *plano)) {
            plano = numero;
            inicio = *d;
        }
    }
    if (rc != SQLITE_DONE) {
        const QByteArray erro = sqlite3_errmsg(h);
        sqlite3_finalize(st);
        return sqlite3_result_error(ctx, erro.constData(), int(erro.size()));
    }
    sqlite3_finalize(st);
    if (plano)
        sqlite3_result_int64(ctx, *plano);
    else
        sqlite3_result_null(ctx);
}

}

void RegistrarFuncoesDoPlanoDeContas()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerFunctionInstaller([](sqlite3 *h) {
            sqlite3_create_function_v2(h, "ObterNUMPLC", 1, SQLITE_UTF8, nullptr, &obterNumplc, nullptr, nullptr, nullptr);
        });
    });
}

}
