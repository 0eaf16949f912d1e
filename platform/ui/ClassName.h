#pragma once
#include <QString>

class QObject;

namespace ui {

// The VCL class name the system's code compares ("TScrollBox", "TPageControl", "TDBChave").
// A name set on the object wins; then the name registered for its exact class; a class of
// the system keeps its own name ("TConsultaTabela" is not its descendants' name); other
// classes take the name registered for their nearest base class, else their own name.
QString vclClassName(const QObject *component);
bool isVclClass(const QObject *component, const QString &vclName);
// The "is" test: the component's class or one of its base classes goes by that name (a
// system grid derived from the dataset grid is a "TwwDBGrid").
bool inheritsVclClass(const QObject *component, const QString &vclName);

// Registers the VCL name of a Qt class, given by its meta-object name ("QScrollArea").
void setVclClassName(const char *qtClassName, const QString &vclName);
// Sets the VCL name of one object, e.g. a plain widget that stands for a "TPanel".
void setVclClassName(QObject *component, const QString &vclName);

}
