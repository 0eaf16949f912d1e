#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace db::tsql {

// A date value as the functions read it, with the shape it was written in so a result can
// keep that shape (a date stays a date, seconds stay seconds).
struct DateValue {
    enum class Shape { Date, Seconds, Millis };
    QDateTime when;
    Shape shape = Shape::Millis;
};

// Reads 'YYYY-MM-DD[ HH:MM[:SS[.mmm]]]' (also with "T"), 'YYYYMMDD' and 'DD/MM/YYYY[ HH:MM[:SS]]'
// (the session's day-month-year order). `style` forces a layout: 103 dd/mm/yyyy, 112 yyyymmdd,
// 120/121 ISO.
std::optional<DateValue> parseDate(const QString &text, int style = 0);
// The window two-digit years are read in: the hundred years that begin `window` years before
// the current one (the program sets 50). Dates typed into statements follow the same rule.
void setTwoDigitYearWindow(int window);
int twoDigitYearWindow();
int expandTwoDigitYear(int twoDigits, int currentYear, int window);
// A number as the server reads it: days since 1900-01-01, the fraction being the time. None
// outside the server's dates (1753-01-01 to 9999-12-31), for NaN and infinities.
std::optional<DateValue> dateFromDays(double days);
// Within the dates the server keeps: 1753-01-01 to 9999-12-31.
bool inDateRange(const QDateTime &d);
// A stored date-time text ('YYYY-MM-DD[ HH:MM[:SS[.f]]]', also with "T"), as the engine keeps them.
bool looksLikeDate(const QString &s);
// No two dates the server keeps lie further apart than this, in days.
inline constexpr double kMaxDateSpanDays = 3100000;
QString formatDate(const DateValue &d);
// A date written with one of the server's CONVERT styles; empty for an unknown style.
QString formatDateStyle(const QDateTime &d, int style);

// DATEADD, DATEDIFF and DATEPART with a part name already made canonical ("day", "month", ...).
// dateAdd gives an invalid date when the result would leave the server's dates.
std::optional<DateValue> dateAdd(const QString &part, qint64 n, const DateValue &d);
std::optional<qint64> dateDiff(const QString &part, const QDateTime &a, const QDateTime &b);
std::optional<int> datePart(const QString &part, const QDateTime &d);
QString dateName(const QString &part, const QDateTime &d);

}
