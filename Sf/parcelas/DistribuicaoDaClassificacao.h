#pragma once
// The classification a document takes from its items: the cost centres of the assets the items
// are for (or, with a category per item, the item's own category and cost centre), and the
// categories of the items' products. Both work on the editor's open datasets and spread what
// they wrote over the document's value; nothing reaches the database before the save.
class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
}

namespace sf {

// Rebuilds the cost-centre lines from `itens` and spreads them over `base`. An item without a
// cost centre goes to the cost-centre mask without its dots ("X" when there is none), a line to
// correct. With a category per item the category lines follow the cost-centre lines; in the
// linked mode every category is spread over the new cost centres in their proportions.
void DistribuirCentrosDeCustoConformeItens(TEdicaoDocFinanceiro &e, db::Dataset &centros, db::Dataset &itens, double base,
                                           db::Dataset &categorias);

// "Distribuir conforme bens": the distribution above over `VALORLCTO`, or `TOTITENS` when the
// value is still empty.
void DistribuirConformeBens(TEdicaoDocFinanceiro &e);

// "Distribuir conforme os produtos <F3>": the category lines made anew from the items' products
// (revenue or cost category by the side), items whose CFOP is not financial left out, spread
// over the document's base; in the linked mode each category takes its cost centres from its
// own apportionment.
void DistribuirCategoriasConformeProdutos(TEdicaoDocFinanceiro &e);
void DistribuirCategoriasConformeProdutos(TEdicaoDocFinanceiro &e, db::Dataset &itens);

// The two links of the classification tabs, F3 and the grid exit's distribution, and the
// check of a cost centre bound to another local on each change of a line's cost centre.
void LigarDistribuicaoDaClassificacao(TEdicaoDocFinanceiro &e);

} // namespace sf
