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
// It lives with the fill from orders (BuscarPedido.cpp), whose tab link runs it too.
void DistribuirClassificacaoConformePedidos(TEdicaoDocFinanceiro &e, db::Dataset &itens, db::Dataset &centros,
                                            db::Dataset &categorias, double total);

// "Você deve informar as categorias antes de distribuir pelos Centros de Custos dos bens"
inline constexpr const char *MensagemCategoriasAntesDosBens =
    "Você deve informar as categorias antes de distribuir pelos Centros de Custos dos bens";

// Rebuilds `centros` from the items: each item's cost centre is its own `CentroCustoIT` (with
// categories per item) or the `CONTACC` of the asset (`BENS`) that consumes it (`BEM`). With
// categories per item `categorias` is rebuilt from the items' `CategoriaIT` too; otherwise each
// category line typed is split over the cost centres by the items' totals. Both spread over
// `total`. Without categories (neither typed nor per item) it refuses with the message above.
void DistribuirCentrosDeCustoPelosBens(TEdicaoDocFinanceiro &e, db::Dataset &centros, db::Dataset &itens, double total,
                                       db::Dataset &categorias);

} // namespace sf
