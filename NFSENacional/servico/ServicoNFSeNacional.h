#pragma once
// The national NFS-e component: the DPS signed with the branch's certificate and sent to the
// national system (Sefin Nacional) over HTTPS, the queries of a DPS, of an NFS-e and of its
// cancellation, and the cancellation event. Every answer is read into one row (`RetornoNFSe`),
// the columns the desk reads by name.
#include "nfe/servico/ServicoNFe.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

namespace nfe {
class CertificadoDigital;
}

namespace nfsenacional {

// The base address of the national system for an environment: `[NFSe] <environment>.Sefin` of
// tessela.instalacao.ini ("2.Sefin"), https only; raises EErro when there is none.
QString EnderecoDaSefinNacional(int ambiente);
void DefinirEnderecoDaSefinNacional(int ambiente, const QString &endereco);

// The environment a branch's `AmbienteNFSe` sends to: "1" production; "2", empty or any other
// value homologation, so a branch left unset never issues in production. The desk's look and its
// calls both take it from here.
int AmbienteDaNFSe(const QString &ambienteNFSe);

struct ContextoNFSe {
    int Ambiente = 2; // 1 production, 2 homologation
    nfe::ProxyDoServico Proxy;
    int TempoLimiteSegundos = 60;
};

namespace status {
inline const QString SemResposta = QStringLiteral("0"); // nothing came back, or nothing went out
inline const QString Aceito = QStringLiteral("201");    // a DPS or a cancellation accepted
inline const QString Encontrado = QStringLiteral("200"); // a query that found what it asked
}
inline const QString kCodigoDpsJaRecebida = QStringLiteral("E0014");
inline const QString kCodigoJaCancelada = QStringLiteral("E0840");

// The answer's row.
struct RetornoNFSe {
    QString status = status::SemResposta; // the HTTP status of the answer
    qint64 nNFSe = 0;
    QString ChaveAcesso;
    QByteArray xml; // the NFS-e (or the event) the answer carries
    QString cStat;
    QDateTime dataHoraProcessamento;
    QString mensagem, codigo, descricao, complemento; // on refusal
    bool Enviado = false;  // a request went out
    QByteArray Texto;      // the answer as it came (its HTTP status, a line end, the body), for the database to read
    QByteArray Requisicao; // the signed document sent, when there was one
};
// Reads an answer of the national system: its JSON body, the documents in it (gzip, base64) and
// their number and status. A body that is no JSON is a refusal with no code.
RetornoNFSe LerRetornoNFSe(int statusHttp, const QByteArray &corpo);

QByteArray Gzip(const QByteArray &dados);
// Empty when the data are not gzip or grow past 16 MB.
QByteArray Gunzip(const QByteArray &dados);

// The cancellation event (101101) of the NFS-e `chave`, unsigned: its infPedReg's Id is "PRE",
// the key, the event's code and its sequence "001".
struct PedidoDeCancelamentoNFSe {
    int Ambiente = 2;
    QString Chave;      // 50 digits
    QString CNPJAutor;  // the provider's
    QString cMotivo;    // "1", "2" or "9"
    QString xMotivo;    // 15 to 255 characters
    QString Versao;     // the application's version text
    QDateTime Momento;
};
// Empty, with the reason in `recusa`, when a field does not fit.
QByteArray MontarPedidoDeCancelamento(const PedidoDeCancelamentoNFSe &pedido, QString *recusa = nullptr);

class ServicoNFSeNacional {
public:
    explicit ServicoNFSeNacional(std::shared_ptr<const nfe::CertificadoDigital> certificado = {});

    // The enveloped signature of infDPS; raises EErro without certificate or for a text that is no DPS.
    QByteArray AssinarDPS(const QByteArray &dps) const;

    // Signs the DPS and sends it; 201 brings the NFS-e.
    RetornoNFSe EnviarDPS(const ContextoNFSe &contexto, const QByteArray &dpsNaoAssinado) const;
    // 200 brings the access key of the NFS-e the DPS became.
    RetornoNFSe ConsultarDPS(const ContextoNFSe &contexto, const QString &idDps) const;
    // 200 brings the NFS-e.
    RetornoNFSe ConsultarNFSe(const ContextoNFSe &contexto, const QString &chave) const;
    // 200 when the NFS-e has its cancellation event.
    RetornoNFSe ConsultarCancelamento(const ContextoNFSe &contexto, const QString &chave) const;
    // The motive's code is the first character of `motivo` ("1 - Erro na emissão" sends "1"):
    // only 1, 2 and 9 go out, and a justification of 15 to 255 characters; else nothing is sent.
    RetornoNFSe EnviarCancelamento(const ContextoNFSe &contexto, const QString &chave, const QString &motivo, const QString &justificativa,
                                   const QString &versao, const QString &cnpjAutor, const QDateTime &momento) const;

private:
    RetornoNFSe chamar(const ContextoNFSe &contexto, const QByteArray &metodo, const QString &caminho, const QByteArray &corpo) const;
    std::shared_ptr<const nfe::CertificadoDigital> certificado_;
};

} // namespace nfsenacional
