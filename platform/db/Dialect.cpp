#include "platform/db/Dialect.h"

#include "platform/db/Sqlite_p.h"

namespace db {

namespace {

class SqliteDialect final : public Dialect {
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    QString dateLiteral(const QDate &d) const override { return sqlite::quoteLiteral(isoDateTime(d.startOfDay())); }
    QString dateTimeLiteral(const QDateTime &dt) const override { return sqlite::quoteLiteral(isoDateTime(dt)); }
    QString numberLiteral(double v, int decimals) const override
    {
        return decimals < 0 ? QString::number(v, 'g', 17) : QString::number(v, 'f', decimals);
    }
    QString stringLiteral(const QString &s) const override { return sqlite::quoteLiteral(s); }
    QString quoteIdentifier(const QString &n) const override { return sqlite::quoteIdentifier(n); }
    bool datesAsText() const override { return true; }
};

}

const Dialect &sqliteDialect()
{
    static const SqliteDialect d;
    return d;
}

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
