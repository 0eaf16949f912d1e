#pragma once
// The item's taxes (CalcularImpostosItem) and the document totals over the items
// (CalcularImpostosItens), with the small aggregates over the items.
#include "tributos/Consultas.h"
#include "tributos/Linhas.h"

#include <optional>

namespace tributos {

// The document tax totals, each the sum over the items of Arredondar(column × QTDE).
struct TotaisDoDocumento {
    double TotalIPI = 0, TotalBaseICMS = 0, TotalICMS = 0, TotalBaseICMSST = 0, TotalICMSST = 0, TotalFCP = 0,
           TotalICMSSemIsencao = 0, TotalIsencao = 0, TotalSuspensao = 0, TotalSubstituicao = 0,
           TotalNaoIncidencia = 0, TotalBaseReduzida = 0, TotalDiferimento = 0, TotalOutras = 0, TotalBaseIPI = 0,
           TotalIsentasIPI = 0, TotalOutrasIPI = 0, TotalItensComIPI = 0;
    double ResiduoDescontoGeral = 0;
};

// The columns the item calculation writes, in its order; nothing for a quantity of 0.
Escritas CalcularImpostosItem(const Contexto &contexto, const Cabecalho &cabecalho, const Item &item,
                              Consultas &consultas);

// The document totals from the items as they stand (the items are not recalculated).
// Finishing puts the residue of the general discount on the last item, whose writes come back;
// otherwise a residue comes back as the warning the operator reads.
struct TotaisDosItens {
    TotaisDoDocumento Totais;
    Escritas UltimoItem;
    QString Aviso;
};
inline constexpr const char *AvisoDescontoNaoDistribuido =
    "O desconto geral deste lançamento não está distribuido corretamente entre os itens. Faça novamente o "
    "rateio na guia 'Despesas/Desconto geral', informando o valor do desconto no campo auxiliar e clicando no "
    "link 'Ratear desconto entre os itens'";
// Nothing while the document carries no ICMS.
std::optional<TotaisDosItens> CalcularImpostosItens(const Contexto &contexto, const Cabecalho &cabecalho,
                                                    const std::vector<Item> &itens, bool finalizar);

// The residue of the general discount on the given item's first positive book column, and the
// matching total lowered by the whole residue.
Escritas AjustarResiduoDoDesconto(const Contexto &contexto, const Item &item, TotaisDoDocumento &totais);

// The DIFAL and FCP due to the destination over the receivable items, each item rounded.
double TotalDIFALDosItens(const std::vector<Item> &itens);
// The DIFAL columns every item clears.
Escritas LimparDIFALDoItem();
// The header ICMS of a document without items (DocfinBASECALCChange); nothing unless the box of
// ICMS without items is shown or the document is a transport bill.
Escritas DocfinBASECALCChange(const Contexto &contexto, const Cabecalho &cabecalho, bool icmsSemItensVisivel);

// Part of the header a DIFAL base takes (AcrescentarDespesasNaBaseDIFAL), the accessory
// charges (ValorDespesasAcessorias) and the goods value (ValorBaseDoDocumento).
double AcrescentarDespesasNaBaseDIFAL(const Contexto &contexto, const Cabecalho &cabecalho, double base);
double ValorDespesasAcessorias(const Contexto &contexto, const Cabecalho &cabecalho);
double ValorBaseDoDocumento(const Contexto &contexto, const Cabecalho &cabecalho);

}
