#pragma once
#include <QList>

class QObject;

namespace ui {

// The owner of a component, apart from its Qt parent: a window keeps owning the windows it
// opened when they move into the MDI area.
void setOwner(QObject *component, QObject *owner);
QObject *owner(const QObject *component);
// What `owner` owns, in the order the components were given to it.
QList<QObject *> ownedComponents(const QObject *owner);

}
