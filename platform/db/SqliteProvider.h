#pragma once
#include <QString>

namespace db::sqlite {

// Registers the SQLite provider under "SQLite". The program calls it once at start-up;
// Connection::open calls it too when no provider is registered yet.
void registerProvider();

// "SQLite" and the engine's version, e.g. "SQLite 3.40.1".
QString engineVersion();

}
