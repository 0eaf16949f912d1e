/*
 * Works out, for SQL statements, which occurrence of a birthday suits a reference date or today.
 * Each argument is first reduced to a plain date, whatever type it arrives in; the birth date's
 * month and day are then moved into candidate years, and the chosen day goes back as midnight.
 */
#include "database/procedures/Aniversario.h"

#include "platform/db/Procedures.h"
#include "platform/db/tsql/Dates.h"

#include <QDateTime>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace database {

namespace {

std::optional<QDate> dataDoAniversario(const QVariant &v)
{
    std::optional<db::tsql::DateValue> d;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        d = db::tsql::dateFromDays(v.toDouble());
        break;
    case QMetaType::QString:
        d = db::tsql::parseDate(v.toString().trimmed());
        break;
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QDate:
        return v.toDate();
    default:
        break;
    }
    // Reached by numbers, by text and by the types the switch does not take; these last leave `d`
    // empty, so a null argument ends here as well.
    if (!d || !d->when.isValid())
        return std::nullopt;
    return d->when.date();
}

QDate aniversarioNoAnoDe(const QDate &nascimento, int ano)
{
    // The day is cut to the month's length because QDate(2023, 2, 29) would be invalid: 29
    // February 2000 gives min(29, 28) = 28 in 2023 and 29 in 2024.
    const int dia = std::min(nascimento.day(), QDate(ano, nascimento.month(), 1).daysInMonth());
    return QDate(ano, nascimento.month(), dia);
}

QVariant buscarAniversario(db::FunctionCall &chamada)
{
    const std::optional<QDate> nascimento = dataDoAniversario(chamada.arguments.value(0));
    if (!nascimento)
        return {};
    QDate aniversario;
    // A null reference counts as none given, while an unreadable one makes the result null.
    if (chamada.arguments.size() > 1 && !chamada.arguments.at(1).isNull()) {
        const std::optional<QDate> referencia = dataDoAniversario(chamada.arguments.at(1));
        if (!referencia)
            return {};
        aniversario = aniversarioNoAnoDe(*nascimento, referencia->year());
        // Born on 5 January, reference 20 December 2024: 5 January 2024 is already past, so 5
        // January 2025 is returned. A birthday on the reference day itself stays.
        if (aniversario < *referencia)
            aniversario = aniversarioNoAnoDe(*nascimento, referencia->year() + 1);
    } else {
        // The occurrence nearest to today, so a period across the new year and last month's
        // birthdays both find theirs.
        const QDate hoje = QDate::currentDate();
        for (const int ano : {hoje.year() - 1, hoje.year(), hoje.year() + 1}) {
            const QDate candidato = aniversarioNoAnoDe(*nascimento, ano);
            // The years go upwards and the comparison is strict, so a tie keeps the earlier date.
            // On 10 January 2025 a birthday of 28 December gives 2024, 13 days away.
            if (!aniversario.isValid() || std::abs(hoje.daysTo(candidato)) < std::abs(hoje.daysTo(aniversario)))
                aniversario = candidato;
        }
    }
    // As a date-time, which the provider gives back as the text its date columns and
    // parameters have, so the interval's ends compare equal.
    return QDateTime(aniversario, QTime(0, 0));
}

}

void RegistrarFuncaoBuscaAniversario()
{
    static std::once_flag feito;
    std::call_once(feito, [] { db::registerScalarFunction(QStringLiteral("BuscaAniversario"), -1, buscarAniversario); });
}

}
