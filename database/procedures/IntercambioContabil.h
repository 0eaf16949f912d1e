#pragma once
#include <QString>

namespace database {

// The functions the accounting files' import and export read.
//
// - ObterCodigoAcumuladorDominio(numint): the accumulator code the Domínio system files a service
//   invoice under: the invoice's fiscal operation code (DOCPAG.CODFIS), trimmed; empty without one.
// Call before the connections open; safe to call again.
void RegistrarFuncoesDoIntercambioContabil();

// The same functions as PL/pgSQL, for the server's side of the statements.
QString FuncoesDoIntercambioContabilPostgres();

}
