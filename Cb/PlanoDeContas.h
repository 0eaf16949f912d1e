#pragma once
#include <QDate>
#include <QString>

// The chart-of-accounts plan valid at a date: the plans follow one another by their first day.

// The plan's number, 0 when no plan is valid at the date.
int ObterNumeroPlano(const QDate &data);
// The plan's account mask, or the company's MASCPCONTA when it has none or no plan is valid;
// for an empty date the working plan's mask.
QString ObterMascaraPlano(const QDate &data);
// The day the balances of the plan valid at the date open on: the day before the plan's first
// day, or the company's DataSaldoContabil when the plan has none or no plan is valid; for an
// empty date the working plan's.
QDate ObterDataSaldoPlano(const QDate &data);

// Installs the chart of accounts in force for the shared routines: the working plan is the
// shared lookup module's, or without it the plan in force at the server's date.
void RegistrarPlanoDeContas();
