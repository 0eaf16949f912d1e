/*
 * Talks to the messaging gateway over HTTPS: it asks for an instance's status, fetches its pairing
 * picture and disconnects it. The three public calls go through Chamar, which checks the arguments
 * and the configuration, deciphers the client token, sends the GET and parses the reply as a JSON
 * object. The configuration is copied into the object at construction, so a later change reaches
 * only objects made afterwards. Failures of the network and of the parser are turned into EErro
 * here.
 */
#include "masterdata/maladireta/GatewayMensagens.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "masterdata/maladireta/ServicoWeb_p.h"

#include <QByteArray>
#include <QJsonObject>
#include <QUrl>

namespace {

// Returns a reference to one static object, so the setter and the reader below share it. Being
// local to the function, it is built at first use.
std::optional<TConfiguracaoGatewayMensagens> &configuracaoDosTestes()
{
    static std::optional<TConfiguracaoGatewayMensagens> c;
    return c;
}

const QString kPrefixoDoErro = QStringLiteral("Gateway de mensagens: ");

}

TConfiguracaoGatewayMensagens LerConfiguracaoGatewayMensagens()
{
    // A configuration set by DefinirConfiguracaoGatewayMensagens wins outright: the section is
    // then not read and nothing is merged from it.
    if (configuracaoDosTestes())
        return *configuracaoDosTestes();
    const masterdata::TSecaoDeServicoWeb secao(QStringLiteral("MalaDireta"));
    TConfiguracaoGatewayMensagens c;
    secao.Preencher(c);
    // Stays enciphered in the structure; Chamar deciphers it just before each request.
    c.TokenClienteCifrado = secao.Valor(QStringLiteral("TokenCliente"));
    return c;
}

void DefinirConfiguracaoGatewayMensagens(const std::optional<TConfiguracaoGatewayMensagens> &configuracao)
{
    configuracaoDosTestes() = configuracao;
}

TGatewayMensagens::TGatewayMensagens(TConfiguracaoGatewayMensagens configuracao) : configuracao_(std::move(configuracao)) {}

// Blanks alone count as empty, so an instance of "  " is refused just as "" is.
bool TGatewayMensagens::PodeChamar(const QString &instancia, const QString &token)
{
    return !instancia.trimmed().isEmpty() && !token.trimmed().isEmpty();
}

// The refusals come before the client is built, so a bad setup fails without any traffic. Their
// order also decides which message shows when several things are wrong, the operator's own input
// being checked first.
QJsonObject TGatewayMensagens::Chamar(const QString &instancia, const QString &token, const QStringList &sufixo) const
{
    if (!PodeChamar(instancia, token))
        throw EErro(QStringLiteral("Informe a instância e o token da mala direta."));
    if (configuracao_.Endereco.isEmpty())
        throw EErro(kPrefixoDoErro + QStringLiteral("o endereço do gateway não está configurado nesta instalação "
                                                    "([MalaDireta] Endereco de tessela.instalacao.ini)."));
    // An address without a scheme has an empty one and is refused here too. The test ignores case.
    if (!QUrl(configuracao_.Endereco).scheme().startsWith(QLatin1String("https"), Qt::CaseInsensitive))
        throw EErro(kPrefixoDoErro + QStringLiteral("o endereço do gateway configurado nesta instalação não é HTTPS."));
    if (configuracao_.TokenClienteCifrado.isEmpty())
        throw EErro(kPrefixoDoErro + QStringLiteral("o token de cliente do gateway não está configurado nesta instalação "
                                                    "([MalaDireta] TokenCliente de tessela.instalacao.ini)."));
    if (!EhSegredoCifrado(configuracao_.TokenClienteCifrado))
        throw EErro(kPrefixoDoErro + QStringLiteral("o token de cliente do gateway desta instalação não está cifrado; "
                                                    "grave-o pela rotina de segredos."));
    const QString tokenCliente = DecifrarSegredo(configuracao_.TokenClienteCifrado);

    net::ClientSettings ajustes;
    ajustes.caFile = configuracao_.ArquivoDeCertificados;
    ajustes.timeoutSeconds = configuracao_.TempoLimite;
    // Connecting may take at most 15 seconds and never longer than the whole call: a limit of 30
    // gives 15, a limit of 10 gives 10.
    ajustes.connectTimeoutSeconds = std::min(configuracao_.TempoLimite, 15);
    // Two mebibytes, 2,097,152 bytes.
    ajustes.maxResponseBytes = 2 << 20;
    const net::HttpClient cliente(ajustes);
    // Each entry is one path segment. For the picture the list is instance, "token", token,
    // "qr-code", "image".
    QStringList pecas{instancia.trimmed(), QStringLiteral("token"), token.trimmed()};
    pecas += sufixo;
    net::Response resposta;
    try {
        resposta = cliente.get(net::buildUrl(configuracao_.Endereco, pecas), {{"Client-Token", tokenCliente.toUtf8()}});
    } catch (const net::Error &e) {
        throw EErro(kPrefixoDoErro + e.message());
    }
    if (!resposta.ok())
        throw EErro(kPrefixoDoErro + QStringLiteral("o gateway respondeu com o código %1.").arg(resposta.status));
    // The parser's own message is dropped for a fixed text, so no piece of the reply reaches the
    // operator.
    try {
        return net::parseObject(resposta.body);
    } catch (const net::Error &) {
        throw EErro(kPrefixoDoErro + QStringLiteral("a resposta do gateway não é o JSON esperado."));
    }
}

bool TGatewayMensagens::Status(const QString &instancia, const QString &token) const
{
    return net::memberText(Chamar(instancia, token, {QStringLiteral("status")}), QStringLiteral("connected")) == u"true";
}

TQrCodeMalaDireta TGatewayMensagens::QrCode(const QString &instancia, const QString &token) const
{
    const QJsonObject resposta = Chamar(instancia, token, {QStringLiteral("qr-code"), QStringLiteral("image")});
    TQrCodeMalaDireta qr;
    qr.Conectado = net::memberText(resposta, QStringLiteral("connected")) == u"true";
    // The picture is decoded only when not connected; a connected reply may lack it without
    // causing an error, and Imagem then stays null.
    if (!qr.Conectado)
        qr.Imagem = DecodificarImagem(net::memberText(resposta, QStringLiteral("value")));
    return qr;
}

void TGatewayMensagens::Desconectar(const QString &instancia, const QString &token) const
{
    Chamar(instancia, token, {QStringLiteral("disconnect")});
}

QImage TGatewayMensagens::DecodificarImagem(const QString &valor)
{
    // The data starts 7 characters on, the length of "base64,". In "data:image/png;base64,iVBO"
    // the marker is at 15, so decoding starts at 22.
    const qsizetype inicio = valor.indexOf(QLatin1String("base64,"));
    if (inicio < 0)
        throw EErro(kPrefixoDoErro + QStringLiteral("o qrCode recebido não traz a imagem em Base64."));
    // With this option one invalid character fails the whole decoding instead of being skipped, so
    // a damaged text does not pass as a shorter picture.
    const auto decodificado = QByteArray::fromBase64Encoding(valor.mid(inicio + 7).trimmed().toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    QImage imagem;
    if (!decodificado || decodificado.decoded.isEmpty() || !imagem.loadFromData(decodificado.decoded, "PNG"))
        throw EErro(kPrefixoDoErro + QStringLiteral("a imagem do qrCode recebida não pôde ser lida."));
    return imagem;
}
