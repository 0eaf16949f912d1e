#pragma once
// The municipal (ABRASF) NFS-e component: the batch signed with the branch's certificate and sent
// to the city's web service over HTTPS, and the queries of the batch's situation and of the
// batch. Each document goes in a SOAP envelope; answers are read by their tags, wherever the
// envelope puts them.
#include "nfe/servico/CertificadoNFe.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace nfsenacional::municipal {

// `[NFSe] <environment>.Municipal` of tessela.instalacao.ini, https only; raises EErro without.
QString EnderecoDoServicoMunicipal(int ambiente);
void DefinirEnderecoDoServicoMunicipal(int ambiente, const QString &endereco);

struct RespostaMunicipal {
    bool Respondeu = false; // an answer came back (the component's 5000)
    QString MsgResultado;   // what became of the call
    QString Mensagens;      // ListaMensagemRetorno: "Codigo - Mensagem" per message, one a line
    QString Xml;            // the answer
    QString Protocolo;
    int Situacao = 0;
};

class ServicoNFSeMunicipal {
public:
    explicit ServicoNFSeMunicipal(std::shared_ptr<const nfe::CertificadoDigital> certificado = {}, int tempoLimiteSegundos = 60);

    // The enveloped signature of LoteRps; raises EErro without certificate.
    QByteArray AssinarLote(const QByteArray &lote) const;
    RespostaMunicipal EnviarLote(int ambiente, const QByteArray &lote) const;
    RespostaMunicipal ConsultarSituacaoDoLote(int ambiente, const QString &cnpj, const QString &inscricao, const QString &protocolo) const;
    RespostaMunicipal ConsultarLote(int ambiente, const QString &cnpj, const QString &inscricao, const QString &protocolo) const;
    // The NFS-e of an RPS (its number, series and type).
    RespostaMunicipal ConsultarNfsePorRps(int ambiente, const QString &cnpj, const QString &inscricao, const QString &numero, const QString &serie,
                                          const QString &tipo) const;
    // `numeroNfse`: the year of issue and the number in 11 digits; `codigo` the reason's code.
    RespostaMunicipal CancelarNfse(int ambiente, const QString &cnpj, const QString &inscricao, const QString &numeroNfse,
                                   const QString &codigoMunicipio, const QString &codigo) const;

private:
    RespostaMunicipal chamar(int ambiente, const char *operacao, const QByteArray &documento) const;
    std::shared_ptr<const nfe::CertificadoDigital> certificado_;
    int tempoLimite_;
};

} // namespace nfsenacional::municipal
