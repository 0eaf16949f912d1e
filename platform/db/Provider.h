#pragma once
#include "platform/db/ConnectionString.h"
#include <QString>
#include <memory>

namespace db {

class Session;

// A database backend. The provider named by a connection string's "Provider" key opens
// physical sessions; logical connections stand on them.
class Provider {
public:
    virtual ~Provider() = default;
    virtual QString name() const = 0;
    // Opens (or joins) the physical session for this connection string, checking the login.
    // Throws LoginError for a refused login and Error for anything else.
    virtual std::shared_ptr<Session> open(const ConnectionString &cs) = 0;
    // The login a connection string runs as once open (integrated security maps the
    // operating-system user to its login).
    virtual QString loginOf(const ConnectionString &cs) const { return cs.userId(); }
};

// Registry of providers by name, compared without regard to case ("SQLite").
void registerProvider(std::shared_ptr<Provider> provider);
std::shared_ptr<Provider> findProvider(const QString &name);
bool anyProviderRegistered();

}
