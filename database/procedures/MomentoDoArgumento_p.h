#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace database {

// A date argument of a procedure or function as the callers pass it: a date, a date and time, or
// text in ISO form, or the "yyyymmdd" the former statements wrote into their texts.
inline QDateTime MomentoDoArgumento(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString texto = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(texto.left(19), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(texto.left(10), Qt::ISODate), QTime(0, 0));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(texto.left(8), QStringLiteral("yyyyMMdd")), QTime(0, 0));
    return d;
}

}
