#pragma once
// The import totals of the header, CBS and IBS of the items and the document, and the
// header's expenses spread over the items on saving.
#include "tributos/Consultas.h"
#include "tributos/Linhas.h"

namespace tributos {

// The six import columns of the header, each the sum of the items' rounded amounts.
Escritas CalcularImpostosImportacaoDosItens(const std::vector<Item> &itens);

// CBS and IBS. The gross per-unit base of an item; its base and values (nothing for a
// quantity or value of 0); its values from the base it holds.
double ValorBaseIBSCBSItem(const Contexto &contexto, const Item &item);
Escritas CalcularBaseIBSCBSItem(const Contexto &contexto, const Item &item, Consultas &consultas);
Escritas CalcularIBSCBSItem(const Item &item, Consultas &consultas);
// The header totals (nothing unless the kind computes CBS and IBS and the header is edited).
Escritas TotalizarIBSCBS(const Contexto &contexto, const Cabecalho &cabecalho, const std::vector<Item> &itens);
// The header's freight, expenses and insurance spread over the items that have a base, the
// remainder on the last item, then the totals. All or nothing.
struct RateioIBSCBS {
    std::vector<Escritas> Itens;
    Escritas Cabecalho;
    double DiferencaRateioIBSCBS = 0;
};
RateioIBSCBS RatearDespesasNaBaseIBSCBS(const Contexto &contexto, const tributos::Cabecalho &cabecalho,
                                       const std::vector<Item> &itens, Consultas &consultas);

// RatearDespesasNosItens: the writes of each item, empty for an item that already holds its
// share.
std::vector<Escritas> RatearDespesasNosItens(const Contexto &contexto, const tributos::Cabecalho &cabecalho,
                                             const std::vector<Item> &itens);

}
