#pragma once
// The header's included expenses, ICMS rate and an item's IPI situation, as the operator types
// them: the IPI the expenses bear, the ICMS of a document without items with the rate difference
// of an acquisition for use or consumption, the IPI columns an item's situation picks, and a
// value typed as a percentage of the goods.
#include "tributos/Consultas.h"
#include "tributos/Linhas.h"

#include <vector>

namespace tributos {

// The expenses that bear IPI: freight, insurance and the other expenses (kind 42 keeps its
// service value in `DESPESAS`).
double DespesasComIPI(const Contexto &contexto, const Cabecalho &cabecalho);

// The IPI of the included expenses: for a customer that pays no IPI, the products' own IPI over
// the goods; otherwise the items' average IPI rate. 0 without a divisor.
double IPIDasDespesas(const Contexto &contexto, const Cabecalho &cabecalho, const std::vector<Item> &itens,
                      double totalIPI, Consultas &consultas);

// The document ICMS rate changed: the header ICMS of a document without items (or of a transport
// bill), and on an acquisition from another state for use or consumption the rate difference
// to the destination's internal rate. Nothing when neither applies.
Escritas DocfinALIQICMSValidate(const Contexto &contexto, const Cabecalho &cabecalho, bool icmsSemItensVisivel,
                                bool informarCFOPNaContratacao, Consultas &consultas);

// An item's IPI situation: the unit value into its book column and the IPI when it is taxed.
Escritas IPIDoCSTDoItem(const Contexto &contexto, const Item &item, Consultas &consultas);

// A value typed as a percentage of the document's goods.
double ValorPercentualDosProdutos(const Contexto &contexto, const Cabecalho &cabecalho, double percentual);

}
