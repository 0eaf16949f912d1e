#pragma once
// The stock, sales and services items that open the note printing and the outsourced billing
// with fixed arguments: the note's side, and the billing's services flag and reversal flag.
#include "mainwindow/servicos/IdDoItem.h"

#include <functional>
#include <memory>
#include <span>

struct TSolicitante;

namespace sf {

struct ItemDeEmissaoNotaFiscal {
    TIdDoItem Item;
    bool Venda; // the exit's note, else the entry's
};
std::span<const ItemDeEmissaoNotaFiscal> ItensDeEmissaoNotaFiscal();
// The printing window gives itself: its items turn on.
void RegistrarEmissaoNotaFiscal(std::function<void(bool venda, std::unique_ptr<TSolicitante> solicitante)> abrir);

struct ItemDeFaturamentoTerceirizado {
    TIdDoItem Item;
    bool Servicos; // services, else goods
    bool Estorno;  // reversal, else generation
};
std::span<const ItemDeFaturamentoTerceirizado> ItensDeFaturamentoTerceirizado();
void RegistrarFaturamentoTerceirizado(
    std::function<void(bool servicos, bool estorno, std::unique_ptr<TSolicitante> solicitante)> abrir);

} // namespace sf
