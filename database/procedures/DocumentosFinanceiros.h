#pragma once
#include <QString>

namespace database {

// The procedures the save of a financial document calls: VerificaTotitensDocpag and
// VerificaTotitensDocrec (the stored items total against the sum of the items),
// AutorizarPgtoConformePedido (the payment released when the purchase orders cover the
// document), CalcularCustoMedio (the average cost of a product in the locals of a branch, from a
// date on), BuscarCustoMedioNoLocal (that cost at a local and moment) and CalcularCustoMedioDaEntrada
// (both for every product and item of one entry, in a few statements), BuscarEstoqueNoLocal (the
// stock of a product in a local at a moment) and BuscarPrecoVenda (the sale price in force).
void RegistrarProcedimentosDosDocumentos();

// Two decimals, a remainder above 0.4999 of the last place raising it, as the documents round.
double ArredondarDocumento(double valor);

}
