#pragma once

namespace db::postgres {

// Registers the PostgreSQL provider under "PostgreSQL" (see PostgresProvider.cpp for how a
// connection string maps onto the server).
void registerProvider();

}
