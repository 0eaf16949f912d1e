/*
 * Maps numeric cursor codes to Qt shapes and keeps at most one override cursor of its own on Qt's
 * stack, remembering the last code set.
 */
#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {
short current = cursor::Default;
bool overridden = false;

Qt::CursorShape shapeFor(short code)
{
    switch (code) {
    case cursor::Cross: return Qt::CrossCursor;
    case cursor::IBeam: return Qt::IBeamCursor;
    case cursor::HourGlass: return Qt::WaitCursor;
    case cursor::No: return Qt::ForbiddenCursor;
    case cursor::AppStart: return Qt::BusyCursor;
    case cursor::HandPoint: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}
}

short screenCursor() { return current; }

void setScreenCursor(short code)
{
    current = code;
    if (code == cursor::Default) {
        if (overridden)
            QGuiApplication::restoreOverrideCursor();
        overridden = false;
        return;
    }
    const QCursor shape(shapeFor(code));
    // setOverrideCursor() pushes onto a stack, so a second code must change the top instead;
    // otherwise the single restore for Default would leave one behind.
    if (overridden)
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
    overridden = true;
}

}
