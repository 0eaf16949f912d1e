#pragma once
#include <QString>

namespace os {

// The name of the operating-system user running the program (without a domain).
QString currentUserName();

// The folder of the program's executable.
QString programFolder();

}
