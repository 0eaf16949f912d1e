#pragma once
// What the product chosen for an item gives it once its taxes are set: its rates on the item's
// value, the observation of a sale's goods, the commission, the service's activity and list item,
// the category, the tax-reform class, and the warning of a purchase whose product lacks its NCM.
class TEdicaoDocFinanceiro;

namespace sf {

void CompletarItemDoProduto(TEdicaoDocFinanceiro &e);

} // namespace sf
