#pragma once

#include "platform/db/tsql/Dates.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

namespace database {

// A date argument as the effective-date functions take it: a number of days, as the engine keeps
// dates, or a date's text; anything else is no date.
inline std::optional<QDateTime> DataDoValor(const QVariant &v)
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

} // namespace database
