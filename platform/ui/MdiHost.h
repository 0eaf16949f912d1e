#pragma once

#include <QRect>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ui {

// The application's main window registers itself here; with an area it is the MDI parent.
void setMainWindow(QMainWindow *window, QMdiArea *area);
QMainWindow *mainWindow();
QMdiArea *mdiArea();

// The style of a window as the system's code reads it.
enum class FormStyle { Normal, MdiChild, MdiForm };
FormStyle formStyle(const QWidget *form);

// Makes `form` a child of the main window's MDI area and shows it; without an area it is
// only shown. The frame goes away when the form is freed and hides when the form hides,
// so whether a closed child is freed stays the form's decision (WA_DeleteOnClose).
QMdiSubWindow *showAsMdiChild(QWidget *form);

// The screen's active form: the modal window on top, else the active MDI child while the
// main window is active, else the active window; null when the application has none.
QWidget *activeForm();

// Shows `form` and brings it to the front, activating its MDI frame when it has one.
void bringToFront(QWidget *form);

// The rectangle of a window moved, and shrunk down to `minimum`, to lie inside `bounds`.
QRect fittedInside(const QRect &window, const QSize &minimum, const QRect &bounds);
// Moves and shrinks an MDI child's frame to lie inside the area's visible part.
void fitInMdiArea(QMdiSubWindow *frame);
// Moves and shrinks a top-level window to lie inside its screen's available area, now, and
// (keepOnScreen) every time it is shown.
void fitOnScreen(QWidget *window);
void keepOnScreen(QWidget *window);

// Centres a top-level window on the screen it is on (the primary screen by default).
void centerOnScreen(QWidget *form);

}
