#pragma once
// A new return document offers the renegotiation of the document it returns; when the
// renegotiation made a credit for the party, the return is marked, its provision entries are
// rebuilt and it is saved again.
#include <functional>

class TEdicaoDocFinanceiro;

namespace sf {

// (returned document's internal number, payable side) -> true only when a credit was created.
using RenegociacaoDoDevolvido = std::function<bool(int numint, bool pagar)>;

// The invoicing module installs its renegotiation here; without it nothing is renegotiated and
// the return stays as saved.
void DefinirRenegociacaoDoDevolvido(RenegociacaoDoDevolvido renegociacao);
bool RenegociarDocumentoDevolvido(int numint, bool pagar);

// After a new return (kind 20 of a purchase, 18 of a sale) is saved, when the company asks for
// it (`RenegociarPagamentosNaDevoluca`). A second save that fails shows why; the return then
// stays as first saved.
void RenegociarAposIncluir(TEdicaoDocFinanceiro &editor);

} // namespace sf
