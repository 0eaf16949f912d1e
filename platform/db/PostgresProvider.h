#pragma once
#include <QString>
#include <vector>

namespace db {
class Connection;
}
namespace db::tsql {
struct Statement;
}

namespace db::postgres {

// Registers the PostgreSQL provider under "PostgreSQL" (see PostgresProvider.cpp for how a
// connection string maps onto the server).
void registerProvider();

// Sets a login's password on the server of an open PostgreSQL connection, as the SCRAM-SHA-256
// verifier libpq makes here: the password never reaches the server, a statement or an error's
// text. Needs the right to alter the role. Raises Error.
void setLoginPassword(Connection &c, const QString &login, const QString &password);
// Whether the server takes that password for the login, asked on a connection of its own to
// the same server and database as c's. The password is wiped and never reported. Raises
// Error when the server cannot be reached.
bool checkLoginPassword(Connection &c, const QString &login, const QString &password);

// A batch as connection c's session translates it, and one statement of the server's own
// dialect prepared for c without running it (tests that check the translator's output on the
// server). Raise Error with the server's message.
std::vector<tsql::Statement> translate(Connection &c, const QString &tsql);
void prepareNative(Connection &c, const QString &sql);

}
