#pragma once

namespace database {

// The numbering procedures of the record editors (PrxNumPedido, PrxNumVeiculo, ...): each
// returns the next number of its sequence in its single output parameter. The counters are
// rows of table NumeracaoAutomatica (Nome, Ultimo) of the caller's database, moved inside
// the caller's transaction; a sequence whose table is known never returns a number that
// table already holds. Safe to call more than once.
void RegistrarProcedimentosDeNumeracao();

}
