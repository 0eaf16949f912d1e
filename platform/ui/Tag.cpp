/*
 * Both kinds of tag are kept as dynamic properties on the component, under a name each, and each
 * setter first clears the other's property.
 */
#include "platform/ui/Tag.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace ui {

namespace {
constexpr const char *Inteiro = "_ui_tag";
constexpr const char *Objeto = "_ui_tagObject";
}

int tag(const QObject *component)
{
    return component ? component->property(Inteiro).toInt() : 0;
}

void setTag(QObject *component, int value)
{
    component->setProperty(Objeto, QVariant());
    // An invalid QVariant removes a dynamic property, so 0 is kept as no property at all, which
    // tag() reads as 0.
    component->setProperty(Inteiro, value ? QVariant(value) : QVariant());
}

QObject *tagObject(const QObject *component)
{
    if (!component)
        return nullptr;
    return component->property(Objeto).value<QPointer<QObject>>().data();
}

void setTagObject(QObject *component, QObject *object)
{
    component->setProperty(Inteiro, QVariant());
    component->setProperty(Objeto, object ? QVariant::fromValue(QPointer<QObject>(object)) : QVariant());
}

}
