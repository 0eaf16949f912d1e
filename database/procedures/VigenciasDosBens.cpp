/*
 * Registers scalar functions that take an asset number and a date and answer from the asset
 * tables. Some look up the value in force at the date, others sum the movements or transfers of
 * its month, alone or accumulated up to the month's end. Except for the lookups done by
 * valorNaData, which reads its own arguments, they first go through MesDoBem, which checks the
 * arguments and turns the date into text bounds for the SQL. A null argument gives null, and a
 * date that cannot be read raises an error naming the function.
 */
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
    // Fixed-width text from year down to second sorts in time order, so the SQL can compare it
    // directly with dates stored in the same layout.
    const QString limite = data->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The bound is inclusive: with periods starting 2020-01-01 and 2022-07-01, midnight of
    // 2022-07-01 already gets the second, and 2022-06-30 the first. Table and column names are
    // spliced in because they cannot be bound; they come from literals in the registrations.
    const db::Rowset vigente = sessao.queryNative(
        *chamada.connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE NUMBEM = ? AND Data <= ? ORDER BY Data DESC LIMIT 1")
            .arg(QString::fromLatin1(colunaDaVigencia), QString::fromLatin1(vigencias)),
        {numero, limite});
    // A period that is found settles the answer, even when its column is null; BENS is read only
    // when no period has started by the date.
    if (!vigente.rows.empty())
        return vigente.rows.front().value(0);
    const db::Rowset proprio = sessao.queryNative(
        *chamada.connection, QStringLiteral("SELECT %1 FROM BENS WHERE NUMBEM = ?").arg(QString::fromLatin1(colunaDoBem)), {numero});
    return proprio.rows.empty() ? QVariant() : proprio.rows.front().value(0);
}

// The figures of the asset reports, per asset and month: the month's bounds of a date.
struct TMesDoBem {
    qlonglong bem = 0;
    // The month is half-open: inicio is its first midnight, fim the first midnight of the next
    // month and not part of it. data keeps the full moment asked for.
    QString inicio, fim, data;
};

// Gives nullopt for a null argument or a missing connection, which callers turn into a null
// result, and throws for an unreadable date. For 2024-12-15 10:30 it gives inicio 2024-12-01
// 00:00:00 and fim 2025-01-01 00:00:00; addMonths carries the year over.
std::optional<TMesDoBem> MesDoBem(db::FunctionCall &chamada, const char *nome)
{
    const QVariant &bem = chamada.arguments.value(0);
    const QVariant &argumento = chamada.arguments.value(1);
    if (bem.isNull() || argumento.isNull() || !chamada.connection)
        return std::nullopt;
    const std::optional<QDateTime> data = DataDoValor(argumento);
    // Decoded as UTF-8 because some names that arrive here have accents, such as ObterAdiçãoBem.
    if (!data || !data->isValid())
        throw db::Error(QStringLiteral("%1: data inválida").arg(QString::fromUtf8(nome)));
    const QDate primeiro(data->date().year(), data->date().month(), 1);
    const QString formato = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return TMesDoBem{bem.toLongLong(), QDateTime(primeiro, QTime(0, 0)).toString(formato),
                     QDateTime(primeiro.addMonths(1), QTime(0, 0)).toString(formato), data->toString(formato)};
}

// The sum of a movement column of LCTBEM of the month (or up to its end) for the codes and group.
QVariant SomaDoBem(db::FunctionCall &chamada, const char *nome, const char *codigos, const char *grupo, bool acumulada)
{
    const std::optional<TMesDoBem> m = MesDoBem(chamada, nome);
    if (!m)
        return {};
    // The placeholders are positional and the upper bound stands first in the text, so fim must be
    // bound before inicio; swapped, the range would match nothing. The accumulated form drops the
    // lower bound and its value together.
    const db::Rowset r = chamada.session.queryNative(
        *chamada.connection,
        QStringLiteral("SELECT coalesce(sum(VALORDP), 0) FROM LCTBEM WHERE NUMBEM = ? AND GRUPO = ? AND OCORRENCIA IN (%1) AND "
                       "DATALCT < ?%2")
            .arg(QString::fromLatin1(codigos), acumulada ? QString() : QStringLiteral(" AND DATALCT >= ?")),
        acumulada ? QVariantList{m->bem, QString::fromLatin1(grupo), m->fim} : QVariantList{m->bem, QString::fromLatin1(grupo), m->fim, m->inicio});
    // An asset with no matching movements gives 0, unlike a null argument, which gives null above.
    return r.rows.empty() ? QVariant(0.0) : QVariant(r.rows.front().value(0).toDouble());
}

// What the asset's transfers of the month (or up to its end) moved: the cost balance of the
// month of each transfer.
QVariant TransferenciaDoBem(db::FunctionCall &chamada, const char *nome, bool acumulada)
{
    const std::optional<TMesDoBem> m = MesDoBem(chamada, nome);
    if (!m)
        return {};
    // Each transfer is matched to the balance of its own month by comparing year and month, such
    // as 202403, so a transfer on 2024-03-10 with a March balance of 1000 adds 1000. The inner
    // join means a transfer without a balance row for its month adds nothing.
    const db::Rowset r = chamada.session.queryNative(
        *chamada.connection,
        QStringLiteral("SELECT coalesce(sum(s.VALBEM), 0) FROM OCORBEM o INNER JOIN SDOBEM s ON s.NUMBEM = o.NUMBEM AND s.GRUPO = '0' "
                       "AND strftime('%Y%m', s.DATASDO) = strftime('%Y%m', o.DATAOCOR) WHERE o.NUMBEM = ? AND o.OCORRENCIA = '6' "
                       "AND o.DATAOCOR < ?%1")
            .arg(acumulada ? QString() : QStringLiteral(" AND o.DATAOCOR >= ?")),
        acumulada ? QVariantList{m->bem, m->fim} : QVariantList{m->bem, m->fim, m->inicio});
    return r.rows.empty() ? QVariant(0.0) : QVariant(r.rows.front().value(0).toDouble());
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
        // The rate has its own table of periods, so the default BensContacc is overridden here.
        db::registerScalarFunction(QStringLiteral("ObterTaxaBem"), 2, [](db::FunctionCall &c) {
            return valorNaData(c, "ObterTaxaBem", "Taxa", "TAXADEP", "TXDEPBEM");
        });
        // The asset reports' figures of a month, and the account and validity at a date.
        const struct {
            // codigos carries its own SQL quotes because it is spliced into an IN list, while
            // grupo is bare because it is bound as a parameter.
            const char *nome, *codigos, *grupo;
            bool acumulada;
        } somas[] = {
            {"ObterBaixaBem", "'8','9','A'", "0", false},      {"ObterAdiçãoBem", "'0'", "0", false},
            {"ObterAdiçãoAcumuladaBem", "'0'", "0", true},     {"ObterDepreciacaoBem", "'1'", "0", false},
            {"ObterReavaliacaoBem", "'2'", "1", false},        {"ObterReavaliacaoAcumuladaBem", "'2'", "1", true},
        };
        // Each lambda captures its entry by value, since the array is gone once registration ends;
        // the pointers copied with it refer to string literals, which stay valid.
        for (const auto &s : somas)
            db::registerScalarFunction(QString::fromUtf8(s.nome), 2, [s](db::FunctionCall &c) {
                return SomaDoBem(c, s.nome, s.codigos, s.grupo, s.acumulada);
            });
        db::registerScalarFunction(QStringLiteral("ObterTransferenciaBem"), 2,
                                   [](db::FunctionCall &c) { return TransferenciaDoBem(c, "ObterTransferenciaBem", false); });
        db::registerScalarFunction(QStringLiteral("ObterTransferenciaAcumuladaBem"), 2,
                                   [](db::FunctionCall &c) { return TransferenciaDoBem(c, "ObterTransferenciaAcumuladaBem", true); });
        // The account at a date: the destination of the last transfer made by then, else the
        // origin of the first one, else the asset's own.
        db::registerScalarFunction(QStringLiteral("ObterContaDoBem"), 2, [](db::FunctionCall &c) -> QVariant {
            const std::optional<TMesDoBem> m = MesDoBem(c, "ObterContaDoBem");
            if (!m)
                return {};
            // With transfers from A to B on 10 February and from B to C on 5 May, 1 March gives B
            // by the first subquery, and 1 January gives A by the second. coalesce also moves on
            // when a subquery finds a row whose account is null. NUMOCO settles the order of
            // transfers with the same date.
            const db::Rowset r = c.session.queryNative(
                *c.connection,
                QStringLiteral("SELECT coalesce((SELECT o.CTALCT FROM OCORBEM o WHERE o.NUMBEM = ?1 AND o.OCORRENCIA = '6' AND "
                               "o.DATAOCOR <= ?2 ORDER BY o.DATAOCOR DESC, o.NUMOCO DESC LIMIT 1), (SELECT o.CTAORIGEM FROM OCORBEM o "
                               "WHERE o.NUMBEM = ?1 AND o.OCORRENCIA = '6' ORDER BY o.DATAOCOR, o.NUMOCO LIMIT 1), (SELECT b.CODCTA "
                               "FROM BENS b WHERE b.NUMBEM = ?1))"),
                {m->bem, m->data});
            return r.rows.empty() ? QVariant() : r.rows.front().value(0);
        });
        // The start of the cost-centre and place period after the one in force at the date.
        db::registerScalarFunction(QStringLiteral("ObterProximaVigencaBem"), 2, [](db::FunctionCall &c) -> QVariant {
            const std::optional<TMesDoBem> m = MesDoBem(c, "ObterProximaVigencaBem");
            if (!m)
                return {};
            // The strict comparison complements the inclusive one in valorNaData: a period
            // starting exactly at the date is the one in force, not the next. min over no rows
            // still returns one row holding null, so an asset with no later period gives null.
            const db::Rowset r = c.session.queryNative(
                *c.connection, QStringLiteral("SELECT min(Data) FROM BensContacc WHERE NUMBEM = ? AND Data > ?"), {m->bem, m->data});
            return r.rows.empty() ? QVariant() : r.rows.front().value(0);
        });
    });
}

}
