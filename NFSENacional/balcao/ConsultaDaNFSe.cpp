/*
 * Asks the national system about an NFS-e that the lot row says is issued or cancelled, and turns
 * the answers into panel lines. The lot row is only read here; the one possible write fills an
 * empty QR code on the document. The key comes from the row for the request, but from the decision
 * for the picture.
 */
#include "NFSENacional/balcao/ConsultaDaNFSe.h"

#include "NFSENacional/balcao/GeracaoDaDPS.h"

#include "NFSENacional/servico/QrCodeNFSe.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/xml/Registro.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"

namespace nfsenacional {

const char *const kConsultaSoDeNFSeEmitida = "Somente uma NFSe gerada ou cancelada pode ser consultada";

ResultadoDaConsulta ConsultarNFSeDoDocumento(db::Connection &empresa, const ServicoNFSeNacional &servico, qint64 numint,
                                             const QString &ambiente, int tempoLimiteSegundos)
{
    // TemQrCode brings back a letter in place of the picture, which is enough to decide whether
    // one must be drawn. A document without a lot row reads as status '0' and is refused below.
    const auto linhas = nfe::LerRegistros(empresa,
                                          QStringLiteral("select coalesce(l.StatusInterno, '0') as Status, l.Chave, "
                                                         "case when d.QrCodeNFCe is null then 'N' else 'S' end as TemQrCode "
                                                         "from DOCREC d left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DadosNFE where d.NUMINT = :N"),
                                          {{QStringLiteral("N"), numint}});
    if (linhas.empty())
        throw EErro(QStringLiteral("A nota de serviço %1 não foi encontrada.").arg(numint));
    const nfe::Registro &doc = linhas.front();
    const QString status = doc.Texto(QStringLiteral("Status"));
    if (status != estado::Emitida && status != estado::Cancelada)
        throw EErro(QString::fromUtf8(kConsultaSoDeNFSeEmitida));
    ContextoNFSe contexto;
    contexto.Ambiente = AmbienteDaNFSe(ambiente);
    contexto.TempoLimiteSegundos = tempoLimiteSegundos;
    // The cancellation query is handed over as a function, so it runs only if DecidirConsulta
    // calls it, with the key that it supplies. Both answers go through the database reading first.
    const DecisaoDaConsulta d =
        DecidirConsulta(LerRespostaPeloBanco(empresa, servico.ConsultarNFSe(contexto, doc.Texto(QStringLiteral("Chave")))),
                        [&](const QString &chave) { return LerRespostaPeloBanco(empresa, servico.ConsultarCancelamento(contexto, chave)); });
    ResultadoDaConsulta r;
    r.Encontrada = d.Encontrada;
    r.Painel = QStringList{d.Linhas.Linha1, d.Linhas.Linha2, d.Linhas.Linha3};
    if (d.Encontrada && doc.Texto(QStringLiteral("TemQrCode")) == u"N") {
        QString erro;
        const QByteArray png = ImagemDoQrCodeNFSe(QString::number(contexto.Ambiente), d.ChaveAcesso, &erro);
        // A picture that cannot be drawn does not fail the query: its reason becomes one more
        // panel line and the column stays null, so a later query tries again.
        if (png.isEmpty())
            r.Painel << erro;
        else {
            db::Params p;
            p.add(db::Param(QStringLiteral("Qr"))).setValue(png);
            p.add(db::Param(QStringLiteral("N"))).setValue(numint);
            // The null test is repeated in the update so that a picture stored meanwhile is kept.
            // No row changed is then a normal outcome, which is why the count is not checked.
            empresa.execute(QStringLiteral("update DOCREC set QrCodeNFCe = :Qr where NUMINT = :N and QrCodeNFCe is null"), p);
        }
    }
    return r;
}

} // namespace nfsenacional
