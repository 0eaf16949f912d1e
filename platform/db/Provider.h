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
    // Starts, where the backend has one, the costly part of checking this login on a thread of
    // its own, so that a later open finds it done. Nothing else is opened or read; open still
    // decides, and a check never started or refused costs open what it costs today.
    virtual void prepareLogin(const ConnectionString &cs) { (void)cs; }
};

// Registry of providers by name, compared without regard to case ("SQLite").
void registerProvider(std::shared_ptr<Provider> provider);
std::shared_ptr<Provider> findProvider(const QString &name);
bool anyProviderRegistered();
// The provider of the string's "Provider" key (SQLite when none) told to prepare its login;
// a provider not registered, or anything going wrong there, leaves it to open.
void prepareLogin(const ConnectionString &cs);

}
