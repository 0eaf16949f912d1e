#pragma once
// The branch's digital certificate: a PKCS#12 file (key and certificate, "A1") opened with its
// password. The password stays inside this object, is never written to a message or a log,
// and goes only to the signature and to the HTTPS client that presents the certificate.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

struct evp_pkey_st;
struct x509_st;

namespace nfe {

class CertificadoDigital {
public:
    // Raises EErro naming the file (never the password) when it cannot be read or opened.
    static std::shared_ptr<const CertificadoDigital> DoArquivo(const QString &arquivo, const QString &senha);
    static std::shared_ptr<const CertificadoDigital> DoPkcs12(const QByteArray &pkcs12, const QString &senha,
                                                               const QString &origem = QStringLiteral("certificado"));
    ~CertificadoDigital();
    CertificadoDigital(const CertificadoDigital &) = delete;
    CertificadoDigital &operator=(const CertificadoDigital &) = delete;

    // The holder's common name, as the certificate store shows it.
    QString Titular() const { return titular_; }
    QDateTime ValidoAte() const { return validoAte_; }
    // The certificate in DER, base64 without line breaks (the signature's X509Certificate).
    QByteArray CertificadoBase64() const;
    // Its thumbprint as the certificate store shows it: the SHA-1 of the DER in upper-case hex.
    QString ImpressaoDigital() const;
    // Whether `impressao` (blanks and colons between the digits allowed, any case) is its own.
    bool TemImpressaoDigital(const QString &impressao) const;
    // The file's bytes and password, for the HTTPS client and the signature library.
    const QByteArray &Pkcs12() const { return pkcs12_; }
    const QByteArray &SenhaUtf8() const { return senha_; }
    evp_pkey_st *Chave() const { return chave_; }
    x509_st *Certificado() const { return certificado_; }

private:
    CertificadoDigital() = default;
    QByteArray pkcs12_, senha_;
    QString titular_;
    QDateTime validoAte_;
    evp_pkey_st *chave_ = nullptr;
    x509_st *certificado_ = nullptr;
};

} // namespace nfe
