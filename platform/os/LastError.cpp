#include "platform/os/LastError.h"

#include <QtGlobal>

namespace os {

QString lastErrorMessage()
{
    // -1: Qt reads GetLastError or errno itself.
    return qt_error_string(-1);
}

}
