/*
 * Cancels one issued NFS-e in stages: the document's row is read and checked, the national system
 * is asked, and its answer, read through the company database, becomes a decision that is either
 * written or only reported. The transaction opens after the remote call, so it does not span the
 * wait on the network. The status checked at the start is tested again inside the update, because
 * the row can change while the call runs.
 */
#include "NFSENacional/balcao/CancelamentoDaNFSe.h"

#include "NFSENacional/balcao/GeracaoDaDPS.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/xml/Registro.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace nfsenacional {

const char *const kCancelamentoSoDeDocumentoCancelado =
    "Para cancelar a Nota Fiscal Eletrônica o documento deverá estar previamente cancelado no Tessela";
const char *const kCancelamentoSoDeNFSeEmitida = "Somente uma NFSe gerada pode ser cancelada";

namespace {

// Adds the pairs in the order given. The names are written without the colon, "Xml" for ":Xml",
// and a default QVariant is passed on where a column gets no value.
db::Params parametrosDoCancelamento(std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(QString::fromUtf8(nome))).setValue(valor);
    return p;
}

} // namespace

ResultadoDoCancelamento CancelarNFSeDoDocumento(db::Connection &empresa, const ServicoNFSeNacional &servico,
                                                const PedidoDeCancelamentoDoDocumento &pedido)
{
    // The left join keeps a document that has no lot row: it reads as status '0' and fails the
    // status test further down, so the operator is not told that the document does not exist.
    const auto linhas = nfe::LerRegistros(empresa,
                                          QStringLiteral("select d.SITPGTO, coalesce(d.ID_DadosNFE, 0) as Id, coalesce(l.StatusInterno, '0') as Status, "
                                                         "l.Chave from DOCREC d left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DadosNFE "
                                                         "where d.NUMINT = :N"),
                                          {{QStringLiteral("N"), pedido.Numint}});
    if (linhas.empty())
        throw EErro(QStringLiteral("A nota de serviço %1 não foi encontrada.").arg(pedido.Numint));
    const nfe::Registro &doc = linhas.front();
    if (doc.Texto(QStringLiteral("SITPGTO")).compare(u"C", Qt::CaseInsensitive) != 0)
        throw EErro(QString::fromUtf8(kCancelamentoSoDeDocumentoCancelado));
    // '6' cannot come from the coalesce, so past this test the lot row exists and the Id taken
    // next is the one it was joined by.
    if (doc.Texto(QStringLiteral("Status")) != estado::Emitida)
        throw EErro(QString::fromUtf8(kCancelamentoSoDeNFSeEmitida));
    const qint64 id = doc.Valor(QStringLiteral("Id")).toLongLong();
    // the provider's CNPJ, as the DPS names it
    const auto prestador = nfe::LerRegistros(empresa,
                                             QStringLiteral("select f.RaizCNPJ, f.ESTAB from DOCREC d join LOCAL l on l.LOCAL = d.LOCAL "
                                                            "join FILIAL f on f.FILIAL = l.FILIAL where d.NUMINT = :N"),
                                             {{QStringLiteral("N"), pedido.Numint}});
    // The inner joins give no row when the document has no matching LOCAL or FILIAL, and the call
    // then receives an empty CNPJ. Otherwise it is the root followed directly by the
    // establishment.
    const QString cnpj = prestador.empty() ? QString()
                                           : prestador.front().Texto(QStringLiteral("RaizCNPJ")) + prestador.front().Texto(QStringLiteral("ESTAB"));
    ContextoNFSe contexto;
    contexto.Ambiente = AmbienteDaNFSe(pedido.Ambiente);
    contexto.TempoLimiteSegundos = pedido.TempoLimiteSegundos;
    const RetornoNFSe resposta = LerRespostaPeloBanco(
        empresa, servico.EnviarCancelamento(contexto, doc.Texto(QStringLiteral("Chave")), pedido.Motivo, pedido.Justificativa, pedido.Versao, cnpj,
                                            pedido.Momento));
    // LerRespostaPeloBanco returns an answer without text untouched and copies Enviado in the
    // other case, so a request stopped before sending still carries its own reason in mensagem.
    if (!resposta.Enviado)
        throw EErro(resposta.mensagem);
    const DecisaoDoCancelamento d = DecidirCancelamento(resposta, pedido.Motivo, pedido.Justificativa);
    ResultadoDoCancelamento r;
    r.Acao = d.Acao;
    r.Status = estado::Emitida;
    r.Painel = QStringList{d.Linhas.Linha1, d.Linhas.Linha2};
    // This action writes nothing: the row stays at "6" and the result carries only the decision's
    // two panel lines.
    if (d.Acao == AcaoDoCancelamento::Nada)
        return r;
    db::TransactionGuard t(empresa);
    // Both statements move the row from '6' to '7'. Cancelar also stores the XML and date of the
    // answer; the other remaining action records the motive and justification and leaves those two
    // columns as they were.
    const QString sql = d.Acao == AcaoDoCancelamento::Cancelar
                            ? QStringLiteral("update LoteEnvioNFE set StatusInterno = '7', XML_Cancelamento = :Xml, DataCancelamento = :Data, "
                                             "JustificativaCancelamento = :Just, Motivo = :Motivo where ID_DadosNFE = :Id and StatusInterno = '6'")
                            : QStringLiteral("update LoteEnvioNFE set StatusInterno = '7', JustificativaCancelamento = :Just, Motivo = :Motivo "
                                             "where ID_DadosNFE = :Id and StatusInterno = '6'");
    // The list must follow the statement chosen above, since Xml and Data have placeholders only
    // in the first one. The processing time is stored in local time, and an invalid one is bound
    // as an empty value.
    db::Params p = d.Acao == AcaoDoCancelamento::Cancelar
                       ? parametrosDoCancelamento({{"Xml", QString::fromUtf8(resposta.xml)},
                                                   {"Data", resposta.dataHoraProcessamento.isValid() ? QVariant(resposta.dataHoraProcessamento.toLocalTime())
                                                                                                     : QVariant()},
                                                   {"Just", d.Justificativa},
                                                   {"Motivo", d.Motivo},
                                                   {"Id", id}})
                       : parametrosDoCancelamento({{"Just", d.Justificativa}, {"Motivo", d.Motivo}, {"Id", id}});
    // The row count is the concurrency test. If another station took the row out of '6' during the
    // call, the condition matches no row, the count is 0 and the throw leaves before the commit.
    if (empresa.execute(sql, p) != 1)
        throw EErro(QStringLiteral("A NFSe mudou de status durante o cancelamento. Pesquise novamente."));
    t.commit();
    r.Status = estado::Cancelada;
    return r;
}

} // namespace nfsenacional
