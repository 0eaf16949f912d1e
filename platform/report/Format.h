#pragma once
#include <QString>
#include <QVariant>

namespace report {

// How a value becomes text in a memo: the memo's own format, or the one written after the
// expression ("[Campos."VALOR" #N###,##0.00]").
struct DisplayFormat {
    enum class Kind { None, Number, Date, Time, Boolean, Text };
    Kind kind = Kind::None;
    // Number: a FormatFloat mask ("#,##0.00", '.' the decimal point, ',' the grouping) or a
    // Format specifier ("%2.2n"). Date and Time: a FormatDateTime mask ("dd/mm/yyyy").
    // Boolean: "true text;false text". Text: ignored.
    QString mask;

    bool isNone() const { return kind == Kind::None; }
    bool operator==(const DisplayFormat &) const = default;

    static DisplayFormat number(const QString &mask) { return {Kind::Number, mask}; }
    static DisplayFormat date(const QString &mask) { return {Kind::Date, mask}; }
    static DisplayFormat time(const QString &mask) { return {Kind::Time, mask}; }
    static DisplayFormat boolean(const QString &mask) { return {Kind::Boolean, mask}; }

    // The suffix after " #" in a memo expression: "N..." number, "D..." date, "T..." time,
    // "B..." boolean. In a number suffix '.' and ',' may stand for either separator (the
    // framework turns the points of a field's mask into commas): see normalizeSuffixMask.
    static DisplayFormat fromSuffix(const QString &suffix);
    QString toSuffix() const;
};

// The text of a value without a format: numbers with a decimal comma and no grouping,
// dates as dd/mm/yyyy, date-times with the time when it isn't midnight, null as empty.
QString valueToText(const QVariant &value);

// The value formatted; a value of another kind than the format's is shown as valueToText.
QString formatValue(const QVariant &value, const DisplayFormat &format);

// Delphi's FormatFloat with the Brazilian separators in the result ("1.234,50").
QString formatFloat(double value, const QString &mask);
// Delphi's Format for one number: %d %f %n %e %g %m with width and precision.
QString formatNumberSpec(double value, const QString &spec);
// Delphi's FormatDateTime: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// am/pm, quoted literals, '/' and ':' as themselves.
QString formatDateTime(const QDateTime &value, const QString &mask);

// A number mask whose separators are ambiguous, turned into FormatFloat's convention. The
// decimal point is the last '.' or ',' followed only by digit placeholders when the mask has
// both kinds, when that character occurs more than once, or when it is the only separator
// and not a grouping of exactly three placeholders after a '#' ("#,##0" stays a grouping).
QString normalizeSuffixMask(const QString &mask);

}
