#pragma once
// The CT-e component: the access key, the text, its signature and the tax authority's services
// of layout 2.00 (reception, result, query, status) over SOAP 1.2, by the set of web services
// that serves the branch's state. The certificate is the branch's PKCS#12 file, read as the
// notes read it.
#include "CTE/xml/ConstrutorCTe.h"
#include "Repositorio/core/EMailDaFilial.h"
#include "nfe/balcao/CertificadoDoBalcao.h"
#include "nfe/servico/ServicoNFe.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <span>

namespace db {
class Connection;
}
namespace nfe {
class CertificadoDigital;
}

namespace cte {

// The set of web services (siglaWS) that serves each state; a state outside it has none.
struct SiglaDoEstado {
    const char *Estado;
    const char *Sigla;
};
std::span<const SiglaDoEstado> SiglasDosEstados(); // the 27 states
QString SiglaWSDoEstado(const QString &estado);
// A document generated in SCAN contingency ('3') goes to "SCAN", any other to the branch's set.
QString SiglaDoDocumento(const QString &contingencia, const QString &siglaDaFilial);

enum class ServicoWebCTe { Recepcao, RetRecepcao, Consulta, StatusServico, Cancelamento, Inutilizacao, RecepcaoEvento };
struct DescricaoDoServicoCTe {
    ServicoWebCTe Servico;
    const char *Nome;   // its name in the settings and its namespace: "CteRecepcao"
    const char *Metodo; // its operation: "cteRecepcaoLote"
};
std::span<const DescricaoDoServicoCTe> ServicosWebCTe();
const DescricaoDoServicoCTe &DescricaoDoServicoWebCTe(ServicoWebCTe servico);
// The address: `[CTe] <siglaWS>.<environment>.<name>` of tessela.instalacao.ini ("RS.2.CteRecepcao").
QString EnderecoDoServicoCTe(const QString &siglaWS, int ambiente, ServicoWebCTe servico);
void DefinirEnderecoDoServicoCTe(const QString &siglaWS, int ambiente, ServicoWebCTe servico, const QString &endereco);
// The SOAP 1.2 envelope: cteCabecMsg with the state's code and the message's layout ("2.00"; the
// events' "1.00"), the message in cteDadosMsg.
QByteArray EnvelopeCTe(ServicoWebCTe servico, const QString &cUF, const QByteArray &mensagem);

namespace codigo {
inline constexpr int SemResposta = 0;
inline constexpr int Autorizado = 100;
inline constexpr int Cancelado = 101;
inline constexpr int Inutilizado = 102;
inline constexpr int LoteRecebido = 103;
inline constexpr int LoteEmProcessamento = 105;
inline constexpr int LoteProcessado = 104;
inline constexpr int EmOperacao = 107;
inline constexpr int Paralisado = 108;
inline constexpr int ParalisadoSemPrevisao = 109;
inline constexpr int Denegado = 110;
inline constexpr int JaCancelado = 420;
inline constexpr int Duplicidade = 204;
inline constexpr int EventoRegistrado = 135;
inline constexpr int RecusadoAntesDoEnvio = 5998; // nothing went out: the text, the key or the service
inline constexpr int RespostaIlegivel = 5999;
}

// What each call names: the set of services, the branch's state code, the environment.
struct ContextoCTe {
    QString SiglaWS;
    QString cUF;
    int Ambiente = 2;
    nfe::ProxyDoServico Proxy;
};

struct RespostaCTe {
    int Codigo = codigo::SemResposta;
    QString Mensagem;               // readable, for the desk's pane
    QByteArray Requisicao, Retorno; // the message sent and the answer's result element
    QString Recibo;                 // the batch's receipt (103)
    QString Protocolo, DataHora;    // the CT-e's protocol (its own infProt)
    QByteArray ProcCTe;             // the authorised document (100); the cancellation's procCancCTe (101)
    QByteArray ProtCTe;             // the answer's protCTe, when it has one
    QByteArray CTeAssinado;         // EnviaCTe: the signed batch (enviCTe) that went out
    bool Enviado = false;           // a request went out
};

// A range of numbers to disable: the branch's state code and CNPJ, the year of two digits, the
// series ("0" for none) and the first and last number.
struct PedidoDeInutilizacaoCTe {
    QString cUF, Ano, CNPJ, Modelo = QStringLiteral("57"), Serie, NumeroInicial, NumeroFinal, Justificativa;
};
inline constexpr qint64 kMaximoDaFaixaInutilizada = 1000;

// The requests as they are signed (their infCanc and infInut carry the Id the signature names).
// Empty, with the reason, when a field does not fit: a key of other than 44 digits with its check
// digit, a protocol of other than 15 digits, a justification outside 15 to 255 characters, a
// range reversed or of more than kMaximoDaFaixaInutilizada numbers.
struct PedidoAssinavel {
    QByteArray Texto;
    QString Recusa;
};
PedidoAssinavel MontarCancCTe(int ambiente, const QString &chave, const QString &protocolo, const QString &justificativa);
PedidoAssinavel MontarInutCTe(int ambiente, const PedidoDeInutilizacaoCTe &pedido);
// The correction letter (event 110110, layout 1.00) of the CT-e `chave` issued by `cnpj`: its
// sequence (1 to 20), the text (15 to 1,000 characters) and the moment with its offset.
PedidoAssinavel MontarCCeCTe(int ambiente, const QString &cUF, const QString &cnpj, const QString &chave, int sequencia, const QString &texto,
                             const QDateTime &momento);

class ServicoCTe {
public:
    explicit ServicoCTe(std::shared_ptr<const nfe::CertificadoDigital> certificado = {});
    QString Versao() const;

    // The key, its code drawn from the cryptographic random source.
    ChaveCTe CriaChaveCTeNovo(const CamposDaChave &campos) const;
    // The text of a document; refused without text (see MontarXmlCTe).
    ResultadoXmlCTe MontarCTe(const DocumentoCTe &documento, const PedidoDeXmlCTe &pedido) const;
    // The enveloped signature of infCte; raises EErro without certificate or for a text that is no CT-e.
    QByteArray AssinarCTe(const QByteArray &xml) const;

    // The branch's certificate (`arquivo`, its CertificadoDigital) opened with its password, and
    // the line the desk shows: found by the name typed, or chosen in its place.
    static nfe::EscolhaDoCertificado PegaNomeCertificado(db::Connection &empresa, const QString &filial, const QString &arquivo,
                                                         const QString &nome);

    RespostaCTe ConsultaStatus(const ContextoCTe &contexto) const;
    // The signed CT-e in a batch `idLote`: checked against the schema and its signature first,
    // and sent only while the status service answers 107; else nothing goes out. The CT-e may
    // be given inside a batch sent before; the batch that went out comes back in CTeAssinado.
    RespostaCTe EnviaCTe(const ContextoCTe &contexto, const QByteArray &cteAssinado, qint64 idLote) const;
    // The batch's result by its receipt; 100 brings the authorised document (cteProc).
    RespostaCTe BuscaCTe(const ContextoCTe &contexto, const QByteArray &cteAssinado, const QString &recibo) const;
    RespostaCTe ConsultaCT(const ContextoCTe &contexto, const QString &chave) const;
    // The authorised CT-e cancelled, the request signed and checked against the schema first;
    // 101 brings procCancCTe (the request and the answer) in ProcCTe.
    RespostaCTe CancelaCT(const ContextoCTe &contexto, const QString &chave, const QString &protocolo, const QString &justificativa) const;
    // A range disabled, signed and checked likewise; 102 brings the protocol.
    RespostaCTe InutilizaNroCT(const ContextoCTe &contexto, const PedidoDeInutilizacaoCTe &pedido) const;
    // The correction letter, signed and checked likewise; 135 brings procEventoCTe in ProcCTe.
    RespostaCTe EnviaCCe(const ContextoCTe &contexto, const QString &cnpj, const QString &chave, int sequencia, const QString &texto,
                         const QDateTime &momento) const;

    // The authorised document: the signed CT-e (alone, in its batch or in a cteProc) and its
    // protocol in cteProc.
    static QByteArray CriaProcCTe(const QByteArray &cteAssinado, const QByteArray &protCTe);
    // The signed CT-e itself, out of the batch or the authorised document that holds it.
    static QByteArray CTeDoTexto(const QByteArray &texto);

    // The mail through the branch's own account (EnviarEMailDaFilial).
    static void EnvEmail(db::Connection &empresa, const QString &filial, const mail::Message &mensagem, const TOpcoesEnvioDaFilial &opcoes = {});

private:
    RespostaCTe chamar(const ContextoCTe &contexto, ServicoWebCTe servico, const QByteArray &mensagem) const;
    // Signs `pedido` by its element `elemento`, checks it and calls; nothing goes out when it fails.
    RespostaCTe assinarEChamar(const ContextoCTe &contexto, ServicoWebCTe servico, const PedidoAssinavel &pedido, const char *elemento) const;
    std::shared_ptr<const nfe::CertificadoDigital> certificado_;
};

} // namespace cte
