/*
 * Builds, signs, sends and reads the messages of the CT-e web services. Requests are assembled as
 * text by the Montar functions, which either fill the text or state a refusal; the signed ones
 * pass through assinarEChamar, and every call to the service ends in chamar, which wraps the
 * message in SOAP and lets lerResposta turn the answer into a code, a message and a protocol.
 * Problems found before sending come back as a RespostaCTe with the code RecusadoAntesDoEnvio
 * rather than as exceptions, except in AssinarCTe, which throws. The certificate is the object's
 * only state, shared and possibly null, so it is tested before use.
 */
#include "CTE/servico/ServicoCTe.h"

#include "CTE/xml/EsquemaCTe.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/mail/Message.h"

#include <QStringList>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace cte {

namespace {

// Which authoriser's service answers for each state: most states use the one of RS, some that of
// SP, and the rest their own. SiglaWSDoEstado reads it by state, and the result becomes the first
// part of the address key.
constexpr SiglaDoEstado kSiglas[] = {
    {"AP", "SP"}, {"PE", "SP"}, {"RR", "SP"},
    {"AC", "RS"}, {"AL", "RS"}, {"AM", "RS"}, {"BA", "RS"}, {"CE", "RS"}, {"DF", "RS"}, {"ES", "RS"}, {"GO", "RS"}, {"MA", "RS"},
    {"PA", "RS"}, {"PB", "RS"}, {"PI", "RS"}, {"RJ", "RS"}, {"RN", "RS"}, {"RO", "RS"}, {"SC", "RS"}, {"SE", "RS"}, {"TO", "RS"},
    {"MG", "MG"}, {"MS", "MS"}, {"MT", "MT"}, {"PR", "PR"}, {"RS", "RS"}, {"SP", "SP"},
};

// The name forms the namespace, the address key and the SOAP action; the method closes the action
// and, with "Result" added, names the answer's element. The first entry is also the fallback of
// DescricaoDoServicoWebCTe, so its position matters.
constexpr DescricaoDoServicoCTe kServicos[] = {
    {ServicoWebCTe::Recepcao, "CteRecepcao", "cteRecepcaoLote"},
    {ServicoWebCTe::RetRecepcao, "CteRetRecepcao", "cteRetRecepcao"},
    {ServicoWebCTe::Consulta, "CteConsulta", "cteConsultaCT"},
    {ServicoWebCTe::StatusServico, "CteStatusServico", "cteStatusServicoCT"},
    {ServicoWebCTe::Cancelamento, "CteCancelamento", "cteCancelamentoCT"},
    {ServicoWebCTe::Inutilizacao, "CteInutilizacao", "cteInutilizacaoCT"},
    {ServicoWebCTe::RecepcaoEvento, "CteRecepcaoEvento", "cteRecepcaoEvento"},
};

constexpr const char *kWsdl = "http://www.portalfiscal.inf.br/cte/wsdl/";

// Both reading and storing an address go through here, so the two agree on the key: " mg " with
// environment 1 and Consulta gives "MG.1.CteConsulta".
QString chaveDoEndereco(const QString &sigla, int ambiente, ServicoWebCTe servico)
{
    return QStringLiteral("%1.%2.%3").arg(sigla.trimmed().toUpper()).arg(ambiente).arg(QString::fromLatin1(DescricaoDoServicoWebCTe(servico).Nome));
}

// XML allows a declaration only at the very start of a document, so it must go before a text is
// placed inside another. A declaration that never closes yields an empty text.
QByteArray semDeclaracao(QByteArray xml)
{
    xml = xml.trimmed();
    if (xml.startsWith("<?xml")) {
        const qsizetype fim = xml.indexOf("?>");
        xml = fim < 0 ? QByteArray() : xml.mid(fim + 2).trimmed();
    }
    return xml;
}

// An answer read as XML: the first element of a name anywhere, its children's texts, its text.
class Retorno {
public:
    // XML_PARSE_NONET keeps the parser from fetching anything over the network for an answer. Text
    // that is not well formed leaves the document null, which Lido reports; the nodes handed out
    // belong to this tree and die with the object.
    explicit Retorno(const QByteArray &xml) : doc_(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET)) {}
    ~Retorno() { xmlFreeDoc(doc_); }
    bool Lido() const { return doc_ != nullptr; }
    QByteArray Raiz() const
    {
        xmlNodePtr r = doc_ ? xmlDocGetRootElement(doc_) : nullptr;
        return r ? QByteArray(reinterpret_cast<const char *>(r->name)) : QByteArray();
    }
    // Searches below `dentro`, never matching that node itself; with no `dentro` the search starts
    // at the root, which may be the match. Names are compared without their namespace.
    xmlNodePtr Elemento(const char *nome, xmlNodePtr dentro = nullptr) const
    {
        return procurar(dentro ? dentro->children : doc_ ? xmlDocGetRootElement(doc_) : nullptr, nome);
    }
    // The text of the child `nome` of `pai` (the root when null).
    QString Filho(const char *nome, xmlNodePtr pai = nullptr) const
    {
        pai = pai ? pai : doc_ ? xmlDocGetRootElement(doc_) : nullptr;
        // Direct children only: the root's cStat must not be mistaken for the cStat of a protocol
        // nested deeper, which Elemento would find.
        for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) {
                // libxml allocates this text for the caller, so it is copied into the QString
                // before being freed.
                xmlChar *c = xmlNodeGetContent(n);
                const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
                xmlFree(c);
                return t;
            }
        return {};
    }
    // Writes the node as a fragment that can stand in another document. `no` must be a node found
    // in this tree, as it is used without a null test.
    QByteArray Texto(xmlNodePtr no) const
    {
        xmlReconciliateNs(doc_, no);
        xmlNodePtr copia = xmlDocCopyNode(no, doc_, 1);
        // A namespace declared only on an ancestor would be lost in the cut-out text, so the copy
        // gets its own declaration when it has none.
        if (!copia->nsDef && copia->ns)
            xmlNewNs(copia, copia->ns->href, copia->ns->prefix);
        xmlBufferPtr buf = xmlBufferCreate();
        xmlNodeDump(buf, doc_, copia, 0, 0);
        QByteArray b(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
        xmlBufferFree(buf);
        xmlFreeNode(copia);
        return b;
    }

private:
    // Depth first, so the match returned is the earliest in document order: a node's descendants
    // are searched before its next sibling.
    static xmlNodePtr procurar(xmlNodePtr no, const char *nome)
    {
        for (xmlNodePtr n = no; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (xmlStrEqual(n->name, BAD_CAST nome))
                return n;
            if (xmlNodePtr f = procurar(n->children, nome))
                return f;
        }
        return nullptr;
    }
    xmlDocPtr doc_;
};

// Empty or non-numeric text becomes 0, so an answer without cStat ends with code 0.
int numero(const QString &t) { return t.toInt(); }

// The answer's code and reason; the CT-e's own protocol when there is one.
void lerResposta(RespostaCTe &r)
{
    const Retorno ret(r.Retorno);
    if (!ret.Lido()) {
        r.Codigo = codigo::RespostaIlegivel;
        r.Mensagem = QStringLiteral("A resposta da SEFAZ não pôde ser lida.");
        return;
    }
    // The root's code is only the starting value; the groups read further down replace it when
    // present. A root with 104 around an infProt with 100 ends as 100, while the same root without
    // infProt stays 104.
    r.Codigo = numero(ret.Filho("cStat"));
    r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(ret.Filho("xMotivo"));
    if (xmlNodePtr rec = ret.Elemento("infRec"))
        r.Recibo = ret.Filho("nRec", rec);
    if (xmlNodePtr prot = ret.Elemento("protCTe"))
        r.ProtCTe = ret.Texto(prot);
    // The query's own code is the CT-e's standing; its protocol is the cancellation's for a
    // cancelled one, else the authorisation's.
    if (ret.Raiz() == "retConsSitCTe") {
        // A cancelled CT-e whose answer brings no infCanc falls back to infProt. The return below
        // matters: going on would overwrite the standing given by the root with the code of the
        // protocol.
        xmlNodePtr canc = r.Codigo == codigo::Cancelado ? ret.Elemento("infCanc") : nullptr;
        if (xmlNodePtr g = canc ? canc : ret.Elemento("infProt")) {
            r.Protocolo = ret.Filho("nProt", g);
            r.DataHora = ret.Filho("dhRecbto", g);
        }
        return;
    }
    // the cancellation's and the disablement's result is inside their own group
    for (const char *grupo : {"infCanc", "infInut", "infEvento"})
        if (xmlNodePtr g = ret.Elemento(grupo)) {
            r.Codigo = numero(ret.Filho("cStat", g));
            r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(ret.Filho("xMotivo", g));
            r.Protocolo = ret.Filho("nProt", g);
            r.DataHora = ret.Filho("dhRecbto", g);
        }
    // Read last, so the CT-e's own protocol prevails over the groups above.
    if (xmlNodePtr prot = ret.Elemento("infProt")) {
        r.Codigo = numero(ret.Filho("cStat", prot));
        r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(ret.Filho("xMotivo", prot));
        r.Protocolo = ret.Filho("nProt", prot);
        r.DataHora = ret.Filho("dhRecbto", prot);
    }
}

// Empty when the answer cannot be read or has no protocol in it.
QByteArray protocoloDaResposta(const QByteArray &retorno)
{
    const Retorno ret(retorno);
    xmlNodePtr p = ret.Lido() ? ret.Elemento("protCTe") : nullptr;
    return p ? ret.Texto(p) : QByteArray();
}

QByteArray ambiente(int a) { return QByteArray::number(a); }

// The text of an element: escaped, control characters one blank.
QByteArray escapar(const QString &t)
{
    // Trimming comes first, then each control character becomes one blank, so a line break of two
    // characters leaves two blanks. Escaping comes last, because it lengthens the text: the limits
    // on length are checked on what was typed, not on this result.
    QString l = t.trimmed();
    for (QChar &c : l)
        if (c.unicode() < 0x20)
            c = u' ';
    return l.toHtmlEscaped().toUtf8();
}

bool digitos(const QString &t, int minimo, int maximo)
{
    if (t.size() < minimo || t.size() > maximo)
        return false;
    // isDigit also accepts digits of other scripts, which toLatin1 would later spoil; the second
    // test leaves just 0 to 9. Blanks are not trimmed here, so " 35" fails a check for two digits.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    return true;
}

QString recusaDaJustificativa(const QString &j)
{
    // Counted after trimming, as escapar trims too and the sent text would otherwise be shorter
    // than the one checked.
    const qsizetype n = j.trimmed().size();
    return n < 15 || n > 255 ? QStringLiteral("A justificativa deve ter de 15 a 255 caracteres.") : QString();
}

}

PedidoAssinavel MontarCancCTe(int amb, const QString &chave, const QString &protocolo, const QString &justificativa)
{
    PedidoAssinavel p;
    const QString c = chave.trimmed(), n = protocolo.trimmed();
    // The first failed check gives the refusal, and the last branch leaves it empty when the
    // justification passes. An empty Recusa is what tells assinarEChamar that Texto is ready to
    // sign.
    if (!ChaveValida(c))
        p.Recusa = QStringLiteral("A chave de acesso \"%1\" não é de 44 dígitos com seu dígito verificador.").arg(c);
    else if (!digitos(n, 15, 15))
        p.Recusa = QStringLiteral("O protocolo de autorização \"%1\" não é de 15 dígitos.").arg(n);
    else
        p.Recusa = recusaDaJustificativa(justificativa);
    if (!p.Recusa.isEmpty())
        return p;
    // The Id is "ID" and the 44 digits of the key. Key and protocol were proved to be plain digits
    // above and need no escaping; the justification is free text and does.
    p.Texto = "<cancCTe versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCanc Id=\"ID" + c.toLatin1() + "\"><tpAmb>" + ambiente(amb) +
              "</tpAmb><xServ>CANCELAR</xServ><chCTe>" + c.toLatin1() + "</chCTe><nProt>" + n.toLatin1() + "</nProt><xJust>" + escapar(justificativa) +
              "</xJust></infCanc></cancCTe>";
    return p;
}

PedidoAssinavel MontarInutCTe(int amb, const PedidoDeInutilizacaoCTe &i)
{
    PedidoAssinavel p;
    const QString serie = i.Serie.trimmed().isEmpty() ? QStringLiteral("0") : i.Serie.trimmed();
    bool okDe = false, okAte = false;
    // toLongLong gives 0 and a false flag for text that is no number, so the flags are tested
    // before the limits.
    const qint64 de = i.NumeroInicial.trimmed().toLongLong(&okDe), ate = i.NumeroFinal.trimmed().toLongLong(&okAte);
    if (!digitos(i.cUF, 2, 2) || !digitos(i.Ano, 2, 2) || !digitos(i.CNPJ, 14, 14) || !digitos(i.Modelo, 2, 2))
        p.Recusa = QStringLiteral("O estado, o ano, o CNPJ ou o modelo da inutilização não conferem (%1, %2, %3, %4).").arg(i.cUF, i.Ano, i.CNPJ, i.Modelo);
    else if (!digitos(serie, 1, 3))
        p.Recusa = QStringLiteral("A série \"%1\" não é de até 3 dígitos.").arg(serie);
    else if (!okDe || !okAte || de < 1 || ate > 999999999 || de > ate)
        p.Recusa = QStringLiteral("A faixa de %1 a %2 não é de números de 1 a 999999999 em ordem.").arg(i.NumeroInicial, i.NumeroFinal);
    else if (ate - de + 1 > kMaximoDaFaixaInutilizada)
        p.Recusa = QStringLiteral("Uma inutilização tem no máximo %1 números.").arg(kMaximoDaFaixaInutilizada);
    else
        p.Recusa = recusaDaJustificativa(i.Justificativa);
    if (!p.Recusa.isEmpty())
        return p;
    // Numbers are written again from their values, which drops leading zeros: a series "001" goes
    // into its element as "1". The Id wants them padded instead: series 1 from 5 to 12 gives
    // "001", "000000005" and "000000012", and with the prefix, state, CNPJ and model the Id has
    // 2+2+14+2+3+9+9 = 41 characters. The year is sent in its element but is not part of the Id.
    const QByteArray ini = QByteArray::number(de), fim = QByteArray::number(ate), s = QByteArray::number(serie.toInt());
    const QByteArray id = "ID" + i.cUF.toLatin1() + i.CNPJ.toLatin1() + i.Modelo.toLatin1() + s.rightJustified(3, '0') + ini.rightJustified(9, '0') +
                          fim.rightJustified(9, '0');
    p.Texto = "<inutCTe versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infInut Id=\"" + id + "\"><tpAmb>" + ambiente(amb) +
              "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + i.cUF.toLatin1() + "</cUF><ano>" + i.Ano.toLatin1() + "</ano><CNPJ>" + i.CNPJ.toLatin1() +
              "</CNPJ><mod>" + i.Modelo.toLatin1() + "</mod><serie>" + s + "</serie><nCTIni>" + ini + "</nCTIni><nCTFin>" + fim + "</nCTFin><xJust>" +
              escapar(i.Justificativa) + "</xJust></infInut></inutCTe>";
    return p;
}

std::span<const SiglaDoEstado> SiglasDosEstados() { return kSiglas; }

// An unknown or blank state gives an empty text, which chamar then refuses before any address is
// looked up.
QString SiglaWSDoEstado(const QString &estado)
{
    for (const auto &s : kSiglas)
        if (estado.trimmed().compare(QLatin1String(s.Estado), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.Sigla);
    return {};
}

// Type "3" sends the document to the SCAN service whatever the state; any other type keeps the
// branch's own service.
QString SiglaDoDocumento(const QString &contingencia, const QString &siglaDaFilial)
{
    return contingencia.trimmed() == u"3" ? QStringLiteral("SCAN") : siglaDaFilial;
}

std::span<const DescricaoDoServicoCTe> ServicosWebCTe() { return kServicos; }

// The reference points into the static table and stays valid for the whole run.
const DescricaoDoServicoCTe &DescricaoDoServicoWebCTe(ServicoWebCTe servico)
{
    for (const auto &d : kServicos)
        if (d.Servico == servico)
            return d;
    return kServicos[0];
}

QString EnderecoDoServicoCTe(const QString &siglaWS, int ambiente, ServicoWebCTe servico)
{
    return nfe::EnderecoDaInstalacao(QStringLiteral("CTe"), chaveDoEndereco(siglaWS, ambiente, servico));
}

void DefinirEnderecoDoServicoCTe(const QString &siglaWS, int ambiente, ServicoWebCTe servico, const QString &endereco)
{
    nfe::DefinirEnderecoDaInstalacao(QStringLiteral("CTe"), chaveDoEndereco(siglaWS, ambiente, servico), endereco);
}

QByteArray EnvelopeCTe(ServicoWebCTe servico, const QString &cUF, const QByteArray &mensagem)
{
    // Header and body carry the same namespace, which differs by service. The event service
    // declares version 1.00 and the others 2.00, matching the versao written in their messages.
    // The message goes in as XML, unescaped, with nothing changed but its declaration and outer
    // blanks, so a signature inside it still matches.
    const QByteArray ns = QByteArray(kWsdl) + DescricaoDoServicoWebCTe(servico).Nome;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Header><cteCabecMsg xmlns=\"" +
           ns + "\"><cUF>" + cUF.toHtmlEscaped().toUtf8() + "</cUF><versaoDados>" + (servico == ServicoWebCTe::RecepcaoEvento ? "1.00" : "2.00") +
           "</versaoDados></cteCabecMsg></soap12:Header>"
           "<soap12:Body><cteDadosMsg xmlns=\"" + ns + "\">" + semDeclaracao(mensagem) + "</cteDadosMsg></soap12:Body></soap12:Envelope>";
}

ServicoCTe::ServicoCTe(std::shared_ptr<const nfe::CertificadoDigital> certificado) : certificado_(std::move(certificado)) {}

QString ServicoCTe::Versao() const { return QStringLiteral("Tessela CT-e 2.00"); }

ChaveCTe ServicoCTe::CriaChaveCTeNovo(const CamposDaChave &campos) const { return MontarChaveCTe(campos); }

ResultadoXmlCTe ServicoCTe::MontarCTe(const DocumentoCTe &documento, const PedidoDeXmlCTe &pedido) const
{
    return MontarXmlCTe(documento, pedido);
}

// Unlike the calls to the service, this throws when there is no certificate, since it has no
// RespostaCTe in which to report it. The signature refers to the infCte element.
QByteArray ServicoCTe::AssinarCTe(const QByteArray &xml) const
{
    if (!certificado_)
        throw EErro(QStringLiteral("Nenhum certificado digital foi escolhido para assinar o CT-e."));
    return nfe::AssinarXml(xml, QStringLiteral("infCte"), *certificado_);
}

// The one way to the network for all the services. Requisicao is filled before anything can fail,
// so the caller has the message even from a refused call.
RespostaCTe ServicoCTe::chamar(const ContextoCTe &contexto, ServicoWebCTe servico, const QByteArray &mensagem) const
{
    RespostaCTe r;
    r.Requisicao = mensagem;
    const auto &d = DescricaoDoServicoWebCTe(servico);
    QString endereco;
    // Only what comes before the sending is inside the try, so an EErro raised here means nothing
    // went out. The certificate is required even for a status query, because the connection itself
    // uses it.
    try {
        if (!certificado_)
            throw EErro(QStringLiteral("Nenhum certificado digital foi escolhido para o serviço do CT-e."));
        if (contexto.SiglaWS.trimmed().isEmpty())
            throw EErro(QStringLiteral("O estado da filial não tem serviço do CT-e (siglaWS)."));
        endereco = EnderecoDoServicoCTe(contexto.SiglaWS, contexto.Ambiente, servico);
    } catch (const EErro &e) {
        r.Codigo = codigo::RecusadoAntesDoEnvio;
        r.Mensagem = e.Mensagem();
        return r;
    }
    // For the query this ends in "CteConsulta/cteConsultaCT", and the answer is then looked for in
    // "cteConsultaCTResult".
    const QByteArray acao = QByteArray(kWsdl) + d.Nome + '/' + d.Metodo;
    const auto soap = nfe::ChamarSoap12(endereco, acao, EnvelopeCTe(servico, contexto.cUF, mensagem), contexto.Proxy, certificado_.get(),
                                        (QByteArray(d.Metodo) + "Result").constData(), QString::fromLatin1(d.Nome));
    // Set even when no answer arrives: the authority may have received the message, so a missing
    // answer must not be read as a document not delivered.
    r.Enviado = true;
    if (!soap.Respondeu) {
        r.Codigo = soap.Ilegivel ? codigo::RespostaIlegivel : codigo::SemResposta;
        r.Mensagem = QStringLiteral("A SEFAZ não respondeu: %1").arg(soap.Erro);
        return r;
    }
    r.Retorno = soap.Retorno;
    lerResposta(r);
    return r;
}

RespostaCTe ServicoCTe::ConsultaStatus(const ContextoCTe &contexto) const
{
    const QByteArray m = "<consStatServCte versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>" + ambiente(contexto.Ambiente) +
                         "</tpAmb><xServ>STATUS</xServ></consStatServCte>";
    return chamar(contexto, ServicoWebCTe::StatusServico, m);
}

RespostaCTe ServicoCTe::EnviaCTe(const ContextoCTe &contexto, const QByteArray &cteAssinado, qint64 idLote) const
{
    // The checks run from the local ones to the network: layout, signature, service status and
    // only then the batch. The code is preset to a refusal, so the early returns have just a
    // message to add.
    RespostaCTe r;
    r.Codigo = codigo::RecusadoAntesDoEnvio;
    // The caller may pass a batch or a processed file instead of the bare CT-e; the checks and the
    // new batch need the document alone.
    const QByteArray documento = CTeDoTexto(cteAssinado);
    const QStringList erros = ValidarCTe(documento);
    if (!erros.isEmpty()) {
        r.Mensagem = QStringLiteral("O CT-e não foi enviado: o texto não é válido no leiaute 2.00.\n") + erros.join(u'\n');
        return r;
    }
    const auto assinatura = nfe::VerificarAssinaturaXml(documento);
    // The search for "Signature" refuses an unsigned text whatever the verification says of it.
    if (!assinatura.Valida || !documento.contains("Signature")) {
        r.Mensagem = QStringLiteral("O CT-e não foi enviado: a assinatura não confere (%1).").arg(assinatura.Motivo);
        return r;
    }
    // A service that is not in operation gets no document.
    const RespostaCTe status = ConsultaStatus(contexto);
    if (status.Codigo != codigo::EmOperacao) {
        RespostaCTe s = status;
        s.Mensagem = QStringLiteral("O CT-e não foi enviado: o serviço da SEFAZ não está em operação (%1).").arg(status.Mensagem);
        s.Enviado = false; // the CT-e itself did not go out
        return s;
    }
    // The batch holds one document, inserted as bytes without its declaration; parsing and writing
    // it again could alter what was signed.
    const QByteArray lote = "<enviCTe versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><idLote>" + QByteArray::number(idLote) +
                            "</idLote>" + semDeclaracao(documento) + "</enviCTe>";
    RespostaCTe enviado = chamar(contexto, ServicoWebCTe::Recepcao, lote);
    // What is kept is the whole batch, and just when it went out. CTeDoTexto takes the document
    // out of it again when it is sent once more or joined to its protocol.
    if (enviado.Enviado)
        enviado.CTeAssinado = lote;
    return enviado;
}

RespostaCTe ServicoCTe::BuscaCTe(const ContextoCTe &contexto, const QByteArray &cteAssinado, const QString &recibo) const
{
    const QByteArray m = "<consReciCTe versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>" + ambiente(contexto.Ambiente) +
                         "</tpAmb><nRec>" + recibo.toHtmlEscaped().toUtf8() + "</nRec></consReciCTe>";
    RespostaCTe r = chamar(contexto, ServicoWebCTe::RetRecepcao, m);
    // lerResposta has already put the protocol's code over the batch's, so this asks about the
    // CT-e itself. With any other code ProcCTe stays empty.
    if (r.Codigo == codigo::Autorizado)
        r.ProcCTe = CriaProcCTe(cteAssinado, protocoloDaResposta(r.Retorno));
    return r;
}

RespostaCTe ServicoCTe::ConsultaCT(const ContextoCTe &contexto, const QString &chave) const
{
    // A mistyped key is refused here without a call to the service.
    if (!ChaveValida(chave)) {
        RespostaCTe r;
        r.Codigo = codigo::RecusadoAntesDoEnvio;
        r.Mensagem = QStringLiteral("A chave de acesso \"%1\" não é de 44 dígitos com seu dígito verificador.").arg(chave);
        return r;
    }
    const QByteArray m = "<consSitCTe versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>" + ambiente(contexto.Ambiente) +
                         "</tpAmb><xServ>CONSULTAR</xServ><chCTe>" + chave.toUtf8() + "</chCTe></consSitCTe>";
    return chamar(contexto, ServicoWebCTe::Consulta, m);
}

PedidoAssinavel MontarCCeCTe(int amb, const QString &cUF, const QString &cnpj, const QString &chave, int sequencia, const QString &texto,
                             const QDateTime &momento)
{
    PedidoAssinavel p;
    // The limits of 15 to 1000 characters apply to the trimmed text before escaping, the same text
    // that is later written.
    const QString c = chave.trimmed(), t = texto.trimmed();
    if (!ChaveValida(c))
        p.Recusa = QStringLiteral("A chave de acesso \"%1\" não é de 44 dígitos com seu dígito verificador.").arg(c);
    else if (!digitos(cUF, 2, 2) || !digitos(cnpj, 14, 14))
        p.Recusa = QStringLiteral("O estado ou o CNPJ da carta de correção não conferem (%1, %2).").arg(cUF, cnpj);
    else if (sequencia < 1 || sequencia > 20)
        p.Recusa = QStringLiteral("A carta de correção %1 passa das 20 que um CT-e admite.").arg(sequencia);
    else if (t.size() < 15 || t.size() > 1000)
        p.Recusa = QStringLiteral("O texto da correção deve ter de 15 a 1000 caracteres.");
    else if (!momento.isValid())
        p.Recusa = QStringLiteral("A data e a hora da carta de correção não foram informadas.");
    if (!p.Recusa.isEmpty())
        return p;
    // The sign is taken apart from the digits because integer division would lose it for offsets
    // under an hour: -30 / 60 is 0. An offset of -180 minutes gives "-03:00" and one of -210 gives
    // "-03:30".
    const int minutos = momento.offsetFromUtc() / 60;
    const QString fuso = QStringLiteral("%1%2:%3").arg(QString(QChar(minutos < 0 ? u'-' : u'+'))).arg(qAbs(minutos) / 60, 2, 10, QChar(u'0')).arg(qAbs(minutos) % 60, 2, 10, QChar(u'0'));
    const QByteArray seq = QByteArray::number(sequencia);
    // The sequence has two digits in the Id and none added in its element: 3 gives "03" and "3".
    // The Id joins "ID", the event type, the key and the sequence, 2+6+44+2 = 54 characters. The
    // time is the clock time of `momento`, completed by the offset computed above.
    p.Texto = "<eventoCTe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infEvento Id=\"ID110110" + c.toLatin1() + seq.rightJustified(2, '0') +
              "\"><cOrgao>" + cUF.toLatin1() + "</cOrgao><tpAmb>" + ambiente(amb) + "</tpAmb><CNPJ>" + cnpj.toLatin1() + "</CNPJ><chCTe>" + c.toLatin1() +
              "</chCTe><dhEvento>" + momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + fuso.toLatin1() +
              "</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>" + seq + "</nSeqEvento><detEvento versaoEvento=\"1.00\"><evCCeCTe>"
              "<descEvento>Carta de Correcao</descEvento><xCorrecao>" + escapar(t) + "</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo "
              "Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de carta de correcao, para regularizacao de erro ocorrido na emissao de "
              "documentos fiscais relativos a prestacao de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que "
              "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a correcao "
              "de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatario;III - a data de emissao ou de "
              "saida.</xCondUso></evCCeCTe></detEvento></infEvento></eventoCTe>";
    return p;
}

// The common path of cancellation, disablement and correction letter. `elemento` names the element
// the signature refers to and must be the one carrying the Id in the text that was built.
RespostaCTe ServicoCTe::assinarEChamar(const ContextoCTe &contexto, ServicoWebCTe servico, const PedidoAssinavel &pedido, const char *elemento) const
{
    RespostaCTe r;
    r.Codigo = codigo::RecusadoAntesDoEnvio;
    if (!pedido.Recusa.isEmpty()) {
        r.Mensagem = pedido.Recusa;
        return r;
    }
    if (!certificado_) {
        r.Mensagem = QStringLiteral("Nenhum certificado digital foi escolhido para o serviço do CT-e.");
        return r;
    }
    const QByteArray assinado = nfe::AssinarXml(pedido.Texto, QString::fromLatin1(elemento), *certificado_);
    // Validated after signing, so the text checked is exactly the one sent, signature included.
    const QStringList erros = ValidarCTe(assinado);
    if (!erros.isEmpty()) {
        r.Mensagem = QStringLiteral("O pedido não foi enviado: o texto não é válido no leiaute 2.00.\n") + erros.join(u'\n');
        return r;
    }
    if (!nfe::VerificarAssinaturaXml(assinado).Valida) {
        r.Mensagem = QStringLiteral("O pedido não foi enviado: a assinatura não confere.");
        return r;
    }
    return chamar(contexto, servico, assinado);
}

RespostaCTe ServicoCTe::CancelaCT(const ContextoCTe &contexto, const QString &chave, const QString &protocolo, const QString &justificativa) const
{
    RespostaCTe r = assinarEChamar(contexto, ServicoWebCTe::Cancelamento, MontarCancCTe(contexto.Ambiente, chave, protocolo, justificativa), "infCanc");
    // The file to keep joins the signed request, which chamar left in Requisicao, to the answer.
    // The answer's element is written out again with its namespace; if it is not found, the raw
    // answer goes in as it came. Any other code leaves ProcCTe empty.
    if (r.Codigo == codigo::Cancelado) {
        const Retorno ret(r.Retorno);
        xmlNodePtr raiz = ret.Lido() ? ret.Elemento("retCancCTe") : nullptr;
        r.ProcCTe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<procCancCTe versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
                    semDeclaracao(r.Requisicao) + (raiz ? ret.Texto(raiz) : r.Retorno) + "</procCancCTe>\r\n";
    }
    return r;
}

RespostaCTe ServicoCTe::InutilizaNroCT(const ContextoCTe &contexto, const PedidoDeInutilizacaoCTe &pedido) const
{
    // No joined file is made here; the caller has the request and the answer in the result.
    return assinarEChamar(contexto, ServicoWebCTe::Inutilizacao, MontarInutCTe(contexto.Ambiente, pedido), "infInut");
}

RespostaCTe ServicoCTe::EnviaCCe(const ContextoCTe &contexto, const QString &cnpj, const QString &chave, int sequencia, const QString &texto,
                                 const QDateTime &momento) const
{
    RespostaCTe r = assinarEChamar(contexto, ServicoWebCTe::RecepcaoEvento,
                                   MontarCCeCTe(contexto.Ambiente, contexto.cUF, cnpj, chave, sequencia, texto, momento), "infEvento");
    // Put together as in CancelaCT, with the event's own wrapper and version 1.00. The state in
    // the event comes from the context, while the CNPJ is given by the caller.
    if (r.Codigo == codigo::EventoRegistrado) {
        const Retorno ret(r.Retorno);
        xmlNodePtr raiz = ret.Lido() ? ret.Elemento("retEventoCTe") : nullptr;
        r.ProcCTe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<procEventoCTe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
                    semDeclaracao(r.Requisicao) + (raiz ? ret.Texto(raiz) : r.Retorno) + "</procEventoCTe>\r\n";
    }
    return r;
}

QByteArray ServicoCTe::CriaProcCTe(const QByteArray &cteAssinado, const QByteArray &protCTe)
{
    // The signed document is cut and joined as bytes, never rebuilt, so its signature remains
    // valid inside the wrapper. `protCTe` must already be a fragment with its namespace and no
    // declaration, as Retorno::Texto writes it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cteProc versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
           semDeclaracao(CTeDoTexto(cteAssinado)) + protCTe + "</cteProc>\r\n";
}

QByteArray ServicoCTe::CTeDoTexto(const QByteArray &texto)
{
    // A text with neither wrapper is taken to be the document itself and returned whole,
    // declaration included.
    if (!texto.contains("</enviCTe>") && !texto.contains("</cteProc>"))
        return texto;
    // The blank after the name keeps longer names that begin the same from matching; the form
    // without attributes is tried next.
    qsizetype inicio = texto.indexOf("<CTe ");
    if (inicio < 0)
        inicio = texto.indexOf("<CTe>");
    const qsizetype fim = texto.indexOf("</CTe>");
    // A missing end is -1 and so falls below any start found, which returns the text untouched.
    // The 6 is the length of the closing tag: a start at 50 and an end at 200 give 156 bytes.
    return inicio < 0 || fim < inicio ? texto : texto.mid(inicio, fim + 6 - inicio);
}

nfe::EscolhaDoCertificado ServicoCTe::PegaNomeCertificado(db::Connection &empresa, const QString &filial, const QString &arquivo, const QString &nome)
{
    return nfe::EscolherCertificadoDaFilial(empresa, filial, arquivo, nome);
}

void ServicoCTe::EnvEmail(db::Connection &empresa, const QString &filial, const mail::Message &mensagem, const TOpcoesEnvioDaFilial &opcoes)
{
    EnviarEMailDaFilial(empresa, filial, mensagem, opcoes);
}

} // namespace cte
