#pragma once

namespace database {

// The prices and the credit the sales quotes ask the database for: BuscarPrecoVendaComCaracteristica,
// its wholesale variant, BuscarPrecoCompraComCaracteristica, BuscarCustoUnitario and the function
// CalcularSaldoLimiteCredito.
void RegistrarPrecosDoOrcamento();

}
