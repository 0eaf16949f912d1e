/*
 * Reads the access key out of a note's XML and keeps a chosen file until its document is saved.
 * Reading goes from the bytes through XMLEmUTF8 to libxml2, then to the key in the note and the
 * one in the protocol, and each refusal returns a reason in place of a key. Storing has its own
 * path: GuardarNaGravacao holds the file in a map under its master dataset, GravarXMLDaGravacao
 * inserts it during the save and links the row, and DescartarXMLDaGravacao must be called to let
 * it go.
 */
#include "Sf/impostos/XMLDaNFe.h"

#include "Sf/editor/CamposDoCabecalho.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QDir>
#include <map>

#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QFileInfo>

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>

namespace sf {

namespace {

constexpr const char *NamespaceDaNFe = "http://www.portalfiscal.inf.br/nfe";
// 20 MiB, or 20971520 bytes. The limit also keeps the lengths handed to libxml2 as int well within
// range.
constexpr qint64 TamanhoMaximo = 20 * 1024 * 1024;

const QString NaoENFe = QStringLiteral("O arquivo escolhido não é o XML de uma NF-e");

// Name and namespace must both match. The namespace is compared by its address and not by its
// prefix, so a note written with a prefix is recognised and a like-named element of another layout
// is not.
bool Elemento(const xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0 && n->ns
           && xmlStrcmp(n->ns->href, BAD_CAST NamespaceDaNFe) == 0;
}

// Looks at direct children only and takes the first match. A null parent gives null, so calls can
// be nested and a missing level needs just one test at the end.
const xmlNode *Filho(const xmlNode *pai, const char *nome)
{
    for (const xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (Elemento(n, nome))
            return n;
    return nullptr;
}

QString Texto(const xmlNode *n)
{
    if (!n)
        return {};
    // libxml2 hands over an allocated copy that must go back through xmlFree, here and in
    // Atributo; the QString has its own copy by then.
    xmlChar *t = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return s;
}

QString Atributo(const xmlNode *n, const char *nome)
{
    xmlChar *t = xmlGetProp(n, BAD_CAST nome);
    if (!t)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return s;
}

// A text of the file quoted in a message: a key is 44 digits, anything much longer is not one.
QString Trecho(const QString &s)
{
    constexpr int Maximo = 100;
    return s.size() <= Maximo ? s : s.left(Maximo) + QStringLiteral("…");
}

// Frees the tree on each return of the reader. The nodes point into that tree, so only copied
// texts may leave the function.
struct LiberarDocumento {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

} // namespace

ChaveDoXML LerChaveDoXMLDaNFe(const QByteArray &arquivo)
{
    if (arquivo.trimmed().isEmpty() || arquivo.size() > TamanhoMaximo)
        return {{}, NaoENFe};
    // a file of any encoding is read as the UTF-8 text it holds
    const QByteArray xml = XMLEmUTF8(arquivo);
    // A note is UTF-8 and carries no document type. Refused before the parser sees it, so
    // entities declared in one (nested, they grow a small file into gigabytes when a text is
    // read) are never declared at all; a zero byte left in the text means an encoding that was
    // not decoded, where the search for the declaration would not see it.
    if (xml.contains('\0') || xml.contains("<!DOCTYPE") || xml.contains("<!ENTITY"))
        return {{}, NaoENFe + QStringLiteral(": o arquivo declara um tipo de documento")};
    // no entity substitution, no network: a note's file is data, never instructions
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
    std::unique_ptr<xmlDoc, LiberarDocumento> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", nullptr, opcoes));
    if (!doc)
        return {{}, NaoENFe + QStringLiteral(": o arquivo não é um XML válido")};
    // The same rule checked once more on the parsed tree, which does not depend on how the
    // declaration was spelled in the bytes.
    if (doc->intSubset || doc->extSubset)
        return {{}, NaoENFe + QStringLiteral(": o arquivo declara um tipo de documento")};
    const xmlNode *raiz = xmlDocGetRootElement(doc.get());
    const xmlNode *nfe = nullptr;
    const xmlNode *protocolo = nullptr;
    // Either root is accepted. A bare NFe has no protocol, so protocolo stays null and the key can
    // come only from the Id.
    if (Elemento(raiz, "nfeProc")) {
        nfe = Filho(raiz, "NFe");
        protocolo = Filho(Filho(raiz, "protNFe"), "infProt");
    } else if (Elemento(raiz, "NFe")) {
        nfe = raiz;
    }
    const xmlNode *inf = Filho(nfe, "infNFe");
    if (!inf)
        return {{}, NaoENFe};
    // The Id is the key behind the letters NFe: 47 characters, of which 44 remain after the cut.
    QString chave = Atributo(inf, "Id");
    if (chave.startsWith(u"NFe"))
        chave = chave.mid(3);
    // an authorised note's protocol names the key the authority holds
    const QString doProtocolo = Texto(Filho(protocolo, "chNFe"));
    // The two keys are compared only when both are there; with just one, that one is used.
    if (!doProtocolo.isEmpty() && !chave.isEmpty() && doProtocolo != chave)
        return {{}, QStringLiteral("A chave do protocolo de autorização não é a chave da NF-e do arquivo")};
    if (chave.isEmpty())
        chave = doProtocolo;
    // The last gate for a key from either source. A file with no key at all ends here as well,
    // with an empty text in the message.
    if (!ChaveNFeValida(chave))
        return {{}, QStringLiteral("A chave da NF-e do arquivo não é válida: ") + Trecho(chave)};
    return {chave, {}};
}

ChaveDoXML LerChaveDoArquivoDaNFe(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Não foi possível abrir o arquivo ") + arquivo};
    // Tested before readAll, so an oversized file is never loaded into memory.
    if (f.size() > TamanhoMaximo)
        return {{}, NaoENFe};
    return LerChaveDoXMLDaNFe(f.readAll());
}

namespace {

// The three groups split the declaration so that the second, the encoding's name, can be read and
// replaced alone: encoding="windows-1252" gives windows-1252. It matches only at the start of the
// text, so the same words further on are not taken for a declaration.
const QRegularExpression &declaracaoDaCodificacao()
{
    static const QRegularExpression d(QStringLiteral("^(\\s*<\\?xml[^>]*?\\bencoding\\s*=\\s*[\"'])([A-Za-z0-9._:-]+)([\"'])"));
    return d;
}

// The bytes converted by libxml2's converter of that name (iconv's or its own); none when it
// has no such converter or a byte does not convert.
std::optional<QByteArray> convertidoPelaLibxml(const QByteArray &bytes, const QString &nome)
{
    xmlCharEncodingHandlerPtr conversor = xmlFindCharEncodingHandler(nome.toLatin1().constData());
    if (!conversor)
        return std::nullopt;
    xmlBufferPtr entrada = xmlBufferCreateSize(size_t(bytes.size()) + 1);
    // Room for four UTF-8 bytes for each byte read, plus a margin: 1000 bytes get 4064.
    xmlBufferPtr saida = xmlBufferCreateSize(size_t(bytes.size()) * 4 + 64);
    xmlBufferAdd(entrada, reinterpret_cast<const xmlChar *>(bytes.constData()), int(bytes.size()));
    bool certo = true;
    // One call may convert only part of the input, hence the loop. Each round must shorten the
    // input; a character cut off at the end would otherwise keep it turning forever, and it counts
    // as a failure instead.
    while (certo && xmlBufferLength(entrada) > 0) {
        const int antes = xmlBufferLength(entrada);
        certo = xmlCharEncInFunc(conversor, saida, entrada) >= 0 && xmlBufferLength(entrada) < antes;
    }
    // The result is copied out before the buffers are freed.
    std::optional<QByteArray> r;
    if (certo)
        r = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(saida)), xmlBufferLength(saida));
    xmlBufferFree(entrada);
    xmlBufferFree(saida);
    xmlCharEncCloseFunc(conversor);
    return r;
}

std::optional<QString> decodificado(QByteArrayView bytes, QStringConverter::Encoding codificacao)
{
    QStringDecoder d(codificacao);  // an initial byte-order mark is dropped
    QString texto = d(bytes);
    // An invalid sequence gives no text at all, rather than one with replacement characters in it.
    if (d.hasError())
        return std::nullopt;
    return texto;
}

} // namespace

QByteArray XMLEmUTF8(const QByteArray &bytes)
{
    // The bytes are compared as unsigned: where char is signed, 0xEF would read as a negative
    // number and never match.
    const auto comeca = [&bytes](std::initializer_list<unsigned char> marca) {
        if (bytes.size() < qsizetype(marca.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char c : marca)
            if (static_cast<unsigned char>(bytes[i++]) != c)
                return false;
        return true;
    };
    std::optional<QString> texto;
    // The order matters: the UTF-32 little-endian mark FF FE 00 00 begins with FF FE, the UTF-16
    // one, so it has to be tested first or such a file would be decoded as UTF-16.
    if (comeca({0xEF, 0xBB, 0xBF}))
        texto = decodificado(bytes, QStringConverter::Utf8);
    else if (comeca({0x00, 0x00, 0xFE, 0xFF}))
        texto = decodificado(bytes, QStringConverter::Utf32BE);
    else if (comeca({0xFF, 0xFE, 0x00, 0x00}))
        texto = decodificado(bytes, QStringConverter::Utf32LE);
    else if (comeca({0xFE, 0xFF}) || comeca({0x00, '<', 0x00, '?'}))
        texto = decodificado(bytes, QStringConverter::Utf16BE);
    else if (comeca({0xFF, 0xFE}) || comeca({'<', 0x00, '?', 0x00}))
        texto = decodificado(bytes, QStringConverter::Utf16LE);
    else {
        // Latin-1 turns every byte into one character, so this search cannot fail on an encoding
        // not yet known. Only the first 200 bytes are looked at.
        const QRegularExpressionMatch m =
            declaracaoDaCodificacao().match(QString::fromLatin1(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 200))));
        const QString nome = m.hasMatch() ? m.captured(2).toUpper() : QString();
        if (nome.isEmpty() || nome == u"UTF-8" || nome == u"UTF8")
            return bytes;
        if (nome == u"ISO-8859-1" || nome == u"LATIN1" || nome == u"ISO8859-1")
            texto = QString::fromLatin1(bytes);
        else if (const auto convertido = convertidoPelaLibxml(bytes, nome))
            texto = QString::fromUtf8(*convertido);
    }
    // Nothing could decode the file, so its own bytes go back with their declaration untouched.
    if (!texto)
        return bytes;
    // the text is UTF-8 now, and says so to the parser
    const QRegularExpressionMatch m = declaracaoDaCodificacao().match(*texto);
    // Without this the parser would follow the old name and decode the converted text a second
    // time.
    if (m.hasMatch())
        texto->replace(m.capturedStart(2), m.capturedLength(2), QStringLiteral("UTF-8"));
    return texto->toUtf8();
}

namespace {

// The dataset's address is only a key and is never followed. An entry outlives its dataset unless
// discarded, and a new dataset at the same address would then find it.
std::map<const db::Dataset *, XMLAGuardar> &guardados()
{
    static std::map<const db::Dataset *, XMLAGuardar> g;
    return g;
}

} // namespace

void GuardarNaGravacao(const db::Dataset &documento, XMLAGuardar xml) { guardados()[&documento] = std::move(xml); }

// The pointer leads into the map: it holds until the entry is discarded, and a new file held for
// the same document changes what it shows.
const XMLAGuardar *XMLGuardadoParaAGravacao(const db::Dataset &documento)
{
    const auto i = guardados().find(&documento);
    return i == guardados().end() ? nullptr : &i->second;
}

void DescartarXMLDaGravacao(const db::Dataset &documento) { guardados().erase(&documento); }

int InserirDocXML(const XMLAGuardar &xml)
{
    db::Dataset d(QStringLiteral("insDocImagem"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::BatchOptimistic);
    // The condition is never true, so the query brings the columns and no row; the append below
    // then fills a new one.
    d.setSql(QStringLiteral("select * from DocXML where 1 = 0"));
    d.open();
    d.append();
    d.fieldByName(QStringLiteral("Imagem")).setValue(xml.Bytes);
    if (!xml.Titulo.isEmpty())
        d.fieldByName(QString::fromUtf8("Título")).setValue(xml.Titulo.left(100));
    if (!xml.Descricao.isEmpty())
        d.fieldByName(QString::fromUtf8("Descrição")).setValue(xml.Descricao);
    d.fieldByName(QStringLiteral("Arquivo")).setValue(xml.Arquivo.left(255));
    if (!xml.Chave.isEmpty())
        d.fieldByName(QStringLiteral("ChaveNFe")).setValue(xml.Chave);
    if (xml.ComData)
        d.fieldByName(QStringLiteral("Data")).setValue(QDateTime::currentDateTime());
    d.post();
    // In batch mode the post stays in the dataset until this call sends it, so the id is read only
    // afterwards.
    d.applyUpdates();
    const int id = d.fieldByName(QStringLiteral("ID_DocXML")).asInteger();
    // kept apart once stored; a file that cannot move stays where it was
    if (id > 0 && !xml.MoverDe.isEmpty()) {
        // A file at notas/a.xml goes to notas/Importados/a.xml. It moves only once the row has an
        // id.
        const QFileInfo info(xml.MoverDe);
        const QString importados = info.dir().filePath(QStringLiteral("Importados"));
        if (info.exists() && QDir().mkpath(importados)) {
            const QString destino = QDir(importados).filePath(info.fileName());
            // QFile::rename does not overwrite, so an earlier file of the same name has to go
            // first.
            QFile::remove(destino);
            QFile::rename(xml.MoverDe, destino);
        }
    }
    return id;
}

int GravarXMLDaGravacao(db::Dataset &documento)
{
    const XMLAGuardar *xml = XMLGuardadoParaAGravacao(documento);
    db::Field *link = documento.findField(QStringLiteral("ID_DocXML"));
    // The link column is checked before the insert, so a master without it does not leave a row
    // nothing points to.
    if (!xml || !link)
        return 0;
    const int id = InserirDocXML(*xml);
    if (id > 0)
        link->setValue(id);
    return id;
}

} // namespace sf
