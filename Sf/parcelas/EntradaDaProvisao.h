#pragma once
// The plain input of a document's provision entry, filled from the editor's rows: the document's
// values, its category, cost-centre and item rows, the withholdings the editor computes, the
// branch's accounts and the posting rules, read on the company connection.
#include "Cb/provisao/Provisao.h"

#include <functional>
#include <memory>

class TEdicaoDocFinanceiro;

namespace sf {

ctb::provisao::TEntradaDaProvisao EntradaDaProvisao(TEdicaoDocFinanceiro &e);

// Where the editor's rebuilds put their lines: a fresh sink each, unless a maker is set (a test's
// sink that fails at a given line); null goes back to the fresh one.
void DefinirSumidouroDaProvisao(std::function<std::unique_ptr<ctb::provisao::TSumidouroDeLinhas>()> fabrica);
std::unique_ptr<ctb::provisao::TSumidouroDeLinhas> NovoSumidouroDaProvisao();

} // namespace sf
