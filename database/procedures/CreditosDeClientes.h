#pragma once

namespace database {

// CalcularSaldoCreditoCliente (date, customer): the customer's credits (CREDCLI) minus the
// credit its sales orders used (DEBCLIPV by PEDVENDA.DATAEMI) up to the close of that day,
// counting exactly the movements the customer's credit statement lists.
void RegistrarFuncoesDosCreditosDeClientes();

// The movement the statement lists and the balance adds up, every customer's, one row each:
// Número, Cliente, Nome do cliente, Data, Histórico, Valor (a use of credit negative).
const char *SqlDoExtratoDeCreditos();

}
