/*
 * Implements a dynamically typed Pascal value: a type tag selects either a plain payload or a
 * shared handle to an array, a set or an object. The factories set tag and handle together, and
 * the accessors check the tag before casting the handle, so the two must stay in step. Conversions
 * to native types raise a script error when the tag or text does not fit. Exchange with Qt goes
 * through QVariant and recurses into lists. Equality builds on the ordering function but settles
 * nulls and objects first.
 */
#include "platform/pascal/Value.h"
#include "platform/pascal/Ast_p.h"
#include "platform/pascal/Object.h"

#include <QDateTime>
#include <cmath>

namespace pascal {

// A null pointer still gives the Object tag, so nil is a value of its own, distinct from Empty.
Value::Value(ObjectPtr o) : t_(Type::Object), i_(0), h_(std::move(o)) {}

Value Value::array(ValueList items, qint64 low)
{
    auto a = std::make_shared<ArrayData>();
    a->items = std::move(items);
    a->low = low;
    Value v;
    v.t_ = Type::Array;
    v.h_ = std::move(a);
    return v;
}

Value Value::set(std::vector<std::pair<Value, Value>> items)
{
    auto s = std::make_shared<SetData>();
    s->items = std::move(items);
    Value v;
    v.t_ = Type::Set;
    v.h_ = std::move(s);
    return v;
}

// Returns the block shared by copies of this value, so writing through this pointer would show in
// them too. Writers go through mutableArray().
Value::ArrayData *Value::array() const
{
    return t_ == Type::Array ? static_cast<ArrayData *>(h_.get()) : nullptr;
}

// Fetch the pointer anew for each write: if the value is copied after the call, an old pointer
// still reaches the block both now share. With b a copy of a, the first write to b sees a count of
// 2 and clones; the next sees 1 and writes in place.
Value::ArrayData *Value::mutableArray()
{
    if (t_ != Type::Array)
        return nullptr;
    if (h_.use_count() > 1) // copy on the first write after a copy: arrays are values
        h_ = std::make_shared<ArrayData>(*static_cast<ArrayData *>(h_.get()));
    return static_cast<ArrayData *>(h_.get());
}

Value::SetData *Value::setData() const
{
    return t_ == Type::Set ? static_cast<SetData *>(h_.get()) : nullptr;
}

// Flattens the stored low/high pairs into single members, in stored order and without removing
// duplicates: 1..3 followed by 2 gives 1, 2, 3, 2.
ValueList Value::setMembers() const
{
    ValueList out;
    if (const SetData *s = setData()) {
        for (const auto &[lo, hi] : s->items) {
            // A single member is stored as a pair of equal bounds and is passed on unchanged,
            // keeping its own type.
            if (equals(lo, hi)) {
                out.push_back(lo);
                continue;
            }
            const bool text = lo.isString();
            const QString ls = text ? lo.toString() : QString(), hs = text ? hi.toString() : QString();
            // Text bounds count by the code of their first UTF-16 unit, so 'a'..'c' runs from 97
            // to 99 and yields three one-character strings.
            const qint64 a = text ? (ls.isEmpty() ? 0 : ls[0].unicode()) : lo.toInt();
            const qint64 b = text ? (hs.isEmpty() ? 0 : hs[0].unicode()) : hi.toInt();
            // The limit applies to each pair, not the whole set, and is tested before anything
            // from that range is added.
            if (b - a > 65536)
                raise(QStringLiteral("Conjunto grande demais"));
            // A range whose low bound exceeds its high bound adds nothing.
            for (qint64 i = a; i <= b; ++i)
                out.push_back(text ? Value(QString(QChar(char16_t(i)))) : Value(i));
        }
    }
    return out;
}

// The pointer is non-owning, and null means either another type or an Object holding nil.
Object *Value::object() const
{
    return t_ == Type::Object ? static_cast<Object *>(h_.get()) : nullptr;
}

// Unlike object(), this shares ownership and raises on a wrong type; Empty passes as nil, but Null
// does not.
ObjectPtr Value::toObject() const
{
    if (t_ == Type::Object)
        return std::static_pointer_cast<Object>(h_);
    if (t_ == Type::Empty)
        return nullptr;
    raise(QStringLiteral("Tipos incompatíveis: 'TObject' e '%1'").arg(typeName()));
}

namespace {

qint64 roundHalfEven(double d)
{
    // Must come before the cast, since converting a NaN or out-of-range double to an integer is
    // undefined. The bound sits just under 2^63, about 9.223e18.
    if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18)
        raiseConvert(QStringLiteral("Valor fora da faixa de inteiros: %1").arg(floatToStr(d)));
    // So 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(d)); // the default rounding mode is to nearest, ties to even
}

} // namespace

// Empty counts as 0, while Null, arrays, sets and objects raise.
qint64 Value::toInt() const
{
    switch (t_) {
    case Type::Integer: return i_;
    case Type::Float:
    case Type::Date: return roundHalfEven(d_);
    case Type::Boolean: return b_ ? -1 : 0;
    case Type::Empty: return 0;
    case Type::String: {
        bool ok = false;
        const QString t = s_.trimmed();
        // A leading $ marks hexadecimal, so "$FF" gives 255.
        qint64 v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
        if (ok)
            return v;
        // Text that is no whole number gets a second try as a float and is then rounded like a
        // Float value.
        double d;
        if (strToFloat(t, d))
            return roundHalfEven(d);
        raiseConvert(QStringLiteral("'%1' não é um valor inteiro válido").arg(s_));
    }
    default:
        raiseConvert(QStringLiteral("Não é possível converter %1 em Integer").arg(typeName()));
    }
}

double Value::toFloat() const
{
    switch (t_) {
    case Type::Integer: return double(i_);
    case Type::Float:
    case Type::Date: return d_;
    case Type::Boolean: return b_ ? -1 : 0;
    case Type::Empty: return 0;
    case Type::String: {
        double d;
        if (strToFloat(s_.trimmed(), d))
            return d;
        raiseConvert(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(s_));
    }
    default:
        raiseConvert(QStringLiteral("Não é possível converter %1 em Double").arg(typeName()));
    }
}

// Text must be exactly true or false in any letter case; it is not trimmed, and "1" raises.
bool Value::toBool() const
{
    switch (t_) {
    case Type::Boolean: return b_;
    case Type::Integer: return i_ != 0;
    case Type::Float: return d_ != 0;
    case Type::Empty: return false;
    case Type::String:
        if (s_.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s_.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        raiseConvert(QStringLiteral("'%1' não é um valor booleano válido").arg(s_));
    default:
        raiseConvert(QStringLiteral("Não é possível converter %1 em Boolean").arg(typeName()));
    }
}

QString Value::toString() const
{
    switch (t_) {
    case Type::String: return s_;
    case Type::Integer: return QString::number(i_);
    case Type::Float: return floatToStr(d_);
    case Type::Date: return dateTimeToStr(d_);
    case Type::Boolean: return b_ ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Empty:
    case Type::Null: return QString();
    default:
        raiseConvert(QStringLiteral("Não é possível converter %1 em String").arg(typeName()));
    }
}

// Not fully reversible through fromVariant(): a set comes back as an array, and an object as
// Empty.
QVariant Value::toVariant() const
{
    switch (t_) {
    case Type::Empty: return QVariant();
    case Type::Null: return QVariant::fromValue(nullptr);
    case Type::Boolean: return b_;
    // Values that fit an int travel as int, larger ones such as 3000000000 as 64-bit.
    case Type::Integer: return (i_ >= INT_MIN && i_ <= INT_MAX) ? QVariant(int(i_)) : QVariant(i_);
    case Type::Float: return d_;
    case Type::Date: return dateTimeToQt(d_);
    case Type::String: return s_;
    case Type::Array: {
        QVariantList l;
        for (const Value &v : array()->items)
            l << v.toVariant();
        return l;
    }
    case Type::Set: {
        QVariantList l;
        // Ranges are expanded here, so an oversized one raises during the conversion.
        for (const Value &v : setMembers())
            l << v.toVariant();
        return l;
    }
    case Type::Object: return QVariant();
    }
    return QVariant();
}

Value Value::fromVariant(const QVariant &v)
{
    if (!v.isValid())
        return Value();
    // Without this test a typed null would turn into its type's default, such as 0. Null strings
    // are let through and end as String in the default branch.
    if (v.isNull() && v.typeId() != QMetaType::QString)
        return null();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::LongLong: case QMetaType::Char: case QMetaType::UChar:
        return Value(v.toLongLong());
    case QMetaType::ULong: case QMetaType::ULongLong: return Value(qint64(v.toULongLong()));
    case QMetaType::Double: case QMetaType::Float: return v.toDouble();
    case QMetaType::QDate: return date(dateTimeFromQt(QDateTime(v.toDate(), QTime(0, 0))));
    case QMetaType::QDateTime: return date(dateTimeFromQt(v.toDateTime()));
    // TDateTime counts days from 1899-12-30, so a bare time placed on that day has no whole days,
    // only a fraction: 18:00 is 0.75.
    case QMetaType::QTime: return date(dateTimeFromQt(QDateTime(QDate(1899, 12, 30), v.toTime())));
    case QMetaType::QVariantList: {
        ValueList items;
        for (const QVariant &x : v.toList())
            items.push_back(fromVariant(x));
        return array(std::move(items));
    }
    case QMetaType::QStringList: {
        ValueList items;
        for (const QString &x : v.toStringList())
            items.push_back(x);
        return array(std::move(items));
    }
    default:
        if (v.canConvert<QString>())
            return v.toString();
        return null();
    }
}

QString Value::typeName() const
{
    switch (t_) {
    case Type::Empty: return QStringLiteral("Empty");
    case Type::Null: return QStringLiteral("Null");
    case Type::Boolean: return QStringLiteral("Boolean");
    case Type::Integer: return QStringLiteral("Integer");
    case Type::Float: return QStringLiteral("Double");
    case Type::Date: return QStringLiteral("TDateTime");
    case Type::String: return QStringLiteral("String");
    case Type::Array: return QStringLiteral("Array");
    case Type::Set: return QStringLiteral("Set");
    // The handle is tested first because nil has no object to ask for its class.
    case Type::Object: return h_ ? object()->className() : QStringLiteral("nil");
    }
    return QString();
}

// Integer has two codes, split by the same int range as in toVariant(): 5 reports 3, and
// 3000000000 reports 20. Arrays and sets share one code.
int Value::varType() const
{
    switch (t_) {
    case Type::Empty: return 0;
    case Type::Null: return 1;
    case Type::Boolean: return 11;
    case Type::Integer: return (i_ >= INT_MIN && i_ <= INT_MAX) ? 3 : 20;
    case Type::Float: return 5;
    case Type::Date: return 7;
    case Type::String: return 256;
    case Type::Array:
    case Type::Set: return 0x2000 | 12;
    case Type::Object: return 13;
    }
    return 0;
}

// Null equals only Null, even against an object.
bool equals(const Value &a, const Value &b)
{
    if (a.type() == Type::Integer && b.type() == Type::Integer)
        return a.rawInt() == b.rawInt();
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.isObject() || b.isObject()) {
        // Objects are equal only when both handles point to the same instance; contents are not
        // looked at. This has to be settled here because compare() has no ordering for objects.
        if (a.isObject() && b.isObject())
            return a.shared() == b.shared();
        raiseIncompatible(a, b);
    }
    return compare(a, b) == 0;
}

// Returns -1, 0 or 1, and raises for pairs without a common ordering.
int compare(const Value &a, const Value &b)
{
    const Type ta = a.type(), tb = b.type();
    // Integers are compared exactly; as doubles, neighbours above 2^53 could look equal.
    if (ta == Type::Integer && tb == Type::Integer)
        return a.rawInt() < b.rawInt() ? -1 : a.rawInt() > b.rawInt() ? 1 : 0;
    if (a.isNull() || b.isNull()) // Null sorts first, as a Variant does
        return (a.isNull() ? 0 : 1) - (b.isNull() ? 0 : 1);
    // Empty adapts to its partner: beside a number it counts as 0, beside a string its raw text is
    // compared.
    const bool na = a.isNumber() || ta == Type::Empty, nb = b.isNumber() || tb == Type::Empty;
    if (na && nb) {
        const double x = a.toFloat(), y = b.toFloat();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if ((ta == Type::String || ta == Type::Empty) && (tb == Type::String || tb == Type::Empty)) {
        // Case-sensitive and by character code, so 'Z' sorts before 'a'. The result is reduced to
        // its sign because QString::compare promises no particular magnitude.
        const int c = a.rawString().compare(b.rawString());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // False sorts before True: 0 - 1 gives -1.
    if (ta == Type::Boolean && tb == Type::Boolean)
        return int(a.rawBool()) - int(b.rawBool());
    raiseIncompatible(a, b);
}

} // namespace pascal
