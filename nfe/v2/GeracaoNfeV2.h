#pragma once
// "Gerar" of the layout 2.00 desk: the shared generation step (numbering by a conditional
// update, the record, the link and the file in one transaction) over the 2.00 builder.
#include "nfe/geracao/GeracaoDaNota.h"

namespace nfe::v2 {

// The builder as the generation step calls it: the rows read through the request's connection
// (inside its transaction, so the number just given is seen), checked, written. `filial` is the
// branch shown on the desk, for the checks' messages.
std::function<ResultadoXmlNfe(const PedidoDeXmlNfe &)> MontadorNfeV2(const QString &filial);

// The calls of a 2.00 generation: the builder above and no preparation of the text.
ChamadasDaGeracao ChamadasDaGeracaoV2(const QString &filial);

} // namespace nfe::v2
