#pragma once
// What leaving the item grid rebuilds from the items as a whole: the ICMS-ST of the document
// with the share of its accessory expenses, the FCP, the service and IRRF totals, the general
// discount, the item total, and the spread of one discount over the items. Each returns the
// columns it writes, in order; the editor writes them into its rows.
#include "tributos/Consultas.h"
#include "tributos/ImpostosItem.h"
#include "tributos/Linhas.h"

#include <vector>

namespace tributos {

// The ICMS-ST of the document and of its included expenses (only when the document carries
// ICMS-ST). `itens` are the items as they stand, read for an entry of goods (kind 7) that
// computes the ST of its expenses; null when the items cannot be read (being edited).
Escritas ICMSSTDaSaidaDaGrade(const Contexto &contexto, const Cabecalho &cabecalho, const TotaisDoDocumento &totais,
                              const std::vector<Item> *itens, Consultas &consultas);
// The FCP of the document, then the retained ICMS-ST that carries it (unless option 16).
Escritas FCPDaSaidaDaGrade(const Contexto &contexto, const Cabecalho &cabecalho, const TotaisDoDocumento &totais);

// Sums over the items, each line rounded to the cent: the value of the items the filter takes
// (services), and the IRRF.
double TotalDosServicos(const std::vector<Item> &itens, const std::vector<bool> &servico);
double TotalDoIRRF(const std::vector<Item> &itens);

// The items' discounts, the general discount follows them; nothing when they agree within the
// tolerance.
double DescontoDosItens(const std::vector<Item> &itens);
Escritas DescontoGeralDosItens(const Cabecalho &cabecalho, const std::vector<Item> &itens);
// `TOTITENS`: value and IPI of every item, each line rounded.
Escritas TotalDosItens(const std::vector<Item> &itens);

// One discount spread over the items by their share of the document's value (with the IPI
// where it is part of the item's base), six decimals per unit; what the rounding leaves goes
// on the last item. `aplicacoes` holds each item's application of goods; the result holds
// each item's unit `DescontoItem`.
std::vector<double> RatearDescontoNosItens(const Contexto &contexto, const Cabecalho &cabecalho,
                                           const TotaisDoDocumento &totais, const std::vector<Item> &itens,
                                           const std::vector<QString> &aplicacoes, double desconto);

}
