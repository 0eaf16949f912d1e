#pragma once
// "Cancelar NFe" and "Inutilização" of the layout 2.00 desk without widgets: the steps of the
// 4.00 desk, speaking this layout's versions and services. The desk has no menu item of its
// own, so no menu right is asked here.
#include "nfe/servico/EventosDaNota.h"
#include "nfe/servico/InutilizacaoDeNumeros.h"

namespace nfe::v2 {

extern const char *const kCancelamentoNaoPermitidoV2;

// The cancellation's event ("1.00") to the service of the record's mark; a 420 asks the query
// ("2.01"), whose cancellation settles it. After 420 the file keeps the cancellation's own
// procEventoNFe. The panes: the cancellation's message, a blank, the query's and the last reply.
ResultadoDoPasso CancelarNfeV2(db::Connection &empresa, ServicoNFe &servico, PedidoDoEvento pedido);

// "SCAN" for a series that begins with "9", else the branch's service.
QString SiglaDaInutilizacaoV2(const QString &serie, const QString &siglaDaFilial);

// The range disabled in this layout's request ("2.00"); the protocol and the range are kept
// before the documents, so a failed recording is finished by running the step again.
ResultadoDaInutilizacao InutilizarNumerosV2(db::Connection &empresa, db::Connection &geral, ServicoNFe &servico, PedidoDaInutilizacao pedido);

} // namespace nfe::v2
