#include "platform/ui/Application.h"
#include "platform/ui/Presenter.h"

#include <QDebug>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {
ExceptionHandler &installed()
{
    static ExceptionHandler h;
    return h;
}

QString textOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}
}

ExceptionHandler setExceptionHandler(ExceptionHandler handler)
{
    ExceptionHandler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}

void handleException(QObject *receiver, std::exception_ptr error) noexcept
{
    if (!error)
        return;
    try {
        if (installed())
            installed()(receiver, error);
        else
            exceptionBox(textOf(error));
    } catch (...) {
        // The handler is the last stop: what fails in it can only be logged.
        qCritical("Exception in the application's exception handler: %s",
                  qPrintable(textOf(std::current_exception())));
    }
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

namespace {

const char *const kSelectOnRelease = "tessela_select_on_release";

// A masked box leaves the caret past a full suggestion, where the keys go nowhere: entered by
// the keys, by the program or by a click, it selects what it shows, so what the operator types
// replaces it from its start.
void selectMaskedText(QObject *receiver, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(receiver);
    if (!edit || edit->inputMask().isEmpty())
        return;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // back from a box or a menu, or a window coming up with the box focused: only a caret
        // left where no key can go is moved
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
            if (!edit->hasSelectedText() && edit->cursorPosition() >= edit->text().size())
                edit->selectAll();
            return;
        }
        if (reason == Qt::MouseFocusReason)
            edit->setProperty(kSelectOnRelease, true);
        else
            edit->selectAll();
    } else if (edit->property(kSelectOnRelease).toBool()) {
        edit->setProperty(kSelectOnRelease, QVariant());
        if (!edit->hasSelectedText())
            edit->selectAll();
    }
}

}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        if ((event->type() != QEvent::FocusIn && event->type() != QEvent::MouseButtonRelease) || !receiver->isWidgetType())
            return QApplication::notify(receiver, event);
        const QPointer<QObject> alive = receiver;
        const bool r = QApplication::notify(receiver, event);
        if (alive)
            selectMaskedText(receiver, event);
        return r;
    } catch (...) {
        handleException(receiver, std::current_exception());
        return false;
    }
}

bool installTranslations()
{
    static QTranslator *qt = nullptr;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (qt)
        return true;
    auto translator = std::make_unique<QTranslator>();
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_pt_BR"), folder)) {
            qt = translator.release();
            QCoreApplication::installTranslator(qt);
            return true;
        }
    }
    return false;
}

}
