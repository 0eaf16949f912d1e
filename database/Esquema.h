#pragma once
#include <QString>

struct sqlite3;

namespace db {
class Connection;
}

namespace database {

// The two kinds of database file the program expects: the company database and the general
// (shared tables) database.
enum class TipoBanco { Empresa, Geral };

// The newest revision of the schema of a kind.
int RevisaoMaisRecente(TipoBanco tipo);

// The schema revision a database of the handle has reached (0 for a file never prepared).
// `banco` is the SQLite schema name: "main" or the name a file is attached under.
int RevisaoDoEsquema(sqlite3 *handle, const QString &banco = QStringLiteral("main"));

// Brings the database `banco` of the handle to revision `ate` (the newest when -1), each
// revision in a savepoint of its own with the counter it reached. The handle must carry the
// accent-folding collation. Raises db::Error when a revision fails or the file is of the
// other kind.
void AplicarEsquema(sqlite3 *handle, const QString &banco, TipoBanco tipo, int ate = -1);

// The same on the database `banco` of a connection's session (the connection's own when
// empty; attached when not yet). Meant for the administrator connection.
void AplicarEsquema(db::Connection &conexao, TipoBanco tipo, const QString &banco = {});

}
