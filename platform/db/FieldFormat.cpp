/*
 * Turns numbers, dates and masked text into the strings a user sees, and reads typed ones back.
 * Numbers and dates follow the same path: the mask is parsed once into a small structure, kept in
 * a per-thread cache, and that structure then writes the values. Decimal rounding for number masks
 * is done on digit strings by fixedDigitBytes, not by floating-point arithmetic. Edit masks are
 * parsed at each call, and formatMaskText and unmaskText walk the same item list in opposite
 * directions. The parsers report failure with an invalid value and do not throw; the caller
 * decides what to tell the user.
 */
#include "platform/db/FieldFormat.h"
#include "platform/db/tsql/Dates.h"

#include "platform/db/Dialect.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {

namespace {

// Rounds half away from zero, forgiving the binary representation (10.285 -> 10.29): the
// value is read as its 15-significant-digit decimal and rounded as a decimal, so
// large values get no digit the double does not have. A grid formats every cell through
// here: the digits are worked on in bytes.
std::string fixedDigitBytes(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // d.dddddddddddddde±x: 15 significant digits and the exponent.
    char e[64];
    // NaN and the infinities are worked on as zero, so under a mask they show as zero, whereas
    // floatText gives an empty text for them. The sign is dropped here and put back by the
    // sections.
    const double magnitude = std::isfinite(value) ? std::abs(value) : 0.0;
    // as "%.14e" prints it, without the formatted-output machinery every cell went through
    const auto fim = std::to_chars(e, e + sizeof e - 1, magnitude, std::chars_format::scientific, 14).ptr;
    *fim = '\0';
    // The 15 digits without the point. For 10.285 they are 102850000000000 with exponent 1, which
    // splits into "10" and "2850000000000"; at two decimals the third fraction digit is 5, so
    // "1028" becomes "1029" and the result "10.29".
    std::string mantissa;
    mantissa.reserve(16);
    const char *p = e;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            mantissa += *p;
    const int expoente = *p ? std::atoi(p + 1) : 0;
    std::string inteiro, fracao;
    if (magnitude == 0) {
        inteiro = "0";
    } else if (expoente >= 0) {
        std::string todos = mantissa;
        // A large value has fewer digits than integer places: 1e20 needs 21 and has 15, so zeros
        // fill the rest.
        if (todos.size() < size_t(expoente) + 1)
            todos.append(size_t(expoente) + 1 - todos.size(), '0');
        inteiro = todos.substr(0, size_t(expoente) + 1);
        fracao = todos.substr(size_t(expoente) + 1);
    } else {
        inteiro = "0";
        // For 0.05 the exponent is -2: one zero goes in front of the digits and the fraction
        // starts "05".
        fracao.assign(size_t(-expoente - 1), '0');
        fracao += mantissa;
    }
    // One digit beyond the decimals wanted must exist, as the next step reads it to decide the
    // rounding.
    if (fracao.size() < size_t(decimals) + 1)
        fracao.append(size_t(decimals) + 1 - fracao.size(), '0');
    const bool sobe = fracao[size_t(decimals)] >= '5';
    std::string digits = inteiro + fracao.substr(0, size_t(decimals));
    if (sobe) {
        // The carry runs over integer and fraction as one number. 9.99 at one decimal is "99"
        // rounded up: both nines turn to 0, a 1 goes in front, and "100" becomes "10.0".
        qsizetype i = qsizetype(digits.size()) - 1;
        while (i >= 0 && digits[size_t(i)] == '9') {
            digits[size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[size_t(i)];
    }
    // Drops leading zeros but keeps one integer digit in front of the decimals.
    size_t lead = 0;
    while (digits.size() - lead > size_t(decimals) + 1 && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    if (decimals > 0) {
        if (digits.size() <= size_t(decimals))
            digits.insert(0, size_t(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - size_t(decimals), 1, '.');
    }
    return digits; // unsigned, '.' as decimal point
}

QString fixedDigits(double value, int decimals)
{
    const std::string digits = fixedDigitBytes(value, decimals);
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

// Counts from the right: a point goes before a digit when the digits still to come are a multiple
// of three, so "1234567" gives "1.234.567" and "123" gets none.
QString groupDigits(const QString &intDigits)
{
    QString out;
    const int n = int(intDigits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += intDigits[i];
    }
    return out;
}

// One section of a FormatFloat mask, read once: its placeholders '0' '#', the point, and
// literal text (quoted or not).
struct Section {
    struct El {
        enum T { Zero, Hash, Point, Lit } t;
        QString text;
    };
    std::vector<El> els;
    bool grouping = false;
    // Indexes into els: the first and last element that is not a literal, and the first point; -1
    // when there is none. intEnd is one past the integer part.
    int first = -1, last = -1, point = -1, intEnd = 0;
    // Decimals at most and at least: "0.0#" has 2 and 1, so 1.5 gives "1,5" and 1.25 gives "1,25".
    int decimals = 0, minDecimals = 0;
    QString prefix, suffix;
    bool blank = false;     // the section's text is empty
    bool literals = false;  // literal text among the integer placeholders
    int minInt = 0;         // integer digits always shown, without literals

    explicit Section(const QString &section) : blank(section.isEmpty())
    {
        for (int i = 0; i < section.size(); ++i) {
            const QChar c = section[i];
            if (c == u'"' || c == u'\'') {
                // A quote left open takes the rest of the section as literal text.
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
                // A comma sets grouping for the whole section wherever it stands, and leaves no
                // element behind.
                grouping = true;
            } else {
                els.push_back({El::Lit, QString(c)});
            }
        }
        for (int i = 0; i < int(els.size()); ++i)
            if (els[size_t(i)].t != El::Lit) {
                if (first < 0)
                    first = i;
                last = i;
                if (els[size_t(i)].t == El::Point && point < 0)
                    point = i;
            }
        // Text before the first placeholder or after the last is fixed. In a section without
        // placeholders it is all prefix, and format() returns just that whatever the value is.
        for (int i = 0; i < int(els.size()); ++i)
            if (els[size_t(i)].t == El::Lit && (first < 0 || i < first))
                prefix += els[size_t(i)].text;
            else if (els[size_t(i)].t == El::Lit && i > last)
                suffix += els[size_t(i)].text;
        if (first < 0)
            return;
        intEnd = point >= 0 ? point : last + 1;
        if (point >= 0)
            for (int i = point + 1; i <= last; ++i) {
                const auto t = els[size_t(i)].t;
                if (t == El::Zero || t == El::Hash)
                    ++decimals;
                // Takes the count so far, so the last '0' decides: a '#' to the left of a '0' is
                // also always shown.
                if (t == El::Zero)
                    minDecimals = decimals;
            }
        int nslots = 0;
        for (int i = first; i < intEnd; ++i) {
            if (els[size_t(i)].t == El::Lit)
                literals = true;
            else
                ++nslots;
        }
        // From the first '0' on, every integer place is shown: "#,##0" has four places with the
        // zero in the last, giving 1, while "0##" gives 3.
        if (!literals) {
            int seen = 0;
            for (int i = first; i < intEnd; ++i) {
                if (els[size_t(i)].t == El::Zero) {
                    minInt = nslots - seen;
                    break;
                }
                ++seen;
            }
        }
    }

    QString format(double value, bool withSign) const
    {
        if (first < 0)
            return prefix;
        // Most masks end here; the rest of this method is for literals standing between integer
        // digits.
        if (!literals)
            return formatPlain(value, withSign);
        const QString digits = fixedDigits(value, decimals);
        const qsizetype dot = digits.indexOf(u'.');
        QString intDigits = dot < 0 ? digits : digits.left(dot);
        QString fracDigits = decimals > 0 && dot >= 0 ? digits.mid(dot + 1) : QString();
        // Judged on the rounded digits, so -0.001 at two decimals counts as zero and gets no minus
        // sign.
        const bool zero = std::none_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
        while (fracDigits.size() > minDecimals && fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
        // A lone zero is dropped and comes back only where the mask has a '0': "#.00" shows 0.5 as
        // ",50".
        if (intDigits == QLatin1String("0"))
            intDigits.clear();

        QString intText;
        if (!literals) {
            if (intDigits.size() < minInt)
                intDigits.prepend(QString(minInt - intDigits.size(), u'0'));
            intText = grouping ? groupDigits(intDigits) : intDigits;
        } else {
            // Digits are placed from right to left. With "00/00", 1234 gives "12/34", 12 gives
            // "00/12", and 12345 gives "123/45".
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
                    // A literal is written only if something will stand to its left, a digit or a
                    // forced zero: "##/00" shows 12 as "12", without the slash.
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
                // The leftmost placeholder takes all digits still left, so a number larger than
                // its mask is never cut.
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
        // The sign goes before the prefix: with the prefix "R$ ", -5 at two decimals gives "-R$
        // 5,00".
        if (withSign && value < 0 && !zero)
            return u'-' + prefix + out + suffix;
        return prefix + out + suffix;
    }

    // The same without literals among the integer digits, the commonest masks of a listing:
    // the digits worked on in bytes and the text made once.
    QString formatPlain(double value, bool withSign) const
    {
        const std::string digits = fixedDigitBytes(value, decimals);
        const size_t dot = digits.find('.');
        // The views point into digits, which must stay alive and unchanged until the text is
        // built.
        std::string_view intDigits(digits.data(), dot == std::string::npos ? digits.size() : dot);
        std::string_view fracDigits;
        if (decimals > 0 && dot != std::string::npos)
            fracDigits = std::string_view(digits).substr(dot + 1);
        const bool zero = std::none_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '1' && c <= '9'; });
        while (fracDigits.size() > size_t(std::max(minDecimals, 0)) && fracDigits.back() == '0')
            fracDigits.remove_suffix(1);
        if (intDigits == "0")
            intDigits = {};
        // Zeros that bring the integer part up to minInt. They are counted in n, so grouping
        // treats them as digits.
        const size_t zeros = intDigits.size() < size_t(std::max(minInt, 0)) ? size_t(minInt) - intDigits.size() : 0;
        const size_t n = zeros + intDigits.size();
        QString out;
        out.reserve(qsizetype(prefix.size() + suffix.size() + n + n / 3 + fracDigits.size() + 3));
        if (withSign && value < 0 && !zero)
            out += u'-';
        out += prefix;
        // With n = 7, points fall before i = 1 and i = 4: "1.234.567".
        for (size_t i = 0; i < n; ++i) {
            if (grouping && i > 0 && (n - i) % 3 == 0)
                out += u'.';
            out += QChar(char16_t(i < zeros ? '0' : intDigits[i - zeros]));
        }
        if (!fracDigits.empty()) {
            out += u',';
            for (char c : fracDigits)
                out += QChar(char16_t(c));
        }
        for (int i = point + 1; point >= 0 && i <= last; ++i)
            if (els[size_t(i)].t == El::Lit)
                out += els[size_t(i)].text;
        out += suffix;
        return out;
    }
};

// A mask's sections: positive;negative;zero, ignoring ';' inside quotes.
struct FloatMask {
    std::vector<Section> sections;
    std::optional<QString> zeroText;  // what zero shows, the commonest value of a grid
    explicit FloatMask(const QString &mask)
    {
        QString cur;
        // The quote now open, or null. Quote characters stay in the section's text, since Section
        // needs them to find its literals.
        QChar quote;
        for (QChar c : mask) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u';') {
                sections.emplace_back(cur);
                cur.clear();
                continue;
            }
            cur += c;
        }
        // The last section is added even if empty, so sections[0] exists for any mask.
        sections.emplace_back(cur);
    }
};

// The masks of a program are few; each is read once per thread.
FloatMask &floatMaskOf(const QString &mask)
{
    // Per thread, so no lock is needed. The masks sit behind pointers and keep their address when
    // the map grows, but reaching 256 entries frees them all: a reference returned here is good
    // only until the next call on the same thread.
    thread_local std::unordered_map<QString, std::unique_ptr<FloatMask>> masks;
    if (const auto it = masks.find(mask); it != masks.end())
        return *it->second;
    if (masks.size() >= 256)
        masks.clear();
    return *masks.emplace(mask, std::make_unique<FloatMask>(mask)).first->second;
}

}

QString formatFloat(const QString &mask, double value)
{
    if (mask.isEmpty())
        return floatText(value);
    FloatMask &m = floatMaskOf(mask);
    if (value == 0 && m.zeroText)
        return *m.zeroText;
    // A value that shows as zero in the positive section is zero: no sign, and the zero
    // section when there is one.
    const QString comoPositivo = m.sections[0].format(std::abs(value), false);
    const bool zero = value == 0 || std::none_of(comoPositivo.begin(), comoPositivo.end(), [](QChar c) {
                          return c >= u'1' && c <= u'9';
                      });
    if (zero) {
        // With "0.00;(0.00);-", both 0 and 0.001 show "-"; without a third section, -0.004 shows
        // "0,00".
        QString texto = m.sections.size() >= 3 && !m.sections[2].blank ? m.sections[2].format(0, false)
                        : value == 0                                 ? comoPositivo
                                                                     : m.sections[0].format(0, false);
        // Stored only for an exact zero, the one value the early return above asks for.
        if (value == 0)
            m.zeroText = texto;
        return texto;
    }
    // The second section gets the magnitude and supplies its own marks: "0.00;(0.00)" shows -5 as
    // "(5,00)". If it is missing or empty, the first section is used with a minus sign.
    if (value < 0 && m.sections.size() >= 2 && !m.sections[1].blank)
        return m.sections[1].format(-value, false);
    return value < 0 ? m.sections[0].format(value, true) : comoPositivo;
}

QString roundedDigits(double value, int decimals)
{
    return fixedDigits(value, decimals);
}

QString groupThousands(const QString &intDigits)
{
    return groupDigits(intDigits);
}

// Up to 15 significant digits and a decimal comma, with no grouping.
QString floatText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return {};
    QString s = QString::number(value, 'g', 15);
    // Very large or small values come out in exponent form and are written again in plain digits:
    // 1e15 first gives "1000000000000000.000000". The test for a point in the loop stops the
    // trimming before the integer's own zeros.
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
    // Midnight is taken as a date without a time, so the hours are left out.
    if (dt.time() == QTime(0, 0))
        return dateText(dt.date());
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

namespace {
// The names a Brazilian Windows gives; the short forms are their first three letters.
const char *const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
// Monday comes first because QDate::dayOfWeek() counts from 1 for Monday, and formatDateTime
// indexes with that number minus one. Names are decoded from UTF-8 before being shortened, so
// "sábado" gives "sáb" and no letter is split.
const char *const kDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado", "domingo"};

// A number of the date or time written with at least `width` digits, zeros in front, as
// QString::arg(v, width, 10, '0') writes it: every date of a listing goes through here.
void appendPadded(QString &out, int v, int width)
{
    // The loop below needs remainders that are not negative.
    if (v < 0) {
        out += QStringLiteral("%1").arg(v, width, 10, QChar(u'0'));
        return;
    }
    // Digits come out last first and are written back in reverse; 12 places are enough for any
    // int. The loop runs at least once, so 0 still gives a digit: 5 at width 2 gives "05".
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int k = n; k < width; ++k)
        out += u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}
}

namespace {

// A date mask read into its parts once: every date of a listing is written by the same few.
struct DatePart {
    char16_t kind = 0;  // the mask's lower-case letter; 0 a literal text, 'A' am/pm, 'P' a/p
    int len = 0;
    QString text;
};
struct DateMask {
    std::vector<DatePart> parts;
    bool ampm = false;
    explicit DateMask(const QString &mask)
    {
        const int n = int(mask.size());
        // Length of the run of one letter from i, in either case; it tells "d" from "dd" or
        // "dddd".
        auto run = [&](int i, QChar c) {
            int k = i;
            while (k < n && mask[k].toLower() == c)
                ++k;
            return k - i;
        };
        // Looked for in the whole mask beforehand, because the hour usually stands before the
        // am/pm mark that changes how it is written.
        ampm = mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) || mask.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
        for (int i = 0; i < n;) {
            const QChar c = mask[i];
            const QChar lc = c.toLower();
            if (c == u'"' || c == u'\'') {
                const int end = int(mask.indexOf(c, i + 1));
                parts.push_back({0, 0, mask.mid(i + 1, end < 0 ? -1 : end - i - 1)});
                i = end < 0 ? n : end + 1;
                continue;
            }
            // Tested before the single letters, or the "m" in "am/pm" would be read as a month.
            if (mask.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                parts.push_back({u'A', 5, {}});
                i += 5;
                continue;
            }
            if (mask.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                parts.push_back({u'P', 3, {}});
                i += 3;
                continue;
            }
            const int len = run(i, lc);
            const char16_t k = lc.unicode();
            // Any other run is copied as it stands, in its own case; so is a "c" repeated, as only
            // a single one means the whole date and time.
            if (k == u'd' || k == u'm' || k == u'y' || k == u'h' || k == u'n' || k == u's' || k == u'z' || (k == u'c' && len == 1))
                parts.push_back({k, len, {}});
            else
                parts.push_back({0, len, mask.mid(i, len)});
            i += len;
        }
    }
};

const DateMask &dateMaskOf(const QString &mask)
{
    thread_local std::unordered_map<QString, std::unique_ptr<DateMask>> masks;
    if (const auto it = masks.find(mask); it != masks.end())
        return *it->second;
    if (masks.size() >= 256)
        masks.clear();
    return *masks.emplace(mask, std::make_unique<DateMask>(mask)).first->second;
}

}

QString formatDateTime(const QString &mask, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    if (mask.isEmpty())
        return dateTimeText(value);
    const DateMask &m = dateMaskOf(mask);
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    out.reserve(mask.size() + 8);
    // Tells minutes from months, both written "m". Literals leave it set, so in "hh:mm" the colon
    // does not hide the hour; the other date and time letters, except "z" and "c", clear it.
    bool lastWasHour = false;
    for (const DatePart &p : m.parts) {
        const int len = p.len;
        switch (p.kind) {
        case 0: out += p.text; break;
        case u'A': out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"); break;
        case u'P': out += t.hour() < 12 ? u'a' : u'p'; break;
        case u'd':
            if (len == 1) out += QString::number(d.day());
            else if (len == 2) appendPadded(out, d.day(), 2);
            else if (len == 3) out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]).left(3);
            else if (len == 4) out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
            else out += d.toString(QStringLiteral("dd/MM/yyyy"));
            lastWasHour = false;
            break;
        case u'm':
            // Three or more letters are a month name even right after an hour.
            if (lastWasHour && len <= 2)
                appendPadded(out, t.minute(), len == 1 ? 1 : 2);
            else if (len == 1) out += QString::number(d.month());
            else if (len == 2) appendPadded(out, d.month(), 2);
            else if (len == 3) out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            else out += QString::fromUtf8(kMonths[d.month() - 1]);
            lastWasHour = false;
            break;
        case u'y':
            if (len <= 2)
                appendPadded(out, d.year() % 100, 2);
            else
                out += QString::number(d.year());
            lastWasHour = false;
            break;
        case u'h': {
            int h = t.hour();
            if (m.ampm) {
                // On the 12-hour clock 0 and 12 both show as 12, and 13 as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            appendPadded(out, h, len == 1 ? 1 : 2);
            lastWasHour = true;
            break;
        }
        case u'n':
            appendPadded(out, t.minute(), len == 1 ? 1 : 2);
            lastWasHour = false;
            break;
        case u's':
            appendPadded(out, t.second(), len == 1 ? 1 : 2);
            lastWasHour = false;
            break;
        case u'z': appendPadded(out, t.msec(), len < 3 ? 1 : 3); break;
        case u'c': out += dateTimeText(value); break;
        }
    }
    return out;
}

namespace {

struct Mask {
    // Mask text without its flags. saveLiterals says that stored values contain the literals;
    // blank is the character an editor shows in an unfilled place.
    QString pattern;
    bool saveLiterals = true;
    QChar blank = u'_';
};

// Reads "pattern;save;blank". "000.000;0;_" gives the pattern "000.000", literals not saved and
// '_' as the blank. With no flags the literals count as saved, and so does any flag other than
// "0".
Mask parseMask(const QString &editMask)
{
    Mask m;
    // the last two ";" items are the flags, when present
    const QStringList parts = editMask.split(u';');
    if (parts.size() >= 3) {
        // Only the last two items are flags, so a ';' inside the pattern is put back.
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

// Breaks a pattern into places to fill and literals. The marks '!', '>' and '<' take up no
// character and are dropped, a backslash makes the next character a literal even if it is a
// placeholder letter, and '_' stands for a literal space.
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
    // Values saved with their literals are already in display form; unmaskText leaves them alone
    // for the same reason.
    if (m.pattern.isEmpty() || m.saveLiterals)
        return value;
    // A text kept with the mask's literals already in their places is shown as it is: masking
    // it again would double them ("2.5" is not "2..5").
    {
        // Compares value and mask place by place as far as the value goes. With "0.0", "2.5" has
        // its point in place and is returned, while "25" has a 5 there and goes on to be masked as
        // "2.5".
        int k = 0;
        bool literal = false, inPlace = true;
        for (const MaskItem &item : maskItems(m.pattern)) {
            if (k >= value.size())
                break;
            if (!item.placeholder) {
                literal = true;
                inPlace = inPlace && value[k] == item.ch;
            }
            ++k;
        }
        // A literal must have been reached; otherwise nothing shows that the value already carries
        // any.
        if (literal && inPlace)
            return value;
    }
    QString out;
    int j = 0;
    for (const MaskItem &item : maskItems(m.pattern)) {
        // Stops with the value, so no literals trail after a short one: "123" under "000.000"
        // stays "123".
        if (j >= value.size())
            break;
        if (item.placeholder)
            out += value[j++];
        else
            out += item.ch;
    }
    return out;
}

// The inverse of formatMaskText, used on typed text before it is measured or stored.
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
            // A literal is skipped only if it was typed, so "123.456" and "123456" both give
            // "123456" under "000.000".
            if (text[j] == item.ch)
                ++j;
            continue;
        }
        // An unfilled place becomes a space so later characters keep their position: "1_3" gives
        // "1 3". Spaces at the end are dropped below.
        out += text[j] == m.blank ? QChar(u' ') : text[j];
        ++j;
    }
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

// Gives an invalid variant for a blank or unreadable text.
QVariant parseNumber(const QString &text)
{
    QString s = text.trimmed();
    s.remove(u' ');
    if (s.isEmpty())
        return {};
    // A comma marks the decimals and makes the points thousands separators: "1.234,5" is 1234.5.
    // Without a comma a point is the decimal mark, so "1.5" is 1.5.
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

// One window for the fields and for the dates typed into statements.
void setTwoDigitYearWindow(int window)
{
    tsql::setTwoDigitYearWindow(window);
}

int expandTwoDigitYear(int twoDigits, int currentYear, int window)
{
    return tsql::expandTwoDigitYear(twoDigits, currentYear, window);
}

// The whole text must fit one of the forms, ISO tried first and then day/month/year. An invalid
// result means none fitted.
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
            // Qt puts a two-digit year in a century of its own, so only the last two digits are
            // trusted. If 24 was read as 1924 and expands to 2024, 100 years are added.
            if (!QString::fromLatin1(fmt).contains(QLatin1String("yyyy")))
                dt = dt.addYears(expandTwoDigitYear(dt.date().year() % 100, QDate::currentDate().year(),
                                                    tsql::twoDigitYearWindow())
                                 - dt.date().year());
            return dt;
        }
    }
    // The program's own time texts have no seconds ("14:30").
    for (const char *fmt : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"})
        if (const QTime t = QTime::fromString(s, QString::fromLatin1(fmt)); t.isValid())
            return QDateTime(QDate(1899, 12, 30), t);
    return {};
}

}
