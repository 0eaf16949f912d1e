#pragma once
#include <QImage>
#include <QString>
#include <optional>

class QJsonObject;

// The installation's contract with the messaging gateway of direct mail, from [MalaDireta] of
// "tessela.instalacao.ini" in the program's folder:
//   Endereco=https://<gateway>/instances/        the gateway's base address (HTTPS only)
//   TokenCliente=TSG1:...                         the contract's client token, enciphered by
//                                                 CifrarSegredo (never kept in the clear)
//   ArquivoDeCertificados=<PEM file>              optional: certificates to trust instead of the system's
//   TempoLimite=30                                seconds for a whole call
// One client token serves every window that calls the gateway.
struct TConfiguracaoGatewayMensagens {
    QString Endereco;
    QString TokenClienteCifrado;
    QString ArquivoDeCertificados;
    int TempoLimite = 30;
};

TConfiguracaoGatewayMensagens LerConfiguracaoGatewayMensagens();
// For tests: the configuration every later gateway client takes instead of the installation's
// (nullopt brings the installation's back).
void DefinirConfiguracaoGatewayMensagens(const std::optional<TConfiguracaoGatewayMensagens> &configuracao);

// The QR code call's answer: connected, or the pairing picture to scan.
struct TQrCodeMalaDireta {
    bool Conectado = false;
    QImage Imagem;
};

// The gateway's REST calls on one instance. Each is one HTTPS GET on
// base + instance + "/token/" + token + suffix, both pieces percent-encoded as path segments,
// with the contract's "Client-Token" header. No call goes out while the instance, the token,
// the base address or the client token is empty. Errors are EErro with texts that never carry
// the address, the tokens or the reply.
class TGatewayMensagens {
public:
    explicit TGatewayMensagens(TConfiguracaoGatewayMensagens configuracao = LerConfiguracaoGatewayMensagens());

    // Both pieces filled: a call may go out.
    static bool PodeChamar(const QString &instancia, const QString &token);

    // "/status": true only when the reply's "connected" reads "true".
    bool Status(const QString &instancia, const QString &token) const;
    // "/qr-code/image": "connected", or "value"'s Base64 after its first "base64," decoded in
    // memory into a PNG picture.
    TQrCodeMalaDireta QrCode(const QString &instancia, const QString &token) const;
    // "/disconnect": the reply is read but not used.
    void Desconectar(const QString &instancia, const QString &token) const;

    // The picture of a data address's Base64 ("data:image/png;base64,..."); raises when there
    // is no "base64," or the text is no PNG picture.
    static QImage DecodificarImagem(const QString &valor);

private:
    QJsonObject Chamar(const QString &instancia, const QString &token, const QStringList &sufixo) const;

    TConfiguracaoGatewayMensagens configuracao_;
};
