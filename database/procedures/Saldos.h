#pragma once

namespace database {

// The balances of the bank movement, on one definition: ObterSaldoConta (date, account, "S" for
// the reconciled balance or "N" for the whole one) is the balance at the close of the day, the
// account's base balance plus its entries up to that day; CalcularSaldo gives both figures
// from it; CalcularSaldoCentroCusto (date, cost centre) is the centre's kept SALDO plus what
// moved it up to that day, and ExtratoCentroCusto (centre or empty for all, first and last day)
// its movements with the balance before the first day. Also the
// refusal of a write into the closed bank movement that the triggers of DIARIO raise, and the
// statement's two texts: ObterFormaDeQuitação (entry number), the forms of payment of what the
// entry settled, and MontarHistoricoCatCC (table, document number), a document's categories
// and cost centres.
void RegistrarFuncoesDosSaldos();

}
