#pragma once
// What the company's parameters allow before an editor of a kind is built.
namespace db {
class Dataset;
}

namespace sf {

// Raises the operator's message when the company is not set up for the kind: the entry with
// automatic transfer moves each item to its own place, so it needs places per item.
void VerificarTipoPelosParametros(int tipo, const db::Dataset &parametros);
// The same over the data module's company parameters.
void VerificarTipoPelosParametros(int tipo);

} // namespace sf
