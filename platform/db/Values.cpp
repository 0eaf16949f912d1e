/*
 * Converts values between what a field holds and what the backend is given, and compares them.
 * toFieldValue brings an incoming value to the field's type, toStorage turns dates, times and
 * booleans into text and numbers for binding, and compareValues and sameValue decide order and
 * equality. All four treat an invalid variant and a null one alike.
 */
#include "platform/db/Values_p.h"

#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/tsql/Functions.h"

#include <QDateTime>

namespace db {

bool isDateType(FieldType t)
{
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime || t == FieldType::TimeStamp;
}

bool isIntegerType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word || t == FieldType::LargeInt
        || t == FieldType::AutoInc;
}

bool isFloatType(FieldType t)
{
    return t == FieldType::Float || t == FieldType::Currency || t == FieldType::BCD;
}

// Unknown counts as text, so toFieldValue leaves blank text in such a field as it is instead of
// making it null.
bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::WideString || t == FieldType::Memo || t == FieldType::WideMemo
        || t == FieldType::Unknown;
}

namespace {

bool isNumberVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    // A boolean counts as a number: true becomes 1 in a numeric field and compares equal to 1.
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void invalid(const QVariant &v, const char *what)
{
    throw Error(QStringLiteral("'%1' não é um valor %2 válido").arg(v.toString(), QString::fromUtf8(what)));
}

// Only blanks (or nothing), without the trimmed copy.
bool isBlank(const QString &s)
{
    for (const QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

// Gives an invalid QDateTime for types it does not read, numbers among them, so callers test
// isValid() before using the result.
QDateTime asDateTime(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QTime:
        // A bare time needs a day to become a QDateTime: 08:30 put in a DateTime field is
        // 1899-12-30 08:30.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QString:
        return parseDateTimeText(v.toString());
    default:
        return {};
    }
}

}

QVariant toFieldValue(FieldType type, const QVariant &v, bool strict)
{
    if (!v.isValid() || v.isNull())
        return {};
    const bool text = v.typeId() == QMetaType::QString;
    // Blank text in a non-text field means no value, so two spaces in an integer or date field
    // give null and raise nothing, even when strict.
    if (text && !isTextType(type) && isBlank(v.toString()))
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::Memo:
    case FieldType::WideMemo:
        if (v.typeId() == QMetaType::QDateTime)
            return isoDateTime(v.toDateTime());
        if (v.typeId() == QMetaType::QDate)
            return isoDate(v.toDate());
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        if (text)
            return v;
        return v.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
    case FieldType::LargeInt: {
        bool ok = false;
        qlonglong n = 0;
        if (text) {
            n = v.toString().trimmed().toLongLong(&ok);
            if (!ok) {
                // Text that is not a plain integer is still accepted when parseNumber reads a
                // whole number from it: a parsed 12.0 gives 12, while 12.5 fails the test.
                const QVariant d = parseNumber(v.toString());
                ok = d.isValid() && d.toDouble() == double(qlonglong(d.toDouble()));
                n = ok ? qlonglong(d.toDouble()) : 0;
            }
        } else if (isNumberVariant(v)) {
            // A double is rounded, halves away from zero, where text with a fraction is refused:
            // 2.5 gives 3 and -2.5 gives -3.
            n = v.typeId() == QMetaType::Double ? qlonglong(std::llround(v.toDouble())) : v.toLongLong();
            ok = true;
        }
        if (!ok) {
            // A lenient conversion hands back the original value, so its result may not be of the
            // field's type.
            if (strict)
                invalid(v, "inteiro");
            return v;
        }
        if (type == FieldType::LargeInt)
            return QVariant(n);
        return QVariant(int(n));
    }
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: {
        if (isNumberVariant(v))
            return QVariant(v.toDouble());
        if (text) {
            const QVariant d = parseNumber(v.toString());
            if (d.isValid())
                return d;
        }
        if (strict)
            invalid(v, "numérico");
        return v;
    }
    case FieldType::Date: {
        const QDateTime dt = asDateTime(v);
        if (dt.isValid())
            return dt.date();
        if (strict)
            invalid(v, "de data");
        return v;
    }
    case FieldType::Time: {
        const QDateTime dt = asDateTime(v);
        if (dt.isValid())
            return dt.time();
        if (strict)
            invalid(v, "de hora");
        return v;
    }
    case FieldType::DateTime:
    case FieldType::TimeStamp: {
        const QDateTime dt = asDateTime(v);
        if (dt.isValid())
            return dt;
        if (strict)
            invalid(v, "de data e hora");
        return v;
    }
    case FieldType::Boolean: {
        if (isNumberVariant(v))
            return QVariant(v.toDouble() != 0);
        // Folding removes case and accents, so "Não" matches "nao"; words added to these lists
        // must be written already folded.
        const QString s = tsql::fold(v.toString().trimmed());
        if (s == u"true" || s == u"s" || s == u"sim" || s == u"1" || s == u"verdadeiro" || s == u"t")
            return true;
        if (s == u"false" || s == u"n" || s == u"nao" || s == u"0" || s == u"falso" || s == u"f")
            return false;
        if (strict)
            invalid(v, "lógico");
        return v;
    }
    case FieldType::Blob:
    case FieldType::Bytes:
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().toUtf8()) : QVariant(v.toByteArray());
    case FieldType::Unknown:
        return v;
    }
    return v;
}

QVariant toStorage(FieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        // A Date field stores the day alone and drops any time of day; in a field of another type
        // a QDate is stored as the start of that day.
        return type == FieldType::Date ? isoDate(v.toDate()) : isoDateTime(v.toDate().startOfDay());
    case QMetaType::QDateTime:
        return type == FieldType::Date ? isoDate(v.toDate()) : isoDateTime(v.toDateTime());
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumberVariant(a) && isNumberVariant(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const bool ad = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool bd = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    // One date is enough to compare as dates: the other side is read as a date too, and when that
    // fails both are compared as text.
    if (ad || bd) {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = tsql::fold(a.toString()), y = tsql::fold(b.toString());
    // The result may be any negative or positive number, not just -1 or 1, so callers must test
    // its sign.
    return x.compare(y);
}

// Stricter than compareValues on text: "Abc" and "ABC" give 0 there but are different values here,
// so a change of case alone is a difference. The integer 1 and the double 1.0 are the same in
// both.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    if (isNumberVariant(a) && isNumberVariant(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

}
