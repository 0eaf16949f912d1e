/*
 * Defines the constructors of the report objects and the names of their kinds. Each constructor
 * hands name and bounds to the base and leaves most settings to the defaults in the header.
 */
#include "platform/report/Objects.h"

namespace report {

ReportObject::~ReportObject() = default;

QString objectKindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Memo: return QStringLiteral("Memo");
    case ObjectKind::Line: return QStringLiteral("Line");
    case ObjectKind::Shape: return QStringLiteral("Shape");
    case ObjectKind::Picture: return QStringLiteral("Picture");
    case ObjectKind::BarCode: return QStringLiteral("BarCode");
    case ObjectKind::Chart: return QStringLiteral("Chart");
    }
    // Reached only by a value outside the enumeration, which gets a null string.
    return {};
}

QString ReportObject::typeName() const
{
    // kind() is virtual, so the name follows the concrete object.
    return objectKindName(kind());
}

Memo::Memo(const QString &name, const QRectF &bounds, const QString &text)
    : ReportObject(name, bounds), text_(text)
{
    // Only family and size are replaced; the rest comes from the application's default font.
    font_.setFamily(QStringLiteral("Arial"));
    font_.setPointSizeF(8);
}

Line::Line(const QString &name, const QRectF &bounds) : ReportObject(name, bounds) {}

Shape::Shape(const QString &name, const QRectF &bounds, Type type) : ReportObject(name, bounds), type_(type) {}

Picture::Picture(const QString &name, const QRectF &bounds) : ReportObject(name, bounds) {}

BarCode::BarCode(const QString &name, const QRectF &bounds) : ReportObject(name, bounds) {}

}
