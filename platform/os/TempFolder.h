#pragma once
#include <QString>

namespace os {

// The system's folder for temporary files (TEMP on Windows, TMPDIR or /tmp elsewhere).
QString tempFolder();

// The folder `name` inside tempFolder(), made readable and writable by its owner only. On a
// shared temporary folder a `name` that another user already holds (or that is a link) is
// not used: the folder is then `name` + "-" + the user's name. Empty when none can be made.
QString privateTempFolder(const QString &name);

// Makes `path` (its parents as ordinary folders) with owner-only permissions; an existing one keeps its
// permissions. True when the folder exists afterwards.
bool makePrivateFolder(const QString &path);

}
