#pragma once
#include "Repositorio/custom/ValidacaoDeExpressao.h"

class QTreeWidget;

namespace db {
class Field;
}

// The expression that forms the total value of a transport document (PEMPRESA.ExpValorConTrp)
// and the variables it may use.

// The transport document's own values, then one row per user field of DOCRECConTrpX (from its
// second column on, "Campos extras" with its type name). Without that table, the own values only.
TVariaveisDeExpressao VariaveisDoValorDoTransporte();

// Fills the list (three columns: name, description, type) with those variables under the
// hourglass; an error is shown and the rows added so far stay.
void PreencherVariaveisDoValorDoTransporte(QTreeWidget *lista);
// The variables a list shows, as filled above.
TVariaveisDeExpressao VariaveisDaLista(const QTreeWidget *lista);

// Raises "Expressão não é válida" unless the expression, with the variables declared, evaluates
// to a floating-point number; an empty one is refused too. The evaluator's errors reach the caller.
void ValidarExpressaoDoValorDoTransporte(const QString &expressao, const TVariaveisDeExpressao &variaveis);

// Checks every new value of the field against the variables the list shows when it is typed
// (its own variables while the list is still empty): a refused value raises and leaves the
// field with its old one.
void ValidarCampoDoValorDoTransporte(db::Field &campo, QTreeWidget *lista);
