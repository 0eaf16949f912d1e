#pragma once
#include <QDate>
#include <QString>

namespace xbase {

// The types of an expression's results: the field types' letters and "L" for conditions.
enum class Type { Character, Numeric, Date, Logical };

// A value while an expression is evaluated. A character value may be shorter than the
// length known at parse time (TRIM, NMES): its text is what it holds.
struct Value {
    Type type = Type::Character;
    QString text;
    double number = 0;
    QDate date;            // null for a blank date
    bool logical = false;

    static Value character(const QString &t) { Value v; v.text = t; return v; }
    static Value numeric(double n) { Value v; v.type = Type::Numeric; v.number = n; return v; }
    static Value dateValue(const QDate &d) { Value v; v.type = Type::Date; v.date = d; return v; }
    static Value boolean(bool b) { Value v; v.type = Type::Logical; v.logical = b; return v; }
};

}
