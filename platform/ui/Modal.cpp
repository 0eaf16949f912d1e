/*
 * Runs a window modally and keeps its state in dynamic properties on the window, so a plain
 * QWidget can take part as well as a QDialog. runModal marks the window and hands it to the
 * installed runner, or to runDefault when there is none. setModalResult closes a window so marked,
 * and the resulting Hide event ends runDefault's local loop.
 */
#include "platform/ui/Modal.h"

#include "platform/ui/MdiHost.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
const char *const kModal = "tesselaShownModally";
const char *const kResult = "tesselaModalResult";

ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}

// Ends the local loop when the window hides or goes away.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *w, QEventLoop &loop) : loop_(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide)
            loop_.quit();
        return false;
    }

private:
    QEventLoop &loop_;
};

int runDefault(QWidget *window)
{
    // A dialog brings its own loop and result code; kResult is read only for other widgets.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        return dialog->exec();
    QPointer<QWidget> guard(window);
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // A window that hid again while being shown has already sent its Hide event, and the loop
    // would wait for another.
    if (window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    // Freed while the loop ran, the window has no result left to read.
    if (!guard)
        return int(ModalResult::Cancel);
    window->removeEventFilter(&watcher);
    window->setWindowModality(before);
    const int r = modalResult(window);
    // Closed without a result, for instance by its title bar, counts as cancelled.
    return r == int(ModalResult::None) ? int(ModalResult::Cancel) : r;
}
}

int runModal(QWidget *window)
{
    QPointer<QWidget> guard(window);
    window->setProperty(kModal, true);
    // Clears what an earlier showing of the same window left behind.
    window->setProperty(kResult, int(ModalResult::None));
    // Removes the mark on every way out, unless the window is gone. It refers to guard, so it must
    // be declared after it.
    struct Unmark {
        QPointer<QWidget> &w;
        ~Unmark()
        {
            if (w)
                w->setProperty(kModal, false);
        }
    } unmark{guard};
    keepOnScreen(window);
    return runner() ? runner()(window) : runDefault(window);
}

bool isShownModally(const QWidget *window) { return window && window->property(kModal).toBool(); }

void setModalResult(QWidget *window, int result)
{
    window->setProperty(kResult, result);
    // Stored before closing, so that the result is in place when the loop ends; None only resets
    // it and leaves the window open.
    if (result != int(ModalResult::None) && isShownModally(window))
        window->close();
}

int modalResult(const QWidget *window) { return window->property(kResult).toInt(); }

ModalRunner setModalRunner(ModalRunner r)
{
    ModalRunner before = std::move(runner());
    runner() = std::move(r);
    return before;
}

ScopedModalRunner::ScopedModalRunner(ModalRunner r) : previous_(setModalRunner(std::move(r))) {}

// Scopes must end in reverse order of their creation for the right runner to come back.
ScopedModalRunner::~ScopedModalRunner() { setModalRunner(std::move(previous_)); }

void chooseFileToSave(QWidget *owner, QLineEdit *name, const QString &title, const QString &filter, const QString &suffix)
{
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (!name->text().trimmed().isEmpty())
        dialog.selectFile(name->text().trimmed());
    // A cancelled dialog leaves the name as it was.
    if (runModal(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        name->setText(dialog.selectedFiles().constFirst());
}

}
