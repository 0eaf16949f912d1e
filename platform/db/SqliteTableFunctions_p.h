#pragma once
// The functions that return rows, as SQLite's eponymous virtual tables: "fn_X(?1, 3)" in FROM.
struct sqlite3;

namespace db::sqlite {

class SqliteSession;

// Provides on the handle every function registered with registerTableFunction; their bodies
// run on `session`, for the connection whose statement calls them. A function asked again with
// the same arguments during one run of a statement (a union's every member reading it) gives the
// rows it gave the first time, read once.
void installTableFunctions(sqlite3 *db, SqliteSession &session);

}
