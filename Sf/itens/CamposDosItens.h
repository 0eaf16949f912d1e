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

// While one lives, the values a program stores in a row of `itens` leave its declared fields
// unworked (null): a program that fills an item column by column has them worked out once, by
// the post that ends the item, instead of at each value. Nothing the item's rules read is one of
// these fields. Nested holds on one dataset are counted.
class CamposDosItensRetidos {
public:
    explicit CamposDosItensRetidos(const db::Dataset *itens);
    ~CamposDosItensRetidos();
    CamposDosItensRetidos(const CamposDosItensRetidos &) = delete;
    CamposDosItensRetidos &operator=(const CamposDosItensRetidos &) = delete;

private:
    const db::Dataset *itens_;
};

} // namespace sf
