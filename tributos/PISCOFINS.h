#pragma once
// PIS and COFINS of the items and of the documents without items.
#include "tributos/Consultas.h"
#include "tributos/Linhas.h"

namespace tributos {

// The item's two CSTs (and on payables its credit base code); what the writes leave for the
// CST handlers: the item's application and whether its IPI enters the bases.
struct CSTPISCOFINSDoItem {
    tributos::Escritas Escritas;
    QString AplicacaoItem;
    bool IPINaBasePISCOFINS = false;
};
CSTPISCOFINSDoItem DefinirCSTPISCOFINSDoItem(const Contexto &contexto, const Cabecalho &cabecalho, const Item &item,
                                             bool temPISCOFINS, bool itemDeMercadoria, Consultas &consultas);

// The item base of one contribution from its CST (qryDocfinitCST_PISChange, with `pis`
// false the COFINS one), followed by the rate and value the base brings.
Escritas BasePISCOFINSDoCST(const Contexto &contexto, const Cabecalho &cabecalho, const Item &item, bool pis,
                            bool ipiNaBase, Consultas &consultas);
// The rates and values of both contributions from the item's bases
// (qryDocfinitBasePISCOFINSChange).
Escritas AliquotasPISCOFINSDoItem(const Contexto &contexto, const Cabecalho &cabecalho, const Item &item,
                                  Consultas &consultas);

struct TotaisPISCOFINS {
    double TotalBasePISItens = 0, TotalBaseCOFINSItens = 0, TotalPISItens = 0, TotalCOFINSItens = 0;
};
TotaisPISCOFINS CalcularBasePISCOFINSDosItens(const std::vector<Item> &itens);

// The accessory charges spread over the bases of one contribution, each item's writes in the
// order of the items (empty for an item the spread leaves alone), the remainder placed on the
// last one, and the contribution's two totals rebuilt. All or nothing: a failure raises before
// anything is written.
struct RateioPISCOFINS {
    std::vector<Escritas> Itens;
    TotaisPISCOFINS Totais;
    double DiferencaRateioPISCOFINS = 0;
};
RateioPISCOFINS RatearDespesasNaBasePISCOFINS(const Contexto &contexto, const Cabecalho &cabecalho,
                                             const std::vector<Item> &itens, bool pis, const QString &aplicacaoItem,
                                             const TotaisPISCOFINS &totais, Consultas &consultas);

// The header of the kinds without items (0, 21, 34, 44): the base and rate from its CST, then
// the value (DocfinCST_PISChange, DocfinBasePISChange).
Escritas DocfinCST_PISCOFINSChange(const Contexto &contexto, const Cabecalho &cabecalho, bool pis);
Escritas DocfinBasePISCOFINSChange(const Cabecalho &cabecalho, bool pis);

}
