#pragma once
// The classification a document takes from the purchase orders its items name: each order's
// categories and cost centres weighted by the item's share of the order, then spread over the
// document's total.
class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
}

namespace sf {

// Rebuilds `categorias` and `centros` from the orders (`PEDIDO`) of `itens` and spreads both
// over `total`. An item without an order adds nothing; an order without categories weighs 0.
void DistribuirClassificacaoConformePedidos(TEdicaoDocFinanceiro &e, db::Dataset &itens, db::Dataset &centros,
                                            db::Dataset &categorias, double total);

} // namespace sf
