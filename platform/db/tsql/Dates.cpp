/*
 * Converts between date texts, day numbers and QDateTime values, and does the date arithmetic of
 * the SQL functions. Text enters through parseDate and a day number through dateFromDays; both
 * yield a DateValue whose shape records how much of the time is to be written. dateAdd widens that
 * shape when a smaller unit comes in, and formatDate reads it to choose the layout. dateDiff,
 * datePart and dateName work on the bare QDateTime. The only state that changes is the
 * two-digit-year window, which parseDate consults.
 */
#include "platform/db/tsql/Dates.h"
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace db::tsql {

namespace {

const QDate kBase(1900, 1, 1);

// Reads hour, minute, second and fraction from four consecutive groups starting at `first`, so a
// pattern whose match is passed here must keep that order. An hour such as 25 is not refused here:
// the QTime comes out invalid and the caller has to test it.
QTime timeOf(const QRegularExpressionMatch &m, int first, DateValue::Shape &shape)
{
    // Without an hour the text held a date alone: midnight is filled in, and the shape remembers
    // that no time was written.
    if (m.captured(first).isEmpty()) {
        shape = DateValue::Shape::Date;
        return QTime(0, 0);
    }
    const int h = m.captured(first).toInt(), mi = m.captured(first + 1).toInt();
    const int s = m.captured(first + 2).isEmpty() ? 0 : m.captured(first + 2).toInt();
    int ms = 0;
    shape = DateValue::Shape::Seconds;
    if (!m.captured(first + 3).isEmpty()) {
        // The digits are a fraction, so they are padded on the right and cut to three: "5" is 500
        // ms, "05" is 50 ms, and "1239999" is 123 ms, without rounding.
        ms = (m.captured(first + 3) + QStringLiteral("00")).left(3).toInt();
        shape = DateValue::Shape::Millis;
    }
    return QTime(h, mi, s, ms);
}

// The month abbreviations of the session's language (brazilian), as the default style
// writes them; the English ones are read too.
const char *const kShortMonths[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
const char *const kEnglishShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Gives 1 to 12, or 0 for an unknown name. No abbreviation stands for different months in the two
// lists, so both can be searched together.
int monthNamed(const QString &name)
{
    for (int i = 0; i < 12; ++i)
        if (name.compare(QLatin1String(kShortMonths[i]), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(kEnglishShortMonths[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// Weeks start on Sunday (the server's first day of the week for Portuguese).
qint64 sundayWeek(const QDate &d)
{
    // 1899-12-31 was a Sunday
    const qint64 days = QDate(1899, 12, 31).daysTo(d);
    // Integer division rounds towards zero, so days before the base are shifted by 6 to round
    // down: -1 and -7 give -1, -8 gives -2. Without the shift, the weeks on either side of the
    // base would share the number 0.
    return days >= 0 ? days / 7 : (days - 6) / 7;
}

}

namespace {
int &janelaDeDoisDigitos()
{
    // One value for the whole program, 50 until set; a change affects the texts parsed after it.
    static int window = 50;
    return window;
}
}

void setTwoDigitYearWindow(int window) { janelaDeDoisDigitos() = window; }
int twoDigitYearWindow() { return janelaDeDoisDigitos(); }

// Places the year in the hundred years that begin at currentYear - window. With 2024 and 50 the
// first year is 1974: 74 gives 1974, while 73 gives 1973 at first, falls below it and becomes
// 2073.
int expandTwoDigitYear(int twoDigits, int currentYear, int window)
{
    const int first = currentYear - window;
    int year = first - first % 100 + twoDigits;
    if (year < first)
        year += 100;
    return year;
}

// Style 0 tries the layouts in turn, another style only its own. The result is none for an unknown
// style, a text of another layout or an impossible date such as 2023-02-30. The server's range is
// not checked: 1200-01-01 still gives a value.
std::optional<DateValue> parseDate(const QString &input, int style)
{
    const QString text = input.trimmed();
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,7}))?)?)?$"));
    static const QRegularExpression compact(QStringLiteral(
        "^(\\d{4})(\\d{2})(\\d{2})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,7}))?)?)?$"));
    static const QRegularExpression dmy(QStringLiteral(
        "^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2,4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,7}))?)?)?$"));
    DateValue v;
    // Shared by the three numeric layouts, whose time groups all start at 4. The caller passes
    // year, month and day itself because their order in the text differs.
    auto make = [&](int y, int m, int d, const QRegularExpressionMatch &match) -> std::optional<DateValue> {
        const QDate date(y, m, d);
        if (!date.isValid())
            return std::nullopt;
        const QTime t = timeOf(match, 4, v.shape);
        if (!t.isValid())
            return std::nullopt;
        v.when = QDateTime(date, t);
        return v;
    };
    if (style == 0 || style == 120 || style == 121 || style == 23 || style == 126) {
        const auto m = iso.match(text);
        if (m.hasMatch())
            return make(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m);
    }
    if (style == 0 || style == 100) {
        // the server's default style: "Jan 31 2024 10:20AM"
        static const QRegularExpression named(QStringLiteral(
            "^([A-Za-z]{3})\\s+(\\d{1,2})\\s+(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.:](\\d{1,3}))?)?\\s*([AaPp][Mm])?)?$"));
        const auto m = named.match(text);
        if (m.hasMatch()) {
            const int month = monthNamed(m.captured(1));
            const QDate date(m.captured(3).toInt(), month, m.captured(2).toInt());
            if (month == 0 || !date.isValid())
                return std::nullopt;
            int h = m.captured(4).toInt();
            const QString half = m.captured(8).toUpper();
            // With AM or PM the hour is on the twelve-hour clock, so "0:10AM" and "13:10PM" are
            // refused; without a suffix it is read as 0 to 23.
            if (!half.isEmpty() && (h < 1 || h > 12))
                return std::nullopt;
            // 12 is the special hour: 12:30AM becomes 0:30, 12:30PM stays 12:30, and 1:30PM
            // becomes 13:30.
            if (half == QLatin1String("PM") && h < 12)
                h += 12;
            else if (half == QLatin1String("AM") && h == 12)
                h = 0;
            const QTime t(h, m.captured(5).toInt(), m.captured(6).toInt(), (m.captured(7) + QStringLiteral("00")).left(3).toInt());
            if (!t.isValid())
                return std::nullopt;
            v.when = QDateTime(date, t);
            v.shape = m.captured(4).isEmpty() ? DateValue::Shape::Date : m.captured(7).isEmpty() ? DateValue::Shape::Seconds : DateValue::Shape::Millis;
            return v;
        }
    }
    if (style == 0 || style == 112) {
        const auto m = compact.match(text);
        if (m.hasMatch())
            return make(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m);
    }
    if (style == 0 || style == 103 || style == 104 || style == 105 || style == 3) {
        const auto m = dmy.match(text);
        if (m.hasMatch()) {
            int y = m.captured(3).toInt();
            // Only a year written with exactly two digits goes through the window.
            if (m.captured(3).size() == 2)
                y = expandTwoDigitYear(y, QDate::currentDate().year(), twoDigitYearWindow());
            return make(y, m.captured(2).toInt(), m.captured(1).toInt(), m);
        }
    }
    return std::nullopt;
}

// Tests the layout alone, with month, day and hour of two digits each; whether the date exists in
// the calendar is left to parseDate. Blanks around the text are not trimmed.
bool looksLikeDate(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    return re.match(s).hasMatch();
}

// Both end dates are included, and as only the date part is compared, the whole of 9999-12-31 is
// within.
bool inDateRange(const QDateTime &d)
{
    return d.isValid() && d.date() >= QDate(1753, 1, 1) && d.date() <= QDate(9999, 12, 31);
}

std::optional<DateValue> dateFromDays(double days)
{
    // 1753-01-01 is day -53690, 9999-12-31 day 2958463
    if (!std::isfinite(days) || days < -53690.0 || days >= 2958464.0)
        return std::nullopt;
    // floor keeps the time part positive before 1900 too: -0.25 is day -1 plus 0.75, that is
    // 1899-12-31 18:00.
    const double whole = std::floor(days);
    const qint64 ms = qint64(std::llround((days - whole) * 86400000.0));
    DateValue v;
    v.when = QDateTime(kBase.addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
    v.shape = DateValue::Shape::Millis;
    // Checked again after rounding: a number just below 2958464 can round up to a full day of
    // milliseconds and land on 10000-01-01.
    if (!inDateRange(v.when))
        return std::nullopt;
    return v;
}

// The shape is the least that is written. A value with more detail than its shape falls through to
// the next layout, so a Date holding 10:20 is written with its time and no part down to the
// millisecond is lost.
QString formatDate(const DateValue &d)
{
    switch (d.shape) {
    case DateValue::Shape::Date:
        if (d.when.time() == QTime(0, 0))
            return d.when.date().toString(QStringLiteral("yyyy-MM-dd"));
        [[fallthrough]];
    case DateValue::Shape::Seconds:
        if (d.when.time().msec() == 0)
            return d.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        [[fallthrough]];
    case DateValue::Shape::Millis:
        break;
    }
    return d.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString formatDateStyle(const QDateTime &d, int style)
{
    const char *f = nullptr;
    switch (style) {
    case 0:
    case 100: {
        // "mon dd yyyy hh:miAM", day and hour padded with blanks
        const int h = d.time().hour() % 12 == 0 ? 12 : d.time().hour() % 12;
        // Hours 0 and 12 are both written as 12. For 2024-01-05 13:07 the result is "Jan  5 2024
        // 1:07PM", with the month in the session's language, which parseDate reads back.
        return QStringLiteral("%1 %2 %3 %4:%5%6")
            .arg(QLatin1String(kShortMonths[d.date().month() - 1]))
            .arg(d.date().day(), 2)
            .arg(d.date().year())
            .arg(h, 2)
            .arg(d.time().minute(), 2, 10, QLatin1Char('0'))
            .arg(d.time().hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
    }
    case 1: f = "MM/dd/yy"; break;
    case 3: f = "dd/MM/yy"; break;
    case 101: f = "MM/dd/yyyy"; break;
    case 102: f = "yyyy.MM.dd"; break;
    case 103: f = "dd/MM/yyyy"; break;
    case 104: f = "dd.MM.yyyy"; break;
    case 105: f = "dd-MM-yyyy"; break;
    case 108: f = "HH:mm:ss"; break;
    case 112: f = "yyyyMMdd"; break;
    case 114: f = "HH:mm:ss:zzz"; break;
    case 20: case 120: f = "yyyy-MM-dd HH:mm:ss"; break;
    case 21: case 121: f = "yyyy-MM-dd HH:mm:ss.zzz"; break;
    case 23: f = "yyyy-MM-dd"; break;
    case 126: f = "yyyy-MM-ddTHH:mm:ss.zzz"; break;
    default: return {};
    }
    return d.toString(QLatin1String(f));
}

// None is returned only for an unknown part; a move that is too large returns a value whose `when`
// is invalid, so callers need to test both.
std::optional<DateValue> dateAdd(const QString &part, qint64 n, const DateValue &d)
{
    DateValue r = d;
    // n is an int of the server: none of the products below leaves a qint64, and a move
    // beyond ten thousand years ends outside the server's dates whatever the start
    const qint64 kYears = 10000;
    auto beyond = [&](qint64 units, qint64 perYear) { return units > kYears * perYear || units < -kYears * perYear; };
    // Clamping comes first so that the multiplications below start from a 32-bit count; a clamped
    // count still exceeds the limits for the calendar parts.
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
        n = n > 0 ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint32>::min();
    // Years, quarters and months go through the calendar, where a missing day becomes the month's
    // last: 2024-01-31 plus one month is 2024-02-29.
    if (part == QLatin1String("year"))
        r.when = beyond(n, 1) ? QDateTime() : d.when.addYears(int(n));
    else if (part == QLatin1String("quarter"))
        r.when = beyond(n, 4) ? QDateTime() : d.when.addMonths(int(n * 3));
    else if (part == QLatin1String("month"))
        r.when = beyond(n, 12) ? QDateTime() : d.when.addMonths(int(n));
    else if (part == QLatin1String("day") || part == QLatin1String("dayofyear") || part == QLatin1String("weekday"))
        r.when = beyond(n, 366) ? QDateTime() : d.when.addDays(n);
    else if (part == QLatin1String("week"))
        r.when = beyond(n, 53) ? QDateTime() : d.when.addDays(n * 7);
    else {
        qint64 unit = 0;
        if (part == QLatin1String("hour")) unit = 3600000;
        else if (part == QLatin1String("minute")) unit = 60000;
        else if (part == QLatin1String("second")) unit = 1000;
        else if (part == QLatin1String("millisecond")) unit = 1;
        else return std::nullopt;
        r.when = d.when.addMSecs(n * unit);
        // A plain date moved by hours must show its time, and one moved by milliseconds its
        // fraction. The shape only ever widens: Millis stays Millis when hours are added.
        if (r.shape == DateValue::Shape::Date)
            r.shape = unit == 1 ? DateValue::Shape::Millis : DateValue::Shape::Seconds;
        else if (unit == 1)
            r.shape = DateValue::Shape::Millis;
    }
    return r;
}

std::optional<qint64> dateDiff(const QString &part, const QDateTime &a, const QDateTime &b)
{
    // The server counts the boundaries crossed, not whole intervals.
    const QDate da = a.date(), db = b.date();
    const qint64 days = da.daysTo(db);
    if (part == QLatin1String("year"))
        return db.year() - da.year();
    // Numbers the quarters continuously across years: December 2023 is 2023 * 4 + 3 = 8095 and
    // January 2024 is 8096, so one boundary lies between them.
    if (part == QLatin1String("quarter"))
        return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    if (part == QLatin1String("month"))
        return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    if (part == QLatin1String("day") || part == QLatin1String("dayofyear") || part == QLatin1String("weekday"))
        return days;
    if (part == QLatin1String("week"))
        return sundayWeek(db) - sundayWeek(da);
    // Each finer unit builds on the coarser count, which keeps boundary counting exact: from 10:59
    // to 11:00 hours is 1, and minutes is 1 * 60 + 0 - 59 = 1. The result is negative when `b` is
    // earlier.
    const qint64 hours = days * 24 + b.time().hour() - a.time().hour();
    if (part == QLatin1String("hour"))
        return hours;
    const qint64 minutes = hours * 60 + b.time().minute() - a.time().minute();
    if (part == QLatin1String("minute"))
        return minutes;
    const qint64 seconds = minutes * 60 + b.time().second() - a.time().second();
    if (part == QLatin1String("second"))
        return seconds;
    if (part == QLatin1String("millisecond"))
        return seconds * 1000 + b.time().msec() - a.time().msec();
    return std::nullopt;
}

// Part names are compared exactly, so an abbreviation or capitals give none.
std::optional<int> datePart(const QString &part, const QDateTime &d)
{
    const QDate date = d.date();
    if (part == QLatin1String("year")) return date.year();
    if (part == QLatin1String("quarter")) return (date.month() - 1) / 3 + 1;
    if (part == QLatin1String("month")) return date.month();
    if (part == QLatin1String("dayofyear")) return date.dayOfYear();
    if (part == QLatin1String("day")) return date.day();
    // The week holding 1 January is week 1, however short. In 2024 that day is a Monday, and
    // Sunday 7 January begins week 2.
    if (part == QLatin1String("week")) return int(sundayWeek(date) - sundayWeek(QDate(date.year(), 1, 1))) + 1;
    if (part == QLatin1String("weekday")) return date.dayOfWeek() % 7 + 1;   // Sunday 1 .. Saturday 7
    if (part == QLatin1String("hour")) return d.time().hour();
    if (part == QLatin1String("minute")) return d.time().minute();
    if (part == QLatin1String("second")) return d.time().second();
    if (part == QLatin1String("millisecond")) return d.time().msec();
    return std::nullopt;
}

QString dateName(const QString &part, const QDateTime &d)
{
    // Must stay ahead of the table lookups: an invalid date has month 0, which would index before
    // the first name.
    if (!d.isValid())
        return {};
    // names of the session's language (brazilian)
    static const char *const months[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                         "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    static const char *const days[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                       "Quinta-Feira", "Sexta-Feira", "Sábado"};
    if (part == QLatin1String("month"))
        return QString::fromUtf8(months[d.date().month() - 1]);
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, where the table begins.
    if (part == QLatin1String("weekday"))
        return QString::fromUtf8(days[d.date().dayOfWeek() % 7]);
    // Other parts have no name and are given as their number in text; an unknown part gives an
    // empty text.
    const auto v = datePart(part, d);
    return v ? QString::number(*v) : QString();
}

}
