#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace pascal {

class Value;
class Object;
class Interpreter;
using ValueList = std::vector<Value>;
using ObjectPtr = std::shared_ptr<Object>;

// What a value holds. Dates are TDateTime numbers: days since 30/12/1899, the time as the fraction.
enum class Type : quint8 { Empty, Null, Boolean, Integer, Float, Date, String, Array, Set, Object };

// Anything a value shares by reference: arrays, sets, objects.
struct Shared {
    virtual ~Shared() = default;
};

// The interpreter's Variant. Numbers and booleans live inline, so that arithmetic in a loop
// allocates nothing; texts share QString's buffer; arrays are copied on the first write after a copy.
class Value {
public:
    Value() noexcept : t_(Type::Empty), i_(0) {}
    Value(bool b) noexcept : t_(Type::Boolean), i_(0) { b_ = b; }
    Value(int i) noexcept : t_(Type::Integer), i_(i) {}
    Value(qint64 i) noexcept : t_(Type::Integer), i_(i) {}
    Value(double d) noexcept : t_(Type::Float), d_(d) {}
    Value(const QString &s) : t_(Type::String), i_(0), s_(s) {}
    Value(QString &&s) noexcept : t_(Type::String), i_(0), s_(std::move(s)) {}
    Value(const char *) = delete; // say QStringLiteral: a char pointer would turn into a bool
    Value(ObjectPtr o);
    // Numbers copy as numbers: the text and the shared part are touched only when they hold something.
    [[gnu::always_inline]] Value(const Value &o) : t_(o.t_), i_(o.i_)
    {
        if (o.t_ >= Type::String) {
            s_ = o.s_;
            h_ = o.h_;
        }
    }
    [[gnu::always_inline]] Value(Value &&o) noexcept : t_(o.t_), i_(o.i_)
    {
        if (o.t_ >= Type::String) {
            s_ = std::move(o.s_);
            h_ = std::move(o.h_);
        }
    }
    [[gnu::always_inline]] Value &operator=(const Value &o)
    {
        if (o.t_ < Type::String && t_ < Type::String) {
            t_ = o.t_;
            i_ = o.i_;
            return *this;
        }
        if (this != &o) {
            t_ = o.t_;
            i_ = o.i_;
            s_ = o.s_;
            h_ = o.h_;
        }
        return *this;
    }
    [[gnu::always_inline]] Value &operator=(Value &&o) noexcept
    {
        t_ = o.t_;
        i_ = o.i_;
        if (o.t_ >= Type::String || !s_.isNull() || h_) {
            s_ = std::move(o.s_);
            h_ = std::move(o.h_);
        }
        return *this;
    }
    [[gnu::always_inline]] ~Value() {}
    // Makes the value the integer in place (a loop's counter).
    void setInt(qint64 v)
    {
        if (t_ >= Type::String) {
            *this = Value(v);
            return;
        }
        t_ = Type::Integer;
        i_ = v;
    }

    static Value null() { Value v; v.t_ = Type::Null; return v; }
    static Value date(double d) { Value v(d); v.t_ = Type::Date; return v; }
    static Value nil() { Value v; v.t_ = Type::Object; return v; }
    static Value array(ValueList items, qint64 low = 0);
    static Value fromVariant(const QVariant &v);

    Type type() const { return t_; }
    bool isEmpty() const { return t_ == Type::Empty; }
    bool isNull() const { return t_ == Type::Null; }
    bool isNumber() const { return t_ == Type::Integer || t_ == Type::Float || t_ == Type::Date; }
    bool isString() const { return t_ == Type::String; }
    bool isObject() const { return t_ == Type::Object; }
    bool isNil() const { return t_ == Type::Object && !h_; }

    // Raw reads, for a value known to be of the type.
    qint64 rawInt() const { return i_; }
    double rawFloat() const { return d_; }
    bool rawBool() const { return b_; }
    const QString &rawString() const { return s_; }
    QString &rawString() { return s_; }

    // Conversions by the Variant rules; they raise EConvertError when the value does not convert.
    qint64 toInt() const;
    double toFloat() const;
    bool toBool() const;
    QString toString() const; // Null and Empty give ''
    ObjectPtr toObject() const; // nil for nil; raises for a value that is no object
    QVariant toVariant() const; // sets and arrays become lists, objects a null variant

    // Arrays
    struct ArrayData;
    ArrayData *array() const;           // null for a value that is no array
    ArrayData *mutableArray();          // detaches a shared array first
    // Sets: a list of members and ranges, kept as written
    struct SetData;
    static Value set(std::vector<std::pair<Value, Value>> items);
    SetData *setData() const;
    ValueList setMembers() const; // ranges spelt out

    Object *object() const; // null for nil and for values that are no object
    const std::shared_ptr<Shared> &shared() const { return h_; }

    QString typeName() const; // "Integer", "Double", "String", …, the class of an object
    int varType() const;      // the Variant type code (varInteger 3, varDouble 5, varString 256, …)

private:
    Type t_;
    union {
        qint64 i_;
        double d_;
        bool b_;
    };
    QString s_;
    std::shared_ptr<Shared> h_;
};

struct Value::ArrayData : Shared {
    ValueList items;
    qint64 low = 0;
};

struct Value::SetData : Shared {
    std::vector<std::pair<Value, Value>> items; // first == second for a single member
};

// Variant-rule equality and order: numbers by value, texts by code, Null equal only to Null.
bool equals(const Value &a, const Value &b);
int compare(const Value &a, const Value &b); // raises "Tipos incompatíveis" for values of no common order

} // namespace pascal
