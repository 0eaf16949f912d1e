/*
 * Gives a widget a set of event handlers without subclassing it. events() creates an EventTap on
 * first use and keeps it in a table until the widget is destroyed, while existingEvents() only
 * looks one up. The tap is an event filter that calls the handlers and then lets the event go on
 * to the widget. The taps share one record of the last press handled, so that parents do not
 * handle it again.
 */
#include "platform/ui/WidgetEvents.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ui {

namespace {

// A press that a child did not take travels on to its parents (as a copy with the same
// timestamp); only the innermost widget with a mouse-down handler sees it, as on the system's
// screens.
struct PressDispatched {
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    QPointF global;
    Qt::MouseButton button = Qt::NoButton;
};
PressDispatched &lastDispatched()
{
    static PressDispatched d;
    return d;
}

// The local position is left out of the comparison because it differs between a child and its
// parent; the global one stays the same.
bool alreadyDispatched(const QMouseEvent *m)
{
    const PressDispatched &d = lastDispatched();
    return d.type == m->type() && d.timestamp == m->timestamp() && d.global == m->globalPosition() &&
           d.button == m->button();
}

void markDispatched(const QMouseEvent *m)
{
    lastDispatched() = {m->type(), m->timestamp(), m->globalPosition(), m->button()};
}

class EventTap : public QObject {
public:
    explicit EventTap(QWidget *widget) : widget_(widget)
    {
        widget->installEventFilter(this);
        // Buttons report their clicks through this signal, which covers the keyboard too, so
        // eventFilter leaves them out of its own click detection.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            connect(button, &QAbstractButton::clicked, this, [this] { events.onClick(widget_); });
    }

    WidgetEvents events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != widget_)
            return false;
        const bool button = qobject_cast<QAbstractButton *>(widget_) != nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            // Buttons other than right and middle are reported as Left, but pressed_ is set by the
            // real left button only.
            const MouseButton which = m->button() == Qt::RightButton ? MouseButton::Right
                                      : m->button() == Qt::MiddleButton ? MouseButton::Middle
                                                                        : MouseButton::Left;
            pressed_ = m->button() == Qt::LeftButton;
            // A widget without onMouseDown does not mark the press, which leaves it open to the
            // nearest parent that has a handler.
            if (events.onMouseDown && !alreadyDispatched(m)) {
                markDispatched(m);
                events.onMouseDown(widget_, which, shiftState(m->modifiers(), m->buttons()), m->position().toPoint());
            }
            // The filter runs before the combo box sees the press, so the handler has finished by
            // the time the list opens.
            if (m->button() == Qt::LeftButton && qobject_cast<QComboBox *>(widget_))
                events.onBeforeDropDown(widget_);
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(event);
            // A click needs the left button to go down on this widget and come up inside its
            // rectangle.
            if (!button && pressed_ && m->button() == Qt::LeftButton && widget_->rect().contains(m->position().toPoint()))
                events.onClick(widget_);
            pressed_ = false;
            break;
        }
        // Qt sends this event in place of the second press, so onMouseDown is called from here
        // with ssDouble added. pressed_ stays false, so the second release gives no further
        // onClick.
        case QEvent::MouseButtonDblClick: {
            auto *m = static_cast<QMouseEvent *>(event);
            if (events.onMouseDown && !alreadyDispatched(m)) {
                markDispatched(m);
                events.onMouseDown(widget_, m->button() == Qt::RightButton ? MouseButton::Right : MouseButton::Left,
                                   shiftState(m->modifiers(), m->buttons()) | ssDouble, m->position().toPoint());
            }
            events.onDblClick(widget_);
            break;
        }
        case QEvent::KeyPress:
            if (qobject_cast<QComboBox *>(widget_)) {
                auto *k = static_cast<QKeyEvent *>(event);
                const bool alt = k->modifiers() & Qt::AltModifier;
                // The keys that open a combo box's list: F4, or Alt with an up or down arrow.
                if (k->key() == Qt::Key_F4 || (alt && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)))
                    events.onBeforeDropDown(widget_);
            }
            break;
        case QEvent::Resize:
            events.onResize(widget_);
            break;
        case QEvent::FocusIn:
            // Focus that moves because a popup opens or closes is not reported, here or in
            // FocusOut, so opening a menu does not look like leaving the control.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                events.onEnter(widget_);
            break;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                events.onExit(widget_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *widget_;
    bool pressed_ = false;
};

QHash<const QWidget *, EventTap *> &eventTaps()
{
    static QHash<const QWidget *, EventTap *> taps;
    return taps;
}

QObject &eventTapKeeper()
{
    static QObject keeper;
    return keeper;
}

}

// The reference stays valid while the widget lives, even when the table grows, since the table
// holds only pointers to the taps.
WidgetEvents &events(QWidget *widget)
{
    auto &taps = eventTaps();
    if (EventTap *tap = taps.value(widget))
        return tap->events;
    auto *tap = new EventTap(widget);
    taps.insert(widget, tap);
    // The entry must go with the widget, or a new widget at the same address would inherit its
    // handlers. The keeper is created after the table and so destroyed before it at exit, which
    // ends the connection while the table still exists.
    QObject::connect(widget, &QObject::destroyed, &eventTapKeeper(), [widget] { delete eventTaps().take(widget); });
    return tap->events;
}

WidgetEvents *existingEvents(const QWidget *widget)
{
    EventTap *tap = eventTaps().value(widget);
    return tap ? &tap->events : nullptr;
}

ShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Flags add up independently: Ctrl with the left button held gives ssCtrl and ssLeft together.
    ShiftState s;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

}
