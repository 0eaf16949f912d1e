#pragma once
// The menu's batch runs: "Geração de cobrança" and "Faturamento de serviço" (EdicaoFatCadastro.h),
// and the progress window every run goes behind, which stays with its list.
#include "Sf/faturas/CobrancaEmLote.h"

#include <functional>

class TEvolucaoGeracaoCobranca;

namespace sf::faturas {
// The run behind a new progress window (the notes' caption for notes), then its summary; the
// window stays with its list.
TEvolucaoGeracaoCobranca *GerarComEvolucao(bool notas, int maximo,
                                           const std::function<TResultadoDaCobranca(TAcompanhamentoDaCobranca &)> &gerar);
void AbrirGeracaoCobranca(bool direta);
// "Faturamento de serviço": the same service note to each customer, month by month.
void AbrirFaturamentoDeServico();
}
