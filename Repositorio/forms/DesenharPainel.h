#pragma once
#include <QString>

class QObject;

// The property setter of the panel designer: properties of a control set by name from their
// text, as the designer's inspector and the stored redesigns write them.
class TDesenharPainel {
public:
    // Unknown properties and values that do not convert leave the control as it is.
    // Booleans read "true" and "false" without regard to case.
    static void AplicarPropriedades(QObject *controle, const QString &propriedade, const QString &valor);
};
