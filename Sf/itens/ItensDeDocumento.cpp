/*
 * Picks out of the main menu the rows whose generic action opens a financial document, keeps them
 * as a table and finds one by its menu index.
 */
#include "Sf/itens/ItensDeDocumento.h"

#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Menu.h"

#include <vector>

namespace sf {

// The menu table's financial document rows, in menu order.
std::span<const ItemDeDocumento> ItensDeDocumento()
{
    // Built on the first call and kept until the program ends, so the span and the pointers
    // BuscarItemDeDocumento takes from it stay valid between calls.
    static const std::vector<ItemDeDocumento> itens = [] {
        std::vector<ItemDeDocumento> v;
        const auto menu = ItensDoMenu();
        for (std::size_t i = 0; i < menu.size(); ++i)
            if (const TAcaoGenericaDoMenu *a = AcaoGenericaDaLinha(TIdDoItem{int(i)});
                a && a->Tipo == TTipoDeAcaoGenerica::DocFinanceiro)
                v.push_back({TIdDoItem{int(i)}, a->Tabela, a->Grupo, a->ModuloDoTipo, a->NomeDoTipo});
        return v;
    }();
    return itens;
}

const ItemDeDocumento *BuscarItemDeDocumento(TIdDoItem item)
{
    for (const ItemDeDocumento &i : ItensDeDocumento())
        if (i.Item.Indice == item.Indice)
            return &i;
    return nullptr;
}

} // namespace sf
