#pragma once
#include <QString>

namespace database {

// The result statements' balances of a result account: the result of its year up to a day, before
// the year is closed. Lines of the given plan, debits positive, from 1 January of the day's year
// (or from the day after the plan's opening-balance date, when later) through the day; entries
// marked as closing entries (LCBA2Hdr.Fechamento 'S') never count, on whatever day of the year
// they fall; the plan's opening balance counts when its opening-balance date falls inside the
// year before the day (a plan opened during the year brings the months before it). The code is
// taken as it stands: analytic accounts, as the statements pass them.
//
// - FSaldoContaContabilDREECD(conta, data, plano)
// - FSaldoContaContabilDREECDSCP(conta, scp, data, plano): the entries whose header names the
//   partnership, and its opening balance (SaldoSCP)
// - ListaSaldoContabilPorListaDeCC(data, anterior, centros, tipo), rows of Conta, Saldo and
//   SaldoAnterior: the accounts (tipo 'R': result accounts only) that the cost centres listed
//   ("01,02") moved in either year, each result taken from those cost centres' lines and opening
//   balances only, the current one in the plan of `data`, the previous one in the plan of
//   `anterior`; an empty list gives no rows. A function of rows of the program, on both engines.
// Call before the connections open; safe to call again.
void RegistrarSaldosDoDemonstrativo();

// The same functions as PL/pgSQL, for the server's side of the statements.
QString SaldosDoDemonstrativoPostgres();

}
