#pragma once
// What the company's parameters allow before an editor of a kind is built.
#include <QString>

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

namespace sf {

// The branch of a place in the list of places (`LOCAL`, `FILIAL`); empty when the place is not
// listed. Looked up without moving the list, which windows may be showing.
QString BuscarFilialDoLocal(const QString &local, db::Dataset &locais);
// The same over the shared lookups' list of places; empty while there are none.
QString BuscarFilialDoLocal(const QString &local);

} // namespace sf
