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

// "Carta de Correção": the letter ("1.00") to the branch's own service, whatever the note's
// mark; registered (135), the record keeps it as the last and "CCe#<n>_<key>-procEventoNFe.xml"
// is written; refused, nothing changes and the next letter takes the same sequence.
ResultadoDoPasso EnviarCartaDeCorrecaoV2(db::Connection &empresa, ServicoNFe &servico, PedidoDoEvento pedido, int sequencia);

// "Consultar NFe": the record's key asked ("2.01") of the service of its mark; "Status Serviço
// UF" and "Status Serviço SVC-AN": the reception's status ("2.00") of the branch's service or of
// SVC-AN. Nothing is stored; the panes take msgResultado and msgRetWS.
QStringList ConsultarNfeV2(db::Connection &empresa, ServicoNFe &servico, qint64 idDadosNfe, const QString &siglaDaFilial, ContextoDoServico contexto);
QStringList StatusDoServicoV2(ServicoNFe &servico, ContextoDoServico contexto, bool svcAn, const QString &siglaDaFilial, const QString &uf);

// "SCAN" for a series that begins with "9", else the branch's service.
QString SiglaDaInutilizacaoV2(const QString &serie, const QString &siglaDaFilial);

// The range disabled in this layout's request ("2.00"); the protocol and the range are kept
// before the documents, so a failed recording is finished by running the step again.
ResultadoDaInutilizacao InutilizarNumerosV2(db::Connection &empresa, db::Connection &geral, ServicoNFe &servico, PedidoDaInutilizacao pedido);

} // namespace nfe::v2
