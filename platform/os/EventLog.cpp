#include "platform/os/EventLog.h"

#include <QByteArray>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <syslog.h>
#endif

namespace os {

namespace {
EventLogSink &sink()
{
    static EventLogSink s;
    return s;
}
}

EventLogSink setEventLogSink(EventLogSink s)
{
    EventLogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void logApplicationError(const QString &source, const QString &text)
{
    if (sink()) {
        sink()(source, text);
        return;
    }
#if defined(Q_OS_WIN)
    HANDLE log = RegisterEventSourceW(nullptr, reinterpret_cast<LPCWSTR>(source.utf16()));
    if (!log)
        return;
    LPCWSTR strings[1] = {reinterpret_cast<LPCWSTR>(text.utf16())};
    ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
    DeregisterEventSource(log);
#else
    // openlog keeps the pointer: the identity must outlive the call.
    static QByteArray identity;
    identity = source.toUtf8();
    openlog(identity.constData(), LOG_PID, LOG_USER);
    // The text is an argument, never the format: a "%" in it is printed, not interpreted.
    syslog(LOG_ERR, "%s", text.toUtf8().constData());
    closelog();
#endif
}

}
