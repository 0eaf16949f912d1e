#pragma once

namespace database {

// AutorizarPgto (NUMINT, SITAUT): the payable's authorisation mark set to 'S' or withdrawn to
// 'N' by the connected operator, who must hold the right to do so (`Autorizador`,
// `Desautorizador`) and, to authorise, a payment limit (`LIMPGTO`, 0 meaning none) the
// document's net total stays within. The operator who authorised is kept in `AUTORIZADOR`.
void RegistrarProcedimentosDaAutorizacaoPgto();

}
