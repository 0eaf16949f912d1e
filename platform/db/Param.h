#pragma once
#include "platform/db/FieldType.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {

enum class ParamDirection { Input, Output, InputOutput, ReturnValue };

class Param {
public:
    Param() = default;
    Param(const QString &name, FieldType type = FieldType::Unknown, ParamDirection dir = ParamDirection::Input)
        : name_(name), type_(type), direction_(dir) {}

    QString name() const { return name_; }
    FieldType type() const { return type_; }
    void setType(FieldType t) { type_ = t; }
    ParamDirection direction() const { return direction_; }
    void setDirection(ParamDirection d) { direction_ = d; }

    QVariant value() const { return value_; }
    void setValue(const QVariant &v) { value_ = v; }
    bool isNull() const { return value_.isNull(); }
    void clear() { value_ = QVariant(); }

    QString asString() const { return value_.toString(); }
    int asInteger() const { return value_.toInt(); }
    double asFloat() const { return value_.toDouble(); }
    QDateTime asDateTime() const { return value_.toDateTime(); }

private:
    QString name_;
    FieldType type_ = FieldType::Unknown;
    ParamDirection direction_ = ParamDirection::Input;
    QVariant value_;
};

// Parameters of a dataset, found by name without regard to case or accents.
class Params {
public:
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    Param &byName(const QString &name);   // raises when missing
    Param &add(const Param &p);
    void clear() { items_.clear(); }
    int count() const { return int(items_.size()); }
    Param &operator[](int i) { return items_[size_t(i)]; }
    const Param &operator[](int i) const { return items_[size_t(i)]; }
    std::vector<Param>::iterator begin() { return items_.begin(); }
    std::vector<Param>::iterator end() { return items_.end(); }
    // Re-derives the list from ":Name" markers of a statement, keeping the values of names
    // that stay; colons inside literals, comments and "::" are not markers.
    void parseFrom(const QString &sql);

private:
    std::vector<Param> items_;
};

}
