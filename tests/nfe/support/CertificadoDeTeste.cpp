/*
 * Makes a self-signed certificate with its RSA key for a holder's name and hands it out as
 * PKCS#12, for signing and for the TLS connection, and as base64, for comparison with what a
 * server received. Each name is made once and then served from a cache.
 */
#include "nfe/support/CertificadoDeTeste.h"

#include <QMap>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <stdexcept>

namespace testsupport {

namespace {

CertificadoDeTeste cdtCriar(const QString &titular)
{
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    if (!chave)
        throw std::runtime_error("sem chave de teste");
    X509 *cert = X509_new();
    // X.509 counts versions from zero: 2 means v3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 12);
    // Starts an hour back, so a small clock difference does not make it not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 365);
    X509_set_pubkey(cert, chave);
    X509_NAME *nome = X509_get_subject_name(cert);
    const QByteArray cn = titular.toUtf8();
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    X509_set_issuer_name(cert, nome);
    // Signed last, since the signature covers every field set above.
    X509_sign(cert, chave, EVP_sha256());

    CertificadoDeTeste c;
    c.Senha = QStringLiteral("senha-de-teste");
    c.Titular = titular;
    const QByteArray senha = c.Senha.toUtf8();
    PKCS12 *p12 = PKCS12_create(senha.constData(), "teste", chave, cert, nullptr, 0, 0, 0, 0, 0);
    unsigned char *der = nullptr;
    int n = i2d_PKCS12(p12, &der);
    c.Pkcs12 = QByteArray(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    // Must be null again: given a non-null pointer, i2d writes into that memory, which was just
    // freed.
    der = nullptr;
    n = i2d_X509(cert, &der);
    c.CertificadoBase64 = QByteArray(reinterpret_cast<const char *>(der), n).toBase64();
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(chave);
    return c;
}

}

const CertificadoDeTeste &CertificadoDoTitular(const QString &titular)
{
    // Entries are never removed, so the returned reference stays good until the program ends.
    static QMap<QString, CertificadoDeTeste> feitos;
    auto it = feitos.find(titular);
    if (it == feitos.end())
        it = feitos.insert(titular, cdtCriar(titular));
    return it.value();
}

}
