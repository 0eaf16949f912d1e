#include "nfe/v2/EventosNfeV2.h"

#include "nfe/v2/ContextoNfeV2.h"

namespace nfe::v2 {

const char *const kCancelamentoNaoPermitidoV2 = "O status atual desta NFe não permite que o cancelamento seja executado";

ResultadoDoPasso CancelarNfeV2(db::Connection &empresa, ServicoNFe &servico, PedidoDoEvento pedido)
{
    const QString sigla = pedido.Passo.SiglaDaFilial;
    pedido.Passo.NFCe = false;
    pedido.Leiaute.VersaoDoEvento = VersaoDoMetodoV2(QStringLiteral("CancelaNF2G"));
    pedido.Leiaute.VersaoDaConsulta = VersaoDoMetodoV2(QStringLiteral("ConsultaNF2G"));
    pedido.Leiaute.Servico = [sigla](const QString &marca) { return ServicoDoDocumentoV2(marca, sigla); };
    pedido.Leiaute.VerificarDireito = false;
    pedido.Leiaute.EventoDaConsulta = true;
    pedido.Leiaute.Recusa = kCancelamentoNaoPermitidoV2;
    ResultadoDoPasso r = CancelarNota(empresa, servico, pedido);
    // this desk's panes carry four lines; the event's time is the 4.00 desk's fifth
    while (r.Painel.size() > 4)
        r.Painel.removeLast();
    r.Log = r.Painel;
    return r;
}

QString SiglaDaInutilizacaoV2(const QString &serie, const QString &siglaDaFilial)
{
    return serie.trimmed().startsWith(u'9') ? QStringLiteral("SCAN") : siglaDaFilial.trimmed();
}

ResultadoDaInutilizacao InutilizarNumerosV2(db::Connection &empresa, db::Connection &geral, ServicoNFe &servico, PedidoDaInutilizacao pedido)
{
    pedido.NFCe = false;
    pedido.Versao = VersaoDoMetodoV2(QStringLiteral("InutilizaNroNF2G"));
    pedido.Sigla = SiglaDaInutilizacaoV2(pedido.Serie, pedido.SiglaDaFilial);
    pedido.VerificarDireito = false;
    return InutilizarNumeros(empresa, geral, servico, pedido);
}

} // namespace nfe::v2
