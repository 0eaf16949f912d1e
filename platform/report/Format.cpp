/*
 * Turns values into the text a memo prints, and converts between a written format suffix and a
 * DisplayFormat. The usual path starts at fromSuffix, which picks a kind from the suffix's first
 * letter and brings a number mask into one convention; formatValue then branches on that kind and
 * passes the value to formatFloat, formatNumberSpec or formatDateTime. A value that doesn't suit
 * the kind falls back to valueToText, which is also the plain form used without a format. Reading
 * the number and date masks themselves is left to the db functions.
 */
#include "platform/report/Format.h"

#include "platform/report/Variant_p.h"
#include "platform/db/FieldFormat.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {



}

// Finds the last separator, decides whether it is the decimal point, then writes that one as '.'
// and the others as ','. So "#.##0,00" becomes "#,##0.00", and "#,###,##0,00", whose comma
// repeats, becomes "#,###,##0.00".
QString normalizeSuffixMask(const QString &mask)
{
    const int lastDot = int(mask.lastIndexOf(u'.'));
    const int lastComma = int(mask.lastIndexOf(u','));
    if (lastDot < 0 && lastComma < 0)
        return mask;
    const int last = std::max(lastDot, lastComma);
    const QChar sep = mask[last];
    int placeholdersAfter = 0;
    bool onlyPlaceholders = true;
    for (int i = last + 1; i < mask.size(); ++i) {
        if (mask[i] == u'0' || mask[i] == u'#')
            ++placeholdersAfter;
        else if (mask[i] == u'.' || mask[i] == u',')
            onlyPlaceholders = false;
        else
            break;
    }
    bool decimal = false;
    // Three placeholders after a lone separator could mean decimals or a grouping, and a '#'
    // before it settles which: "0,000" has none and becomes "0.000". A separator with no
    // placeholder right after it is not a decimal point.
    if (placeholdersAfter > 0 && onlyPlaceholders) {
        if (lastDot >= 0 && lastComma >= 0)
            decimal = true;
        else if (mask.count(sep) > 1)
            decimal = true;
        else
            decimal = !(placeholdersAfter == 3 && mask.left(last).contains(u'#'));
    }
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'.' || c == u',')
            out += (decimal && i == last) ? u'.' : u',';
        else
            out += c;
    }
    return out;
}

DisplayFormat DisplayFormat::fromSuffix(const QString &suffix)
{
    if (suffix.isEmpty())
        return {};
    const QChar k = suffix[0].toUpper();
    const QString rest = suffix.mid(1);
    // A '%' spec must skip the rewriting: its '.' marks the precision, and "%2.2n" would turn into
    // "%2,2n", which formatNumberSpec cannot match.
    if (k == u'N')
        return number(rest.startsWith(u'%') ? rest : normalizeSuffixMask(rest));
    if (k == u'D')
        return date(rest);
    if (k == u'T')
        return time(rest);
    if (k == u'B')
        return boolean(rest);
    // An unknown letter keeps the whole suffix, first letter included, as a Text format; toSuffix
    // writes that kind back as empty.
    return {Kind::Text, suffix};
}

QString DisplayFormat::toSuffix() const
{
    switch (kind) {
    case Kind::Number: return u'N' + mask;
    case Kind::Date: return u'D' + mask;
    case Kind::Time: return u'T' + mask;
    case Kind::Boolean: return u'B' + mask;
    default: return {};
    }
}

namespace {
// "dd/MM/yyyy" without parsing the pattern for every value a listing prints.
QString dayMonthYear(QDate d)
{
    const int y = d.year(), m = d.month(), day = d.day();
    // The digit arithmetic below holds only for years of up to four digits. An invalid date has
    // year 0, so it leaves here too, as an empty text.
    if (y < 1 || y > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t text[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),   u'/',
                               char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    // The array has no terminating zero, so the length must be given.
    return QString(reinterpret_cast<const QChar *>(text), 10);
}
}

QString valueToText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers below 1e15 go through an integer, so they print without an exponent and
        // -0.0 comes out as "0". The bound also keeps infinity and numbers too big for qint64 away
        // from the cast.
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0,3".
        QString s = QString::number(d, 'g', 15);
        s.replace(u'.', u',');
        return s;
    }
    case QMetaType::QDate:
        return value.toDate().isValid() ? dayMonthYear(value.toDate()) : QString();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0) && dt.date().isValid())
            return dayMonthYear(dt.date());
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray());
    default:
        return value.toString();
    }
}

QString formatFloat(double value, const QString &mask)
{
    if (mask.isEmpty())
        return valueToText(value);
    // One reading of number masks for field display formats and reports alike.
    return db::formatFloat(mask, value);
}

// Puts the number in place of the first specifier found and keeps the text around it. A spec
// without a specifier comes back unchanged, without the value.
QString formatNumberSpec(double value, const QString &spec)
{
    static const QRegularExpression re(QStringLiteral("%(-?)(\\d*)(?:\\.(\\d+))?([dDfFnNeEgGmM])"));
    const QRegularExpressionMatch m = re.match(spec);
    if (!m.hasMatch())
        return spec;
    const bool leftAlign = !m.captured(1).isEmpty();
    const int width = m.captured(2).toInt();
    // toInt gives 0 both for ".0" and for no precision, so the captured length tells them apart:
    // "%.0f" shows no decimals, "%f" shows two.
    const bool hasPrec = m.capturedLength(3) > 0;
    const int prec = m.captured(3).toInt();
    const QChar type = m.captured(4)[0].toLower();
    QString body;
    if (type == u'd') {
        QString digits = QString::number(qint64(std::llround(std::trunc(value))));
        if (hasPrec) {
            // The sign comes off before the zeros go on, so "%.3d" turns -7 into "-007".
            const bool neg = digits.startsWith(u'-');
            if (neg)
                digits.remove(0, 1);
            while (digits.size() < prec)
                digits.prepend(u'0');
            if (neg)
                digits.prepend(u'-');
        }
        body = digits;
    } else if (type == u'f' || type == u'n' || type == u'm') {
        const int d = hasPrec ? prec : 2;
        const QString digits = db::roundedDigits(value, d);
        QString ip = digits.section(u'.', 0, 0), fp = d > 0 ? digits.section(u'.', 1, 1) : QString();
        if (type != u'f')
            ip = db::groupThousands(ip);
        body = ip + (fp.isEmpty() ? QString() : u',' + fp);
        // A negative value that rounds to zero gets no minus: -0.001 with two decimals is "0,00".
        const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
        if (value < 0 && !zero)
            body.prepend(u'-');
        // A negative body already starts with its minus here, so mid(1) drops it and the sign goes
        // before the currency.
        if (type == u'm')
            body = value < 0 && !zero ? QStringLiteral("-R$ ") + body.mid(1) : QStringLiteral("R$ ") + body;
    } else if (type == u'e') {
        // For %e the precision counts all significant digits, one of them before the point: "%.3e"
        // turns 1234.5 into "1,23E+03".
        body = QString::number(value, 'E', hasPrec ? std::max(0, prec - 1) : 14);
        body.replace(u'.', u',');
    } else {
        body = QString::number(value, 'g', hasPrec ? prec : 15);
        body.replace(u'.', u',');
    }
    // The width is a minimum; a longer body is not cut.
    while (body.size() < width)
        leftAlign ? body.append(u' ') : body.prepend(u' ');
    QString out = spec;
    out.replace(m.capturedStart(), m.capturedLength(), body);
    return out;
}

QString formatDateTime(const QDateTime &value, const QString &mask)
{
    // One reading of date masks for field display formats and reports alike.
    return db::formatDateTime(mask, value);
}

QString formatValue(const QVariant &value, const DisplayFormat &format)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (format.kind) {
    case DisplayFormat::Kind::Number: {
        bool ok = isNumber(value) || value.typeId() == QMetaType::Bool;
        double d = value.toDouble();
        if (!ok && value.typeId() == QMetaType::QString) {
            QString s = value.toString().trimmed();
            // A comma is read as the decimal mark only in text without a point, so "12,5" is 12.5.
            // Text that doesn't parse, such as "1.234,50", is shown as it stands.
            if (!s.contains(u'.'))
                s.replace(u',', u'.');
            d = s.toDouble(&ok);
        }
        if (!ok)
            return valueToText(value);
        return format.mask.contains(u'%') ? formatNumberSpec(d, format.mask) : formatFloat(d, format.mask);
    }
    case DisplayFormat::Kind::Date:
    case DisplayFormat::Kind::Time: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QTime)
            dt = QDateTime(QDate(1899, 12, 30), value.toTime());
        else if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else
            return valueToText(value);
        return formatDateTime(dt, format.mask);
    }
    case DisplayFormat::Kind::Boolean: {
        const QStringList parts = format.mask.split(u';');
        bool b = value.toBool();
        // Text is true unless it is empty, "0" or "false" in any letter case, so "N" counts as
        // true.
        if (value.typeId() == QMetaType::QString)
            b = !value.toString().isEmpty() && value.toString() != QLatin1String("0") &&
                value.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        // Both texts are needed; a mask without ';' gives the value's plain text.
        if (parts.size() < 2)
            return valueToText(value);
        return b ? parts[0] : parts[1];
    }
    default:
        return valueToText(value);
    }
}

}
