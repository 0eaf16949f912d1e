#pragma once
#include <QString>

namespace os {

// The system's message for the calling thread's last error code (GetLastError on Windows,
// errno elsewhere), in the user's language.
QString lastErrorMessage();

}
