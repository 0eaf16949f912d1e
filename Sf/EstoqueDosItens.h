#pragma once
// The warnings an item's quantity gives about the stock of its local and the compartment it
// fills. They inform and never refuse: the quantity stays as typed.
#include <QString>

namespace sf {

// Empty when the stock left stays above the minimum.
QString AvisoDeEstoqueMinimo(double estoque, double estoqueMinimo, double quantidade);
// The capacity message when the quantity exceeds the compartment's capacity for the product;
// otherwise, for a replenishment ("R"), the one of the most a replenishment may put in.
QString AvisoDeCapacidade(double capacidade, double porcentagemMaximaDeReposicao, double quantidade,
                          const QString &modoDeLubrificacao);

} // namespace sf
