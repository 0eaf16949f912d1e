/*
 * Gives SQLite the decimal division, remainder and FORMAT functions that translated T-SQL calls,
 * together with the C++ helpers behind them. For FORMAT, the type and look of the value choose
 * between a date route, which splits the pattern into pieces and prints them, and a number route,
 * which rounds to plain digits first and adds separators, currency and sign afterwards. Pattern
 * parsers return an empty optional when they don't recognise a pattern, and the SQL entry point
 * turns that into an error instead of printing a guess. Culture data sits in one constant table
 * that lookups point into. The SQL functions are registered through a wrapper that stops C++
 * exceptions before they reach SQLite.
 */
#include "platform/db/tsql/Formats.h"
#include "platform/db/tsql/Dates.h"
#include "platform/db/tsql/Functions.h"
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include "platform/db/tsql/SqliteValues_p.h"
#include <sqlite3.h>

namespace db::tsql {

namespace numbers {

namespace {

// One row of locale data. The currency, month and day strings are decoded as UTF-8, while the name
// is compared as Latin-1 and so should stay ASCII. Both date layouts go through datePattern like a
// user's pattern, so they may hold just the letters, separators and quoted text it accepts;
// otherwise "d" or "D" ends in an error for that culture.
struct Culture {
    const char *name;
    QChar decimal, group;
    const char *currency;
    bool currencyBlank;          // "R$ 1,00" or "$1.00"
    bool negativeCurrencyParens; // "($1.00)" or "-R$ 1,00"
    const char *shortDate;
    const char *longDate;
    const char *months[12];
    const char *shortMonths[12];
    const char *days[7];         // Sunday first
    const char *shortDays[7];
};

// Row order matters: the default culture is bound to element 0, so a new culture belongs after the
// first row.
const Culture kCultures[] = {
    {"pt-BR", u',', u'.', "R$", true, false, "dd/MM/yyyy", "dddd, d' de 'MMMM' de 'yyyy",
     {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"},
     {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"},
     {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"},
     {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"}},
    {"en-US", u'.', u',', "$", false, true, "M/d/yyyy", "dddd, MMMM d, yyyy",
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
     {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
};

// the session's language
const Culture &kDefaultCulture = kCultures[0];

// Matches without regard to case, so "PT-br" finds "pt-BR". The pointer leads into the static
// table: callers don't free it, and null means the name is unknown.
const Culture *culture(const QString &name)
{
    for (const Culture &c : kCultures)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// ---------------------------------------------------------------- patterns

struct Standard {
    QChar kind;     // upper case: N, C, D, F
    int precision;  // -1 when not given
};

// Recognises one letter with up to two digits. "N0" yields precision 0 but "N" yields -1, a
// difference formatNumber needs because a missing precision becomes two decimals there.
std::optional<Standard> standardNumber(const QString &p)
{
    static const QRegularExpression re(QStringLiteral("^([NnCcDdFf])(\\d{1,2})?$"));
    const auto m = re.match(p);
    if (!m.hasMatch())
        return std::nullopt;
    return Standard{m.captured(1)[0].toUpper(), m.captured(2).isEmpty() ? -1 : m.captured(2).toInt()};
}

// What a pattern such as "#,##0.0#" boils down to: minWhole 1, grouped, minDecimals 1, maxDecimals
// 2. The value is rounded at maxDecimals, then trailing zeros are cut back as far as minDecimals.
struct Custom {
    int minWhole = 0;     // zeros before the point
    bool grouped = false;
    int minDecimals = 0;  // zeros after the point
    int maxDecimals = 0;  // placeholders after the point
};

std::optional<Custom> customNumber(const QString &p)
{
    static const QRegularExpression re(QStringLiteral("^[#0,]*(\\.[#0]*)?$"));
    // The expression alone would also accept "", "." and ",", hence the extra demand for at least
    // one placeholder.
    if (p.isEmpty() || !re.match(p).hasMatch() || !(p.contains(u'0') || p.contains(u'#')))
        return std::nullopt;
    const qsizetype point = p.indexOf(u'.');
    const QString whole = point < 0 ? p : p.left(point);
    const QString decimals = point < 0 ? QString() : p.mid(point + 1);
    // a comma before the point that stands beside no placeholder scales by thousands: not done
    if (whole.endsWith(u',') || whole.startsWith(u','))
        return std::nullopt;
    Custom c;
    c.minWhole = int(whole.count(u'0'));
    c.grouped = whole.contains(u',');
    c.maxDecimals = int(decimals.size());
    // Decimals up to the last 0 are obligatory, even where a # stands before it: ".#0#" gives
    // index 1, so two are kept. With no 0 the index is -1 and the minimum becomes 0.
    const qsizetype lastZero = decimals.lastIndexOf(u'0');
    c.minDecimals = int(lastZero + 1);
    return c;
}

// The pieces of a custom date pattern; none when a letter means what is not written here.
struct DatePiece {
    QChar letter;  // null: literal text
    int count = 0;
    QString text;
};

// Cuts the pattern from left to right into literals and runs of one repeated letter, so "yyyyMMdd"
// needs no separators to give three fields. One unknown letter, overlong run, unclosed quote or
// unlisted symbol rejects the whole pattern, and so does a pattern made of literals alone.
std::optional<std::vector<DatePiece>> datePattern(const QString &p)
{
    std::vector<DatePiece> pieces;
    bool anyField = false;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype close = p.indexOf(c, i + 1);
            if (close < 0)
                return std::nullopt;
            pieces.push_back({QChar(), 0, p.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < p.size()) {
            pieces.push_back({QChar(), 0, p.mid(i + 1, 1)});
            i += 2;
            continue;
        }
        if (c.isLetter()) {
            qsizetype j = i;
            while (j < p.size() && p[j] == c)
                ++j;
            const int n = int(j - i);
            // Letters outside ASCII become 0 and match no field. Narrowing them directly would
            // keep just the low byte, and U+0164 would then pass for 'd'.
            const char l = char(c.unicode() < 0x80 ? c.unicode() : 0);
            // Case carries meaning: M is the month and m the minute, H counts to 23 and h to 12. A
            // letter admitted here also needs its case in formatDate, whose default branch prints
            // nothing.
            const bool ok = (l == 'd' && n <= 4) || (l == 'M' && n <= 4) || (l == 'y' && (n == 2 || n == 4))
                            || ((l == 'H' || l == 'h' || l == 'm' || l == 's') && n <= 2) || (l == 'f' && n <= 3);
            if (!ok)
                return std::nullopt;
            pieces.push_back({c, n, {}});
            anyField = true;
            i = j;
            continue;
        }
        if (!QStringLiteral(" /-:.,").contains(c))
            return std::nullopt;
        pieces.push_back({QChar(), 0, QString(c)});
        ++i;
    }
    if (!anyField)
        return std::nullopt;
    return pieces;
}

// "D" has to be listed here because datePattern has no such letter. "d" would parse there as a
// bare day number, so format swaps both for the culture's layouts before parsing.
bool standardDate(const QString &p) { return p == QLatin1String("d") || p == QLatin1String("D"); }

// ---------------------------------------------------------------- numbers

// The digits of |x| rounded half away from zero at `decimals` places, read from its
// 15-significant-digit decimal as the server's FORMAT reads a float.
QString plainDigits(double x, int decimals)
{
    // Fifteen significant digits hide the binary error of the double. 1.005 is stored slightly
    // below that value but prints as 1.00500000000000, so at two decimals keep is 3, the digit
    // there is 5, and the result is "1.01".
    const QString e = QString::number(std::fabs(x), 'e', 14);  // d.dddddddddddddde±XX
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos).remove(u'.');
    int exponent = e.mid(ePos + 1).toInt();
    // digits[0] has the weight 10^exponent; keep those down to 10^-decimals
    int keep = exponent + 1 + decimals;
    // A negative count means the value is less than a tenth of the last place kept, so it rounds
    // to zero: 0.0004 at two decimals has exponent -4 and keep -1. A count of 0 must go on, since
    // 0.005 still rounds up to "0.01".
    if (keep < 0)
        return decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == u'9')
                digits[i--] = u'0';
            if (i >= 0)
                digits[i] = QChar(digits[i].unicode() + 1);
            else {
                // The carry ran through every digit kept, or none was kept. 9.995 at two decimals
                // goes from "999" to "000" and then "1000", which reads as 10.00.
                digits.prepend(u'1');
                ++exponent;
                ++keep;
            }
        }
    } else {
        // Places beyond the fifteen known digits are filled with zeros: 1e20 at no decimals keeps
        // 21 digits, so six are added.
        digits += QString(keep - digits.size(), u'0');
    }
    // digits now hold the value times 10^decimals
    const QString n = digits.rightJustified(decimals + 1, u'0');
    // The padding above guarantees a digit before the point: "1" at two decimals became "001",
    // which splits into "0" and "01". The loop then strips surplus leading zeros but leaves the
    // last one.
    QString whole = n.left(n.size() - decimals);
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    return decimals > 0 ? whole + u'.' + n.right(decimals) : whole;
}

// Counts from the right, so "1234567" gets separators before the 2 and the 5. It expects bare
// digits: a minus sign would count as a position and "-123" would gain a separator after the sign,
// which is why callers add the sign later.
QString grouped(const QString &whole, QChar separator)
{
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += whole[i];
    }
    return out;
}

// Tells whether rounding left nothing, so that -0.001 at two decimals prints as "0.00" without a
// minus. It knows just '0' and '.', so it must be given plainDigits output, before culture
// separators go in.
bool isZero(const QString &digits)
{
    for (QChar c : digits)
        if (c != u'0' && c != u'.')
            return false;
    return true;
}

// Returns the finished text, or nothing when the pattern isn't numeric or D meets a value it can't
// print. For example, 1234.5 with "#,##0.00" becomes "1234.50" and then "1.234,50" under pt-BR.
std::optional<QString> formatNumber(double x, const QString &pattern, const Culture &c)
{
    if (const auto s = standardNumber(pattern)) {
        if (s->kind == u'D') {
            // The magnitude limit also keeps the conversion to qint64 below within range.
            if (x != std::trunc(x) || std::fabs(x) >= 9.2e18)
                return std::nullopt;  // the server gives NULL: D is for whole numbers
            QString digits = QString::number(qint64(std::fabs(x)));
            if (s->precision > 0)
                digits = digits.rightJustified(s->precision, u'0');
            return (x < 0 ? QStringLiteral("-") : QString()) + digits;
        }
        const int decimals = s->precision < 0 ? 2 : s->precision;
        const QString digits = plainDigits(x, decimals);
        const qsizetype point = digits.indexOf(u'.');
        QString whole = point < 0 ? digits : digits.left(point);
        const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
        if (s->kind != u'F')
            whole = grouped(whole, c.group);
        QString number = fraction.isEmpty() ? whole : whole + c.decimal + fraction;
        const bool negative = x < 0 && !isZero(digits);
        if (s->kind == u'C') {
            const QString symbol = QString::fromUtf8(c.currency);
            number = c.currencyBlank ? symbol + u' ' + number : symbol + number;
            if (negative)
                return c.negativeCurrencyParens ? u'(' + number + u')' : u'-' + number;
            return number;
        }
        return negative ? u'-' + number : number;
    }
    const auto p = customNumber(pattern);
    if (!p)
        return std::nullopt;
    QString digits = plainDigits(x, p->maxDecimals);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (fraction.size() > p->minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // With no 0 before the point a lone zero disappears: 0.5 under "#.##" prints ",5" in pt-BR,
    // and 0 under "#" gives an empty text.
    if (whole == QLatin1String("0") && p->minWhole == 0)
        whole.clear();
    // Zeros are padded before grouping so that they get separators too: 5 under "0,000" becomes
    // "0005" and then "0.005" in pt-BR.
    whole = whole.rightJustified(p->minWhole, u'0');
    if (p->grouped)
        whole = grouped(whole, c.group);
    QString number = fraction.isEmpty() ? whole : whole + c.decimal + fraction;
    return x < 0 && !isZero(digits) ? u'-' + number : number;
}

// ---------------------------------------------------------------- dates

QString formatDate(const QDateTime &d, const std::vector<DatePiece> &pieces, const Culture &c)
{
    QString out;
    for (const DatePiece &p : pieces) {
        if (p.letter.isNull()) {
            out += p.text;
            continue;
        }
        const QDate date = d.date();
        const QTime time = d.time();
        // Pads but doesn't cut, so day 15 under a single "d" still prints both digits.
        auto num = [&](int v, int width) { out += QString::number(v).rightJustified(width, u'0'); };
        switch (p.letter.unicode()) {
        case 'd':
            // Qt numbers the days from Monday 1 to Sunday 7; the remainder by 7 moves Sunday to
            // index 0, where the culture tables begin.
            if (p.count <= 2) num(date.day(), p.count);
            else out += QString::fromUtf8(p.count == 3 ? c.shortDays[date.dayOfWeek() % 7] : c.days[date.dayOfWeek() % 7]);
            break;
        case 'M':
            if (p.count <= 2) num(date.month(), p.count);
            else out += QString::fromUtf8((p.count == 3 ? c.shortMonths : c.months)[date.month() - 1]);
            break;
        case 'y':
            if (p.count == 2) num(date.year() % 100, 2);
            else num(date.year(), 4);
            break;
        case 'H': num(time.hour(), p.count); break;
        // Midnight and noon both have remainder 0 and must print as 12.
        case 'h': num(time.hour() % 12 == 0 ? 12 : time.hour() % 12, p.count); break;
        case 'm': num(time.minute(), p.count); break;
        case 's': num(time.second(), p.count); break;
        // Fractions are cut, not rounded: 45 ms becomes "045", so "ff" prints "04". Without the
        // padding it would print "45".
        case 'f': out += QString::number(time.msec()).rightJustified(3, u'0').left(p.count); break;
        default: break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- helpers


std::optional<double> numberOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return std::nullopt;
    default: {
        bool ok = false;
        const double d = text(v).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    }
}

// tsql_divide(a, b, scale): a decimal division, rounded at the scale of the server's result.
// The two operands of a division or remainder; false when the result is already given (a
// null, or the server's error).
bool operandos(sqlite3_context *ctx, sqlite3_value **argv, double &a, double &b)
{
    // Nulls are tested before the zero divisor, so NULL divided by 0 gives NULL and not an error.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return false;
    }
    const auto x = numberOf(argv[0]), y = numberOf(argv[1]);
    if (!x || !y) {
        resultError(ctx, QStringLiteral("Error converting data type varchar to numeric."));
        return false;
    }
    if (*y == 0) {
        resultError(ctx, QStringLiteral("Divide by zero error encountered."));
        return false;
    }
    a = *x;
    b = *y;
    return true;
}

void divide(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double a = 0, b = 0;
    if (!operandos(ctx, argv, a, b))
        return;
    const int scale = sqlite3_value_int(argv[2]);
    double r = a / b;
    // beyond 15 decimals a double holds no digit to round
    if (scale <= 15 && std::isfinite(r)) {
        // Scales up, rounds half away from zero and scales back: 2 / 3 at scale 6 goes through
        // 666666.67 to 667 in the last places, giving 0.666667. From 9e15 upwards doubles are
        // about to lose single units, so the quotient stays as it is.
        const double f = std::pow(10.0, scale);
        const double scaled = r * f;
        if (std::fabs(scaled) < 9e15)
            r = std::round(scaled) / f;
    }
    sqlite3_result_double(ctx, r);
}

// tsql_mod(a, b): the remainder of decimals (SQLite's "%" works on integers only).
void modulo(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double a = 0, b = 0;
    if (!operandos(ctx, argv, a, b))
        return;
    // a decimal, as the server's remainder of decimals is
    sqlite3_result_double(ctx, std::fmod(a, b));
}


// tsql_format(value, pattern[, culture])
void format(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const Culture *c = &kDefaultCulture;
    if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        c = culture(text(argv[2]));
        if (!c)
            return resultError(ctx, QStringLiteral("FORMAT: a cultura '%1' não é suportada").arg(text(argv[2])));
    }
    const QString pattern = text(argv[1]);
    if (!db::tsql::formatPatternKnown(pattern))
        return resultError(ctx, QStringLiteral("FORMAT: o padrão '%1' não é suportado").arg(pattern));
    const QString value = text(argv[0]);
    // Only text can take the date route; an integer or float is formatted as a number even under a
    // date-like pattern. Text that looks like a date but doesn't parse gives NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && looksLikeDate(value.trimmed())) {
        const auto d = parseDate(value);
        if (!d)
            return sqlite3_result_null(ctx);
        const QString layout = pattern == QLatin1String("d") ? QString::fromUtf8(c->shortDate)
                               : pattern == QLatin1String("D") ? QString::fromUtf8(c->longDate)
                                                               : pattern;
        const auto pieces = datePattern(layout);
        if (!pieces)
            return resultError(ctx, QStringLiteral("FORMAT: o padrão '%1' não se aplica a datas").arg(pattern));
        return resultText(ctx, formatDate(d->when, *pieces, *c));
    }
    const auto x = numberOf(argv[0]);
    if (!x)
        return resultError(ctx, QStringLiteral("Argument data type varchar is invalid for argument 1 of format function."));
    // The earlier check admits date patterns as well, so the numeric kind has to be confirmed
    // here. After this, an empty result from formatNumber can only come from D, and it becomes
    // NULL.
    if (!standardNumber(pattern) && !customNumber(pattern))
        return resultError(ctx, QStringLiteral("FORMAT: o padrão '%1' não se aplica a números").arg(pattern));
    const auto s = formatNumber(*x, pattern, *c);
    if (!s)
        return sqlite3_result_null(ctx);
    resultText(ctx, *s);
}

// SQLite calls these functions from C code, which exceptions must not cross. Taking F as a
// template argument leaves a plain function with the signature SQLite expects. bad_alloc is caught
// first because it derives from std::exception.
template <void (*F)(sqlite3_context *, int, sqlite3_value **)>
void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

}

}

// Says that a pattern fits numbers or dates, not which: "N2" passes, yet format still refuses it
// for a date.
bool formatPatternKnown(const QString &pattern)
{
    return numbers::standardNumber(pattern) || numbers::customNumber(pattern) || numbers::standardDate(pattern)
           || numbers::datePattern(pattern);
}

QString fixedDecimals(double value, int decimals)
{
    // plainDigits needs an exponent to parse, and infinity and NaN have none.
    if (!std::isfinite(value))
        return QString::number(value);
    const QString digits = numbers::plainDigits(value, std::clamp(decimals, 0, 38));
    return value < 0 && !numbers::isZero(digits) ? u'-' + digits : digits;
}

bool formatCultureKnown(const QString &name) { return numbers::culture(name) != nullptr; }

void installNumberHelpers(sqlite3 *db)
{
    using namespace numbers;
    using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);
    struct Def { const char *name; int argc; Fn f; };
    // FORMAT is registered once for each argument count, and SQLite picks the entry by the number
    // of arguments, so format sees 2 or 3.
    static const Def defs[] = {
        {"tsql_divide", 3, guarded<divide>},
        {"tsql_mod", 2, guarded<modulo>},
        {"tsql_format", 2, guarded<format>},
        {"tsql_format", 3, guarded<format>},
    };
    // The deterministic flag promises that equal arguments give equal results, which lets SQLite
    // reuse a result. A helper that reads the clock or a changeable setting can't be added to this
    // table under the same flags.
    for (const Def &d : defs)
        sqlite3_create_function_v2(db, d.name, d.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, d.f, nullptr, nullptr, nullptr);
}

}
