#include "platform/ui/Application.h"
#include "platform/ui/Presenter.h"

#include <QDebug>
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

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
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
