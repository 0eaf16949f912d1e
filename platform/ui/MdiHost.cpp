/*
 * Shows, activates and places windows, either as children of one MDI area or as top-level windows.
 * setMainWindow stores the main window and the area in two globals that the other functions read
 * at call time, so showAsMdiChild falls back to a plain show while no area is registered.
 * fitInMdiArea and fitOnScreen each work out their own bounds and minimum size and leave the
 * arithmetic to fittedInside.
 */
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace ui {

namespace {
// Both turn null by themselves when the object is destroyed, so the null checks below also cover
// an area that is already gone.
QPointer<QMainWindow> mainWin;
QPointer<QMdiArea> area;

// QMdiSubWindow::setWidget makes the frame the form's direct parent, so one step up finds it; null
// for a form without a frame.
QMdiSubWindow *frameOf(const QWidget *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

// Follows its form: hides with it, goes with it.
class MdiChildFrame : public QMdiSubWindow {
public:
    explicit MdiChildFrame(QWidget *form)
    {
        setWidget(form);
        form->installEventFilter(this);
        // Deferred because the signal is sent from within the form's destructor.
        connect(form, &QObject::destroyed, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A form also gets a Hide event when only an ancestor hides. isHidden() holds just when
        // the form itself was hidden; without it, hiding the main window would leave the frame
        // hidden after the main window returns.
        if (object == widget() && event->type() == QEvent::Hide && widget()->isHidden())
            hide();
        return QMdiSubWindow::eventFilter(object, event);
    }
};
}

void setMainWindow(QMainWindow *window, QMdiArea *mdi)
{
    mainWin = window;
    area = mdi;
}

QMainWindow *mainWindow() { return mainWin; }
QMdiArea *mdiArea() { return area; }

FormStyle formStyle(const QWidget *form)
{
    if (!form)
        return FormStyle::Normal;
    if (form == mainWin.data() && area)
        return FormStyle::MdiForm;
    if (frameOf(form) && area && frameOf(form)->mdiArea() == area)
        return FormStyle::MdiChild;
    return FormStyle::Normal;
}

QRect fittedInside(const QRect &window, const QSize &minimum, const QRect &bounds)
{
    QRect r = window;
    // The minimum wins over the bounds: a width of 900 in bounds of 800 becomes 800, but 850 if
    // the minimum is 850.
    r.setWidth(std::max(std::min(r.width(), bounds.width()), minimum.width()));
    r.setHeight(std::max(std::min(r.height(), bounds.height()), minimum.height()));
    if (r.right() > bounds.right())
        r.moveRight(bounds.right());
    if (r.bottom() > bounds.bottom())
        r.moveBottom(bounds.bottom());
    // Left and top are corrected last, so a window larger than the bounds keeps its top left
    // corner in view. With bounds from 0 to 799 and a width of 850, aligning the right edge gives
    // left = -50, and this moves it back to 0.
    if (r.left() < bounds.left())
        r.moveLeft(bounds.left());
    if (r.top() < bounds.top())
        r.moveTop(bounds.top());
    return r;
}

void fitInMdiArea(QMdiSubWindow *frame)
{
    QMdiArea *mdi = frame ? frame->mdiArea() : nullptr;
    if (!mdi)
        return;
    const QRect bounds = mdi->viewport()->rect();
    // Fitting into an empty viewport would squeeze the frame to its minimum size.
    if (bounds.isEmpty())
        return;
    const QRect fitted = fittedInside(frame->geometry(), frame->minimumSizeHint().expandedTo(frame->minimumSize()), bounds);
    if (fitted != frame->geometry())
        frame->setGeometry(fitted);
}

namespace {
// Brings a top-level window back inside its screen each time it is shown, after the dialog
// placed itself over its parent.
class OnScreenKeeper : public QObject {
public:
    // The window owns its keeper, so window_ stays valid as long as the filter is in use.
    explicit OnScreenKeeper(QWidget *window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == window_ && event->type() == QEvent::Show && window_->isWindow()) {
            fitOnScreen(window_);
            // The window system places a new window after it is shown: once more then.
            QMetaObject::invokeMethod(this, [this] {
                // The window may have been hidden again before the queued call runs; if it was
                // destroyed, the call is dropped with the keeper.
                if (window_->isVisible())
                    fitOnScreen(window_);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *window_;
};
}

void fitOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || !window->isWindow())
        return;
    const QRect bounds = screen->availableGeometry();
    // The frame's margins around the client area, as the window system draws them.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.x() - frame.x(), client.y() - frame.y(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    // setGeometry places the client area, so the frame is taken off the bounds first: with a title
    // bar of 30 pixels and a screen top at 0, the client area starts at 30 or lower.
    const QRect inner = bounds.marginsRemoved(margins);
    QSize minimum = window->minimumSize();
    if (window->layout())
        minimum = minimum.expandedTo(window->layout()->totalMinimumSize());
    const QRect fitted = fittedInside(window->geometry(), minimum, inner);
    if (fitted != window->geometry())
        window->setGeometry(fitted);
}

void keepOnScreen(QWidget *window)
{
    // Once per window: the keeper stays for every later showing.
    if (window && !window->property("tesselaKeptOnScreen").toBool()) {
        window->setProperty("tesselaKeptOnScreen", true);
        new OnScreenKeeper(window);
    }
}

QMdiSubWindow *showAsMdiChild(QWidget *form)
{
    if (!area) {
        form->show();
        return nullptr;
    }
    QMdiSubWindow *frame = frameOf(form);
    if (!frame) {
        // Read before the frame adopts the form, since from then on the frame lays it out.
        const QSize size = form->size();
        frame = new MdiChildFrame(form);
        area->addSubWindow(frame);
        // The larger value in each direction: a hint of 400x300 and a form of 500x200 give
        // 500x300.
        frame->resize(frame->sizeHint().expandedTo(size));
    }
    // Both calls are needed: showing the frame does not show a form that was hidden explicitly.
    form->show();
    frame->show();
    // Placed by the area's cascade or by a stored placement, it may stand past the area's edges.
    fitInMdiArea(frame);
    area->setActiveSubWindow(frame);
    return frame;
}

QWidget *activeForm()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    if (active && active == mainWin.data() && area) {
        // With no active child, or a frame without a widget, the main window itself is the answer.
        if (QMdiSubWindow *child = area->activeSubWindow(); child && child->widget())
            return child->widget();
    }
    return active;
}

void bringToFront(QWidget *form)
{
    if (QMdiSubWindow *frame = frameOf(form)) {
        frame->show();
        form->show();
        if (frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void centerOnScreen(QWidget *form)
{
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = form->frameGeometry();
    // move() positions the frame, not the client area, so the title bar is included in the
    // centring.
    frame.moveCenter(screen->availableGeometry().center());
    form->move(frame.topLeft());
}

}
