#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace db::postgres {

// Registers the PostgreSQL provider under "PostgreSQL" (see PostgresProvider.cpp for how a
// connection string maps onto the server).
void registerProvider();

// Sets a login's password on the server of an open PostgreSQL connection, as the SCRAM-SHA-256
// verifier libpq makes here: the password never reaches the server, a statement or an error's
// text. Needs the right to alter the role. Raises Error.
void setLoginPassword(Connection &c, const QString &login, const QString &password);

}
