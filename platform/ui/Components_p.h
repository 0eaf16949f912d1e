#pragma once

class QObject;

namespace ui {

// Ownership tells the component indexes when a component changes owner.
void noteOwnerChange(QObject *component, QObject *before, QObject *after);

}
