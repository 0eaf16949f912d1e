#pragma once
// The origin cost centre of a transfer between cost centres: typed, or chosen among the
// document's own cost-centre lines; the category of that line goes with it.
#include <QString>

class TEdicaoDocFinanceiro;

namespace sf {

// The origin's controls on the transfer tab (`edtCCOrigem`, `cbxCCOrigem`), when the kind has it;
// made with the tab's other controls, when it first shows or one is asked for by name.
void MontarOrigemDaTransferencia(TEdicaoDocFinanceiro &editor);

// The operator gave `centro` as the origin: a line of the document's cost centres with a
// category gives the transfer that category; without one the transfer's stays.
void edtCCOrigemChange(TEdicaoDocFinanceiro &editor, const QString &centro);

// The cost centres of the document's lines, in their order, each once.
QStringList CentrosDeCustoDoDocumento(TEdicaoDocFinanceiro &editor);

} // namespace sf
