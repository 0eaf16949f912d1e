#pragma once
#include "platform/ui/ModalResult.h"

#include <functional>

class QLineEdit;
class QString;
class QWidget;

namespace ui {

// Runs a window modally: a QDialog through exec, any other window as an application-modal
// window with a local event loop until it hides. Returns its modal result.
int runModal(QWidget *window);

// The program's own save dialog, run modally over the name typed in `name` (the desktop's
// dialog may come up blank over the program's windows); the file chosen replaces the name.
void chooseFileToSave(QWidget *owner, QLineEdit *name, const QString &title, const QString &filter, const QString &suffix);

// True while `window` runs inside runModal.
bool isShownModally(const QWidget *window);

// The modal result of a plain window; setting one on a window shown modally closes it,
// as a dialog's done() does.
void setModalResult(QWidget *window, int result);
int modalResult(const QWidget *window);

// Replaces how runModal runs a window (tests drive the window and return its result);
// an empty runner brings back the default. Returns the one it replaces.
using ModalRunner = std::function<int(QWidget *window)>;
ModalRunner setModalRunner(ModalRunner runner);

// Installs a runner for a scope.
class ScopedModalRunner {
public:
    explicit ScopedModalRunner(ModalRunner runner);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner &) = delete;
    ScopedModalRunner &operator=(const ScopedModalRunner &) = delete;

private:
    ModalRunner previous_;
};

}
