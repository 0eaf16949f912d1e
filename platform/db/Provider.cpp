/*
 * Keeps the process's providers by lower-case name behind one mutex, and passes early login
 * preparation to the provider a connection string names. Lookups return a shared pointer, so the
 * provider stays alive after the lock is released.
 */
#include "platform/db/Provider.h"

#include <QHash>
#include <mutex>

namespace db {

namespace {
std::mutex registryMutex;
QHash<QString, std::shared_ptr<Provider>> &registry()
{
    static QHash<QString, std::shared_ptr<Provider>> r;
    return r;
}
}

void registerProvider(std::shared_ptr<Provider> provider)
{
    std::lock_guard lock(registryMutex);
    registry().insert(provider->name().toLower(), std::move(provider));
}

std::shared_ptr<Provider> findProvider(const QString &name)
{
    std::lock_guard lock(registryMutex);
    return registry().value(name.trimmed().toLower());
}

bool anyProviderRegistered()
{
    std::lock_guard lock(registryMutex);
    return !registry().isEmpty();
}

void prepareLogin(const ConnectionString &cs)
{
    const std::shared_ptr<Provider> provider = findProvider(cs.provider().isEmpty() ? QStringLiteral("SQLite") : cs.provider());
    if (!provider)
        return;
    try {
        // Called with the registry unlocked, so a slow preparation does not hold up other lookups.
        provider->prepareLogin(cs);
    } catch (const std::exception &) {
    }
}

}
