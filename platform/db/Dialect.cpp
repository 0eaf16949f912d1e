#include "platform/db/Dialect.h"

#include <QHash>
#include <optional>

namespace db {

namespace {

// `n` decimal digits of `v` at `at`, zeros in front.
void digitosEm(char16_t *at, int v, int n)
{
    for (int i = n - 1; i >= 0; --i, v /= 10)
        at[i] = char16_t(u'0' + v % 10);
}

// "yyyy-MM-dd" written into `at`: every date bound or handed to the engine is one, so the
// format is not read again for each; false for a year of other than four digits.
bool dataEm(char16_t *at, const QDate &d)
{
    if (d.year() < 1000 || d.year() > 9999)
        return false;
    digitosEm(at, d.year(), 4);
    at[4] = u'-';
    digitosEm(at + 5, d.month(), 2);
    at[7] = u'-';
    digitosEm(at + 8, d.day(), 2);
    return true;
}

}

QString isoDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    const QDate d = dt.date();
    const QTime t = dt.time();
    char16_t texto[23];
    if (!dataEm(texto, d))
        return dt.toString(t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    texto[10] = u' ';
    digitosEm(texto + 11, t.hour(), 2);
    texto[13] = u':';
    digitosEm(texto + 14, t.minute(), 2);
    texto[16] = u':';
    digitosEm(texto + 17, t.second(), 2);
    if (!t.msec())
        return QString(reinterpret_cast<const QChar *>(texto), 19);
    texto[19] = u'.';
    digitosEm(texto + 20, t.msec(), 3);
    return QString(reinterpret_cast<const QChar *>(texto), 23);
}

QString isoDate(const QDate &d)
{
    char16_t texto[10];
    if (!d.isValid() || !dataEm(texto, d))
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    return QString(reinterpret_cast<const QChar *>(texto), 10);
}

namespace {

// Two (or four) decimal digits at `at`; -1 when one is not a digit.
int digitos(QStringView s, qsizetype at, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = s[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// A local date and time (no time: the start of the day). Making one asks the C library for
// the zone's offset, which reads the zone file's state every time; a listing's dates repeat,
// so the last few thousand made are kept.
QDateTime localDateTime(const QDate &data, const QTime &hora = QTime())
{
    constexpr qint64 kPorDia = qint64(1) << 28; // above a day's milliseconds, plus one
    const qint64 chave = data.toJulianDay() * kPorDia + (hora.isValid() ? hora.msecsSinceStartOfDay() + 1 : 0);
    thread_local QHash<qint64, QDateTime> feitas;
    if (const auto it = feitas.constFind(chave); it != feitas.cend())
        return *it;
    QDateTime dt = hora.isValid() ? QDateTime(data, hora) : data.startOfDay();
    if (feitas.size() >= 4096)
        feitas.clear();
    feitas.insert(chave, dt);
    return dt;
}

// The forms the engine stores ("yyyy-MM-dd", with " HH:mm", " HH:mm:ss" or " HH:mm:ss.zzz"),
// read without Qt's general parser: every date value of a result passes here.
std::optional<QDateTime> lerFormaComum(QStringView t)
{
    const qsizetype n = t.size();
    if ((n != 10 && n != 16 && n != 19 && n != 23) || t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    const int ano = digitos(t, 0, 4), mes = digitos(t, 5, 2), dia = digitos(t, 8, 2);
    if (ano < 0 || mes < 0 || dia < 0)
        return std::nullopt;
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        return std::nullopt;
    if (n == 10)
        return localDateTime(data);
    if (t[10] != u' ' || t[13] != u':' || (n > 16 && t[16] != u':') || (n == 23 && t[19] != u'.'))
        return std::nullopt;
    const int h = digitos(t, 11, 2), m = digitos(t, 14, 2);
    const int sec = n > 16 ? digitos(t, 17, 2) : 0;
    const int ms = n == 23 ? digitos(t, 20, 3) : 0;
    if (h < 0 || m < 0 || sec < 0 || ms < 0)
        return std::nullopt;
    const QTime hora(h, m, sec, ms);
    if (!hora.isValid())
        return std::nullopt;
    return localDateTime(data, hora);
}

}

QDateTime parseIsoDateTime(const QString &text)
{
    if (std::optional<QDateTime> comum = lerFormaComum(text))
        return *comum;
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
