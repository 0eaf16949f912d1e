#pragma once
#include <QString>

namespace database {

// The functions the accounting files' import and export read.
//
// - ObterCodigoAcumuladorDominio(numint): the accumulator code the Domínio system files a service
//   invoice under: the invoice's fiscal operation code (DOCPAG.CODFIS), trimmed; empty without one.
// - VerificaDadosimportacaoCO(data, filial, contaDebito, contaCredito, valor, centro, linha): "OK"
//   for a line the generic import may write, else the first fault found, naming the line: a date
//   "dd/mm/yyyy" with a plan in force, a branch of FILIAL, both accounts active analytic accounts
//   of that plan, an amount above zero with at most two decimals (comma or point), and a cost
//   centre of LCBA9 when one is given.
// Call before the connections open; safe to call again.
void RegistrarFuncoesDoIntercambioContabil();

// The same functions as PL/pgSQL, for the server's side of the statements.
QString FuncoesDoIntercambioContabilPostgres();

}
