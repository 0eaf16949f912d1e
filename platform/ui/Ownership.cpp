#include "platform/ui/Ownership.h"

#include "platform/ui/Components_p.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace ui {

namespace {
struct Entry {
    QPointer<QObject> component;
    QPointer<QObject> owner;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

void prune()
{
    auto &list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry &e) { return !e.component || !e.owner; }),
               list.end());
}
}

void setOwner(QObject *component, QObject *owner)
{
    QObject *before = ui::owner(component);
    prune();
    auto &list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry &e) { return e.component == component; }),
               list.end());
    if (owner)
        list.push_back(Entry{component, owner});
    if (before != owner)
        noteOwnerChange(component, before, owner);
}

QObject *owner(const QObject *component)
{
    for (const Entry &e : entries())
        if (e.component == component)
            return e.owner;
    return nullptr;
}

QList<QObject *> ownedComponents(const QObject *owner)
{
    prune();
    QList<QObject *> result;
    for (const Entry &e : entries())
        if (e.owner == owner)
            result.append(e.component);
    return result;
}

}
