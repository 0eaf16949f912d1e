/*
 * Answers queries about an owner's components from an index built on first use, instead of walking
 * its objects each time. An index takes in objects by two routes, the child tree and explicit
 * ownership, and keeps an entry while either still holds. Child events, rename and destroyed
 * signals and noteOwnerChange() keep it current. Whether an entry belongs to the owner is decided
 * at query time, because a descendant in the tree may be owned by another object. One static map
 * holds the indexes, and each is deleted when its owner is destroyed.
 */
#include "platform/ui/Components.h"

#include "platform/ui/Components_p.h"
#include "platform/ui/Ownership.h"

#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QMdiSubWindow>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Windows and MDI frames inside an owner hold components of their own.
bool holdsOwnComponents(const QObject *o)
{
    if (!o->isWidgetType())
        return false;
    return static_cast<const QWidget *>(o)->isWindow() || qobject_cast<const QMdiSubWindow *>(o);
}

class ComponentIndex : public QObject {
public:
    explicit ComponentIndex(QObject *owner) : owner_(owner)
    {
        owner->installEventFilter(this);
        for (QObject *c : owner->children())
            trackTree(c);
        for (QObject *c : ownedComponents(owner))
            track(c, ViaOwnership);
    }

    // Several objects can share a name; the member tracked first wins. The list order cannot tell,
    // since a rename appends: with A at 1 and B at 2, renaming A away and back leaves B before A,
    // and A is still returned.
    QObject *find(const QString &name) const
    {
        const auto it = byName_.constFind(name.toCaseFolded());
        if (it == byName_.constEnd())
            return nullptr;
        QObject *best = nullptr;
        quint64 bestSeq = 0;
        for (QObject *o : *it)
            if (isMember(o) && (!best || entries_.value(o).seq < bestSeq)) {
                best = o;
                bestSeq = entries_.value(o).seq;
            }
        return best;
    }

    QList<QObject *> all() const
    {
        std::vector<std::pair<quint64, QObject *>> list;
        for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it)
            if (isMember(it.key()))
                list.emplace_back(it->seq, it.key());
        // Sequence numbers are unique, so the sort never falls back to comparing pointers.
        std::sort(list.begin(), list.end());
        QList<QObject *> result;
        for (const auto &e : list)
            result.append(e.second);
        return result;
    }

    void ownerChanged(QObject *component, bool gained)
    {
        if (gained)
            track(component, ViaOwnership);
        else
            drop(component, ViaOwnership);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (watched == owner_ || entries_.value(watched).walked)
                trackTree(static_cast<QChildEvent *>(event)->child());
        } else if (event->type() == QEvent::ChildRemoved) {
            // A child being destroyed has already been forgotten through its destroyed signal, so
            // its entry is not found and the pointer is not followed.
            untrackTree(static_cast<QChildEvent *>(event)->child());
        }
        // The index only listens; returning true would keep the event from its object.
        return false;
    }

private:
    enum Via { ViaTree = 1, ViaOwnership = 2 };
    struct Entry {
        QString name;   // case-folded
        quint64 seq = 0;
        int via = 0;
        bool walked = false;
    };

    bool isMember(QObject *o) const
    {
        const QObject *explicitOwner = ui::owner(o);
        return !explicitOwner || explicitOwner == owner_;
    }

    void track(QObject *o, Via via)
    {
        if (o == owner_)
            return;
        auto it = entries_.find(o);
        if (it != entries_.end()) {
            it->via |= via;
            return;
        }
        Entry e;
        e.name = o->objectName().toCaseFolded();
        e.seq = ++seq_;
        e.via = via;
        entries_.insert(o, e);
        // An object with no name yet has an entry but no place in byName_; rename() puts it there
        // once it is named.
        if (!e.name.isEmpty())
            byName_[e.name].append(o);
        connect(o, &QObject::objectNameChanged, this, [this, o](const QString &now) { rename(o, now); });
        connect(o, &QObject::destroyed, this, [this, o] { forget(o); });
    }

    void trackTree(QObject *o)
    {
        track(o, ViaTree);
        // The window or MDI frame itself is tracked here, but the walk stops before its children.
        if (holdsOwnComponents(o))
            return;
        auto it = entries_.find(o);
        if (!it->walked) {
            it->walked = true;
            o->installEventFilter(this);
        }
        // Tracking the children may insert into entries_ and invalidate the iterator, so it is not
        // used past this point.
        for (QObject *c : o->children())
            trackTree(c);
    }

    void untrackTree(QObject *o)
    {
        auto it = entries_.find(o);
        if (it == entries_.end() || !(it->via & ViaTree))
            return;
        if (it->walked) {
            it->walked = false;
            o->removeEventFilter(this);
            for (QObject *c : o->children())
                untrackTree(c);
        }
        // An object also held by ownership stays: flags 3 without 1 leave 2, and only 0 forgets
        // it.
        drop(o, ViaTree);
    }

    void drop(QObject *o, Via via)
    {
        auto it = entries_.find(o);
        if (it == entries_.end())
            return;
        it->via &= ~via;
        if (it->via == 0)
            forget(o);
    }

    void forget(QObject *o)
    {
        auto it = entries_.find(o);
        if (it == entries_.end())
            return;
        if (!it->name.isEmpty())
            removeName(it->name, o);
        if (it->walked)
            o->removeEventFilter(this);
        entries_.erase(it);
        disconnect(o, nullptr, this, nullptr);
    }

    void rename(QObject *o, const QString &now)
    {
        auto it = entries_.find(o);
        if (it == entries_.end())
            return;
        if (!it->name.isEmpty())
            removeName(it->name, o);
        it->name = now.toCaseFolded();
        if (!it->name.isEmpty())
            byName_[it->name].append(o);
    }

    void removeName(const QString &name, QObject *o)
    {
        auto it = byName_.find(name);
        if (it == byName_.end())
            return;
        it->removeOne(o);
        if (it->isEmpty())
            byName_.erase(it);
    }

    QObject *owner_;
    QHash<QObject *, Entry> entries_;
    QHash<QString, QList<QObject *>> byName_;
    quint64 seq_ = 0;
};

QHash<const QObject *, ComponentIndex *> &componentIndexes()
{
    static QHash<const QObject *, ComponentIndex *> indexes;
    return indexes;
}

QObject &componentKeeper()
{
    static QObject keeper;
    return keeper;
}

ComponentIndex *indexOf(const QObject *owner)
{
    if (!owner)
        return nullptr;
    auto &all = componentIndexes();
    if (ComponentIndex *index = all.value(owner))
        return index;
    auto *mutableOwner = const_cast<QObject *>(owner);
    auto *index = new ComponentIndex(mutableOwner);
    all.insert(owner, index);
    // The keeper is the receiver, so the connection does not depend on the index that the lambda
    // deletes. take() clears the map slot, so a later object at the same address gets a new index.
    QObject::connect(mutableOwner, &QObject::destroyed, &componentKeeper(),
                     [owner] { delete componentIndexes().take(owner); });
    return index;
}

}

// Only indexes already built are told; one built later reads the ownership as it is then.
void noteOwnerChange(QObject *component, QObject *before, QObject *after)
{
    auto &all = componentIndexes();
    if (ComponentIndex *index = before ? all.value(before) : nullptr)
        index->ownerChanged(component, false);
    if (ComponentIndex *index = after ? all.value(after) : nullptr)
        index->ownerChanged(component, true);
}

QObject *findComponent(const QObject *owner, const QString &name)
{
    // Unnamed objects are not in the name map, so an empty name ends here without building an
    // index.
    if (!owner || name.isEmpty())
        return nullptr;
    return indexOf(owner)->find(name);
}

bool hasComponent(const QObject *owner, const QString &name)
{
    return findComponent(owner, name) != nullptr;
}

QList<QObject *> components(const QObject *owner)
{
    return owner ? indexOf(owner)->all() : QList<QObject *>{};
}

// With Edit and Edit_2 taken, the base edit gives edit_1, since names are compared without case. A
// null owner holds nothing, so the first candidate is returned at once.
QString freeComponentName(const QObject *owner, const QString &base)
{
    const QString stem = base.isEmpty() ? QStringLiteral("SemNome") : base;
    if (!hasComponent(owner, stem))
        return stem;
    for (int i = 1;; ++i) {
        const QString name = stem + u'_' + QString::number(i);
        if (!hasComponent(owner, name))
            return name;
    }
}

}
