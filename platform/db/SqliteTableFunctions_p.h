#pragma once
// The functions that return rows, as SQLite's eponymous virtual tables: "fn_X(?1, 3)" in FROM.
struct sqlite3;

namespace db {
class Session;
}

namespace db::sqlite {

// Provides on the handle every function registered with registerTableFunction; their bodies
// run on `session`, for the connection whose statement calls them.
void installTableFunctions(sqlite3 *db, Session &session);

}
