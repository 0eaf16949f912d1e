#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class QWidget;

namespace ui {

// A control's properties read and written as text, by the system's names: "Width" → "120",
// "Align" → "alClient", "Anchors" → "[akLeft,akTop]", "Anchors.akRight" → "true",
// "Constraints.MinWidth", "Font.Style" → "[fsBold]", "Color" → "clBtnFace" or "$00BBGGRR".
// Booleans are written "true" and "false"; reading takes exactly "true" as true. Other names
// reach the widget's Qt property of the same name with a lower-case initial ("AutoDropDown"
// → autoDropDown), when its class declares one.

// A value that does not read as the property's type.
class PropertyValueError : public std::runtime_error {
public:
    PropertyValueError(const QString &property, const QString &value);
    QString property() const { return property_; }
    QString value() const { return value_; }

private:
    QString property_;
    QString value_;
};

// Null when the control's class has no such property.
std::optional<QString> readProperty(const QWidget *control, const QString &name);
// False when the control's class has no such property (nothing changes); raises
// PropertyValueError for a value of the wrong type.
bool writeProperty(QWidget *control, const QString &name, const QString &value);
bool hasProperty(const QWidget *control, const QString &name);
// The names the control answers to, the sub-properties of sets and objects by their dotted
// names.
QStringList propertyNames(const QWidget *control);

// What the panel designer's inspector lists of a control: visibility, position and size,
// the caption, the four anchors, the four constraints, the drop-down and match options,
// the hint and the stretch flag, those its class has; and the same as "name=value" lines.
QStringList inspectorProperties(const QWidget *control);
QStringList inspectorLines(const QWidget *control);

// Controls that take the focus have a tab order among their siblings (labels, speed
// buttons and splitters do not).
bool isWindowedControl(const QWidget *control);
int tabOrder(const QWidget *control);
// Moves the control to `order` among its siblings (clamped) and sets the focus chain.
void setTabOrder(QWidget *control, int order);

}
