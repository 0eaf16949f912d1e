#pragma once
#include <QList>
#include <QString>

class QObject;

namespace ui {

// The components of an owner, found by name without regard to case. They are what it owns
// (setOwner) and its descendants that no one else owns, down to the windows and MDI
// sub-windows inside it, which hold components of their own. The index is kept per owner
// from its first use and follows renames, reparenting and deaths.
QObject *findComponent(const QObject *owner, const QString &name);
bool hasComponent(const QObject *owner, const QString &name);
QList<QObject *> components(const QObject *owner);

// The first name the owner has no component of: base, base_1, base_2, … ("SemNome" when
// base is empty).
QString freeComponentName(const QObject *owner, const QString &base);

}
