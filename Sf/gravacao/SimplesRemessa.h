#pragma once
// The simple remittance of a sale marked "Gerar Remessa": built after the sale's commit in a
// second editor of its own kind, shown for the operator to complete and saved in a transaction of
// its own, which refuses a second remittance of the same sale.
#include <memory>

class TEdicaoDocFinanceiro;

namespace sf {

inline constexpr const char *MensagemRemessaJaExiste = "Já existe uma simples remessa vinculada a esta venda.";

// The sale asks for its remittance: a receivable of kind 14, 28 or 30 marked, none made yet, and
// an item naming an auxiliary product.
bool DeveGerarSimplesRemessa(TEdicaoDocFinanceiro &venda);
// The remittance's editor, owned by the sale's, a new document filled from the sale: the company's
// local and document code for remittances, the customer and history, its items under the item
// contract (the auxiliary product when the item names one). Raises when it cannot be built.
TEdicaoDocFinanceiro *GerarSimplesRemessa(TEdicaoDocFinanceiro &venda);
// After the sale's commit: the remittance built and shown modally.
void GerarSimplesRemessaAposGravar(TEdicaoDocFinanceiro &venda);
// Inside the remittance's own save: another remittance of the same sale refuses it.
void RecusarSegundaRemessa(TEdicaoDocFinanceiro &remessa);

} // namespace sf
