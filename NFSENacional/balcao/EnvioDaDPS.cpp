/*
 * Generates the DPS, sends it and records what came back. GerarDPS commits the row at "1" before
 * the call, and the answer is written in a second transaction that requires that same "1". Between
 * the two, the decision may ask the national system again, by DPS identifier or by NFS-e key,
 * before it settles on keeping, refusing or issuing.
 */
#include "NFSENacional/balcao/EnvioDaDPS.h"

#include "NFSENacional/balcao/GeracaoDaDPS.h"
#include "NFSENacional/servico/QrCodeNFSe.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace nfsenacional {

namespace {

db::Params parametrosDoEnvio(std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(QString::fromUtf8(nome))).setValue(valor);
    return p;
}

} // namespace

ResultadoDoEnvioDPS EnviarDPSDoDocumento(db::Connection &empresa, const ServicoNFSeNacional &servico, const PedidoDeEnvioDPS &pedido)
{
    // The generation validates the document and raises its own errors, so nothing is sent for a
    // document it refuses. Its identifier and lot number are used below in place of a new reading.
    const ResultadoDaGeracaoDPS gerado = GerarDPS(empresa, {pedido.Numint, pedido.Pasta});
    ContextoNFSe contexto;
    contexto.Ambiente = AmbienteDaNFSe(pedido.Ambiente);
    contexto.TempoLimiteSegundos = pedido.TempoLimiteSegundos;
    // no transaction is held while the national system answers
    const RetornoNFSe envio = LerRespostaPeloBanco(empresa, servico.EnviarDPS(contexto, gerado.Xml));
    // The two queries are passed as functions that share the context of the sending, and
    // DecidirEnvio chooses if and when to call them. The references they capture stay valid
    // because they are used within this function.
    const DecisaoDoEnvio d = DecidirEnvio(
        envio, gerado.IdDps, [&](const QString &id) { return LerRespostaPeloBanco(empresa, servico.ConsultarDPS(contexto, id)); },
        [&](const QString &chave) { return LerRespostaPeloBanco(empresa, servico.ConsultarNFSe(contexto, chave)); });

    ResultadoDoEnvioDPS r;
    r.Acao = d.Acao;
    // The generation has already left the row at "1", so this is the true status if the decision
    // is to keep it and the function returns without writing.
    r.Status = estado::Gerado;
    r.Painel = QStringList{d.Linhas.Linha1, d.Linhas.Linha2, d.Linhas.Linha3};
    if (d.Acao == AcaoDoEnvio::Manter)
        return r;
    db::TransactionGuard t(empresa);
    // Shared by the refusal and the issue: whichever applies, it must find the row as the
    // generation left it. A count other than 1 means that the row has moved on, and the throw
    // comes before the commit.
    const QString deUm = QStringLiteral(" where ID_DadosNFE = :Id and StatusInterno = '1'");
    if (d.Acao == AcaoDoEnvio::Recusar) {
        if (empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9', Motivo = :Motivo") + deUm,
                            parametrosDoEnvio({{"Motivo", d.Motivo}, {"Id", gerado.IdDadosNfe}})) != 1)
            throw EErro(QStringLiteral("O DPS mudou de status durante o envio. Pesquise novamente."));
        t.commit();
        r.Status = estado::Erro;
        return r;
    }
    // The issue is recorded from the decision's answer and not from the first one, since the
    // decision may have obtained it through a later query.
    const RetornoNFSe &nfse = d.Retorno;
    // Only the first four characters of cStat are stored: "12345" would be written as "1234".
    // XML_Envio, which held the generated DPS, now receives the XML of the answer.
    if (empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '6', Chave = :Chave, XML_Envio = :Xml, StatusSEFAZ = :cStat, "
                                       "DataRecibo = :Data, Motivo = 'Nota Fiscal gerada com sucesso'") +
                            deUm,
                        parametrosDoEnvio({{"Chave", nfse.ChaveAcesso},
                                    {"Xml", QString::fromUtf8(nfse.xml)},
                                    {"cStat", nfse.cStat.left(4)},
                                    {"Data", nfse.dataHoraProcessamento.isValid() ? QVariant(nfse.dataHoraProcessamento.toLocalTime()) : QVariant()},
                                    {"Id", gerado.IdDadosNfe}})) != 1)
        throw EErro(QStringLiteral("O DPS mudou de status durante o envio. Pesquise novamente."));
    // the picture of this NFS-e's own address; none, and the reason told, when it cannot be drawn
    QString erroDoQrCode;
    const QByteArray qrCode = ImagemDoQrCodeNFSe(QString::number(contexto.Ambiente), nfse.ChaveAcesso, &erroDoQrCode);
    // Runs in the same transaction as the lot row, so the number and the issued status are
    // committed together. When the drawing failed, the null written here also clears an earlier
    // picture.
    empresa.execute(QStringLiteral("update DOCREC set NUMDOC = :Numero, QrCodeNFCe = :Qr where NUMINT = :Numint"),
                    parametrosDoEnvio({{"Numero", nfse.nNFSe}, {"Qr", qrCode.isEmpty() ? QVariant() : QVariant(qrCode)}, {"Numint", pedido.Numint}}));
    t.commit();
    r.Status = estado::Emitida;
    r.NumeroNFSe = nfse.nNFSe;
    if (!erroDoQrCode.isEmpty())
        r.Painel << erroDoQrCode;
    return r;
}

} // namespace nfsenacional
