#pragma once
// The fiscal-document component: the one object every NF-e step calls to prepare, sign,
// validate, send and consult. The real form validates with libxml2 against the installed
// layout schemas; what it does not carry yet answers CodigoNaoDisponivel with a clear message.
#include <QString>
#include <QStringList>
#include <memory>
#include <functional>

class QWidget;

namespace nfe {

class CertificadoDigital;

// Every operation answers with a code and a message; an operation this installation does not
// carry answers this code, which no caller takes for success.
inline constexpr int CodigoNaoDisponivel = 9999;

// The codes callers test.
namespace codigo {
inline constexpr int CertificadoMaximoSucesso = 5402; // PegaNomeCertificado: up to it, success
inline constexpr int Assinado = 5300;
inline constexpr int XmlValido = 0;
inline constexpr int PreparacaoRecusada = 7321; // also 0: the preparation failed
inline constexpr int Autorizado = 100;
inline constexpr int Denegado = 110;
inline constexpr int EventoRegistrado = 135;
inline constexpr int EventoRegistradoForaDePrazo = 155;
inline constexpr int CanceladoForaDePrazo = 151;
inline constexpr int Cancelado = 101;
inline constexpr int InutilizacaoAceita = 102;
inline constexpr int EmOperacao = 107;
inline constexpr int EmOperacaoComAtraso = 113;
inline constexpr int ProcessoMontado = 6201;
inline constexpr int CertificadoSelecionado = 5401;
inline constexpr int CertificadoLocalizado = 5400; // the name asked for is the certificate's
inline constexpr int FalhaNoCertificado = 5403;
inline constexpr int FalhaNaAssinatura = 5301;
inline constexpr int ProcessoNaoMontado = 6202;
inline constexpr int AutorizadoForaDePrazo = 150;
inline constexpr int LoteProcessado = 104;
inline constexpr int SemResposta = 0; // the authority's answer did not arrive
inline constexpr int RespostaIlegivel = 5999; // an answer arrived that is no service result
}

struct ProxyDoServico {
    QString Endereco, Usuario, Senha;
};

// What every transmission names: the branch's service code, environment (1 production,
// 2 homologation), certificate, layout version, proxy.
struct ContextoDoServico {
    QString Servico;
    int Ambiente = 2;
    QString Certificado;
    QString Versao = QStringLiteral("4.00");
    ProxyDoServico Proxy;
    QString Lote; // the batch identifier a send carries (the record's key in 15 digits)
};

struct Resposta {
    int Codigo = CodigoNaoDisponivel;
    QString Mensagem;
    QString Requisicao, Retorno; // the request sent and the answer received, as text
    QString Protocolo, DataHora, Xml;
    QString Recibo; // the receipt of a batch received for later processing (103)
    QString XmlAssinado; // the signed document a send made, for the protocol's process after it
    QString UrlQRCode;   // the NFC-e's QR code content
};

struct ResultadoDaValidacao {
    int Codigo = CodigoNaoDisponivel; // 0 valid
    QString Mensagem;
    int QuantidadeDeErros = 0;
    QStringList Erros;
};

struct ResultadoDaPreparacao {
    int Numero = 0;
    QString Mensagem;      // its first four characters as a number: 0 or 7321 is a failure
    QString XmlPreparado;
    // The preparation's verdict as the desk reads it from the message.
    static int CodigoDaMensagem(const QString &mensagem);
    bool Sucesso() const
    {
        const int c = CodigoDaMensagem(Mensagem);
        return c != 0 && c != codigo::PreparacaoRecusada;
    }
};

struct PedidoNFCe {
    QString Xml, Certificado, IdCSC, CSC, VersaoQR = QStringLiteral("2"), UrlQRCode, UrlConsulta,
            TipoQR = QStringLiteral("1");
};

struct PedidoDeEvento {
    QString Chave, Protocolo, Texto; // justification or correction text
    int Sequencia = 1;
    QString DataHora;
};

struct PedidoDeInutilizacao {
    QString CodigoUF, Ano, CNPJ, Modelo, Serie, NumeroInicial, NumeroFinal, Justificativa;
};

struct PedidoDeEmail {
    QString Remetente, NomeRemetente, Destinatario, CopiaOculta, Assunto, Mensagem;
    QStringList Arquivos;
    QString Servidor;
    int Porta = 587;
    bool SSL = true;
    QString Usuario, Senha;
};

// The transmissions raise EErro for what keeps a request from going out at all (no
// certificate, no address for the service); what the authority answered, or that no answer
// came, is a code.
class ServicoNFe {
public:
    virtual ~ServicoNFe() = default;
    virtual QString Versao() = 0;
    virtual Resposta PegaNomeCertificado(const QString &nome) = 0;
    virtual Resposta Assinar(const QString &xml, const QString &elemento, const QString &certificado) = 0;
    virtual ResultadoDaValidacao ValidaXML(const QString &xml) = 0;
    virtual ResultadoDaPreparacao PrepararXML(const QString &xml) = 0;
    virtual Resposta AssinarNFCe400(const PedidoNFCe &pedido) = 0;
    virtual Resposta EnviaNFSincrono(const ContextoDoServico &contexto, const QString &xml) = 0;
    // Layout 2.00's reception: the invoice signed and sent in a batch of its own version for
    // later processing; the answer's `Recibo` is asked for with BuscaNFe2G, `Xml` is the batch.
    virtual Resposta EnviaNFe2G(const ContextoDoServico &contexto, const QString &xml) = 0;
    virtual Resposta BuscaNFe2G(const ContextoDoServico &contexto, const QString &xmlAssinado, const QString &recibo) = 0;
    virtual Resposta ConsultaNF2G(const ContextoDoServico &contexto, const QString &chave) = 0;
    virtual Resposta CriaProcNFe2G(const ContextoDoServico &contexto, const QString &xmlAssinado, const QString &protocolo, const QString &cancelamento) = 0;
    virtual Resposta CancelaNFEvento(const ContextoDoServico &contexto, const PedidoDeEvento &pedido) = 0;
    virtual Resposta EnviaCCe2G(const ContextoDoServico &contexto, const PedidoDeEvento &pedido) = 0;
    virtual Resposta InutilizaNroNF2G(const ContextoDoServico &contexto, const PedidoDeInutilizacao &pedido) = 0;
    virtual Resposta ConsultaStatus2G(const ContextoDoServico &contexto, const QString &uf) = 0;
    virtual Resposta EnvEmail(const PedidoDeEmail &pedido) = 0;
    // The certificate the signatures and the HTTPS calls use from now on (the branch's file,
    // opened by the desk); none leaves them answering that no certificate is chosen.
    virtual void DefinirCertificado(std::shared_ptr<const CertificadoDigital>) {}
};

// The component's version this program carries.
QString VersaoDoServicoNFe();

// Makes the component; raises std::runtime_error with the reason when it cannot (the schema
// package missing or unreadable). Tests set their own maker (a scripted fake).
using FabricaDeServicoNFe = std::function<std::unique_ptr<ServicoNFe>()>;
void DefinirFabricaDeServicoNFe(FabricaDeServicoNFe fabrica); // empty puts the real one back
std::unique_ptr<ServicoNFe> CriarServicoNFeReal();

// The program's one object: a new one replaces the one held. When it cannot be made the
// version dialog shows modally (without owner) and the caller ends with EAbort.
ServicoNFe &CriarObjetoNFeUtil2G();
// The object held; null before the first creation.
ServicoNFe *ObjetoNFeUtil2G();
void LiberarObjetoNFeUtil2G();

} // namespace nfe
