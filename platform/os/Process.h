#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace os {

// What a finished child left behind.
struct ProcessOutput {
    int exitCode = 0;
    bool crashed = false;
    QByteArray standardOutput;   // at most `limit` bytes
    QByteArray standardError;
};

// The full path of an executable found in the current folder and then on PATH, or empty.
QString findExecutable(const QString &name);

// Runs `program` with `arguments` handed to it as they are (no shell, nothing to quote), with
// no console window, no standard input, and waits for it. Each captured stream keeps its
// first `limit` bytes; the rest is read and dropped so a talkative child never blocks on a
// full pipe. A stream not captured goes to the null device. Raises std::runtime_error with
// the system's text when the child cannot be started.
ProcessOutput runProcess(const QString &program, const QStringList &arguments, bool captureOutput,
                         bool captureError, qsizetype limit = 20000);

// Starts `program` with `arguments` as they are (no shell) and does not wait for it; the
// child's streams go to the null device. Raises std::runtime_error when it cannot be started.
void startDetached(const QString &program, const QStringList &arguments);

// Starts `program` with `arguments` as they are (no shell) and returns at once: `input` is
// written to its standard input, which is then closed (a secret that must stay off the command
// line), its output goes to the null device and, on the calling thread's event loop,
// `finished` hears its exit code once it ends. Raises std::runtime_error when it cannot be
// started.
void startWithInput(const QString &program, const QStringList &arguments, const QByteArray &input,
                    std::function<void(int exitCode, bool crashed)> finished);

}

namespace os {

// The desktop's calculator or plain-text editor, started detached: "calc" and "notepad" on
// Windows, the first of the usual programs found on PATH elsewhere. False when none starts.
enum class DesktopTool { Calculator, TextEditor };
bool startDesktopTool(DesktopTool tool);

}
