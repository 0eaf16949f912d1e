#pragma once
// "Gerar" of the layout 2.00 desk: the shared generation step (numbering by a conditional
// update, the record, the link and the file in one transaction) over the 2.00 builder.
#include "nfe/geracao/GeracaoDaNota.h"

namespace nfe::v2 {

// The builder as the generation step calls it: the rows read through the request's connection
// (inside its transaction, so the number just given is seen), checked, written. `filial` is the
// branch shown on the desk, for the checks' messages.
std::function<ResultadoXmlNfe(const PedidoDeXmlNfe &)> MontadorNfeV2(const QString &filial);

// Whether a number of the branch and series is held by another own-issue note (or disabled).
bool NumeroUsadoV2(db::Connection &c, const QString &filial, const QString &serie, qint64 numero);

// The calls of a 2.00 generation: the builder above, no preparation of the text, a number
// kept by the document when its checks refuse it, used numbers skipped.
ChamadasDaGeracao ChamadasDaGeracaoV2(const QString &filial);

} // namespace nfe::v2
