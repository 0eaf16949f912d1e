/*
 * Makes a P-256 key and a certificate signed with that same key, writes the certificate to a PEM
 * file and loads both into a TLS server context. The constructor works in that order, because the
 * certificate needs the key, and the file and the context need the signed certificate. Failures
 * found by the shared check helper become exceptions that name the step.
 */
#include "platform/tlsteste/TlsTestIdentity.h"

#include <chrono>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <string>

namespace tlstest {

namespace {

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test server: ") + what);
}

void addExtension(X509 *cert, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject here. The "hash" key identifier is computed from
    // the subject's public key, so the key must be set on the certificate before extensions are
    // added.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext, "extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_EXTENSION_free(ext);
}

}

Identity::Identity(const QString &pemFile)
try {
    key_ = EVP_EC_gen("P-256");
    check(key_, "key");
    cert_ = X509_new();
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), long(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 86400);
    X509_set_pubkey(cert_, key_);
    X509_NAME *name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    addExtension(cert_, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert_, NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert_, NID_subject_key_identifier, "hash");
    addExtension(cert_, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Signing comes last because the signature covers every field and extension set above.
    check(X509_sign(cert_, key_, EVP_sha256()) > 0, "sign");

    BIO *bio = BIO_new_file(pemFile.toLocal8Bit().constData(), "w");
    const bool written = bio && PEM_write_bio_X509(bio, cert_);
    // The file is closed before the result is checked, so a failed write does not leave it open.
    BIO_free(bio);
    check(written, "certificate file");

    ctx_ = SSL_CTX_new(TLS_server_method());
    check(ctx_ && SSL_CTX_use_certificate(ctx_, cert_) == 1 && SSL_CTX_use_PrivateKey(ctx_, key_) == 1, "TLS context");
} catch (...) {
    release();
    throw;
}

Identity::~Identity()
{
    release();
}

void Identity::release()
{
    SSL_CTX_free(ctx_);
    X509_free(cert_);
    EVP_PKEY_free(key_);
    ctx_ = nullptr;
    cert_ = nullptr;
    key_ = nullptr;
}

}
