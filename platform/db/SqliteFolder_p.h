#pragma once
// What the provider checks and tidies in a server folder before it uses its files.
#include <QString>

namespace db::sqlite {

class Server;

// The file of a database of the folder, checked before SQLite sees it: SQLite takes a 0-byte
// file for an empty database and would fill it with a new schema, and reports a file of
// another kind only at the first statement. Raises db::Error naming the file.
QString openableDatabaseFile(const Server &server, const QString &database);
// The same checks of a file named by its path.
QString checkedDatabaseFile(const QString &file);

// Removes the super-journals ("<database>.db-mj...") that no journal of a transaction still
// needs; see the comment in the source for why SQLite leaves them. Does nothing when another
// process holds any database of the folder.
void removeStaleSuperJournals(const QString &folder);

}
