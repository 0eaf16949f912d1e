/*
 * Validates invoice XML against XSD files with libxml2 and returns the errors as text lines. A
 * validation resolves the schema folder, takes the parsed schema from a cache keyed by file path,
 * parses the document and collects what libxml2 reports through a callback. A schema that cannot
 * be found or parsed raises an exception, while a faulty document only fills the returned list.
 */
#include "nfe/xml/EsquemasNfe.h"

#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace nfe {

namespace {

// Handed out by reference so that the setter writes through it; empty means that no folder was
// set.
QString &pastaDosEsquemasDefinida()
{
    static QString p;
    return p;
}

// Sole owner of a parsed schema. The map holds it by unique_ptr and hands out the bare pointer,
// which callers must not free.
struct Esquema {
    xmlSchemaPtr esquema = nullptr;
    ~Esquema()
    {
        if (esquema)
            xmlSchemaFree(esquema);
    }
};

// Parsed once per folder and entry point: a package is a few megabytes of schema.
std::map<QString, std::unique_ptr<Esquema>> &esquemasNfeCarregados()
{
    static std::map<QString, std::unique_ptr<Esquema>> m;
    return m;
}

// The untyped pointer is the QStringList registered beside the callback. Messages are trimmed
// because libxml2 ends them with a line break.
void juntarErro(void *lista, const xmlError *erro)
{
    if (!erro)
        return;
    auto *erros = static_cast<QStringList *>(lista);
    erros->append(QStringLiteral("linha %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed()));
}

xmlSchemaPtr carregarEsquemaNfe(const QString &arquivo)
{
    auto &m = esquemasNfeCarregados();
    auto it = m.find(arquivo);
    // Only schemas that parsed are stored, so a file that failed is tried again at the next call.
    if (it != m.end())
        return it->second->esquema;
    if (!QFileInfo::exists(arquivo))
        throw std::runtime_error(QStringLiteral("O esquema da NF-e \"%1\" não foi encontrado.").arg(arquivo).toStdString());
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(QFile::encodeName(arquivo).constData());
    QStringList erros;
    xmlSchemaSetParserStructuredErrors(ctx, reinterpret_cast<xmlStructuredErrorFunc>(+[](void *l, const xmlError *e) { juntarErro(l, e); }), &erros);
    xmlSchemaPtr esquema = xmlSchemaParse(ctx);
    // The parsed schema does not depend on its parser context, which is freed before the result is
    // tested so that the throw leaks nothing.
    xmlSchemaFreeParserCtxt(ctx);
    if (!esquema)
        throw std::runtime_error(QStringLiteral("O esquema da NF-e \"%1\" não pôde ser lido: %2").arg(arquivo, erros.join(u"; ")).toStdString());
    auto e = std::make_unique<Esquema>();
    e->esquema = esquema;
    m.emplace(arquivo, std::move(e));
    return esquema;
}

}

QString PastaDosEsquemasNfe()
{
    // A folder set by DefinirPastaDosEsquemasNfe wins, then the installation's ini, then the
    // package beside the program.
    if (!pastaDosEsquemasDefinida().isEmpty())
        return pastaDosEsquemasDefinida();
    const QString programa = QCoreApplication::applicationDirPath();
    const settings::IniFile ini(QDir(programa).filePath(QStringLiteral("tessela.instalacao.ini")));
    const QString daInstalacao = ini.value(QStringLiteral("NFe"), QStringLiteral("PastaEsquemas")).trimmed();
    if (!daInstalacao.isEmpty())
        return daInstalacao;
    const QString pacote = QStringLiteral("nfe/nfe-4.00-PL_010_V1.30");
    const QString aoLado = QDir(programa).filePath(pacote);
    // Without the environment variable this path is returned even if it does not exist, so the
    // error raised on loading names the expected place.
    if (QFileInfo::exists(aoLado) || !qEnvironmentVariableIsSet("TESSELA_SOURCE_DIR"))
        return aoLado;
    return QDir(qEnvironmentVariable("TESSELA_SOURCE_DIR")).filePath(QStringLiteral("data/") + pacote);
}

void DefinirPastaDosEsquemasNfe(const QString &pasta) { pastaDosEsquemasDefinida() = pasta; }

QStringList ValidarContraEsquema(const QByteArray &xml, const QString &esquema)
{
    return ValidarContraArquivoDeEsquema(xml, QDir(PastaDosEsquemasNfe()).filePath(esquema));
}

QStringList ValidarContraArquivoDeEsquema(const QByteArray &xml, const QString &arquivo)
{
    // Loaded before the document is parsed: it may throw, and at this point there is nothing to
    // release.
    xmlSchemaPtr s = carregarEsquemaNfe(arquivo);
    QStringList erros;
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network while it reads the
    // document.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        erros.append(QStringLiteral("O XML não pôde ser lido: %1").arg(e ? QString::fromUtf8(e->message).trimmed() : QString()));
        return erros;
    }
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(ctx, reinterpret_cast<xmlStructuredErrorFunc>(+[](void *l, const xmlError *e) { juntarErro(l, e); }), &erros);
    const int r = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    xmlFreeDoc(doc);
    // Callers read an empty list as valid, so a failure that reported no message must still leave
    // a line.
    if (r != 0 && erros.isEmpty())
        erros.append(QStringLiteral("O XML não é válido (código %1).").arg(r));
    return erros;
}

QStringList ValidarNfeNaoAssinada(const QByteArray &xml)
{
    // The layout asks for the signature the signing step adds; until then a placeholder of its
    // shape stands in, so every other group is checked.
    const int fim = xml.lastIndexOf("</NFe>");
    if (fim < 0)
        return {QStringLiteral("O XML não termina com </NFe>.")};
    const int id = xml.indexOf("Id=\"NFe");
    // Skipping four characters passes over Id=", and the 47 taken are "NFe" with the 44 digits of
    // the access key.
    const QByteArray uri = id < 0 ? QByteArray("#NFe") : "#" + xml.mid(id + 4, 47);
    const QByteArray assinatura =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
        "<Reference URI=\"" + uri + "\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
        "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo>"
        "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate>"
        "</X509Data></KeyInfo></Signature>";
    // The group goes in just before the closing tag. It contains no line break, so the line
    // numbers in the errors still match the caller's document.
    QByteArray comAssinatura = xml;
    comAssinatura.insert(fim, assinatura);
    return ValidarContraEsquema(comAssinatura);
}

} // namespace nfe
