#pragma once
// F2 in a code box of the fleet's windows: the shared table-in-grid dialog lists a statement
// read only and the chosen row's code becomes the box's text. What restricts the list (a
// group, a branch, the operator's places) is bound as parameters, never written into it.
#include <QString>
#include <QVariantMap>

class QLineEdit;

struct TConsultaDoCodigo {
    QString titulo;   // the dialog's caption
    QString comando;  // one select, without "order by"
    QString campo;    // the column whose value the box takes
    QVariantMap parametros;
};

// True when a row was chosen; the box then holds its value (a null one as empty text).
bool LocalizarCodigo(QLineEdit *codigo, const TConsultaDoCodigo &consulta);
