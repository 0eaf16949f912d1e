#pragma once
// The rules of the bank movement that every writer and reader of DIARIO shares.
#include <QString>
#include <vector>

// Money leaves the account unless D_C is "E" or "C": "S", "D", a blank and null are outflows.
bool EhLancamentoDeDebito(const QString &dc);
// Reconciled for the lists: "S", and the older "T" and "V".
bool EhLancamentoTicado(const QString &ticado);
// +VALOR for an inflow, -VALOR for an outflow.
double ValorComSinal(const QString &dc, double valor);

// The categories of an entry agree with its value when they have no rows, or when their sum
// differs from it by no more than the money tolerance.
bool CategoriasConferem(const std::vector<double> &categorias, double valor);

// The categories follow a new value of the entry: in proportion to what they held, or in equal
// shares when they summed to zero, each rounded to cents, the remainder on the last row.
// Nothing changes without rows or when they already sum to the value.
std::vector<double> RedistribuirClassificacao(const std::vector<double> &categorias, double valor);
