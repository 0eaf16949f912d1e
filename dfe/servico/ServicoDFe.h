#pragma once
// The NF-e component for received documents: the national distribution (distDFeInt 1.01) by
// NSU and by access key, the recipient's manifestation (envConfRecebto) and the codes the
// callers rely on. Requests are checked against the layout's schemas before they go out and
// answers after they come; the certificate, signature and SOAP 1.2 call are the notes' own.
#include "nfe/servico/ServicoNFe.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace nfe {
class CertificadoDigital;
}

namespace dfe {

namespace codigo {
inline constexpr int SemResposta = 0;
inline constexpr int EventoRegistrado = 135;
inline constexpr int NenhumDocumento = 137;
inline constexpr int DocumentoLocalizado = 138;
inline constexpr int EventoJaRegistrado = 573;
inline constexpr int ForaDoPrazo = 596;
inline constexpr int Cancelada = 653;
inline constexpr int Denegada = 654;
inline constexpr int DocumentoEntregue = 8000;
inline constexpr int RecusadoAntesDoEnvio = 5998; // nothing went out: the key, the request or the service
inline constexpr int RespostaIlegivel = 5999;
}

// What a code means to the callers.
enum class SentidoDoCodigo { EventoRegistrado, DocumentoEntregue, NadaEncontrado, ForaDoPrazo, Cancelada, Denegada, Outro };
struct CodigoDFe {
    int cStat;
    const char *Operacoes; // the calls that answer it
    SentidoDoCodigo Sentido;
};
std::span<const CodigoDFe> TabelaDosCodigos();
SentidoDoCodigo SentidoDe(int cStat);
// The status a key query gives the row: "C" cancelled, "D" denied, any other "A".
QString StatusDoCodigo(int cStat);

// The recipient's events: 1 acknowledgement (210210), 2 operation not recognised (210220); 0
// sends nothing of its own.
struct TipoDeManifestacao {
    int tpEvento;
    const char *Codigo;
    const char *Descricao;
};
std::span<const TipoDeManifestacao> TiposDeManifestacao();

// The key's refusals, checked before any call; empty when the key is sound.
QString RecusaDaChave(const QString &chave);

// One line of a distribution's text: characters 1 to 15 the NSU, 17 to 51 the type, 53 on the XML.
struct LinhaDistribuida {
    qint64 NSU = 0;
    QString Tipo;
    QByteArray Xml;
    // A summary or full NF-e out of the schema it names: why; such a document is not kept.
    QString Recusa;
};
// Why a delivered document is out of its schema (resNFe 1.01 or procNFe 4.00, by the line's
// type); empty when valid or of another type.
QString RecusaDoDocumento(const QString &tipo, const QByteArray &xml);
QString MontarLinha(const LinhaDistribuida &linha);
// The line read back; NSU 0 when the first 15 characters are no number of 32 bits.
LinhaDistribuida LerLinha(const QString &texto);

// What the calls name: the environment, the branch's CNPJ (14 digits) and its state's code.
struct ContextoDFe {
    int Ambiente = 2;
    QString CNPJ;
    QString cUF;
    nfe::ProxyDoServico Proxy;
};

struct RespostaDFe {
    int Codigo = codigo::SemResposta;
    QString Mensagem;               // readable, for the desk's result box
    QByteArray Requisicao, Retorno; // the message sent and the answer's result element
    bool Enviado = false;
    QString verAplic, dhResp, ultNSU, maxNSU;
    std::vector<LinhaDistribuida> Documentos; // each docZip unpacked, in the answer's order
    QString Protocolo, DataHora;              // the event's, when registered
};

// The requests as they go out.
QByteArray MontarDistNSU(const ContextoDFe &contexto, const QString &ultNSU);
QByteArray MontarConsNSU(const ContextoDFe &contexto, const QString &nsu);
QByteArray MontarConsChNFe(const ContextoDFe &contexto, const QString &chave);
// The unsigned event of the recipient: cOrgao 91, the branch as author, sequence 1.
QByteArray MontarManifestacao(int ambiente, const QString &cnpj, const QString &chave, int tpEvento, const QString &dhEvento);

// The address of the distribution: `[NFe] AN.<environment>.NFeDistribuicaoDFe` of the installation.
QString EnderecoDaDistribuicao(int ambiente);
void DefinirEnderecoDaDistribuicao(int ambiente, const QString &endereco);

class ServicoDFe {
public:
    explicit ServicoDFe(std::shared_ptr<const nfe::CertificadoDigital> certificado = {});
    QString Versao() const;

    RespostaDFe DistNSU(const ContextoDFe &contexto, const QString &ultNSU) const;
    RespostaDFe ConsNSU(const ContextoDFe &contexto, const QString &nsu) const;
    RespostaDFe ConsChNFe(const ContextoDFe &contexto, const QString &chave) const;
    // The event signed and checked against its schema; 135 and 573 are registered.
    RespostaDFe EnviaManDest(const ContextoDFe &contexto, const QString &chave, int tpEvento, const QString &dhEvento) const;

private:
    RespostaDFe distribuir(const ContextoDFe &contexto, const QByteArray &mensagem) const;
    std::shared_ptr<const nfe::CertificadoDigital> certificado_;
};

} // namespace dfe
