#pragma once

namespace database {

// The prices and the credit the sales quotes ask the database for: BuscarPrecoVendaComCaracteristica,
// its wholesale variant, BuscarPrecoCompraComCaracteristica, BuscarCustoUnitario, the function
// CalcularSaldoLimiteCredito and the customer's overdue receivables, ValoresPendentesCliente.
void RegistrarPrecosDoOrcamento();

}
