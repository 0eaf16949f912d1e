#pragma once
#include <QString>
#include <functional>

namespace os {

// Writes `text` as one error entry to the system's application log (syslog off Windows, the
// Application event log on Windows) under `source`. Never fails: a log that cannot be
// written is skipped.
void logApplicationError(const QString &source, const QString &text);

// Tests see the entries instead of the system log; an empty sink brings the log back.
using EventLogSink = std::function<void(const QString &source, const QString &text)>;
EventLogSink setEventLogSink(EventLogSink sink);

}
