/*
 * Signs a group of an XML text, checks the signatures a text carries and wraps a signed invoice in
 * its sending batch. Signing and checking both go through asIniciarXmlSec, which loads the xmlsec
 * libraries at run time and hands back a table of function pointers shared by the program. Both
 * parse the text into a libxml2 tree and register its Id attributes before xmlsec resolves a
 * reference. The tree serves to compute the signature, while the returned text is the caller's own
 * bytes with the Signature element inserted. Failures in signing are raised as EErro; the check
 * turns them into the reason of its result.
 */
#include "nfe/servico/AssinaturaXml.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/nota/LoteEnvioNFE.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QLibrary>
#include <memory>
#include <mutex>

namespace nfe {

namespace {

const xmlChar *asKNsAssinatura = BAD_CAST "http://www.w3.org/2000/09/xmldsig#";

// One per thread, because xmlsec calls the handler on the thread that is signing: parallel
// signatures do not mix their reasons. The handler keeps the first reason until the text is
// cleared, so whoever reads it must clear it before the operation.
thread_local QString asUltimoErro;

void asGuardarErro(const char *, int, const char *, const char *objeto, const char *assunto, int razao, const char *msg)
{
    // The first reason is the one that tells; the chain above it only repeats it.
    if (!asUltimoErro.isEmpty())
        return;
    asUltimoErro = QStringLiteral("%1 %2 %3: %4")
                       .arg(QString::fromUtf8(objeto ? objeto : ""), QString::fromUtf8(assunto ? assunto : ""))
                       .arg(razao)
                       .arg(QString::fromUtf8(msg ? msg : ""))
                       .simplified();
}

// Each function and name the signature calls, by the library that has it (n: libxmlsec1, o: its
// OpenSSL part), the member that holds it and its symbol.
#define AS_FUNCOES(X) \
    X(n, Init, xmlSecInit) \
    X(o, AppInit, xmlSecOpenSSLAppInit) \
    X(o, CryptoInit, xmlSecOpenSSLInit) \
    X(n, ErrorsSetCallback, xmlSecErrorsSetCallback) \
    X(n, Base64SetDefaultLineSize, xmlSecBase64SetDefaultLineSize) \
    X(n, TmplSignatureCreate, xmlSecTmplSignatureCreate) \
    X(n, TmplSignatureAddReference, xmlSecTmplSignatureAddReference) \
    X(n, TmplReferenceAddTransform, xmlSecTmplReferenceAddTransform) \
    X(n, TmplSignatureEnsureKeyInfo, xmlSecTmplSignatureEnsureKeyInfo) \
    X(n, TmplKeyInfoAddX509Data, xmlSecTmplKeyInfoAddX509Data) \
    X(n, TmplX509DataAddCertificate, xmlSecTmplX509DataAddCertificate) \
    X(n, InclC14N, xmlSecTransformInclC14NGetKlass) \
    X(n, Enveloped, xmlSecTransformEnvelopedGetKlass) \
    X(o, RsaSha1, xmlSecOpenSSLTransformRsaSha1GetKlass) \
    X(o, Sha1, xmlSecOpenSSLTransformSha1GetKlass) \
    X(o, AppKeyLoadMemory, xmlSecOpenSSLAppKeyLoadMemory) \
    X(n, DSigCtxCreate, xmlSecDSigCtxCreate) \
    X(n, DSigCtxDestroy, xmlSecDSigCtxDestroy) \
    X(n, DSigCtxSign, xmlSecDSigCtxSign) \
    X(n, DSigCtxVerify, xmlSecDSigCtxVerify) \
    X(n, FindNode, xmlSecFindNode) \
    X(n, KeysMngrCreate, xmlSecKeysMngrCreate) \
    X(n, KeysMngrDestroy, xmlSecKeysMngrDestroy) \
    X(o, AppDefaultKeysMngrInit, xmlSecOpenSSLAppDefaultKeysMngrInit)
// These symbols are character arrays, not functions: the resolved address is itself the text,
// hence the plain pointer member.
#define AS_NOMES(X) \
    X(n, NodeSignature, xmlSecNodeSignature) \
    X(n, NodeReference, xmlSecNodeReference) \
    X(n, NodeX509Certificate, xmlSecNodeX509Certificate)

// libxmlsec1 is loaded when the first signature is made or checked (its headers only, no link),
// so the program's start loads neither it nor the libxslt it brings.
struct asXmlSec {
// decltype takes the signature from the header without using the function, so no link dependency
// arises and a changed prototype is followed by the member.
#define AS_FUNCAO(lib, membro, simbolo) decltype(&::simbolo) membro = nullptr;
#define AS_NOME(lib, membro, simbolo) const xmlChar *membro = nullptr;
    AS_FUNCOES(AS_FUNCAO)
    AS_NOMES(AS_NOME)
#undef AS_FUNCAO
#undef AS_NOME
};

// Works for functions and names alike, since the target's own type decides the cast. A missing
// symbol leaves null and returns false.
template <class F> bool asResolver(QLibrary &lib, const char *nome, F &para)
{
    para = reinterpret_cast<F>(lib.resolve(nome));
    return para != nullptr;
}

// The table may be used only when this returns true: after the first symbol not found, the &&
// skips the rest and leaves their members null.
bool asCarregar(asXmlSec &x)
{
    static QLibrary n, o;
    n.setFileNameAndVersion(QStringLiteral("xmlsec1"), 1);
    o.setFileNameAndVersion(QStringLiteral("xmlsec1-openssl"), 1);
    if (!n.load() || !o.load())
        return false;
    bool todos = true;
// #simbolo turns the identifier into the exported name to look up, so the lists above are the one
// place to add a function.
#define AS_RESOLVER(lib, membro, simbolo) todos = todos && asResolver(lib, #simbolo, x.membro);
    AS_FUNCOES(AS_RESOLVER)
    AS_NOMES(AS_RESOLVER)
#undef AS_RESOLVER
    return todos;
}

// The library is set up once for the program; its own error printing is replaced by keeping
// the last reason for the caller's message.
const asXmlSec &asIniciarXmlSec()
{
    static asXmlSec x{};
    static std::once_flag uma;
    // Threads arriving together wait for the first. If the block throws, call_once does not count
    // it as done and the next call tries again.
    std::call_once(uma, [] {
        // The order is needed: the pointers exist only after asCarregar succeeds, and the core
        // library is started before its OpenSSL part.
        if (!asCarregar(x) || x.Init() < 0 || x.AppInit(nullptr) < 0 || x.CryptoInit() < 0)
            throw EErro(QStringLiteral("A biblioteca de assinatura XML não pôde ser iniciada."));
        x.ErrorsSetCallback(asGuardarErro);
        // The certificate in one line, as the authorities read it.
        x.Base64SetDefaultLineSize(1 << 24);
    });
    return x;
}

// Owns the tree, so every throw after parsing still frees it. It must not be copied, since both
// copies would free the same document.
struct asDocumento {
    xmlDocPtr doc = nullptr;
    ~asDocumento() { xmlFreeDoc(doc); }
};

xmlDocPtr asLerDocumento(const QByteArray &xml)
{
    // The text is read as UTF-8 whatever its declaration says, with no network access and without
    // the parser's size limits. Dropping blank nodes is not requested: the spaces and line breaks
    // inside the group are part of what is digested.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!doc)
        throw EErro(QStringLiteral("O texto a assinar não é um XML bem formado."));
    return doc;
}

// Searches depth first in document order, over the given node, its following siblings and their
// descendants. Names are compared without prefix or namespace.
xmlNodePtr asAcharElemento(xmlNodePtr no, const QByteArray &nome)
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST nome.constData()))
            return n;
        if (xmlNodePtr f = asAcharElemento(n->children, nome))
            return f;
    }
    return nullptr;
}

// Id attributes are IDs to the reference only when declared: the text carries no DTD.
void asRegistrarIds(xmlDocPtr doc, xmlNodePtr no)
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlAttrPtr a = xmlHasProp(n, BAD_CAST "Id")) {
            // libxml2 returns a copy, which has to be freed here.
            xmlChar *v = xmlNodeListGetString(doc, a->children, 1);
            if (v && !xmlGetID(doc, v))
                xmlAddID(nullptr, doc, v, a);
            xmlFree(v);
        }
        asRegistrarIds(doc, n->children);
    }
}

// Dumps without formatting: indentation added inside the Signature would change the signed bytes
// and the signature value would no longer match.
QByteArray asTextoDoNo(xmlDocPtr doc, xmlNodePtr no)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, no, 0, 0);
    QByteArray b(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return b;
}

}

// Works in four stages: find the group and its parent, add an empty signature template to the
// tree, let xmlsec fill it, and splice its text into the original bytes.
QByteArray AssinarXml(const QByteArray &xml, const QString &elemento, const CertificadoDigital &certificado)
{
    const asXmlSec &x = asIniciarXmlSec();
    asDocumento d{asLerDocumento(xml)};
    xmlNodePtr alvo = asAcharElemento(xmlDocGetRootElement(d.doc), elemento.toUtf8());
    if (!alvo)
        throw EErro(QStringLiteral("O grupo \"%1\" não foi encontrado no XML a assinar.").arg(elemento));
    xmlChar *id = xmlGetProp(alvo, BAD_CAST "Id");
    const QByteArray identificador = id ? QByteArray(reinterpret_cast<const char *>(id)) : QByteArray();
    xmlFree(id);
    // A missing Id and an empty one are refused alike, because the reference needs a name to point
    // to.
    if (identificador.isEmpty())
        throw EErro(QStringLiteral("O grupo \"%1\" do XML a assinar não tem o atributo Id.").arg(elemento));
    // Must come before the signing, which looks up the reference by registered ID.
    asRegistrarIds(d.doc, xmlDocGetRootElement(d.doc));
    xmlNodePtr pai = alvo->parent;
    // The Signature becomes a sibling of the group, so the root element itself cannot be signed:
    // its parent is the document, not an element.
    if (!pai || pai->type != XML_ELEMENT_NODE)
        throw EErro(QStringLiteral("O grupo \"%1\" precisa estar dentro de outro elemento para ser assinado.").arg(elemento));

    xmlNodePtr assinatura = x.TmplSignatureCreate(d.doc, x.InclC14N(), x.RsaSha1(), nullptr);
    // The template is attached before signing because inclusive canonicalization takes in the
    // namespaces declared by the ancestors. It also makes the tree its owner, so it is freed with
    // the document.
    xmlAddChild(pai, assinatura);
    // An Id of "NFe123" gives the reference "#NFe123".
    const QByteArray uri = '#' + identificador;
    xmlNodePtr ref = x.TmplSignatureAddReference(assinatura, x.Sha1(), nullptr, BAD_CAST uri.constData(), nullptr);
    // The transforms run in the order added: canonicalization comes last since it produces the
    // bytes to digest.
    x.TmplReferenceAddTransform(ref, x.Enveloped());
    x.TmplReferenceAddTransform(ref, x.InclC14N());
    xmlNodePtr info = x.TmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNodePtr x509 = x.TmplKeyInfoAddX509Data(info);
    // Adds an empty X509Certificate element, which xmlsec fills while signing from the certificate
    // loaded with the key.
    x.TmplX509DataAddCertificate(x509);

    xmlSecKeyPtr chave = x.AppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(certificado.Pkcs12().constData()),
                                            static_cast<xmlSecSize>(certificado.Pkcs12().size()), xmlSecKeyDataFormatPkcs12,
                                            certificado.SenhaUtf8().constData(), nullptr, nullptr);
    if (!chave)
        throw EErro(QStringLiteral("A chave do certificado digital não pôde ser usada na assinatura."));
    // Declared after the document, so it is destroyed first, while the nodes it worked on still
    // exist.
    std::unique_ptr<xmlSecDSigCtx, void (*)(xmlSecDSigCtxPtr)> ctx(x.DSigCtxCreate(nullptr), x.DSigCtxDestroy);
    ctx->signKey = chave; // the context owns it now
    // Drops any reason left by an earlier operation on this thread, which would otherwise appear
    // in this message.
    asUltimoErro.clear();
    if (x.DSigCtxSign(ctx.get(), assinatura) < 0)
        throw EErro(QStringLiteral("O XML não pôde ser assinado: %1").arg(asUltimoErro));

    // The signed group's bytes stay as given: only the Signature element goes in, before the
    // parent's closing tag (the parent closes last in the text when it is the root).
    const QByteArray fechamento = "</" + QByteArray(reinterpret_cast<const char *>(pai->name)) + '>';
    qsizetype onde = -1;
    // Under the root, the last closing tag of that name is the right one even when inner elements
    // repeat the name. Otherwise the search starts from the group: with infNFe inside NFe inside
    // enviNFe, the place is the first closing NFe tag after the closing infNFe tag.
    if (pai == xmlDocGetRootElement(d.doc)) {
        onde = xml.lastIndexOf(fechamento);
    } else {
        // The first closing tag of that name after the signed group's own closing tag.
        const QByteArray fimDoAlvo = "</" + elemento.toUtf8() + '>';
        const qsizetype fim = xml.indexOf(fimDoAlvo);
        onde = fim < 0 ? -1 : xml.indexOf(fechamento, fim);
    }
    // The search is literal: a closing tag written with a prefix, or with a blank before its
    // bracket, is not found although the parser accepts it.
    if (onde < 0)
        throw EErro(QStringLiteral("O fechamento de \"%1\" não foi encontrado no XML a assinar.").arg(QString::fromUtf8(fechamento)));
    QByteArray assinado = xml;
    assinado.insert(onde, asTextoDoNo(d.doc, assinatura));
    return assinado;
}

// Valida becomes true only at the end, after every signature visited has passed; the first failure
// returns with its reason. An EErro from loading or parsing becomes Motivo instead of reaching the
// caller.
VerificacaoDaAssinatura VerificarAssinaturaXml(const QByteArray &xml)
{
    VerificacaoDaAssinatura r;
    try {
        const asXmlSec &x = asIniciarXmlSec();
        asDocumento d{asLerDocumento(xml)};
        asRegistrarIds(d.doc, xmlDocGetRootElement(d.doc));
        int quantas = 0;
        for (xmlNodePtr no = x.FindNode(xmlDocGetRootElement(d.doc), x.NodeSignature, asKNsAssinatura); no;) {
            ++quantas;
            // The reference must be the signature's sibling group: no signature moved onto another.
            xmlNodePtr ref = x.FindNode(no, x.NodeReference, asKNsAssinatura);
            xmlChar *uri = ref ? xmlGetProp(ref, BAD_CAST "URI") : nullptr;
            const QByteArray u = uri ? QByteArray(reinterpret_cast<const char *>(uri)) : QByteArray();
            xmlFree(uri);
            bool irmao = false;
            // Compares the URI with "#" plus each sibling's Id, so "#NFe123" matches the Id
            // "NFe123". A signature without Reference or URI leaves the text empty, which equals
            // none of them.
            for (xmlNodePtr n = no->parent ? no->parent->children : nullptr; n; n = n->next) {
                if (n->type != XML_ELEMENT_NODE || n == no)
                    continue;
                xmlChar *id = xmlGetProp(n, BAD_CAST "Id");
                if (id && u == '#' + QByteArray(reinterpret_cast<const char *>(id)))
                    irmao = true;
                xmlFree(id);
            }
            if (!irmao) {
                r.Motivo = QStringLiteral("A referência da assinatura não aponta o grupo assinado.");
                return r;
            }
            // The manager provides the stores xmlsec uses to read the key out of the certificate.
            // A new one is made for each signature.
            std::unique_ptr<xmlSecKeysMngr, void (*)(xmlSecKeysMngrPtr)> gerente(x.KeysMngrCreate(), x.KeysMngrDestroy);
            if (!gerente || x.AppDefaultKeysMngrInit(gerente.get()) < 0) {
                r.Motivo = QStringLiteral("A verificação da assinatura não pôde ser iniciada.");
                return r;
            }
            std::unique_ptr<xmlSecDSigCtx, void (*)(xmlSecDSigCtxPtr)> ctx(x.DSigCtxCreate(gerente.get()), x.DSigCtxDestroy);
            // The chain check would need root certificates, and none are loaded here.
            ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
            // Accepts references within this document alone; one naming an outside address makes
            // the check fail.
            ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
            // Both tests are needed: a negative return means the processing failed, while a digest
            // or value that does not match returns normally and shows only in the status.
            if (x.DSigCtxVerify(ctx.get(), no) < 0 || ctx->status != xmlSecDSigStatusSucceeded) {
                r.Motivo = QStringLiteral("A assinatura não confere com o conteúdo assinado.");
                return r;
            }
            if (xmlNodePtr c = x.FindNode(no, x.NodeX509Certificate, asKNsAssinatura)) {
                xmlChar *t = xmlNodeGetContent(c);
                // With several signatures the last one's certificate remains. A later failure can
                // leave an earlier certificate here, so read it together with Valida.
                r.CertificadoBase64 = QByteArray(reinterpret_cast<const char *>(t)).trimmed();
                xmlFree(t);
            }
            // The next Signature after this one, outside it.
            xmlNodePtr proximo = nullptr;
            // Climbs from the signature to the root and, at each level, searches the following
            // siblings, which gives document order without visiting the same one twice.
            for (xmlNodePtr n = no; n && !proximo; n = n->parent) {
                for (xmlNodePtr s = n->next; s && !proximo; s = s->next)
                    if (s->type == XML_ELEMENT_NODE)
                        proximo = x.FindNode(s, x.NodeSignature, asKNsAssinatura);
                if (n == xmlDocGetRootElement(d.doc))
                    break;
            }
            no = proximo;
        }
        if (quantas == 0) {
            r.Motivo = QStringLiteral("O XML não tem assinatura.");
            return r;
        }
        r.Valida = true;
    } catch (const EErro &e) {
        r.Motivo = e.Mensagem();
    }
    return r;
}

// The invoice must come without an XML declaration of its own, which is not allowed inside an
// element.
QByteArray MontarLoteEnviNFe(qint64 idDadosNfe, const QByteArray &nfeAssinada, bool sincrono)
{
    QByteArray nfe = nfeAssinada;
    // Removes just the line breaks at the end, outside the signed group, so that a single CR LF
    // follows the invoice. Its inside must not be touched, or the digest would no longer match.
    while (nfe.endsWith('\n') || nfe.endsWith('\r'))
        nfe.chop(1);
    QByteArray lote;
    lote += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    lote += "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\r\n";
    lote += "<idLote>" + LoteDoRegistro(idDadosNfe).toLatin1() + "</idLote>\r\n";
    // The QByteArray makes the + join texts; a bare literal plus a char would be pointer
    // arithmetic.
    lote += QByteArray("<indSinc>") + (sincrono ? '1' : '0') + "</indSinc>\r\n";
    lote += nfe + "\r\n";
    lote += "</enviNFe>\r\n";
    return lote;
}

// Repeats the steps of MontarLoteEnviNFe, so a change to the common elements has to be made in
// both.
QByteArray MontarLoteEnviNFeV2(qint64 idDadosNfe, const QByteArray &nfeAssinada)
{
    QByteArray nfe = nfeAssinada;
    while (nfe.endsWith('\n') || nfe.endsWith('\r'))
        nfe.chop(1);
    QByteArray lote;
    lote += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    lote += "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">\r\n";
    lote += "<idLote>" + LoteDoRegistro(idDadosNfe).toLatin1() + "</idLote>\r\n";
    lote += nfe + "\r\n";
    lote += "</enviNFe>\r\n";
    return lote;
}

} // namespace nfe
