#pragma once
// The price rules of a quote item and of the quote's discount: the unit discount against its gross
// price, the discount typed as a percentage and the percentages shown beside the discounts.
#include <QString>
#include <optional>

namespace sales {

// The unit discount of p % of the gross price, cut to cents when the company keeps two places.
double DescontoPorPercentual(double percentual, double valorBruto, bool duasCasas);

// Why a unit discount is refused, empty when it is accepted. `maximo` is the product's maximum
// percentage, none when no level sets one.
QString RecusaDoDescontoDoItem(double valorBruto, double desconto, std::optional<double> maximo, qint64 produto);

// "<n>%" of a discount over its base, with `casas` places; empty for a base of zero.
QString PercentualDoDesconto(double valor, double base, int casas);

// The quote's abatement typed as a percentage ('%' key, `porTecla`) or as an amount (the edit
// left), over the products without their ST: the amount when '%' set it, the label beside the
// edit, and the refusal of more than the products.
struct AbatimentoDoOrcamento {
    std::optional<double> Abatimento;
    QString Rotulo;
    QString Erro;
};
AbatimentoDoOrcamento AbatimentoPorTexto(const QString &texto, double base, bool porTecla);

// The quote's discount as a fraction of its net value; 0 for a quote of no value.
double FracaoDeDesconto(double desconto, double valorLancamento);

// The gross price a save accepts from an operator who may not type prices: the stored one or the
// price procedure's.
bool PrecoBrutoAceito(double valorBruto, std::optional<double> gravado, double doProcedimento);

}
