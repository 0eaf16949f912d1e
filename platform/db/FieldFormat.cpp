#include "platform/db/FieldFormat.h"

#include "platform/db/Dialect.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace db {

namespace {

QStringList splitSections(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar ch : format) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else if (ch == u';') {
            out.append(cur);
            cur.clear();
            continue;
        }
        cur += ch;
    }
    out.append(cur);
    return out;
}

QString unquoteLiteral(const QString &s)
{
    QString out;
    QChar quote;
    for (QChar ch : s) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            else
                out += ch;
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else {
            out += ch;
        }
    }
    return out;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

QString formatSection(const QString &section, double value)
{
    // the placeholders run from the first to the last of 0 # . , outside quotes
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar ch = section[i];
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == u'"' || ch == u'\'') {
            quote = ch;
            continue;
        }
        if (ch == u'0' || ch == u'#' || ch == u'.' || ch == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return unquoteLiteral(section);
    const QString prefix = unquoteLiteral(section.left(first));
    const QString suffix = unquoteLiteral(section.mid(last + 1));
    const QString pattern = section.mid(first, last - first + 1);
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool thousands = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = minFrac + int(fracPart.count(u'#'));

    QString fixed = QString::number(std::fabs(value), 'f', maxFrac);
    QString integer = fixed.section(u'.', 0, 0);
    QString fraction = fixed.section(u'.', 1, 1);
    while (fraction.size() > minFrac && fraction.endsWith(u'0'))
        fraction.chop(1);
    integer.remove(QRegularExpression(QStringLiteral("^0+")));
    while (integer.size() < minInt)
        integer.prepend(u'0');
    if (thousands)
        integer = groupThousands(integer);
    QString number = integer;
    if (!fraction.isEmpty())
        number += u',' + fraction;
    return prefix + number + suffix;
}

bool roundsToZero(const QString &section, double value)
{
    const QString pattern = section;
    const qsizetype dot = pattern.indexOf(u'.');
    int decimals = 0;
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'#'); ++i)
            ++decimals;
    return QString::number(std::fabs(value), 'f', decimals).remove(u'0').remove(u'.').isEmpty();
}

}

QString formatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return floatText(value);
    const QStringList sections = splitSections(format);
    const QString positive = sections.value(0);
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatSection(sections[2], 0);
    if (value < 0 && !roundsToZero(positive, value)) {
        if (sections.size() > 1 && !sections[1].isEmpty())
            return formatSection(sections[1], value);
        return u'-' + formatSection(positive, value);
    }
    return formatSection(positive, value);
}

QString floatText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return {};
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e')) {
        s = QString::number(value, 'f', 6);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
            s.chop(1);
    }
    return s.replace(u'.', u',');
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dateTimeText(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    if (dt.time() == QTime(0, 0))
        return dateText(dt.date());
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

namespace {
// The names a Brazilian Windows gives; the short forms are their first three letters.
const char *const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char *const kDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado", "domingo"};
}

QString formatDateTime(const QString &mask, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    if (mask.isEmpty())
        return dateTimeText(value);
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    const int n = int(mask.size());
    auto run = [&](int i, QChar c) {
        int k = i;
        while (k < n && mask[k].toLower() == c)
            ++k;
        return k - i;
    };
    const bool ampm = mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                      mask.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    for (int i = 0; i < n;) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int end = int(mask.indexOf(c, i + 1));
            out += mask.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (mask.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (mask.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? u'a' : u'p';
            i += 3;
            continue;
        }
        const int len = run(i, lc);
        if (lc == u'd') {
            if (len == 1) out += QString::number(d.day());
            else if (len == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0'));
            else if (len == 3) out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]).left(3);
            else if (len == 4) out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
            else out += d.toString(QStringLiteral("dd/MM/yyyy"));
            lastWasHour = false;
        } else if (lc == u'm') {
            if (lastWasHour && len <= 2)
                out += len == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QChar(u'0'));
            else if (len == 1) out += QString::number(d.month());
            else if (len == 2) out += QStringLiteral("%1").arg(d.month(), 2, 10, QChar(u'0'));
            else if (len == 3) out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            else out += QString::fromUtf8(kMonths[d.month() - 1]);
            lastWasHour = false;
        } else if (lc == u'y') {
            out += len <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar(u'0')) : QString::number(d.year());
            lastWasHour = false;
        } else if (lc == u'h') {
            int h = t.hour();
            if (ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += len == 1 ? QString::number(h) : QStringLiteral("%1").arg(h, 2, 10, QChar(u'0'));
            lastWasHour = true;
        } else if (lc == u'n') {
            out += len == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QChar(u'0'));
            lastWasHour = false;
        } else if (lc == u's') {
            out += len == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QChar(u'0'));
            lastWasHour = false;
        } else if (lc == u'z') {
            out += len < 3 ? QString::number(t.msec()) : QStringLiteral("%1").arg(t.msec(), 3, 10, QChar(u'0'));
        } else if (lc == u'c' && len == 1) {
            out += dateTimeText(value);
        } else {
            out += mask.mid(i, len);
        }
        i += len;
    }
    return out;
}

namespace {

struct Mask {
    QString pattern;
    bool saveLiterals = true;
    QChar blank = u'_';
};

Mask parseMask(const QString &editMask)
{
    Mask m;
    // the last two ";" items are the flags, when present
    const QStringList parts = editMask.split(u';');
    if (parts.size() >= 3) {
        m.pattern = parts.mid(0, parts.size() - 2).join(u';');
        m.saveLiterals = parts[parts.size() - 2].trimmed() != u"0";
        if (!parts.last().isEmpty())
            m.blank = parts.last()[0];
    } else if (parts.size() == 2) {
        m.pattern = parts[0];
        m.saveLiterals = parts[1].trimmed() != u"0";
    } else {
        m.pattern = editMask;
    }
    return m;
}

bool isPlaceholder(QChar c)
{
    static const QString chars = QStringLiteral("09#LlAaCc");
    return chars.contains(c);
}

struct MaskItem {
    bool placeholder;
    QChar ch;
};

std::vector<MaskItem> maskItems(const QString &pattern)
{
    std::vector<MaskItem> items;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        if (c == u'\\' && i + 1 < pattern.size()) {
            items.push_back({false, pattern[++i]});
            continue;
        }
        if (c == u'_')
            items.push_back({false, u' '});
        else
            items.push_back({isPlaceholder(c), c});
    }
    return items;
}

}

QString formatMaskText(const QString &editMask, const QString &value)
{
    const Mask m = parseMask(editMask);
    if (m.pattern.isEmpty() || m.saveLiterals)
        return value;
    QString out;
    int j = 0;
    for (const MaskItem &item : maskItems(m.pattern)) {
        if (j >= value.size())
            break;
        if (item.placeholder)
            out += value[j++];
        else
            out += item.ch;
    }
    return out;
}

QString unmaskText(const QString &editMask, const QString &text)
{
    const Mask m = parseMask(editMask);
    if (m.pattern.isEmpty() || m.saveLiterals)
        return text;
    QString out;
    int j = 0;
    for (const MaskItem &item : maskItems(m.pattern)) {
        if (j >= text.size())
            break;
        if (!item.placeholder) {
            if (text[j] == item.ch)
                ++j;
            continue;
        }
        out += text[j] == m.blank ? QChar(u' ') : text[j];
        ++j;
    }
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QVariant parseNumber(const QString &text)
{
    QString s = text.trimmed();
    s.remove(u' ');
    if (s.isEmpty())
        return {};
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

QDateTime parseDateTimeText(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    if (QDateTime iso = parseIsoDateTime(s); iso.isValid())
        return iso;
    for (const char *fmt : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy",
                            "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm"}) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
        if (dt.isValid()) {
            if (QString::fromLatin1(fmt).endsWith(QLatin1String("yy")) && dt.date().year() < 1950)
                dt = dt.addYears(100);
            return dt;
        }
    }
    if (const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss")); t.isValid())
        return QDateTime(QDate(1899, 12, 30), t);
    return {};
}

}
