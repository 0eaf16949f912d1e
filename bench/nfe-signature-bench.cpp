// Signing a 990-item NF-e and validating it against the layout's schemas (the component's
// "Assinar" and "Validar"), beside the same bytes digested by OpenSSL and parsed by libxml2.
#include "bench/Piso.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/xml/EsquemasNfe.h"

#include <QFile>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace nfeassinaturabench {

// The environment variable wins over the path compiled in; unset and empty both fall back to the
// latter.
QString fonte()
{
    const QString d = qEnvironmentVariable("TESSELA_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(TESSELA_BENCH_FONTE) : d;
}

// The builder's invoice with its one item repeated up to the layout's 990.
const QByteArray &nota()
{
    // Built on the first call and kept, so the loops pay nothing for it. An unreadable file gives
    // an empty text, which both benchmarks test before they start.
    static const QByteArray n = [] {
        QFile f(fonte() + QStringLiteral("/tests/nfe/xml/golden/venda-duas-linhas.xml"));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray xml = f.readAll();
        // Both cuts fall at the start of a line, so the indentation before the tag goes with the
        // piece that follows it.
        const qsizetype inicio = xml.lastIndexOf('\n', xml.indexOf("<det nItem=\"1\">")) + 1;
        const qsizetype fim = xml.lastIndexOf('\n', xml.indexOf("<total>")) + 1;
        if (inicio < 0 || fim < 0)
            return QByteArray();
        const qsizetype fimDoItem = xml.indexOf('\n', xml.indexOf("</det>", inicio)) + 1;
        const QByteArray item = xml.mid(inicio, fimDoItem - inicio);
        QByteArray itens;
        // Each turn copies the item, since replace changes the array it is called on, and numbers
        // it from 1 upwards.
        for (int i = 1; i <= TamanhoDaBancada(990, 3); ++i)
            itens += QByteArray(item).replace("<det nItem=\"1\">", "<det nItem=\"" + QByteArray::number(i) + "\">");
        // The totals stay those of the source note: they are copied as they are and not summed
        // again over the repeated items.
        return xml.left(inicio) + itens + xml.mid(fim);
    }();
    return n;
}

// A holder's certificate made for the run.
const nfe::CertificadoDigital &certificado()
{
    // Generating an RSA key is slow, so it happens once per process; the static pointer keeps the
    // returned reference valid.
    static const std::shared_ptr<const nfe::CertificadoDigital> c = [] {
        EVP_PKEY *chave = EVP_RSA_gen(2048);
        X509 *cert = X509_new();
        // Versions count from zero, so 2 means X.509 v3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // The certificate is valid for one hour from its creation.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, chave);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BANCADA"), -1, -1, 0);
        // Issuer and subject are the same name, which makes it self-signed. Names, dates and key
        // must all be set before X509_sign, as the signature covers them.
        X509_set_issuer_name(cert, X509_get_subject_name(cert));
        X509_sign(cert, chave, EVP_sha256());
        // The zeros take OpenSSL's defaults. The password here must match the one given to
        // DoPkcs12 below.
        PKCS12 *p12 = PKCS12_create("bancada", "bancada", chave, cert, nullptr, 0, 0, 0, 0, 0);
        unsigned char *der = nullptr;
        // With a null pointer OpenSSL allocates the buffer itself, so it is released with
        // OPENSSL_free once the QByteArray has its own copy.
        const int n = i2d_PKCS12(p12, &der);
        const QByteArray bytes(reinterpret_cast<const char *>(der), n);
        OPENSSL_free(der);
        PKCS12_free(p12);
        X509_free(cert);
        EVP_PKEY_free(chave);
        return nfe::CertificadoDigital::DoPkcs12(bytes, QStringLiteral("bancada"));
    }();
    return *c;
}

void assinarEValidar(benchmark::State &estado)
{
    if (nota().isEmpty()) {
        estado.SkipWithError("a nota de exemplo não foi lida");
        return;
    }
    // Called for its side effect: the key is made before the timing starts.
    certificado();
    // The folder has to be set before the first validation, which reads the schemas from it.
    nfe::DefinirPastaDosEsquemasNfe(fonte() + QStringLiteral("/data/nfe/nfe-4.00-PL_010_V1.30"));
    nfe::ValidarContraEsquema(nota()); // the package parsed once, as in the program
    for (auto _ : estado) {
        const QByteArray assinada = nfe::AssinarXml(nota(), QStringLiteral("infNFe"), certificado());
        // One schema error ends the run, so no time is reported for a note that fails validation.
        const QStringList erros = nfe::ValidarContraEsquema(assinada);
        if (!erros.isEmpty()) {
            estado.SkipWithError(erros.first().toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(assinada.data());
    }
}

// The bytes digested twice (the group and the signed information) and parsed twice (signing
// and validation), with no canonical form, signature or schema.
void piso(benchmark::State &estado)
{
    if (nota().isEmpty()) {
        estado.SkipWithError("a nota de exemplo não foi lida");
        return;
    }
    for (auto _ : estado) {
        for (int vez = 0; vez < 2; ++vez) {
            unsigned char resumo[EVP_MAX_MD_SIZE];
            unsigned int n = 0;
            // EVP_Digest writes into a buffer sized for the largest digest, and n receives the
            // length used.
            EVP_Digest(nota().constData(), size_t(nota().size()), resumo, &n, EVP_sha1(), nullptr);
            benchmark::DoNotOptimize(resumo);
            // XML_PARSE_HUGE lifts the parser's built-in size limits for the long note, and
            // XML_PARSE_NONET keeps it off the network.
            xmlDocPtr doc = xmlReadMemory(nota().constData(), int(nota().size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_HUGE);
            benchmark::DoNotOptimize(doc);
            // Freed on each pass, so memory does not grow with the iterations; the cost of freeing
            // counts in the floor.
            xmlFreeDoc(doc);
        }
    }
}

}

void RegistrarBenchmarksDaAssinaturaDaNota()
{
    RegistrarComPiso("NFe/AssinarEValidar990Itens", nfeassinaturabench::assinarEValidar, nfeassinaturabench::piso);
}
