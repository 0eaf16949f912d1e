#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

namespace ui {

namespace {
QPointer<QMainWindow> mainWin;
QPointer<QMdiArea> area;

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
        connect(form, &QObject::destroyed, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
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

QMdiSubWindow *showAsMdiChild(QWidget *form)
{
    if (!area) {
        form->show();
        return nullptr;
    }
    QMdiSubWindow *frame = frameOf(form);
    if (!frame) {
        const QSize size = form->size();
        frame = new MdiChildFrame(form);
        area->addSubWindow(frame);
        frame->resize(frame->sizeHint().expandedTo(size));
    }
    form->show();
    frame->show();
    area->setActiveSubWindow(frame);
    return frame;
}

QWidget *activeForm()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    if (active && active == mainWin.data() && area) {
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
    frame.moveCenter(screen->availableGeometry().center());
    form->move(frame.topLeft());
}

}
