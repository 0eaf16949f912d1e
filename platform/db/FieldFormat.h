#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Display and edit formats as the fields know them, with Brazilian separators (thousands
// ".", decimals ",", dates dd/mm/yyyy).

// A number by a format such as ",#0.00", "0.000", "#,##0.00;(#,##0.00);-" (sections for
// positive, negative and zero; quoted text kept).
QString formatFloat(const QString &format, double value);
// The absolute value rounded half away from zero at `decimals` places, read as its
// 15-significant-digit decimal (10.285 gives "10.29"); '.' as the decimal point.
QString roundedDigits(double value, int decimals);
// "1234567" -> "1.234.567".
QString groupThousands(const QString &intDigits);
// A date-time by a format such as "dd/mm/yyyy hh:nn" ("mm" after an hour is minutes).
QString formatDateTime(const QString &format, const QDateTime &value);
// The default texts: 1234,5 / 31/12/2024 / 31/12/2024 10:30:00 (no time at midnight).
QString floatText(double value);
QString dateText(const QDate &d);
QString dateTimeText(const QDateTime &dt);

// Edit masks "pattern;saveLiterals;blank", e.g. "99.999.999/9999-99;0;_".
QString formatMaskText(const QString &editMask, const QString &value);
// What is stored from a typed text: without the literals unless the mask saves them.
QString unmaskText(const QString &editMask, const QString &text);

// Numbers and dates typed by an operator or given as text: "1.234,56", "1234.56",
// "31/12/2024", "31/12/2024 10:30", ISO text. Invalid when not understood.
QVariant parseNumber(const QString &text);
QDateTime parseDateTimeText(const QString &text);

// A two-digit year is read in the hundred years that begin `window` years before the current
// year (50 unless the program sets another).
void setTwoDigitYearWindow(int window);
int expandTwoDigitYear(int twoDigits, int currentYear, int window);

}
