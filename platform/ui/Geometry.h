#pragma once
#include <QFlags>
#include <QList>
#include <QRect>

class QWidget;

namespace ui {

// The window geometry of the system's code, on plain widgets: a control's bounds are
// relative to its parent's client area, and a parent put under our layout engine places its
// aligned children the way the system's screens were designed (exact integers, no QLayout).
// A parent that has a QLayout of its own is left to it.

enum class Align { None, Top, Bottom, Left, Right, Client };

enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(Anchors, Anchor)

// Size limits; 0 is no limit. They are the widget's minimum and maximum sizes, so Qt keeps
// them too.
struct Constraints {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    bool operator==(const Constraints &) const = default;
};

// The control's parent as the system sees it: a scroll box for the controls on its
// scrolled area, the page control for a tab sheet; otherwise the parent widget.
QWidget *parentControl(const QWidget *control);
// The widget that holds a parent's controls (the scrolled area of a scroll box).
QWidget *clientWidget(QWidget *parent);
// The parent's controls in control order (the order they joined it; raising one puts it
// last).
QList<QWidget *> controls(const QWidget *parent);
// True when `inner` is `outer` or lies inside it.
bool containsControl(const QWidget *outer, const QWidget *inner);

// Bounds relative to the parent's client area (for a scrolled scroll box, its visible
// origin). Setting them keeps the constraints and realigns the parent.
QRect bounds(const QWidget *control);
void setBounds(QWidget *control, const QRect &rect);
void setLeft(QWidget *control, int left);
void setTop(QWidget *control, int top);
void setWidth(QWidget *control, int width);
void setHeight(QWidget *control, int height);

// Setting an alignment or anchors puts the parent under the layout engine.
Align align(const QWidget *control);
void setAlign(QWidget *control, Align align);
Anchors anchors(const QWidget *control);
void setAnchors(QWidget *control, Anchors anchors);
Constraints constraints(const QWidget *control);
void setConstraints(QWidget *control, const Constraints &limits);

// Puts a parent's controls under the layout engine: aligned controls are placed at once and
// whenever the parent is resized or its controls change; anchored ones follow its resizes.
void manageLayout(QWidget *parent);
bool isLayoutManaged(const QWidget *parent);
void realign(QWidget *parent);

// Visibility as a property of the control (independent of the parent's being shown); a
// hidden control leaves its place to the others.
bool isControlVisible(const QWidget *control);
void setControlVisible(QWidget *control, bool visible);

// Moves a control to another parent (into a scroll box's area; a tab sheet into a page
// control) keeping its bounds and visibility, and realigns both parents. Raises
// std::invalid_argument when the new parent lies inside the control.
void setParentControl(QWidget *control, QWidget *parent);

}

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::Anchors)
