#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariant>

namespace database {

// What the last texts read gave, a few thousand at most: the rows of one statement bring the
// same dates again and again, and each local date and time built costs the system's time zone,
// which the C library reads again every time.
template <typename Valor>
class LidosDoTexto {
public:
    template <typename Ler>
    Valor operator()(const QString &texto, Ler ler)
    {
        if (const auto it = lidos_.constFind(texto); it != lidos_.cend())
            return it.value();
        if (lidos_.size() >= 4096)
            lidos_.clear();
        const Valor v = ler(texto);
        lidos_.insert(texto, v);
        return v;
    }

private:
    QHash<QString, Valor> lidos_;
};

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
    thread_local LidosDoTexto<QDateTime> lidos;
    return lidos(v.toString().trimmed(), [](const QString &texto) {
        QDateTime d = QDateTime::fromString(texto.left(19), Qt::ISODate);
        if (!d.isValid())
            d = QDateTime(QDate::fromString(texto.left(10), Qt::ISODate), QTime(0, 0));
        if (!d.isValid())
            d = QDateTime(QDate::fromString(texto.left(8), QStringLiteral("yyyyMMdd")), QTime(0, 0));
        return d;
    });
}

}
