/*
 * Opens a PKCS#12 certificate from a file or from memory and offers its holder, expiry, Base64
 * form and SHA-1 thumbprint. DoArquivo reads the file and passes the bytes to DoPkcs12, which
 * returns an object only after the key and the certificate have been found and match. The object
 * owns the OpenSSL key and certificate and frees them when the last shared pointer goes.
 */
#include "nfe/servico/CertificadoNFe.h"

#include "Repositorio/core/Excecoes.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <QCryptographicHash>

#include <openssl/x509.h>

namespace nfe {

namespace {

// Takes the first common name of the subject, whatever its ASN.1 string type, or an empty text
// without one. The name belongs to the certificate, so only the converted buffer is freed.
QString certNomeComum(X509 *cert)
{
    X509_NAME *nome = X509_get_subject_name(cert);
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i < 0)
        return {};
    ASN1_STRING *valor = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char *utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, valor);
    if (n < 0)
        return {};
    QString s = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return s;
}

QDateTime certValidoAte(X509 *cert)
{
    struct tm t = {};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &t) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0: 125 and 0 mean January 2025. The time is
    // UTC. A date that cannot be read gives an invalid QDateTime.
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec), QTimeZone::utc());
}

}

std::shared_ptr<const CertificadoDigital> CertificadoDigital::DoArquivo(const QString &arquivo, const QString &senha)
{
    if (arquivo.trimmed().isEmpty())
        throw EErro(QStringLiteral("O certificado digital da filial não foi informado."));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("O certificado digital \"%1\" não pôde ser lido.").arg(QFileInfo(arquivo).fileName()));
    return DoPkcs12(f.readAll(), senha, QFileInfo(arquivo).fileName());
}

std::shared_ptr<const CertificadoDigital> CertificadoDigital::DoPkcs12(const QByteArray &pkcs12, const QString &senha, const QString &origem)
{
    std::shared_ptr<CertificadoDigital> c(new CertificadoDigital);
    c->pkcs12_ = pkcs12;
    c->senha_ = senha.toUtf8();
    // d2i_PKCS12 advances the pointer it receives, hence a separate variable.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pkcs12.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, pkcs12.size());
    if (!p12)
        throw EErro(QStringLiteral("O certificado digital \"%1\" não é um arquivo PKCS#12.").arg(origem));
    STACK_OF(X509) *cadeia = nullptr;
    const int ok = PKCS12_parse(p12, c->senha_.constData(), &c->chave_, &c->certificado_, &cadeia);
    PKCS12_free(p12);
    // The additional certificates in the file are not kept.
    if (cadeia)
        sk_X509_pop_free(cadeia, X509_free);
    // Empties OpenSSL's error queue for this thread before the tests below can throw, so a wrong
    // password leaves nothing for later calls to find.
    ERR_clear_error();
    // Parsing can succeed on a file lacking the key or the certificate, so both are tested. From
    // here on, a throw releases them through the destructor.
    if (!ok || !c->chave_ || !c->certificado_)
        throw EErro(QStringLiteral("O certificado digital \"%1\" não pôde ser aberto: a senha não confere ou o arquivo está danificado.").arg(origem));
    if (X509_check_private_key(c->certificado_, c->chave_) != 1)
        throw EErro(QStringLiteral("A chave do certificado digital \"%1\" não corresponde ao certificado.").arg(origem));
    c->titular_ = certNomeComum(c->certificado_);
    c->validoAte_ = certValidoAte(c->certificado_);
    return c;
}

CertificadoDigital::~CertificadoDigital()
{
    EVP_PKEY_free(chave_);
    X509_free(certificado_);
    // The password does not outlive the object in this copy.
    senha_.fill('\0');
}

QByteArray CertificadoDigital::CertificadoBase64() const
{
    unsigned char *der = nullptr;
    // With a null pointer, OpenSSL allocates the DER buffer, which has to be freed here.
    const int n = i2d_X509(certificado_, &der);
    if (n <= 0)
        return {};
    QByteArray b = QByteArray(reinterpret_cast<const char *>(der), n).toBase64();
    OPENSSL_free(der);
    return b;
}

QString CertificadoDigital::ImpressaoDigital() const
{
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromBase64(CertificadoBase64()), QCryptographicHash::Sha1).toHex().toUpper());
}

// Accepts a thumbprint as copied from elsewhere: spaces, colons and the invisible left-to-right
// mark are dropped and case is ignored, so "ab:cd 12" is compared as "ABCD12".
bool CertificadoDigital::TemImpressaoDigital(const QString &impressao) const
{
    QString digitos;
    for (QChar c : impressao)
        if (c != u' ' && c != u':' && c != QChar(0x200e))
            digitos += c.toUpper();
    return digitos == ImpressaoDigital();
}

} // namespace nfe
