/*
 * Holds the objects in a list that owns them. The typed add methods build their object and pass it
 * through add, which lets the derived class adopt it before it is stored; take undoes both steps
 * and gives ownership back.
 */
#include "platform/report/ObjectContainer.h"

#include <algorithm>

namespace report {

ObjectContainer::~ObjectContainer() = default;

ReportObject *ObjectContainer::findObject(const QString &name) const
{
    // With duplicate names the earliest added wins.
    for (const auto &o : objects_)
        if (o->name().compare(name, Qt::CaseInsensitive) == 0)
            return o.get();
    return nullptr;
}

ReportObject &ObjectContainer::add(std::unique_ptr<ReportObject> object)
{
    // Reads the object, so it must not be null, and has to come before the move empties the
    // pointer.
    adopt(*object);
    objects_.push_back(std::move(object));
    return *objects_.back();
}

Memo &ObjectContainer::addMemo(const QString &name, const QRectF &bounds, const QString &text)
{
    // The cast holds because add returns the very object made here.
    return static_cast<Memo &>(add(std::make_unique<Memo>(name, bounds, text)));
}

Line &ObjectContainer::addLine(const QString &name, const QRectF &bounds)
{
    return static_cast<Line &>(add(std::make_unique<Line>(name, bounds)));
}

Shape &ObjectContainer::addShape(const QString &name, const QRectF &bounds, Shape::Type type)
{
    return static_cast<Shape &>(add(std::make_unique<Shape>(name, bounds, type)));
}

Picture &ObjectContainer::addPicture(const QString &name, const QRectF &bounds)
{
    return static_cast<Picture &>(add(std::make_unique<Picture>(name, bounds)));
}

Chart &ObjectContainer::addChart(const QString &name, const QRectF &bounds)
{
    return static_cast<Chart &>(add(std::make_unique<Chart>(name, bounds)));
}

BarCode &ObjectContainer::addBarCode(const QString &name, const QRectF &bounds)
{
    return static_cast<BarCode &>(add(std::make_unique<BarCode>(name, bounds)));
}

std::unique_ptr<ReportObject> ObjectContainer::take(ReportObject *object)
{
    // Matched by address, so an object held elsewhere is not found and nothing changes.
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto &o) { return o.get() == object; });
    if (it == objects_.end())
        return nullptr;
    auto taken = std::move(*it);
    objects_.erase(it);
    // The object may outlive this container, so its links to the old band and page are cut.
    taken->band_ = nullptr;
    taken->page_ = nullptr;
    return taken;
}

void ObjectContainer::remove(ReportObject *object)
{
    // The returned owner is discarded, which destroys the object; pointers to it are dead
    // afterwards.
    take(object);
}

void ObjectContainer::clearObjects()
{
    objects_.clear();
}

}
