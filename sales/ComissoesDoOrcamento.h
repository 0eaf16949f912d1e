#pragma once
// The commission of a quote's participant: per item from the product's commission table for the
// participant's function, less the points the seller's discount band takes off.
#include <QString>
#include <optional>
#include <vector>

namespace sales {

// The row of the product's commission table for one function.
struct LinhaTabelaComissao {
    QString FORMULA;  // "000": less the band reduction; "001": the plain percentage
    double COMISSAO = 0;
};

// A band of the seller's discount table.
struct FaixaDeDesconto {
    double DESCONTO = 0, DESCOMIS = 0;
};

// The points off for a discount of `fracao` (DESCONTO / VALORLCTO): the first band, by its
// DESCONTO, that reaches it; 0 without a discount or a band.
double ReducaoDeComissao(double fracao, std::vector<FaixaDeDesconto> faixas);

// The commission on one item's base (VALORVENDA × QTDE), all its decimals kept; 0 without a row
// or with another formula.
double ComissaoDoItem(const std::optional<LinhaTabelaComissao> &linha, double reducao, double base);

}
