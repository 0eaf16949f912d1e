/*
 * Builds, sends and reads the messages of the SEFAZ's document distribution and of the recipient's
 * manifestation. The three queries check their argument, build their XML and share one path, which
 * validates the request, wraps it in SOAP, validates the answer and unpacks its documents. The
 * manifestation has a path of its own: the event is built, signed, put in a batch, validated and
 * sent. Refused arguments and failed validations come back as a code and a message in RespostaDFe,
 * and `Enviado` separates what was stopped before the call from what went wrong after it. A helper
 * pair also writes and reads a distributed document as one fixed-width line.
 */
#include "dfe/servico/ServicoDFe.h"

#include "CTE/xml/ChaveCTe.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include <limits>
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/xml/EsquemasNfe.h"

#include <QStringList>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

namespace dfe {

namespace {

// SentidoDe searches by number alone and stops at the first match, so a code given two rows would
// take the sense of the upper one.
constexpr CodigoDFe kCodigos[] = {
    {codigo::EventoRegistrado, "EnviaManDest", SentidoDoCodigo::EventoRegistrado},
    {codigo::EventoJaRegistrado, "EnviaManDest", SentidoDoCodigo::EventoRegistrado},
    {codigo::DocumentoLocalizado, "consNSU, consChNFe", SentidoDoCodigo::DocumentoEntregue},
    {codigo::DocumentoEntregue, "consNSU, consChNFe", SentidoDoCodigo::DocumentoEntregue},
    {codigo::NenhumDocumento, "consNSU, consChNFe", SentidoDoCodigo::NadaEncontrado},
    {codigo::ForaDoPrazo, "consNSU, consChNFe", SentidoDoCodigo::ForaDoPrazo},
    {codigo::Cancelada, "consChNFe", SentidoDoCodigo::Cancelada},
    {codigo::Denegada, "consChNFe", SentidoDoCodigo::Denegada},
};

// The first column is the number callers pass as `tpEvento`; the second goes into the event's Id
// and tpEvento, the third word for word into descEvento. All of it lies inside the signed element.
constexpr TipoDeManifestacao kManifestacoes[] = {
    {1, "210210", "Ciencia da Operacao"},
    {2, "210220", "Desconhecimento da Operacao"},
};

// The SOAP action, the body's namespace and the name of the result element are all put together
// from these three, so a change here reaches each of them.
constexpr const char *kNs = "http://www.portalfiscal.inf.br/nfe";
constexpr const char *kServico = "NFeDistribuicaoDFe";
constexpr const char *kMetodo = "nfeDistDFeInteresse";

// Makes entities of &, <, > and the double quote, so that a value cannot end its element early.
QByteArray escapar(const QString &t)
{
    return t.toHtmlEscaped().toUtf8();
}

// Accepts the ASCII digits only, not those of other scripts that QChar::isDigit would take. Empty
// text is not a number.
bool soDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The name under which the address is kept, "AN.1.NFeDistribuicaoDFe" for environment 1. Reading
// and storing both go through it, so they meet on the same entry.
QString chaveDaDistribuicao(int ambiente) { return QStringLiteral("AN.%1.%2").arg(ambiente).arg(QString::fromLatin1(kServico)); }

// The text of the first child element named `nome` of `pai`.
QString filho(xmlNodePtr pai, const char *nome)
{
    for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) {
            xmlChar *c = xmlNodeGetContent(n);
            const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
            xmlFree(c);
            return t;
        }
    return {};
}

// Depth first, over `no` and the siblings after it; callers pass the root's first child to search
// everything below the root.
xmlNodePtr elemento(xmlNodePtr no, const char *nome)
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (xmlNodePtr f = elemento(n->children, nome))
            return f;
    }
    return nullptr;
}

// A docZip's content: base64 of a gzip stream. Empty when it is not one.
QByteArray descompactar(const QByteArray &base64)
{
    const QByteArray gz = QByteArray::fromBase64(base64.trimmed());
    if (gz.isEmpty())
        return {};
    z_stream z{};
    // Adding 16 to the window bits tells zlib to expect a gzip header and trailer instead of its
    // own format.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray saida;
    char bloco[16384];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    z.avail_in = uInt(gz.size());
    int rc = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        rc = inflate(&z, Z_NO_FLUSH);
        // An error discards what was already inflated. From inflateInit2 on, every exit needs
        // inflateEnd, or zlib's state leaks.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            return {};
        }
        // Only the filled part of the block is added. A document of 20000 bytes gives 16384 in the
        // first pass and 3616 in the second, where 12768 bytes of the block stay unused.
        saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    } while (rc != Z_STREAM_END && z.avail_in > 0);
    inflateEnd(&z);
    // Input that runs out before the end of the stream gives empty, so a truncated document is
    // never returned in part.
    return rc == Z_STREAM_END ? saida : QByteArray();
}

// Leaves distDFeInt open: each builder adds its own query and the closing tag.
QByteArray cabecalho(const ContextoDFe &c)
{
    return "<distDFeInt xmlns=\"" + QByteArray(kNs) + "\" versao=\"1.01\"><tpAmb>" + QByteArray::number(c.Ambiente) + "</tpAmb><cUFAutor>" +
           c.cUF.trimmed().toLatin1() + "</cUFAutor><CNPJ>" + c.CNPJ.trimmed().toLatin1() + "</CNPJ>";
}

// "123" becomes "000000000000123". Longer text is not cut, which is why DistNSU and ConsNSU refuse
// more than 15 digits beforehand.
QString nsu15(const QString &nsu)
{
    const QString t = nsu.trimmed();
    return t.rightJustified(15, u'0');
}

// The answer's code, reason and documents; unreadable or off its schema is code 5999.
void lerDistribuicao(RespostaDFe &r)
{
    xmlDocPtr doc = xmlReadMemory(r.Retorno.constData(), int(r.Retorno.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    // Covers a failed parse as well; xmlFreeDoc accepts the null document.
    if (!raiz || !xmlStrEqual(raiz->name, BAD_CAST "retDistDFeInt")) {
        xmlFreeDoc(doc);
        r.Codigo = codigo::RespostaIlegivel;
        r.Mensagem = QStringLiteral("A resposta da SEFAZ não pôde ser lida.");
        return;
    }
    r.Codigo = filho(raiz, "cStat").toInt();
    r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(filho(raiz, "xMotivo"));
    r.verAplic = filho(raiz, "verAplic");
    r.dhResp = filho(raiz, "dhResp");
    r.ultNSU = filho(raiz, "ultNSU");
    r.maxNSU = filho(raiz, "maxNSU");
    // An answer without a batch is no error: the code and reason stand and `Documentos` stays
    // empty.
    if (xmlNodePtr lote = elemento(raiz->children, "loteDistDFeInt"))
        for (xmlNodePtr n = lote->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "docZip"))
                continue;
            LinhaDistribuida l;
            xmlChar *nsu = xmlGetProp(n, BAD_CAST "NSU");
            xmlChar *esquema = xmlGetProp(n, BAD_CAST "schema");
            xmlChar *conteudo = xmlNodeGetContent(n);
            bool ok = false;
            // An NSU that is absent or not a number becomes 0, and the document is kept all the
            // same.
            l.NSU = QByteArray(reinterpret_cast<const char *>(nsu)).trimmed().toLongLong(&ok);
            if (!ok)
                l.NSU = 0;
            l.Tipo = QString::fromUtf8(reinterpret_cast<const char *>(esquema)).trimmed();
            l.Xml = descompactar(QByteArray(reinterpret_cast<const char *>(conteudo)));
            xmlFree(nsu);
            xmlFree(esquema);
            xmlFree(conteudo);
            // The refusal is recorded in the line and the line is still added, so the caller sees
            // its NSU and must look at `Recusa` before using the XML.
            l.Recusa = RecusaDoDocumento(l.Tipo, l.Xml);
            r.Documentos.push_back(std::move(l));
        }
    xmlFreeDoc(doc);
}

} // namespace

// Only the summary and the full note, in these exact versions, are validated. For any other type
// the empty answer means "not checked", not "valid". Of several errors only the first is quoted.
QString RecusaDoDocumento(const QString &tipo, const QByteArray &xml)
{
    const QString esquema = tipo.trimmed();
    if (esquema != u"resNFe_v1.01.xsd" && esquema != u"procNFe_v4.00.xsd")
        return {};
    const QStringList erros = nfe::ValidarContraEsquema(xml, esquema);
    if (erros.isEmpty())
        return {};
    return QStringLiteral("O documento não é válido em %1: %2").arg(esquema, erros.first());
}

std::span<const CodigoDFe> TabelaDosCodigos() { return kCodigos; }

SentidoDoCodigo SentidoDe(int cStat)
{
    for (const auto &c : kCodigos)
        if (c.cStat == cStat)
            return c.Sentido;
    return SentidoDoCodigo::Outro;
}

// "A" is what remains: besides a delivered document it covers nothing found, out of term and codes
// that the table lacks. It should be read together with SentidoDe.
QString StatusDoCodigo(int cStat)
{
    switch (SentidoDe(cStat)) {
    case SentidoDoCodigo::Cancelada:
        return QStringLiteral("C");
    case SentidoDoCodigo::Denegada:
        return QStringLiteral("D");
    default:
        return QStringLiteral("A");
    }
}

std::span<const TipoDeManifestacao> TiposDeManifestacao() { return kManifestacoes; }

// Empty means accepted. Surrounding spaces are ignored here, and the builders trim the key
// likewise, so what was checked is what is sent.
QString RecusaDaChave(const QString &chave)
{
    const QString c = chave.trimmed();
    if (c.size() != 44)
        return QStringLiteral("A Chave informada não possui 44 caracteres.");
    if (!cte::ChaveValida(c))
        return QStringLiteral("A Chave informada não é válida.");
    return {};
}

// The layout that LerLinha cuts by position: NSU in 0 to 14, a space, the type in 16 to 50, a
// space, the XML from 52 on. A longer type is cut to 35 so that the XML keeps its column; both
// methods must change together.
QString MontarLinha(const LinhaDistribuida &linha)
{
    return QString::number(linha.NSU).rightJustified(15, u'0') + u' ' + linha.Tipo.left(35).leftJustified(35, u' ') + u' ' +
           QString::fromUtf8(linha.Xml);
}

LinhaDistribuida LerLinha(const QString &texto)
{
    LinhaDistribuida l;
    bool ok = false;
    const qint64 nsu = texto.left(15).trimmed().toLongLong(&ok);
    // 0 stands for an unusable NSU: not a number, zero, negative or above 2147483647.
    l.NSU = ok && nsu > 0 && nsu <= std::numeric_limits<qint32>::max() ? nsu : 0;
    l.Tipo = texto.mid(16, 35).trimmed();
    // Not trimmed, unlike the other two fields, so the XML keeps its spaces and line breaks. Text
    // shorter than 52 gives an empty document.
    l.Xml = texto.mid(52).toUtf8();
    return l;
}

// A blank `ultNSU` is sent as fifteen zeros, which asks from the beginning of what the service
// still holds.
QByteArray MontarDistNSU(const ContextoDFe &contexto, const QString &ultNSU)
{
    return cabecalho(contexto) + "<distNSU><ultNSU>" + nsu15(ultNSU.trimmed().isEmpty() ? QStringLiteral("0") : ultNSU).toLatin1() +
           "</ultNSU></distNSU></distDFeInt>";
}

QByteArray MontarConsNSU(const ContextoDFe &contexto, const QString &nsu)
{
    return cabecalho(contexto) + "<consNSU><NSU>" + nsu15(nsu).toLatin1() + "</NSU></consNSU></distDFeInt>";
}

QByteArray MontarConsChNFe(const ContextoDFe &contexto, const QString &chave)
{
    return cabecalho(contexto) + "<consChNFe><chNFe>" + chave.trimmed().toLatin1() + "</chNFe></consChNFe></distDFeInt>";
}

// Raises EErro for a `tpEvento` outside kManifestacoes; EnviaManDest turns that into a refusal.
QByteArray MontarManifestacao(int ambiente, const QString &cnpj, const QString &chave, int tpEvento, const QString &dhEvento)
{
    const TipoDeManifestacao *tipo = nullptr;
    for (const auto &t : kManifestacoes)
        if (t.tpEvento == tpEvento)
            tipo = &t;
    if (!tipo)
        throw EErro(QStringLiteral("O evento %1 não é uma manifestação do destinatário.").arg(tpEvento));
    const QByteArray ch = chave.trimmed().toLatin1();
    // The Id is "ID", the six-digit event code, the 44 of the key and "01", 54 characters in all.
    // The "01" repeats nSeqEvento 1, so the two have to change together.
    return "<evento xmlns=\"" + QByteArray(kNs) + "\" versao=\"1.00\"><infEvento Id=\"ID" + tipo->Codigo + ch + "01\"><cOrgao>91</cOrgao><tpAmb>" +
           QByteArray::number(ambiente) + "</tpAmb><CNPJ>" + escapar(cnpj.trimmed()) + "</CNPJ><chNFe>" + ch + "</chNFe><dhEvento>" +
           escapar(dhEvento) + "</dhEvento><tpEvento>" + tipo->Codigo +
           "</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>" + tipo->Descricao +
           "</descEvento></detEvento></infEvento></evento>";
}

QString EnderecoDaDistribuicao(int ambiente) { return nfe::EnderecoDaInstalacao(QStringLiteral("NFe"), chaveDaDistribuicao(ambiente)); }

void DefinirEnderecoDaDistribuicao(int ambiente, const QString &endereco)
{
    nfe::DefinirEnderecoDaInstalacao(QStringLiteral("NFe"), chaveDaDistribuicao(ambiente), endereco);
}

// Shares ownership of the certificate. A null one is accepted here and refused at each call.
ServicoDFe::ServicoDFe(std::shared_ptr<const nfe::CertificadoDigital> certificado) : certificado_(std::move(certificado)) {}

QString ServicoDFe::Versao() const { return QStringLiteral("Tessela DF-e 1.01"); }

RespostaDFe ServicoDFe::distribuir(const ContextoDFe &contexto, const QByteArray &mensagem) const
{
    RespostaDFe r;
    r.Requisicao = mensagem;
    QString endereco;
    // Whatever fails in this block returns before the service is called, with `Enviado` not set.
    // The request is already in `r`, so the caller can still look at it.
    try {
        if (!certificado_)
            throw EErro(QStringLiteral("Nenhum certificado digital foi escolhido para a consulta de documentos."));
        if (!soDigitos(contexto.CNPJ.trimmed()) || contexto.CNPJ.trimmed().size() != 14)
            throw EErro(QStringLiteral("O CNPJ da filial não tem 14 dígitos: %1").arg(contexto.CNPJ));
        const QStringList erros = nfe::ValidarContraEsquema(mensagem, QStringLiteral("distDFeInt_v1.01.xsd"));
        if (!erros.isEmpty())
            throw EErro(QStringLiteral("O pedido não é válido no leiaute 1.01.\n") + erros.join(u'\n'));
        endereco = EnderecoDaDistribuicao(contexto.Ambiente);
    } catch (const EErro &e) {
        r.Codigo = codigo::RecusadoAntesDoEnvio;
        r.Mensagem = e.Mensagem();
        return r;
    }
    const QByteArray acao = QByteArray(kNs) + "/wsdl/" + kServico + '/' + kMetodo;
    // The message goes in as it is, which works because the builders write no XML declaration; a
    // second one inside the body would make the envelope malformed.
    const QByteArray envelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
                                "<soap12:Body><" + QByteArray(kMetodo) + " xmlns=\"" + kNs + "/wsdl/" + kServico + "\"><nfeDadosMsg>" + mensagem +
                                "</nfeDadosMsg></" + kMetodo + "></soap12:Body></soap12:Envelope>";
    const auto soap = nfe::ChamarSoap12(endereco, acao, envelope, contexto.Proxy, certificado_.get(), (QByteArray(kMetodo) + "Result").constData(),
                                        QString::fromLatin1(kServico));
    // Set before the outcome is looked at: after a silence the request may still have reached the
    // service.
    r.Enviado = true;
    if (!soap.Respondeu) {
        r.Codigo = soap.Ilegivel ? codigo::RespostaIlegivel : codigo::SemResposta;
        r.Mensagem = QStringLiteral("A SEFAZ não respondeu: %1").arg(soap.Erro);
        return r;
    }
    r.Retorno = soap.Retorno;
    // Validated before it is read, so lerDistribuicao can count on the layout's elements.
    // `Retorno` is filled first and survives a refusal.
    const QStringList erros = nfe::ValidarContraEsquema(r.Retorno, QStringLiteral("retDistDFeInt_v1.01.xsd"));
    if (!erros.isEmpty()) {
        r.Codigo = codigo::RespostaIlegivel;
        r.Mensagem = QStringLiteral("A resposta da SEFAZ não é válida no leiaute 1.01.\n") + erros.join(u'\n');
        return r;
    }
    lerDistribuicao(r);
    return r;
}

RespostaDFe ServicoDFe::DistNSU(const ContextoDFe &contexto, const QString &ultNSU) const
{
    const QString u = ultNSU.trimmed().isEmpty() ? QStringLiteral("0") : ultNSU.trimmed();
    // The blank was already turned into "0" above, so only real text is refused here.
    if (!soDigitos(u) || u.size() > 15) {
        RespostaDFe r;
        r.Codigo = codigo::RecusadoAntesDoEnvio;
        r.Mensagem = QStringLiteral("O último NSU informado não é um número: %1").arg(ultNSU);
        return r;
    }
    return distribuir(contexto, MontarDistNSU(contexto, u));
}

RespostaDFe ServicoDFe::ConsNSU(const ContextoDFe &contexto, const QString &nsu) const
{
    // A blank NSU is refused here, unlike in DistNSU: this query names one document and has no
    // starting point to fall back on.
    if (!soDigitos(nsu.trimmed()) || nsu.trimmed().size() > 15) {
        RespostaDFe r;
        r.Codigo = codigo::RecusadoAntesDoEnvio;
        r.Mensagem = QStringLiteral("O NSU informado não é um número: %1").arg(nsu);
        return r;
    }
    return distribuir(contexto, MontarConsNSU(contexto, nsu));
}

RespostaDFe ServicoDFe::ConsChNFe(const ContextoDFe &contexto, const QString &chave) const
{
    if (const QString recusa = RecusaDaChave(chave); !recusa.isEmpty()) {
        RespostaDFe r;
        r.Codigo = codigo::RecusadoAntesDoEnvio;
        r.Mensagem = recusa;
        return r;
    }
    return distribuir(contexto, MontarConsChNFe(contexto, chave));
}

RespostaDFe ServicoDFe::EnviaManDest(const ContextoDFe &contexto, const QString &chave, int tpEvento, const QString &dhEvento) const
{
    RespostaDFe r;
    // The refusal is the starting value, so each early return before the send has only to give its
    // message.
    r.Codigo = codigo::RecusadoAntesDoEnvio;
    if (const QString recusa = RecusaDaChave(chave); !recusa.isEmpty()) {
        r.Mensagem = recusa;
        return r;
    }
    if (!certificado_) {
        r.Mensagem = QStringLiteral("Nenhum certificado digital foi escolhido para a manifestação.");
        return r;
    }
    QByteArray lote;
    try {
        const QByteArray assinado = nfe::AssinarXml(MontarManifestacao(contexto.Ambiente, contexto.CNPJ, chave, tpEvento, dhEvento),
                                                    QStringLiteral("infEvento"), *certificado_);
        QByteArray dentro = assinado;
        // The batch declares the same namespace, so the event drops its own. The signature holds
        // because infEvento inherits that namespace and its canonical form does not change. The
        // text sought must equal the opening tag that MontarManifestacao writes; if either changes
        // alone, nothing is replaced.
        dentro.replace("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">", "<evento versao=\"1.00\">");
        lote = "<envEvento xmlns=\"" + QByteArray(kNs) + "\" versao=\"1.00\"><idLote>1</idLote>" + dentro + "</envEvento>";
        // The check comes after the rewriting, so it covers the very bytes that are sent.
        const QStringList erros = nfe::ValidarContraEsquema(lote, QStringLiteral("envConfRecebto_v1.00.xsd"));
        if (!erros.isEmpty())
            throw EErro(QStringLiteral("A manifestação não é válida no leiaute 1.00.\n") + erros.join(u'\n'));
    } catch (const EErro &e) {
        r.Mensagem = e.Mensagem();
        return r;
    }
    // Filled only once the batch is valid; a refusal up to here leaves the request empty.
    r.Requisicao = lote;
    nfe::ContextoDoServico c;
    c.Servico = QStringLiteral("AN");
    c.Ambiente = contexto.Ambiente;
    c.Versao = QStringLiteral("1.00");
    nfe::RespostaSoap soap;
    // An EErro raised by the call keeps the code of a refusal before sending, and `Enviado` is not
    // set.
    try {
        soap = nfe::ChamarServicoWeb(nfe::ServicoWeb::RecepcaoEvento, c, certificado_.get(), lote);
    } catch (const EErro &e) {
        r.Mensagem = e.Mensagem();
        return r;
    }
    r.Enviado = true;
    if (!soap.Respondeu) {
        r.Codigo = soap.Ilegivel ? codigo::RespostaIlegivel : codigo::SemResposta;
        r.Mensagem = QStringLiteral("A SEFAZ não respondeu: %1").arg(soap.Erro);
        return r;
    }
    r.Retorno = soap.Retorno;
    xmlDocPtr doc = xmlReadMemory(r.Retorno.constData(), int(r.Retorno.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz || !xmlStrEqual(raiz->name, BAD_CAST "retEnvEvento")) {
        xmlFreeDoc(doc);
        r.Codigo = codigo::RespostaIlegivel;
        r.Mensagem = QStringLiteral("A resposta da SEFAZ não pôde ser lida.");
        return r;
    }
    // the event's own code when it has one, else the batch's
    xmlNodePtr inf = elemento(raiz->children, "infEvento");
    // A batch can be accepted while its event is refused, and each level has its own cStat.
    // `filho` reads direct children only, so the code and the reason come from the same level.
    xmlNodePtr fonte = inf ? inf : raiz;
    r.Codigo = filho(fonte, "cStat").toInt();
    r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(filho(fonte, "xMotivo"));
    // Both stay empty when the chosen element does not carry them.
    r.Protocolo = filho(fonte, "nProt");
    r.DataHora = filho(fonte, "dhRegEvento");
    xmlFreeDoc(doc);
    return r;
}

} // namespace dfe
