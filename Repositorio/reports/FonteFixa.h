#pragma once
#include <QFont>

// A font of one width for the windows whose text lines up in columns (report pages, statements,
// text layouts): the system's fixed font when it is one, else the first fixed-pitch family the
// machine has. The system's choice is only a request; on a desktop whose "monospace" matches a
// proportional family the columns would no longer line up.
QFont FonteDePassoFixo();
