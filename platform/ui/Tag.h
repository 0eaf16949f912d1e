#pragma once

class QObject;

namespace ui {

// A component's Tag: an integer, or an object that code hangs on the component. Setting one
// clears the other; the object is not owned and reads back as null once it is gone.
int tag(const QObject *component);
void setTag(QObject *component, int value);
QObject *tagObject(const QObject *component);
void setTagObject(QObject *component, QObject *object);

}
