#pragma once
// The road of every EFD-Reinf event to the transmission service: the TX2 text posted for the
// taxpayer's CNPJ and the batch queried by its id, each call returning the service's own JSON
// reply to its caller (two workstations sending at once never read each other's).
#include <QByteArray>
#include <QString>
#include <mutex>

namespace reinf {

class TransporteReinf {
public:
    virtual ~TransporteReinf() = default;
    // The reply to the send of `tx2` (Windows-1252, CR LF lines) under the taxpayer `cnpj`.
    virtual QByteArray Enviar(const QString &cnpj, const QByteArray &tx2) = 0;
    // The reply to the query of the batch (or receipt) `idLote` in the environment `ambiente`.
    virtual QByteArray Consultar(const QString &cnpj, const QString &idLote, const QString &ambiente) = 0;
};

// The service as the installation names it, [Reinf] of "tessela.instalacao.ini": Endereco (https
// only), Usuario, Senha (a secret enciphered by the installation's key, never clear text), and
// optionally Certificado (a PKCS#12 file presented to the service) with SenhaDoCertificado
// (enciphered too).
struct ServicoReinf {
    QString Endereco;
    QString Usuario;
    QString SenhaCifrada;
    QString Certificado;
    QString SenhaDoCertificadoCifrada;
    QString Autoridades;        // PEM file of the authorities to trust; empty is the system's store
    int TempoLimiteSegundos = 60;
};
ServicoReinf ServicoReinfDaInstalacao();

// Over HTTPS: POST <Endereco>/token with the login gives the token, kept in this object only and
// asked again when the service no longer takes it; POST <Endereco>/eventos sends the text and
// GET <Endereco>/eventos/<id>?versao=<manual>&ambiente= queries it, both with the token and the CNPJ in headers.
// A reply that is no JSON object comes back as {"error":{"message":...}} naming the HTTP status.
// Raises EErro when the service is not configured or cannot be reached; no message names the
// token, the password or the address's path.
class TransporteReinfHttps : public TransporteReinf {
public:
    explicit TransporteReinfHttps(ServicoReinf servico);
    QByteArray Enviar(const QString &cnpj, const QByteArray &tx2) override;
    QByteArray Consultar(const QString &cnpj, const QString &idLote, const QString &ambiente) override;

private:
    QByteArray chamar(const QByteArray &metodo, const QString &url, const QString &cnpj, const QByteArray &corpo);
    QByteArray renovarToken();

    ServicoReinf servico_;
    std::mutex mutex_;
    QByteArray token_;
};

}
