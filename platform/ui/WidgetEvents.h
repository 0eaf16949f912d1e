#pragma once
#include "platform/db/Event.h"

#include <QFlags>
#include <QPoint>

class QBrush;
class QColor;
class QFont;
class QWidget;
namespace db {
class Field;
}

namespace ui {

// The project's handler slot: chaining keeps the handler that was there and calls it first.
template <class... Args>
using Event = db::Event<Args...>;

enum ShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
Q_DECLARE_FLAGS(ShiftState, ShiftFlag)

enum class MouseButton { Left, Right, Middle };

// The events of a widget in the shape the system's handlers take, each with the widget as
// sender. They are reached through events(widget), which attaches an event filter the first
// time, so no widget class needs to know of them.
struct WidgetEvents {
    Event<QWidget *, MouseButton, ShiftState, QPoint> onMouseDown;
    Event<QWidget *> onResize;
    Event<QWidget *> onClick;
    Event<QWidget *> onDblClick;
    Event<QWidget *> onEnter;
    Event<QWidget *> onExit;          // focus left it (not for a popup)
    Event<QWidget *> onBeforeDropDown;   // a combo box is about to show its list

    // Grids (DatasetGrid): a cell's font, text colour and brush before it is painted, with
    // the field and whether its row is selected; a row about to be selected or deselected in multi-select
    // mode, refused by clearing the accept flag; the footer to be brought up to date.
    Event<QWidget *, db::Field *, bool, QFont &, QColor &, QBrush &> onCalcCellColors;
    Event<QWidget *, bool, bool &> onMultiSelectRecord;
    Event<QWidget *> onUpdateFooter;
};

WidgetEvents &events(QWidget *widget);
// Null when nothing asked for the widget's events yet.
WidgetEvents *existingEvents(const QWidget *widget);

ShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::ShiftState)
