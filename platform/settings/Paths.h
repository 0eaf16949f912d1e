#pragma once
#include <QString>

namespace settings {

// The product's name as the registry key and the settings files use it ("Tessela").
QString productName();
void setProductName(const QString &name);

// The user's configuration folder that holds the product's settings off Windows, and the
// fallback folder of the connection settings file. Tests point it at a private folder, which
// also sends the registry and the connection settings file there.
QString configurationRoot();
void setRootForTests(const QString &folder);
bool redirectedForTests();

// "qvr.conexao.ini" in the program's folder, or in the user's configuration folder ("QVR")
// when the program's folder cannot be written. An explicit path (tests, tools) wins.
QString connectionSettingsPath();
void setConnectionSettingsPath(const QString &path);

}
