#pragma once
// The editor's instalments taken from its operation through the calculator.
#include "Sf/parcelas/CalculaVencimentos.h"

#include <vector>

class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
}

// The first computed instalment becomes the header's value, due date and situation, each
// further one an instalment row.
void CopiarParcelas(TEdicaoDocFinanceiro &e, db::Dataset &parcelas, const std::vector<itmVcto> &lista);

// Without instalments: computes them from the document's operation, issue date and value
// (through the "Vencimentos" dialog when interactive; false when it was cancelled). With
// instalments: spreads the new value over the pending ones.
bool GerarVencimentos(TEdicaoDocFinanceiro &e, bool interativo);

// The total spread over the pending rows in proportion to their values, the rounding left on
// the last; the settled ones keep theirs.
void RatearValor(double total, db::Dataset &parcelas);
