#pragma once
#include <QString>

// The line break of the log and of the texts the operator copies.
const QString CRLF = QStringLiteral("\r\n");
