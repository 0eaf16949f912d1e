#pragma once
#include "platform/report/Band.h"
#include "platform/report/Format.h"
#include "platform/report/Objects.h"

#include <QLocale>
#include <QString>

// Names and spellings shared by the model's writer and reader.
namespace report::xml {

inline const QString kRoot = QStringLiteral("TesselaReport");

inline QString num(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}
inline QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString sidesText(int s)
{
    QString out;
    if (s & Frame::Left) out += u'L';
    if (s & Frame::Top) out += u'T';
    if (s & Frame::Right) out += u'R';
    if (s & Frame::Bottom) out += u'B';
    return out;
}

inline int sidesFrom(const QString &t)
{
    int s = 0;
    if (t.contains(u'L')) s |= Frame::Left;
    if (t.contains(u'T')) s |= Frame::Top;
    if (t.contains(u'R')) s |= Frame::Right;
    if (t.contains(u'B')) s |= Frame::Bottom;
    return s;
}

inline QString formatKindText(DisplayFormat::Kind k)
{
    switch (k) {
    case DisplayFormat::Kind::Number: return QStringLiteral("number");
    case DisplayFormat::Kind::Date: return QStringLiteral("date");
    case DisplayFormat::Kind::Time: return QStringLiteral("time");
    case DisplayFormat::Kind::Boolean: return QStringLiteral("boolean");
    case DisplayFormat::Kind::Text: return QStringLiteral("text");
    default: return QString();
    }
}

inline DisplayFormat::Kind formatKindFrom(const QString &t)
{
    if (t == QLatin1String("number")) return DisplayFormat::Kind::Number;
    if (t == QLatin1String("date")) return DisplayFormat::Kind::Date;
    if (t == QLatin1String("time")) return DisplayFormat::Kind::Time;
    if (t == QLatin1String("boolean")) return DisplayFormat::Kind::Boolean;
    if (t == QLatin1String("text")) return DisplayFormat::Kind::Text;
    return DisplayFormat::Kind::None;
}

inline const char *const kShapes[] = {"rectangle", "roundRect", "ellipse", "triangle"};
inline const char *const kDirections[] = {"auto", "diagonal", "diagonalUp"};

}
