#include "platform/db/Dialect.h"

namespace db {

QString isoDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    const QTime t = dt.time();
    return dt.toString(t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTime parseIsoDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() < 10)
        return {};
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return {};
    if (t.size() == 10)
        return date.startOfDay();
    if (t[10] != u' ' && t[10] != u'T')
        return {};
    QString time = t.mid(11);
    if (time.endsWith(u'Z'))
        time.chop(1);
    QTime tm;
    for (const char *fmt : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        tm = QTime::fromString(time, QString::fromLatin1(fmt));
        if (tm.isValid())
            break;
    }
    if (!tm.isValid()) {
        // fractions of other lengths than three digits
        const qsizetype dot = time.indexOf(u'.');
        if (dot > 0) {
            tm = QTime::fromString(time.left(dot), QStringLiteral("HH:mm:ss"));
            if (tm.isValid())
                tm = tm.addMSecs(int(QStringView(time).mid(dot, 4).toString().toDouble() * 1000 + 0.5));
        }
    }
    return tm.isValid() ? QDateTime(date, tm) : QDateTime();
}

}
