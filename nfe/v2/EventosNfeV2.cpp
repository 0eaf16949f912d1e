/*
 * Adapts the shared cancellation, correction letter and number-disabling steps, and the service's
 * direct queries, to layout 2.00. The wrappers over shared steps overwrite the layout fields of
 * the request they receive and pass it on; the queries fill in a context and call the service
 * themselves. Requests and contexts come in by value, so the caller's copies keep their old
 * settings. Versions come from VersaoDoMetodoV2 by method name, and the service comes from the
 * record's mark, the branch or the series.
 */
#include "nfe/v2/EventosNfeV2.h"

#include "nfe/v2/ContextoNfeV2.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/NamedValues.h"

namespace nfe::v2 {

const char *const kCancelamentoNaoPermitidoV2 = "O status atual desta NFe não permite que o cancelamento seja executado";

ResultadoDoPasso CancelarNfeV2(db::Connection &empresa, ServicoNFe &servico, PedidoDoEvento pedido)
{
    // Copied out first so that the lambda below owns its text and does not depend on the request
    // it is stored in.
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
    // Set after the trimming, so that the log holds the same four lines at most as the panes.
    r.Log = r.Painel;
    return r;
}

ResultadoDoPasso EnviarCartaDeCorrecaoV2(db::Connection &empresa, ServicoNFe &servico, PedidoDoEvento pedido, int sequencia)
{
    pedido.Passo.NFCe = false;
    pedido.Leiaute.VersaoDoEvento = VersaoDoMetodoV2(QStringLiteral("EnviaCCe2G"));
    pedido.Leiaute.VerificarDireito = false;
    return EnviarCartaDeCorrecao(empresa, servico, pedido, sequencia);
}

QStringList ConsultarNfeV2(db::Connection &empresa, ServicoNFe &servico, qint64 id, const QString &siglaDaFilial, ContextoDoServico contexto)
{
    const QVariantList v =
        db::firstRow(empresa, QString::fromUtf8("select Chave, [Contigência] from LoteEnvioNFE where ID_DadosNFE = :Id"), {{"Id", id}});
    // Stops before any call to the service, since without the row there is neither key nor mark to
    // ask with.
    if (v.isEmpty())
        throw EErro(QStringLiteral("O registro %1 da NF-e não existe mais.").arg(id));
    contexto.Servico = ServicoDoDocumentoV2(v.at(1).toString().trimmed(), siglaDaFilial);
    contexto.Versao = VersaoDoMetodoV2(QStringLiteral("ConsultaNF2G"));
    const Resposta r = servico.ConsultaNF2G(contexto, v.at(0).toString().trimmed());
    return {r.Mensagem, r.Retorno};
}

QStringList StatusDoServicoV2(ServicoNFe &servico, ContextoDoServico contexto, bool svcAn, const QString &siglaDaFilial, const QString &uf)
{
    contexto.Servico = svcAn ? QStringLiteral("SVC-AN") : siglaDaFilial;
    contexto.Versao = VersaoDoMetodoV2(QStringLiteral("ConsultaStatus2G"));
    const Resposta r = servico.ConsultaStatus2G(contexto, uf);
    return {r.Mensagem, r.Retorno};
}

QString SiglaDaInutilizacaoV2(const QString &serie, const QString &siglaDaFilial)
{
    // Series "900" or " 9" goes to SCAN; "1", "19" or a blank series stays with the branch.
    return serie.trimmed().startsWith(u'9') ? QStringLiteral("SCAN") : siglaDaFilial.trimmed();
}

ResultadoDaInutilizacao InutilizarNumerosV2(db::Connection &empresa, db::Connection &geral, ServicoNFe &servico, PedidoDaInutilizacao pedido)
{
    pedido.NFCe = false;
    pedido.Versao = VersaoDoMetodoV2(QStringLiteral("InutilizaNroNF2G"));
    // Replaces any Sigla the caller filled in: the series alone decides between SCAN and the
    // branch.
    pedido.Sigla = SiglaDaInutilizacaoV2(pedido.Serie, pedido.SiglaDaFilial);
    pedido.VerificarDireito = false;
    return InutilizarNumeros(empresa, geral, servico, pedido);
}

} // namespace nfe::v2
