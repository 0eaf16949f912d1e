#pragma once
// The tax authority's web services of layout 4.00: their names and methods, the address of each
// per service code and environment (installation settings), and one SOAP 1.2 call over HTTPS
// with the branch's certificate presented to the server.
#include "nfe/servico/ServicoNFe.h"

#include <QByteArray>
#include <QString>
#include <span>

namespace nfe {

class CertificadoDigital;

// Recepcao2 and RetRecepcao2: layout 2.00's reception of a batch and its result.
enum class ServicoWeb { Autorizacao, RetornoAutorizacao, ConsultaProtocolo, StatusServico, Inutilizacao, RecepcaoEvento, Recepcao2, RetRecepcao2 };

struct DescricaoDoServicoWeb {
    ServicoWeb Servico;
    const char *Nome;   // the service's name in its namespace and in the settings: "NFeAutorizacao4"
    const char *Metodo; // its one operation: "nfeAutorizacaoLote"
};
std::span<const DescricaoDoServicoWeb> ServicosWeb();
const DescricaoDoServicoWeb &DescricaoDoServico(ServicoWeb servico);

// The address of a service: the one set by DefinirEnderecoDoServicoWeb, else the installation's
// `[NFe] <code>.<environment>.<name>` ("SVRS.2.NFeAutorizacao4"); the code in capitals. Raises
// EErro naming the key when there is none, and when it is not https.
QString EnderecoDoServicoWeb(const QString &sigla, int ambiente, ServicoWeb servico);
void DefinirEnderecoDoServicoWeb(const QString &sigla, int ambiente, ServicoWeb servico, const QString &endereco);
void LimparEnderecosDosServicosWeb();
// The same for any section of the installation's file ("CTe") and key ("RS.2.CteRecepcao"):
// set by DefinirEnderecoDaInstalacao, else the file's; https only, none raises EErro.
QString EnderecoDaInstalacao(const QString &secao, const QString &chave);
void DefinirEnderecoDaInstalacao(const QString &secao, const QString &chave, const QString &endereco);
// The file of the certification authorities trusted for the services (PEM); empty is the
// system's store.
void DefinirAutoridadesDosServicosWeb(const QString &arquivoPem);
QString AutoridadesDosServicosWeb();

// The SOAP 1.2 envelope of a message (an XML element without declaration).
QByteArray EnvelopeSoap12(ServicoWeb servico, const QByteArray &mensagem);

struct RespostaSoap {
    bool Respondeu = false;  // an answer the authority's result element could be read from
    bool Ilegivel = false;   // a reply came (HTTP 2xx) but it holds no service result
    QString Erro;            // why not
    QByteArray Envelope;     // sent
    QByteArray Retorno;      // the result element (retEnviNFe, retConsSitNFe, ...), as received
};
// One call: POST of the envelope with the action in the content type. Raises EErro when the
// service has no address (nothing was sent); the connection and the answer never raise: they
// come back as Respondeu false with the reason.
RespostaSoap ChamarServicoWeb(ServicoWeb servico, const ContextoDoServico &contexto, const CertificadoDigital *certificado,
                              const QByteArray &mensagem);

// One SOAP 1.2 POST of an envelope already made, the action in the content type; the answer
// is the first element inside the body's element `resultadoDoCorpo`. Never raises.
RespostaSoap ChamarSoap12(const QString &endereco, const QByteArray &acao, const QByteArray &envelope, const ProxyDoServico &proxy,
                          const CertificadoDigital *certificado, const char *resultadoDoCorpo, const QString &nomeDoServico);

// The elements of an answer the steps read, parsed as XML (never by position in the text).
struct RetornoDoServico {
    bool Lido = false;
    int cStat = 0;
    QString xMotivo, nRec;
    // The first protocol (protNFe/infProt) when there is one.
    bool TemProtocolo = false;
    int cStatDoProtocolo = 0;
    QString xMotivoDoProtocolo, nProt, dhRecbto, chNFe;
    QByteArray protNFe; // the whole protNFe element, for the authorised document
};
RetornoDoServico LerRetornoDoServico(const QByteArray &xml);

// The authorised document: the signed invoice and its protocol in `nfeProc`.
QByteArray MontarNfeProc(const QByteArray &nfeAssinada, const QByteArray &protNFe, const QByteArray &versao = "4.00");

// The text of the first element of that name anywhere in the XML; empty when none.
QString PrimeiroValorDoXml(const QByteArray &xml, const char *elemento);

// The access key of a signed or unsigned invoice: its infNFe Id without "NFe".
QString ChaveDoXml(const QByteArray &xml);

} // namespace nfe
