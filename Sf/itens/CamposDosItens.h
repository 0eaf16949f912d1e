#pragma once
// The fields the item grids show that are not columns of the item tables: the descriptions of
// the codes an item carries, its total and a summary of its tax data.
#include <QString>
#include <QVariant>

class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
}

namespace sf {

// The item's total as the grid shows it: quantity times unit value, to four decimals.
double ValorTotalDoItem(const QVariant &quantidade, const QVariant &valorUnitario);

// Declares the fields on a closed item dataset of the editor (qryDocrecit or qryDocpagit); a
// description whose code the side's table lacks is not declared. Nothing when already declared.
void AdicionarCamposDosItens(db::Dataset &itens);
void AdicionarCamposDosItens(TEdicaoDocFinanceiro &e);

} // namespace sf
