#pragma once
#include <QApplication>
#include <exception>
#include <functional>

namespace ui {

// What the program does with an exception that got as far as the event loop: `receiver` is
// the object the event was for (for a command, its sender), `error` the exception.
using ExceptionHandler = std::function<void(QObject *receiver, std::exception_ptr error)>;

// Installs the handler; an empty one brings back the default, the standard exception box
// with the exception's text. Returns the one it replaces.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Hands an exception to the installed handler. Nothing the handler raises escapes.
void handleException(QObject *receiver, std::exception_ptr error) noexcept;

// Installs Qt's own Brazilian Portuguese texts (the buttons of message boxes, the file and
// print dialogs, the edit menus of text boxes) and the Brazilian locale; looks in Qt's
// translations folder, then in "translations" beside the program. False when none is found.
bool installTranslations();

// The application object: Qt does not let exceptions pass through its event loop, so
// whatever an event's handler lets escape ends here and goes to handleException.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

}
