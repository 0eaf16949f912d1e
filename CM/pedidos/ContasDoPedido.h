#pragma once
// The arithmetic of a purchase order: item totals, the order's gross value, discount and value
// to pay, the included discount typed as a percentage, and the rescaling of instalments and
// classification lines to a new value to pay. Every amount is rounded to two decimals as the
// documents round (a remainder above 0.4999 of the last place raises it).
#include <QString>

#include <optional>
#include <vector>

namespace cm {

inline constexpr double Tolerancia = 4e-7;

double Arredondar(double valor);
// Cut (never rounded) to `casas` decimals.
double Truncar(double valor, int casas);

// One item line as the totals read it.
struct LinhaDoPedido {
    double Qtde = 0, Valor = 0, IPI = 0, DescontoItem = 0;
};

// What the item hooks remember and add: the value and the IPI rounded apart.
double TotalDoItem(const LinhaDoPedido &l);
// The service orders' item total: the taxes of a service are not part of it.
double TotalDoItemDeServico(const LinhaDoPedido &l);

struct TotaisDoPedido {
    double Totitens = 0, Desconto = 0;
};
// The totals as leaving the items grid writes them: each line's value with its IPI rounded
// once; the discount truncated after its lines are rounded.
TotaisDoPedido TotaisDosItens(const std::vector<LinhaDoPedido> &linhas, bool servico = false);

double ValorAPagar(double totitens, double frete, double desconto, double outros);

// "5%" over the base gives 5 % of it; a plain number or anything else gives nothing.
std::optional<double> LerPercentual(const QString &texto, double base);

// The IPI per unit of a unit value at the product's rate.
double IPIDoValor(double aliquota, double valor);

// A split (categories or cost centres) brought to `total`: nothing when empty or already equal;
// otherwise each part in proportion, or in equal parts when the split adds to nothing, the last
// part taking what the rounding left. True when something changed.
bool Reescalar(std::vector<double> &partes, double total);

// The instalments brought to `total`: the first (`primeira`, the header's) and the others in
// proportion, the last one taking what the rounding left. False when they add to nothing, so
// they must be computed afresh.
bool ReescalarParcelas(double &primeira, std::vector<double> &outras, double total);

}
