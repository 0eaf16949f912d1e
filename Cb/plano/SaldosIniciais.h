#pragma once
#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

// The opening balances of a plan carried from a former one: the balance transfer dates its
// destination lines on the working plan's opening-balance date, in the working plan, and the
// opening-balance window fetches them into the accounts.

struct TTotalDaTransferencia {
    QString conta;
    double saldo = 0;  // debit positive, as every balance of the system
};

// Per account, the lines of the plan dated on the opening-balance date, debits minus credits,
// ordered by account.
std::vector<TTotalDaTransferencia> TotaisDasTransferencias(db::Connection &conexao, int plano, const QDate &dataDoSaldo);

// Whether the window offers the fetch: a former plan is in force on the opening-balance date and
// the lines above exist.
bool HaTransferenciasABuscar(db::Connection &conexao, int plano, const QDate &dataDoSaldo);

// Puts the totals into the opening balances of the plan's analytic accounts, clearing the others,
// in one transaction: an error leaves every former balance in place. A total that rounds to
// nothing leaves its account without a balance. Returns how many accounts got one.
int BuscarTransferencias(db::Connection &conexao, int plano, const QDate &dataDoSaldo);
