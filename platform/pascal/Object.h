#pragma once
#include "platform/pascal/Value.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace pascal {

// An object that routines reach by name: a dataset, a field, a control, a string list. The
// host implements one adapter per kind of its objects; the adapter holds its object weakly,
// so that a routine that keeps an object past its life gets an error, never a dangling pointer.
class Object : public Shared {
public:
    // Property read or method call: `name` as written (compare it ignoring case), `args` the
    // index of an indexed property or the arguments of a call (empty name: the default
    // property, obj[i]); `call` tells whether the routine wrote parentheses. False: not known.
    virtual bool get(Interpreter &in, const QString &name, ValueList &args, bool call, Value &result);
    // Property write, with the index of an indexed property. False: not known.
    virtual bool set(Interpreter &in, const QString &name, const ValueList &index, const Value &value);
    virtual QString className() const = 0;
    // False once the object behind the adapter is gone.
    virtual bool alive() const { return true; }
    // Free of the routine; an object the host owns may ignore it.
    virtual void release() {}
};

// An adapter whose object is alive while its token is: the host keeps the shared pointer
// and drops it when the object dies.
class WeakObject : public Object {
public:
    explicit WeakObject(std::weak_ptr<const void> token) : token_(std::move(token)) {}
    bool alive() const override { return !token_.expired(); }

private:
    std::weak_ptr<const void> token_;
};

// A QObject reached through its Qt properties (any case) and its name; alive while the QObject is.
// The host derives from it to add what its own property map and methods offer.
class QObjectAdapter : public Object {
public:
    explicit QObjectAdapter(QObject *object) : object_(object) {}
    bool get(Interpreter &in, const QString &name, ValueList &args, bool call, Value &result) override;
    bool set(Interpreter &in, const QString &name, const ValueList &index, const Value &value) override;
    QString className() const override;
    bool alive() const override { return !object_.isNull(); }
    QObject *qobject() const { return object_.data(); }

private:
    QPointer<QObject> object_;
};

// TStringList of the routines, our own.
class StringList : public Object {
public:
    QStringList items;
    bool sorted = false;
    bool caseSensitive = false;
    QChar delimiter = u',';
    QChar nameValueSeparator = u'=';
    bool get(Interpreter &in, const QString &name, ValueList &args, bool call, Value &result) override;
    bool set(Interpreter &in, const QString &name, const ValueList &index, const Value &value) override;
    QString className() const override { return QStringLiteral("TStringList"); }
    bool alive() const override { return !freed_; }
    void release() override { freed_ = true; }

    QString text() const;
    void setText(const QString &text);
    QString delimitedText(QChar delimiter) const;
    void setDelimitedText(const QString &text, QChar delimiter);
    int add(const QString &s);
    int indexOf(const QString &s) const;
    int indexOfName(const QString &name) const;

private:
    bool freed_ = false;
};

// TFont and TBrush, values a grid hands to its colouring event and reads back. Colours are
// TColor numbers (BGR, system colours with the high byte $FF); styles a set of fsBold,
// fsItalic, fsUnderline, fsStrikeOut (bits 0 to 3).
class Font : public Object {
public:
    QString name = QStringLiteral("Tahoma");
    int size = 8;
    qint64 color = 0xFF000008; // clWindowText
    int style = 0;
    bool get(Interpreter &in, const QString &name, ValueList &args, bool call, Value &result) override;
    bool set(Interpreter &in, const QString &name, const ValueList &index, const Value &value) override;
    QString className() const override { return QStringLiteral("TFont"); }
};

class Brush : public Object {
public:
    qint64 color = 0xFFFFFF; // clWhite
    int style = 0;           // bsSolid
    bool get(Interpreter &in, const QString &name, ValueList &args, bool call, Value &result) override;
    bool set(Interpreter &in, const QString &name, const ValueList &index, const Value &value) override;
    QString className() const override { return QStringLiteral("TBrush"); }
};

// The exception object of "on E: Exception do" and of "raise Exception.Create(…)".
class ExceptionObject : public Object {
public:
    ExceptionObject(QString cls, QString message) : cls_(std::move(cls)), message(std::move(message)) {}
    bool get(Interpreter &in, const QString &name, ValueList &args, bool call, Value &result) override;
    bool set(Interpreter &in, const QString &name, const ValueList &index, const Value &value) override;
    QString className() const override { return cls_; }

private:
    QString cls_;

public:
    QString message;
};

// A class the routines name to create objects: TStringList.Create, Exception.Create('…').
// The host registers its own with Interpreter::registerClass.
class ClassObject : public Object {
public:
    using Factory = std::function<Value(Interpreter &, const QString &constructor, ValueList &args)>;
    ClassObject(QString name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}
    bool get(Interpreter &in, const QString &name, ValueList &args, bool call, Value &result) override;
    QString className() const override { return name_; }

private:
    QString name_;
    Factory factory_;
};

} // namespace pascal
