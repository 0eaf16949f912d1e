#pragma once
#include "platform/db/Procedures.h"
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {
class Connection;
class Session;
}
namespace db::tsql {
struct Statement;
using Translation = std::shared_ptr<const std::vector<Statement>>;
}

namespace db::sqlite {

// The engine's handle of an SQLite session (benchmarks and tests that compare with the engine
// itself); null for a session of another backend.
sqlite3 *handleOf(const Session &session);

// A batch as connection c's session translates it, and one statement of SQLite's own dialect
// prepared on it without running it, as a program's statement is (tests that check the
// translator's output on the engine). Raise Error with the engine's message.
std::vector<tsql::Statement> translate(Connection &c, const QString &tsql);
// The same, shared with the translation cache as the session's own statements take it.
tsql::Translation translateShared(Connection &c, const QString &tsql);
void prepareNative(Connection &c, const QString &sql);

// Functions written against the engine's API, installed on every new SQLite handle after the
// registered scalar functions.
using FunctionInstaller = std::function<void(sqlite3 *)>;
void registerFunctionInstaller(FunctionInstaller f);
const std::vector<FunctionInstaller> &functionInstallers();

// Registers the SQLite provider under "SQLite". The program calls it once at start-up;
// Connection::open calls it too when no provider is registered yet.
void registerProvider();

// Reads a loose SQLite file of the program's own (not a database of a server), read-only:
// the rows of one statement with positional values. Raises db::Error with the engine's message.
Rowset readFile(const QString &file, const QString &sql, const QVariantList &values = {});
// Writes to such a file, made when missing: the statements in `setup` (run as they stand), then
// one statement with positional values, in one transaction of its own, waiting up to `waitMs`
// for another writer of the file. Raises db::Error with the engine's message.
void writeFile(const QString &file, const QString &setup, const QString &sql, const QVariantList &values = {}, int waitMs = 10000);

// "SQLite" and the engine's version, e.g. "SQLite 3.40.1".
QString engineVersion();

}
