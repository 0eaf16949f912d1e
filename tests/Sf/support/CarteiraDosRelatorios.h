#pragma once
// One company's portfolio for every financial report at once, so each report is read over the
// same documents: payables and receivables pending ('P', 'S', of 0), settled, written off,
// cancelled, renegotiated and discounted; forecasts realised in part and written off; faturas
// of both sides with their origins, an origin of another fatura and a billing document; overdue
// items around today; stock exits by cost centre at the store's average cost; cost centres with
// kept balances; journal entries by account group on two cost centres. March 2026 is the period.
#include <QDate>

namespace db {
class Connection;
}

namespace testsupport {

inline QDate DiaDaCarteira(int dia, int mes = 3) { return QDate(2026, mes, dia); }

// Writes the portfolio on the company (and its parties on the shared database).
void MontarCarteiraDosRelatorios(db::Connection &empresa, db::Connection &geral);

} // namespace testsupport
