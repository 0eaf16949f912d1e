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


// Rounds half away from zero, forgiving the binary representation (10.285 -> 10.29): the
// value is read as its 15-significant-digit decimal and rounded as a decimal, so
// large values get no digit the double does not have.
QString fixedDigits(double value, int decimals)
{
    // d.dddddddddddddde±x: 15 significant digits and the exponent.
    const QString e = QString::number(std::abs(value), 'e', 14);
    const qsizetype marca = e.indexOf(u'e');
    const QString mantissa = QString(e.left(marca)).remove(u'.');
    const int expoente = e.mid(marca + 1).toInt();
    QString inteiro, fracao;
    if (std::abs(value) == 0) {
        inteiro = QStringLiteral("0");
    } else if (expoente >= 0) {
        QString todos = mantissa;
        while (todos.size() < expoente + 1)
            todos.append(u'0');
        inteiro = todos.left(expoente + 1);
        fracao = todos.mid(expoente + 1);
    } else {
        inteiro = QStringLiteral("0");
        fracao = QString(-expoente - 1, u'0') + mantissa;
    }
    while (fracao.size() < decimals + 1)
        fracao.append(u'0');
    const bool sobe = fracao[decimals] >= u'5';
    QString digits = inteiro + fracao.left(decimals);
    if (sobe) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    while (digits.size() > decimals + 1 && digits[0] == u'0')
        digits.remove(0, 1);
    if (decimals > 0) {
        while (digits.size() <= decimals)
            digits.prepend(u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    return digits; // unsigned, '.' as decimal point
}

QString group(const QString &intDigits)
{
    QString out;
    const int n = int(intDigits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += intDigits[i];
    }
    return out;
}

// One section of a FormatFloat mask.
QString formatSection(double value, const QString &section, bool withSign)
{
    // Elements: placeholders '0' '#', the point, and literal text (quoted or not).
    struct El {
        enum T { Zero, Hash, Point, Lit } t;
        QString text;
    };
    std::vector<El> els;
    bool grouping = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"' || c == u'\'') {
            const int end = int(section.indexOf(c, i + 1));
            els.push_back({El::Lit, section.mid(i + 1, end < 0 ? -1 : end - i - 1)});
            i = end < 0 ? int(section.size()) : end;
        } else if (c == u'0') {
            els.push_back({El::Zero, {}});
        } else if (c == u'#') {
            els.push_back({El::Hash, {}});
        } else if (c == u'.') {
            els.push_back({El::Point, {}});
        } else if (c == u',') {
            grouping = true;
        } else {
            els.push_back({El::Lit, QString(c)});
        }
    }
    int first = -1, last = -1, point = -1;
    for (int i = 0; i < int(els.size()); ++i)
        if (els[size_t(i)].t != El::Lit) {
            if (first < 0)
                first = i;
            last = i;
            if (els[size_t(i)].t == El::Point && point < 0)
                point = i;
        }
    QString prefix, suffix;
    for (int i = 0; i < int(els.size()); ++i)
        if (els[size_t(i)].t == El::Lit && (first < 0 || i < first))
            prefix += els[size_t(i)].text;
        else if (els[size_t(i)].t == El::Lit && i > last)
            suffix += els[size_t(i)].text;
    if (first < 0)
        return prefix;
    const int intEnd = point >= 0 ? point : last + 1;

    int decimals = 0, minDecimals = 0;
    if (point >= 0)
        for (int i = point + 1; i <= last; ++i) {
            const auto t = els[size_t(i)].t;
            if (t == El::Zero || t == El::Hash)
                ++decimals;
            if (t == El::Zero)
                minDecimals = decimals;
        }
    const QString digits = fixedDigits(value, decimals);
    QString intDigits = digits.section(u'.', 0, 0);
    QString fracDigits = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    while (fracDigits.size() > minDecimals && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    if (intDigits == QLatin1String("0"))
        intDigits.clear();

    bool literals = false;
    int nslots = 0, minInt = 0;
    for (int i = first; i < intEnd; ++i) {
        const auto t = els[size_t(i)].t;
        if (t == El::Lit)
            literals = true;
        else {
            ++nslots;
            if (t == El::Zero && minInt == 0)
                minInt = -1; // marks the first zero; counted below
        }
    }
    QString intText;
    if (!literals) {
        int seen = 0;
        minInt = 0;
        for (int i = first; i < intEnd; ++i) {
            if (els[size_t(i)].t == El::Zero) {
                minInt = nslots - seen;
                break;
            }
            ++seen;
        }
        while (intDigits.size() < minInt)
            intDigits.prepend(u'0');
        intText = grouping ? group(intDigits) : intDigits;
    } else {
        int d = int(intDigits.size()) - 1;
        int firstSlot = -1;
        for (int i = first; i < intEnd; ++i)
            if (els[size_t(i)].t != El::Lit) {
                firstSlot = i;
                break;
            }
        for (int i = intEnd - 1; i >= first; --i) {
            const El &e = els[size_t(i)];
            if (e.t == El::Lit) {
                bool zeroLeft = false;
                for (int j = first; j < i; ++j)
                    zeroLeft = zeroLeft || els[size_t(j)].t == El::Zero;
                if (d >= 0 || zeroLeft)
                    intText.prepend(e.text);
                continue;
            }
            if (d >= 0)
                intText.prepend(intDigits[d--]);
            else if (e.t == El::Zero)
                intText.prepend(u'0');
            if (i == firstSlot)
                while (d >= 0)
                    intText.prepend(intDigits[d--]);
        }
    }
    QString out = intText;
    if (!fracDigits.isEmpty())
        out += u',' + fracDigits;
    for (int i = point + 1; point >= 0 && i <= last; ++i)
        if (els[size_t(i)].t == El::Lit)
            out += els[size_t(i)].text;
    if (withSign && value < 0 && !zero)
        return u'-' + prefix + out + suffix;
    return prefix + out + suffix;
}

}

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
    if (k == u'N')
        return number(rest.startsWith(u'%') ? rest : normalizeSuffixMask(rest));
    if (k == u'D')
        return date(rest);
    if (k == u'T')
        return time(rest);
    if (k == u'B')
        return boolean(rest);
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
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        QString s = QString::number(d, 'g', 15);
        s.replace(u'.', u',');
        return s;
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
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
    // Sections: positive;negative;zero, ignoring ';' inside quotes.
    QStringList sections;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    sections << cur;
    // A value that shows as zero in the positive section is zero: no sign, and the zero
    // section when there is one.
    const QString comoPositivo = formatSection(std::abs(value), sections[0], false);
    const bool zero = value == 0 || std::none_of(comoPositivo.begin(), comoPositivo.end(), [](QChar c) {
                          return c >= u'1' && c <= u'9';
                      });
    if (zero) {
        if (sections.size() >= 3 && !sections[2].isEmpty())
            return formatSection(0, sections[2], false);
        return formatSection(0, sections[0], false);
    }
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(-value, sections[1], false);
    return formatSection(value, sections[0], true);
}

QString formatNumberSpec(double value, const QString &spec)
{
    static const QRegularExpression re(QStringLiteral("%(-?)(\\d*)(?:\\.(\\d+))?([dDfFnNeEgGmM])"));
    const QRegularExpressionMatch m = re.match(spec);
    if (!m.hasMatch())
        return spec;
    const bool leftAlign = !m.captured(1).isEmpty();
    const int width = m.captured(2).toInt();
    const bool hasPrec = m.capturedLength(3) > 0;
    const int prec = m.captured(3).toInt();
    const QChar type = m.captured(4)[0].toLower();
    QString body;
    if (type == u'd') {
        QString digits = QString::number(qint64(std::llround(std::trunc(value))));
        if (hasPrec) {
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
        const QString digits = fixedDigits(value, d);
        QString ip = digits.section(u'.', 0, 0), fp = d > 0 ? digits.section(u'.', 1, 1) : QString();
        if (type != u'f')
            ip = group(ip);
        body = ip + (fp.isEmpty() ? QString() : u',' + fp);
        const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
        if (value < 0 && !zero)
            body.prepend(u'-');
        if (type == u'm')
            body = value < 0 && !zero ? QStringLiteral("-R$ ") + body.mid(1) : QStringLiteral("R$ ") + body;
    } else if (type == u'e') {
        body = QString::number(value, 'E', hasPrec ? std::max(0, prec - 1) : 14);
        body.replace(u'.', u',');
    } else {
        body = QString::number(value, 'g', hasPrec ? prec : 15);
        body.replace(u'.', u',');
    }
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
        if (value.typeId() == QMetaType::QString)
            b = !value.toString().isEmpty() && value.toString() != QLatin1String("0") &&
                value.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        if (parts.size() < 2)
            return valueToText(value);
        return b ? parts[0] : parts[1];
    }
    default:
        return valueToText(value);
    }
}

}
