#pragma once
#include <QString>

namespace database {

// The balances the balance transfer reads in a given plan, debit positive: the plan's opening
// balance plus its lines dated after the plan's opening-balance date (ObterDataSaldoContabil)
// through the day. A synthetic code sums the codes under it.
//
// - SaldoContaContabil;1 (procedure; Conta, NUMPLC, Data, and Numcad and Filial left empty):
//   output Saldo, from LCBA1.A01_SDOINI and every line of the plan.
// - FSaldoContaContabilPorSCP(conta, scp, data, numplc): from SaldoSCP of the partnership and the
//   lines of the entries whose header names it.
// Call before the connections open; safe to call again.
void RegistrarSaldosContabeis();

// The scalar function as PL/pgSQL, for the server's side of the statements.
QString SaldosContabeisPostgres();

}
