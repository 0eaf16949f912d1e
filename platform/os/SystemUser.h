#pragma once
#include <QString>

namespace os {

// The name of the operating-system user running the program (without a domain).
QString currentUserName();

// Whether the operating system knows a user of this name (without a domain).
bool systemUserExists(const QString &name);

// The folder of the program's executable.
QString programFolder();

}
