#pragma once
// The sales-order windows the sales and production menus open: the order editor, in the mode
// its item or button asks for, and the order relation, as a listing or as the relation.
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>

struct TPedidoDoMenu;
struct TSolicitante;

namespace sales {

std::span<const TIdDoItem> ItensDeEdicaoPedVenda();

// Makes the order editor "Pedido de venda: Edição" in a mode (2 from an "imc" item, else 1) and
// shows it; the sales register it through RegistrarEdicaoPedVenda. Until then it says the window
// is not part of the program yet.
using TCriarEdicaoPedVenda = std::function<void(int modo, std::unique_ptr<TSolicitante> solicitante)>;
TCriarEdicaoPedVenda &CriarEdicaoPedVenda();
void AbrirEdicaoPedVenda(const TPedidoDoMenu &pedido);
// The editor is there: its items turn on.
void RegistrarEdicaoPedVenda(TCriarEdicaoPedVenda criar);

struct ItemDeRelacaoPedVenda {
    TIdDoItem Item;
    const char *Modo;
};
std::span<const ItemDeRelacaoPedVenda> ItensDeRelacaoPedVenda();

// The order relation: only the mode "Listagem" makes it the listing ("Listagem de pedidos"),
// any other keeps the relation ("Relação de pedidos"). Likewise until the sales register it.
using TCriarRelacaoPedVenda = std::function<void(bool listagem, std::unique_ptr<TSolicitante> solicitante)>;
TCriarRelacaoPedVenda &CriarRelacaoPedVenda();
void AbrirRelacaoPedVenda(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarRelacaoPedVenda(TCriarRelacaoPedVenda criar);

} // namespace sales
