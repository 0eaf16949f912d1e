#pragma once
#include <QString>

#include <optional>
#include <span>

namespace database {

// The accounting reports' functions, one rule for every balance: the balance of an account at the
// close of a day is read in the plan valid on the next day (the day its balance opens), as the
// plan's own opening balance plus the lines of that plan dated after the plan's opening-balance
// date through that day. The balance-transfer lines dated on the opening-balance date are what the
// plan's opening balances were fetched from, so they are never counted again. Sides are "D" and
// "C" only, debit positive. A synthetic account sums the accounts under its code.
//
// - ObterDataSaldoContabil(plano): the day before the plan's first day, else PEMPRESA.DataSaldoContabil.
// - FSaldoContaContabil(conta, data); FSaldoContaContabilComCentroDeCusto(conta, centro, data);
//   FSaldoContaContabilPorCadastro(conta, cadastro, data) (a null person: the lines without one);
//   FSaldoContaContabilPorCadastroCC(conta, cadastro, centro, data): the opening balances by
//   account, by cost centre (SaldoContaCC), by person (SaldoCadastro), and none by both.
// - NivelContaContabil(conta, plano): the code's number of levels under the plan's mask.
// - ObterContaSuperior(plano, conta), ObterNomeContaSuperior(plano, conta): the nearest account
//   of the plan above the code, and its description.
// - ObterContraPartida(lançamento, conta, valor, lado): the account of the entry's one line on the
//   other side; with several, of the one of them of equal value; otherwise null.
// Call before the connections open; safe to call again.
void RegistrarFuncoesDaContabilidade();

// ObterContraPartida's rule over the entry's lines on the other side, in line order (each one's
// value, null when none): the position of the counterpart among them, none without one.
std::optional<size_t> ContraPartidaEntre(std::span<const std::optional<double>> oposto, std::optional<double> valor);

// The T-account procedures Razonete and RazonetePorLancamentoBancario (in: Conta, NUMPLC, Dataini,
// Datafin, Numcad, Filial; out: SaldoInicial): the rows Data, NUMLCT, A02_HISTOR, A02_VALOR,
// A02_D_C, Saldo (running, debit positive), A02_CODDOC, ContraPartida, a01_descta. Called by the above.
void RegistrarProcedimentosDoRazonete();

// The same functions as PL/pgSQL, for the server's side of the statements.
QString FuncoesDaContabilidadePostgres();

}
