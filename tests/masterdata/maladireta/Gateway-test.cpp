// The gateway client against the loopback HTTPS gateway: the three calls with the contract's
// client token, the pieces of the address, no call without them, the QR picture decoded in
// memory and errors that carry no secret.
#include "ApoioMalaDireta.h"

#include "Repositorio/core/Excecoes.h"
#include "masterdata/maladireta/GatewayMensagens.h"

#include <functional>

namespace gateway {

using namespace maladireta;

const QString kInstancia = QStringLiteral("3C1A-instância");
const QString kToken = QStringLiteral("Token-da-Instancia-0042");
// Written out by hand instead of built from the two constants, so the client's encoding is
// compared with fixed text: the "â" of the instance must arrive as its two UTF-8 bytes, %C3%A2. A
// change to kInstancia or kToken has to be repeated here.
const QByteArray kCaminho = "/instances/3C1A-inst%C3%A2ncia/token/Token-da-Instancia-0042/";

class Gateway : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key file is chosen first because ConfigurarGateway() enciphers the client token, and
        // that needs the key.
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
        ConfigurarGateway(servidor);
    }
    void TearDown() override
    {
        // Both settings live outside the fixture, so they are undone here; the next test would
        // otherwise start with the address of a server that no longer exists.
        DefinirConfiguracaoGatewayMensagens(std::nullopt);
        DefinirArquivoDaChaveDeSegredos({});
    }
    // Returns the message of the EErro raised by the call. If nothing is raised the test is marked
    // as failed and goes on with an empty text; an exception of another type is not caught here.
    static QString erroDe(const std::function<void()> &chamada)
    {
        try {
            chamada();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        ADD_FAILURE() << "no error raised";
        return {};
    }
    static void semSegredos(const QString &mensagem)
    {
        // "instances" is a piece of the base address: it catches a message that quotes the URL,
        // where the instance would be percent-encoded and so escape a search for its plain text.
        for (const QString &segredo : {kToken, kTokenCliente, kInstancia, QStringLiteral("instances")})
            EXPECT_FALSE(mensagem.contains(segredo)) << mensagem.toStdString();
    }

    testsupport::PastaTemporaria tmp;
    httptest::Server servidor;
};

TEST_F(Gateway, StatusLeConnectedComoTextoEChamaComOTokenDoCliente)
{
    // Only the boolean true and the text "true" count as connected. The number 1, null and a true
    // under another name, smartphoneConnected, all have to read as false.
    const struct {
        const char *resposta;
        bool conectado;
    } casos[] = {
        {R"({"connected":true})", true},     {R"({"connected":"true"})", true}, {R"({"connected":false})", false},
        {R"({"smartphoneConnected":true})", false}, {R"({"connected":null})", false}, {R"({"connected":1})", false},
    };
    // Built without arguments, so it works with the configuration that SetUp() installed.
    const TGatewayMensagens gateway;
    for (const auto &caso : casos) {
        servidor.setReply(kCaminho + "status", {200, {{"Content-Type", "application/json"}}, caso.resposta});
        EXPECT_EQ(gateway.Status(kInstancia, kToken), caso.conectado) << caso.resposta;
    }
    const QList<httptest::Request> pedidos = servidor.requests();
    // One request for each case: an answer of "not connected" is not asked for again.
    ASSERT_EQ(pedidos.size(), int(std::size(casos)));
    for (const httptest::Request &p : pedidos) {
        EXPECT_EQ(p.method, "GET");
        EXPECT_EQ(p.target, kCaminho + "status") << "both pieces percent-encoded, nothing in a query";
        EXPECT_EQ(p.header("Client-Token"), kTokenCliente.toUtf8());
        EXPECT_TRUE(p.body.isEmpty());
    }

    // A piece with "/" or "?" stays one segment and cannot reach another call.
    servidor.setReply("/instances/a%2F..%2Fb/token/c%3Fd%23/status", {200, {}, R"({"connected":true})"});
    // The reply is registered only for the encoded target, so true can come back only if "a/../b"
    // was sent as a%2F..%2Fb and "c?d#" as c%3Fd%23.
    EXPECT_TRUE(gateway.Status(QStringLiteral("a/../b"), QStringLiteral("c?d#")));
}

TEST_F(Gateway, SemInstanciaTokenOuContratoNenhumaChamadaSai)
{
    // The server is ready to answer, so a status call that slipped through would succeed and
    // erroDe() would report that no error was raised.
    servidor.setReply(kCaminho + "status", {200, {}, R"({"connected":true})"});
    const TConfiguracaoGatewayMensagens instalada = LerConfiguracaoGatewayMensagens();
    // Each configuration is a copy of the working one with a single thing changed, so the expected
    // message can have only that cause.
    auto semEndereco = instalada;
    semEndereco.Endereco.clear();
    auto semTokenCliente = instalada;
    semTokenCliente.TokenClienteCifrado.clear();
    auto tokenClienteClaro = instalada;
    tokenClienteClaro.TokenClienteCifrado = kTokenCliente;
    auto http = instalada;
    http.Endereco.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    const struct {
        const char *caso;
        TConfiguracaoGatewayMensagens configuracao;
        QString instancia, token, esperado;
    } casos[] = {
        {"instance empty", instalada, QString(), kToken, QStringLiteral("Informe a instância e o token")},
        {"instance blank", instalada, QStringLiteral("  "), kToken, QStringLiteral("Informe a instância e o token")},
        {"token empty", instalada, kInstancia, QString(), QStringLiteral("Informe a instância e o token")},
        {"no base address", semEndereco, kInstancia, kToken, QStringLiteral("[MalaDireta] Endereco")},
        {"no client token", semTokenCliente, kInstancia, kToken, QStringLiteral("[MalaDireta] TokenCliente")},
        {"client token in the clear", tokenClienteClaro, kInstancia, kToken, QStringLiteral("não está cifrado")},
        {"plain http", http, kInstancia, kToken, QStringLiteral("não é HTTPS")},
    };
    for (const auto &caso : casos) {
        const TGatewayMensagens gateway(caso.configuracao);
        // All three calls must refuse in the same way, with a message that names what is missing
        // and passes semSegredos().
        for (const auto &chamada : std::initializer_list<std::function<void()>>{
                 [&] { gateway.Status(caso.instancia, caso.token); }, [&] { gateway.QrCode(caso.instancia, caso.token); },
                 [&] { gateway.Desconectar(caso.instancia, caso.token); }}) {
            const QString erro = erroDe(chamada);
            EXPECT_TRUE(erro.contains(caso.esperado)) << caso.caso << ": " << erro.toStdString();
            semSegredos(erro);
        }
    }
    // Connections are counted, not requests, so even one opened and then dropped without a request
    // would show.
    EXPECT_EQ(servidor.connections(), 0) << "no call went out";
}

TEST_F(Gateway, QrCodeDecodificadoNaMemoriaEErrosSemSegredos)
{
    // Created before the first call, because it lists the folder's contents at that moment;
    // Conferir() at the end compares against that list.
    PastaVigiada pasta;
    const TGatewayMensagens gateway;
    const QImage original = ImagemDeTeste();
    servidor.setReply(kCaminho + "qr-code/image", {200, {}, RespostaDoQrCode(original)});
    const TQrCodeMalaDireta qr = gateway.QrCode(kInstancia, kToken);
    EXPECT_FALSE(qr.Conectado);
    EXPECT_TRUE(MesmaImagem(qr.Imagem, original));

    // Connected: whatever "value" holds is not read.
    servidor.setReply(kCaminho + "qr-code/image", {200, {}, R"({"connected":true,"value":"lixo"})"});
    EXPECT_TRUE(gateway.QrCode(kInstancia, kToken).Conectado);

    servidor.setReply(kCaminho + "disconnect", {200, {}, R"({"value":true})"});
    // Disconnecting returns nothing to check; the test relies on no exception being raised.
    gateway.Desconectar(kInstancia, kToken);

    // The cases stop at successive stages: the HTTP code, the JSON, the mark before the picture,
    // the base64 and the picture itself. "not a picture" is valid base64 of plain text, so it gets
    // past the decoding and ends in the same message as broken base64. The 401 body repeats the
    // instance token, which shows that the gateway's own text is not copied into the message.
    const struct {
        const char *caso;
        httptest::Reply resposta;
        const char *esperado;
    } falhas[] = {
        {"no base64 mark", {200, {}, R"({"connected":false,"value":"iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB"})"}, "não traz a imagem"},
        {"not base64", {200, {}, R"({"connected":false,"value":"data:image/png;base64,@@@!!"})"}, "não pôde ser lida"},
        {"not a picture", {200, {}, QByteArray(R"({"connected":false,"value":"data:image/png;base64,)") +
                                        QByteArray("texto e nada mais").toBase64() + R"("})"}, "não pôde ser lida"},
        {"no value", {200, {}, R"({"connected":false})"}, "não traz a imagem"},
        {"not JSON", {200, {}, "<html>erro</html>"}, "não é o JSON esperado"},
        {"HTTP error", {401, {}, R"({"error":"Token-da-Instancia-0042 inválido"})"}, "respondeu com o código 401"},
    };
    for (const auto &falha : falhas) {
        servidor.setReply(kCaminho + "qr-code/image", falha.resposta);
        const QString erro = erroDe([&] { gateway.QrCode(kInstancia, kToken); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(falha.esperado))) << falha.caso << ": " << erro.toStdString();
        semSegredos(erro);
    }
    // A gateway that does not answer in time.
    TConfiguracaoGatewayMensagens curta = LerConfiguracaoGatewayMensagens();
    // The limit drops from the 10 set by ConfigurarGateway() to 1, while the reply below is
    // delayed by 3000, so the client gives up first.
    curta.TempoLimite = 1;
    servidor.setReply(kCaminho + "status", {200, {}, R"({"connected":true})", 3000});
    const QString erro = erroDe([&] { TGatewayMensagens(curta).Status(kInstancia, kToken); });
    // Only the beginning is compared here; semSegredos() then checks the whole message.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Gateway de mensagens: "))) << erro.toStdString();
    semSegredos(erro);

    // Covers the requests of the entire test, the disconnection and the failed answers included.
    for (const httptest::Request &p : servidor.requests())
        EXPECT_EQ(p.header("Client-Token"), kTokenCliente.toUtf8()) << p.target.constData();
    pasta.Conferir();
}

}
