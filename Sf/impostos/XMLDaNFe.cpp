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

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>

namespace sf {

namespace {

constexpr const char *NamespaceDaNFe = "http://www.portalfiscal.inf.br/nfe";
constexpr qint64 TamanhoMaximo = 20 * 1024 * 1024;

const QString NaoENFe = QStringLiteral("O arquivo escolhido não é o XML de uma NF-e");

bool Elemento(const xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0 && n->ns
           && xmlStrcmp(n->ns->href, BAD_CAST NamespaceDaNFe) == 0;
}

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

struct LiberarDocumento {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

} // namespace

ChaveDoXML LerChaveDoXMLDaNFe(const QByteArray &xml)
{
    if (xml.trimmed().isEmpty() || xml.size() > TamanhoMaximo)
        return {{}, NaoENFe};
    // A note is UTF-8 and carries no document type. Refused before the parser sees it, so
    // entities declared in one (nested, they grow a small file into gigabytes when a text is
    // read) are never declared at all; a zero byte means another encoding, where the search
    // for the declaration would not see it.
    if (xml.contains('\0') || xml.contains("<!DOCTYPE") || xml.contains("<!ENTITY"))
        return {{}, NaoENFe + QStringLiteral(": o arquivo declara um tipo de documento")};
    // no entity substitution, no network: a note's file is data, never instructions
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
    std::unique_ptr<xmlDoc, LiberarDocumento> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", nullptr, opcoes));
    if (!doc)
        return {{}, NaoENFe + QStringLiteral(": o arquivo não é um XML válido")};
    if (doc->intSubset || doc->extSubset)
        return {{}, NaoENFe + QStringLiteral(": o arquivo declara um tipo de documento")};
    const xmlNode *raiz = xmlDocGetRootElement(doc.get());
    const xmlNode *nfe = nullptr;
    const xmlNode *protocolo = nullptr;
    if (Elemento(raiz, "nfeProc")) {
        nfe = Filho(raiz, "NFe");
        protocolo = Filho(Filho(raiz, "protNFe"), "infProt");
    } else if (Elemento(raiz, "NFe")) {
        nfe = raiz;
    }
    const xmlNode *inf = Filho(nfe, "infNFe");
    if (!inf)
        return {{}, NaoENFe};
    QString chave = Atributo(inf, "Id");
    if (chave.startsWith(u"NFe"))
        chave = chave.mid(3);
    // an authorised note's protocol names the key the authority holds
    const QString doProtocolo = Texto(Filho(protocolo, "chNFe"));
    if (!doProtocolo.isEmpty() && !chave.isEmpty() && doProtocolo != chave)
        return {{}, QStringLiteral("A chave do protocolo de autorização não é a chave da NF-e do arquivo")};
    if (chave.isEmpty())
        chave = doProtocolo;
    if (!ChaveNFeValida(chave))
        return {{}, QStringLiteral("A chave da NF-e do arquivo não é válida: ") + Trecho(chave)};
    return {chave, {}};
}

ChaveDoXML LerChaveDoArquivoDaNFe(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Não foi possível abrir o arquivo ") + arquivo};
    if (f.size() > TamanhoMaximo)
        return {{}, NaoENFe};
    return LerChaveDoXMLDaNFe(f.readAll());
}

namespace {

// The encoding the declaration names, when the program writes it back as it read it.
std::optional<QStringConverter::Encoding> codificacaoDeclarada(QByteArrayView inicio)
{
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(inicio.first(std::min<qsizetype>(inicio.size(), 200))));
    if (!m.hasMatch())
        return QStringConverter::Utf8;
    const QString nome = m.captured(1).toUpper();
    // a windows-1252 file is held byte for byte as ISO-8859-1 is: its text is only searched,
    // its bytes are what is parsed and written back
    if (nome == u"ISO-8859-1" || nome == u"LATIN1" || nome == u"ISO8859-1" || nome == u"WINDOWS-1252" || nome == u"CP1252")
        return QStringConverter::Latin1;
    if (nome == u"UTF-8" || nome == u"UTF8")
        return QStringConverter::Utf8;
    return std::nullopt;
}

} // namespace

QString TextoDoArquivoXML(const QByteArray &bytes)
{
    const auto c = codificacaoDeclarada(bytes);
    if (c == QStringConverter::Latin1)
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}

QByteArray BytesDoArquivoXML(const QString &texto)
{
    if (codificacaoDeclarada(texto.left(200).toLatin1()) == QStringConverter::Latin1)
        return texto.toLatin1();
    return texto.toUtf8();
}

namespace {

std::map<const db::Dataset *, XMLAGuardar> &guardados()
{
    static std::map<const db::Dataset *, XMLAGuardar> g;
    return g;
}

} // namespace

void GuardarNaGravacao(const db::Dataset &documento, XMLAGuardar xml) { guardados()[&documento] = std::move(xml); }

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
    d.setSql(QStringLiteral("select * from DocXML where 1 = 0"));
    d.open();
    d.append();
    d.fieldByName(QStringLiteral("XML")).setValue(TextoDoArquivoXML(xml.Bytes));
    if (!xml.Titulo.isEmpty())
        d.fieldByName(QString::fromUtf8("Título")).setValue(xml.Titulo.left(100));
    if (!xml.Descricao.isEmpty())
        d.fieldByName(QString::fromUtf8("Descrição")).setValue(xml.Descricao);
    d.fieldByName(QStringLiteral("Arquivo")).setValue(xml.Arquivo.left(255));
    if (!xml.Chave.isEmpty())
        d.fieldByName(QStringLiteral("ChaveNFe")).setValue(xml.Chave);
    if (xml.ComData)
        d.fieldByName(QString::fromUtf8("Importação")).setValue(QDateTime::currentDateTime());
    d.post();
    d.applyUpdates();
    const int id = d.fieldByName(QStringLiteral("ID_DocXML")).asInteger();
    // kept apart once stored; a file that cannot move stays where it was
    if (id > 0 && !xml.MoverDe.isEmpty()) {
        const QFileInfo info(xml.MoverDe);
        const QString importados = info.dir().filePath(QStringLiteral("Importados"));
        if (info.exists() && QDir().mkpath(importados)) {
            const QString destino = QDir(importados).filePath(info.fileName());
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
    if (!xml || !link)
        return 0;
    const int id = InserirDocXML(*xml);
    if (id > 0)
        link->setValue(id);
    return id;
}

} // namespace sf
