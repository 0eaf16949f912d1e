#include "platform/os/Process.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace os {

QString findExecutable(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name, {QDir::currentPath()});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name);
    return found;
}

namespace {
void keep(QByteArray &kept, const QByteArray &chunk, qsizetype limit)
{
    const qsizetype room = limit - kept.size();
    if (room > 0)
        kept.append(chunk.left(room));
}
}

ProcessOutput runProcess(const QString &program, const QStringList &arguments, bool captureOutput,
                         bool captureError, qsizetype limit)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setStandardInputFile(QProcess::nullDevice());
    if (!captureOutput)
        child.setStandardOutputFile(QProcess::nullDevice());
    if (!captureError)
        child.setStandardErrorFile(QProcess::nullDevice());
#if defined(Q_OS_WIN)
    child.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) { a->flags |= CREATE_NO_WINDOW; });
#endif
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(-1))
        throw std::runtime_error(child.errorString().toStdString());

    ProcessOutput result;
    auto drain = [&] {
        if (captureOutput)
            keep(result.standardOutput, child.readAllStandardOutput(), limit);
        if (captureError)
            keep(result.standardError, child.readAllStandardError(), limit);
    };
    // Short waits keep QProcess's own buffers small while the child writes.
    while (!child.waitForFinished(50)) {
        if (child.state() == QProcess::NotRunning)
            break;
        drain();
    }
    drain();
    result.crashed = child.exitStatus() == QProcess::CrashExit;
    result.exitCode = child.exitCode();
    return result;
}

}

namespace os {

bool startDesktopTool(DesktopTool tool)
{
#ifdef Q_OS_WIN
    const QStringList candidates = {tool == DesktopTool::Calculator ? QStringLiteral("calc") : QStringLiteral("notepad")};
#else
    const QStringList candidates = tool == DesktopTool::Calculator
                                       ? QStringList{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                                     QStringLiteral("galculator"), QStringLiteral("xcalc")}
                                       : QStringList{QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                                                     QStringLiteral("kate"), QStringLiteral("mousepad"),
                                                     QStringLiteral("xed")};
#endif
    for (const QString &name : candidates) {
        const QString path = findExecutable(name);
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}

}

namespace os {

void startDetached(const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    if (!child.startDetached())
        throw std::runtime_error(child.errorString().toStdString());
}

void startWithInput(const QString &program, const QStringList &arguments, const QByteArray &input,
                    std::function<void(int exitCode, bool crashed)> finished)
{
    auto *child = new QProcess;
    child->setProgram(program);
    child->setArguments(arguments);
    child->setStandardOutputFile(QProcess::nullDevice());
    child->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(child, &QProcess::finished, child, [child, finished](int code, QProcess::ExitStatus status) {
        if (finished)
            finished(code, status == QProcess::CrashExit);
        child->deleteLater();
    });
    child->start(QIODevice::ReadWrite);
    if (!child->waitForStarted()) {
        const std::string erro = child->errorString().toStdString();
        delete child;
        throw std::runtime_error(erro);
    }
    child->write(input);
    child->closeWriteChannel();
}

}
