#pragma once
// The price check of an old quote: the warning button's click reprices the items or only lets the
// quote be edited again, and the items whose price went up are listed in "Itens Alterados".
class TEdicaoOrcamento;

namespace sales {

// Every item whose product's price is not typed by hand (or that has no gross price yet) takes
// the current price; a changed one keeps its former gross price and the day of the readjustment.
// Returns how many changed.
int ReajustarPrecosDoOrcamento(TEdicaoOrcamento &e);

// The warning button: a quote older than its validity but not its readjustment term asks
// "Deseja reajustar os preços?" (No leaves the prices); older than the readjustment term it is
// repriced without asking. A repriced quote is saved, then its raised items are shown. Either
// way the quote can be edited and saved again.
void VerificarPrecosDoOrcamento(TEdicaoOrcamento &e);

} // namespace sales
