// The save's own work on a financial document inside the transaction: before the master is
// posted (the document's fields, its accounting entries and its component items) and after it.
#include "Sf/ValidacaoDoDocumento.h"

#include "Sf/EdicaoDocFinanceiro.h"

namespace sf {

void PrepararGravacaoDoDocumento(TEdicaoDocFinanceiro &) {}

void AposGravarDocumento(TEdicaoDocFinanceiro &) {}

} // namespace sf
