/*
 * Plays the tax authority for the tests by tying a local HTTPS server to the process-wide table of
 * service addresses. Atender redirects a service code to the server, and the Responder family
 * stores a canned reply under the path built from that code and the service's name. The static
 * Ret... builders write the result elements that Responder wraps in an envelope. On the way back,
 * Pedidos parses the recorded requests into service and message, and Problemas goes through the
 * same requests again and checks transport, envelope, schema and signature. Replies should be set
 * before the code under test makes its call.
 */
#include "nfe/support/AutoridadeFalsa.h"

#include "platform/net/servidor/HttpTestServer.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/xml/EsquemasNfe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace testsupport {

namespace {

// Both namespaces serve in two directions: to write the replies and to check the requests.
const QByteArray kAfNsSoap12 = "http://www.w3.org/2003/05/soap-envelope";
const QByteArray kAfNsWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

// Turns a service code into a path segment: "SVC-AN" becomes "SVCAN". Pedidos reads the code back
// from the path, so its Sigla has this form, without the hyphen.
QByteArray afSiglaDoCaminho(const QString &sigla) { return sigla.toUpper().remove(u'-').toLatin1(); }

// The namespace of nfeResultMsg ends in the service's name, so each service has its own. `retorno`
// goes in as it is: it must be one well-formed element without an XML declaration.
QByteArray afEnvelope(nfe::ServicoWeb servico, const QByteArray &retorno)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + kAfNsSoap12 + "\"><soap:Body><nfeResultMsg xmlns=\"" + kAfNsWsdl +
           nfe::DescricaoDoServico(servico).Nome + "\">" + retorno + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

// Writes no xmlns: the element takes the namespace of the result element it is placed in. An empty
// nProt leaves out the whole nProt element, not just its text.
QByteArray afProtocolo(int cStat, const QString &chave, const QString &nProt)
{
    // Codes without a text of their own fall through to "Rejeicao"; a test that compares the
    // reason for another code needs a new branch here.
    const QByteArray motivo = cStat == 100 ? "Autorizado o uso da NF-e" : cStat == 150 ? "Autorizado o uso da NF-e, autorizacao fora de prazo"
                              : cStat == 110                            ? "Uso Denegado"
                              : cStat == 301                            ? "Uso Denegado: Irregularidade fiscal do emitente"
                              : cStat == 204                            ? "Duplicidade de NF-e"
                                                                        : "Rejeicao";
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><chNFe>" + chave.toLatin1() +
           "</chNFe><dhRecbto>2026-03-05T10:15:30-03:00</dhRecbto>" + (nProt.isEmpty() ? QByteArray() : "<nProt>" + nProt.toLatin1() + "</nProt>") +
           "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
}

}

namespace {

// Makes the server ask for the client's certificate, without which Request::clientCertificate
// would have nothing for Problemas to check.
httptest::Options afOpcoes()
{
    httptest::Options o;
    o.askClientCertificate = true;
    return o;
}

}

// The server comes up in the initialiser list, because its CA file is needed in the body, where
// the service's client is told to accept it.
AutoridadeFalsa::AutoridadeFalsa() : servidor_(std::make_unique<httptest::Server>(afOpcoes()))
{
    nfe::DefinirAutoridadesDosServicosWeb(servidor_->caFile());
}

// The addresses live outside the object, so without this later tests would still be sent to a
// server that is gone. The body runs before servidor_ is destroyed, so the addresses go first.
AutoridadeFalsa::~AutoridadeFalsa() { nfe::LimparEnderecosDosServicosWeb(); }

// The one place that forms the path, used for the address and for the reply alike, so the two
// cannot drift apart. Pedidos takes it apart again by position: code first, service second.
QByteArray AutoridadeFalsa::caminho(const QString &sigla, nfe::ServicoWeb servico) const
{
    return '/' + afSiglaDoCaminho(sigla) + '/' + nfe::DescricaoDoServico(servico).Nome;
}

// The path does not carry the environment, so the same code attended in two environments would
// share its replies and its requests would look alike.
void AutoridadeFalsa::Atender(const QString &sigla, int ambiente)
{
    for (const auto &d : nfe::ServicosWeb())
        nfe::DefinirEnderecoDoServicoWeb(sigla, ambiente, d.Servico, servidor_->baseUrl() + QString::fromLatin1(caminho(sigla, d.Servico)));
}

// Can be called before or after Atender, as it only registers a reply for the path. The result is
// wrapped for the same service that the path names.
void AutoridadeFalsa::Responder(const QString &sigla, nfe::ServicoWeb servico, const QByteArray &retorno)
{
    httptest::Reply r;
    r.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    r.body = afEnvelope(servico, retorno);
    servidor_->setReply(caminho(sigla, servico), r);
}

void AutoridadeFalsa::NaoResponder(const QString &sigla, nfe::ServicoWeb servico)
{
    httptest::Reply r;
    r.status = 503;
    servidor_->setReply(caminho(sigla, servico), r);
}

// The body goes out without an envelope, to exercise a caller that receives a page where it
// expected SOAP.
void AutoridadeFalsa::ResponderTexto(const QString &sigla, nfe::ServicoWeb servico, const QByteArray &corpo)
{
    httptest::Reply r;
    r.headers = {{"Content-Type", "text/html"}};
    r.body = corpo;
    servidor_->setReply(caminho(sigla, servico), r);
}

// Two levels of answer: cStatDoLote speaks for the batch, cStatDoProtocolo for the invoice. With
// 104 and 100 the batch is processed and the invoice authorised; with 104 and 204 the batch is
// processed and the invoice refused.
QByteArray AutoridadeFalsa::RetEnviNFe(int cStatDoProtocolo, const QString &chave, const QString &nProt, int cStatDoLote)
{
    QByteArray r = "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cStat>" +
                   QByteArray::number(cStatDoLote) + "</cStat><xMotivo>" + (cStatDoLote == 104 ? "Lote processado" : "Rejeicao") +
                   "</xMotivo><cUF>35</cUF><dhRecbto>2026-03-05T10:15:29-03:00</dhRecbto>";
    // A batch refused as a whole has no protocol, so cStatDoProtocolo, chave and nProt are then
    // ignored.
    if (cStatDoLote == 104)
        r += afProtocolo(cStatDoProtocolo, chave, nProt);
    return r + "</retEnviNFe>";
}

QByteArray AutoridadeFalsa::RetConsSitNFe(int cStat, const QString &chave, const QString &nProt)
{
    QByteArray r = "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cStat>" +
                   QByteArray::number(cStat) + "</cStat><xMotivo>" + (cStat == 100 ? "Autorizado o uso da NF-e" : "Consulta") +
                   "</xMotivo><cUF>35</cUF><dhRecbto>2026-03-05T10:20:00-03:00</dhRecbto><chNFe>" + chave.toLatin1() + "</chNFe>";
    // Only these four outcomes, authorised or denied, carry a protocol, which repeats the same
    // code. Any other code answers with the key alone, nProt ignored; a cancelled note has its own
    // builder.
    if (cStat == 100 || cStat == 150 || cStat == 110 || cStat == 301)
        r += afProtocolo(cStat, chave, nProt);
    return r + "</retConsSitNFe>";
}

// cStat is the answer about the receipt and cStatDoProtocolo the one about the invoice, used only
// with 104. The receipt number in the answer is fixed, whatever number was asked for.
QByteArray AutoridadeFalsa::RetConsReciNFe(int cStat, int cStatDoProtocolo, const QString &chave, const QString &nProt)
{
    QByteArray r = "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic>"
                   "<nRec>351000000000012</nRec><cStat>" +
                   QByteArray::number(cStat) + "</cStat><xMotivo>Recibo</xMotivo><cUF>35</cUF><dhRecbto>2026-03-05T10:15:29-03:00</dhRecbto>";
    if (cStat == 104)
        r += afProtocolo(cStatDoProtocolo, chave, nProt);
    return r + "</retConsReciNFe>";
}

namespace {

// The three codes taken as registered bring the protocol number; a refusal leaves it out even when
// nProt is given. The agency's code is the first two digits of the key: a key starting 3525 gives
// 35.
QByteArray afRetEvento(int cStat, const QString &chave, const char *tpEvento, int nSeq, const QString &nProt)
{
    const bool registrado = cStat == 135 || cStat == 136 || cStat == 155;
    return "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cOrgao>" + chave.left(2).toLatin1() +
           "</cOrgao><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" +
           (registrado ? QByteArray("Evento registrado e vinculado a NF-e") : QByteArray("Rejeicao")) + "</xMotivo><chNFe>" + chave.toLatin1() +
           "</chNFe><tpEvento>" + tpEvento + "</tpEvento><nSeqEvento>" + QByteArray::number(nSeq) +
           "</nSeqEvento><dhRegEvento>2026-03-05T10:31:00-03:00</dhRegEvento>" +
           (registrado && !nProt.isEmpty() ? "<nProt>" + nProt.toLatin1() + "</nProt>" : QByteArray()) + "</infEvento></retEvento>";
}

}

// With the batch code 128 the event's own answer follows and may itself be a refusal; with any
// other code the event's arguments count for nothing, except the key's first two digits.
QByteArray AutoridadeFalsa::RetEnvEvento(int cStatDoEvento, const QString &chave, const char *tpEvento, int nSeq, const QString &nProt, int cStatDoLote)
{
    QByteArray r = "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                   "<verAplic>STUB-1.0</verAplic><cOrgao>" +
                   chave.left(2).toLatin1() + "</cOrgao><cStat>" + QByteArray::number(cStatDoLote) + "</cStat><xMotivo>" +
                   (cStatDoLote == 128 ? "Lote de Evento Processado" : "Rejeicao") + "</xMotivo>";
    if (cStatDoLote == 128)
        r += afRetEvento(cStatDoEvento, chave, tpEvento, nSeq, nProt);
    return r + "</retEnvEvento>";
}

// The consultation's code is 101, yet the protocol inside still says 100: it is the original
// authorisation. The cancellation appears only in the event (type 110111, sequence 1, code 135),
// so a reader must pick the protocol number from the right element.
QByteArray AutoridadeFalsa::RetConsSitNFeCancelada(const QString &chave, const QString &nProtCancelamento, const QString &nProtAutorizacao)
{
    return "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cStat>101</cStat>"
           "<xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF><dhRecbto>2026-03-05T10:40:00-03:00</dhRecbto><chNFe>" +
           chave.toLatin1() + "</chNFe>" + afProtocolo(100, chave, nProtAutorizacao) + "<procEventoNFe versao=\"1.00\">" +
           afRetEvento(135, chave, "110111", 1, nProtCancelamento) + "</procEventoNFe></retConsSitNFe>";
}

// Unlike the builders with an optional number, 102 writes nProt even when it is empty.
QByteArray AutoridadeFalsa::RetInutNFe(int cStat, const QString &nProt)
{
    return "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cStat>" +
           QByteArray::number(cStat) + "</cStat><xMotivo>" + (cStat == 102 ? "Inutilizacao de numero homologado" : "Rejeicao") +
           "</xMotivo><cUF>35</cUF><dhRecbto>2026-03-05T10:50:00-03:00</dhRecbto>" +
           (cStat == 102 ? "<nProt>" + nProt.toLatin1() + "</nProt>" : QByteArray()) + "</infInut></retInutNFe>";
}

// Every code but 107 gets the text for a paralysed service, so a test should tell the cases apart
// by cStat.
QByteArray AutoridadeFalsa::RetConsStatServ(int cStat)
{
    return "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cStat>" +
           QByteArray::number(cStat) + "</cStat><xMotivo>" + (cStat == 107 ? "Servico em Operacao" : "Servico Paralisado Momentaneamente") +
           "</xMotivo><cUF>35</cUF><dhRecbto>2026-03-05T11:00:00-03:00</dhRecbto></retConsStatServ>";
}

// Parses the server's records anew on each call and returns one entry per request in the same
// order, unreadable ones included; Problemas depends on that to pair the two lists by index.
QList<PedidoAAutoridade> AutoridadeFalsa::Pedidos() const
{
    QList<PedidoAAutoridade> pedidos;
    for (const httptest::Request &q : servidor_->requests()) {
        // The path starts with a slash, so part 0 is empty, part 1 is the code and part 2 the
        // service. value() gives an empty array where a part is missing.
        const QList<QByteArray> partes = q.path.split('/');
        PedidoAAutoridade p;
        p.Sigla = partes.value(1).isEmpty() ? QString() : QString::fromLatin1(partes.value(1));
        // The fallback when the path names no known service; Problemas would then judge the
        // request as an authorisation.
        p.Servico = nfe::ServicoWeb::Autorizacao;
        for (const auto &d : nfe::ServicosWeb())
            if (partes.value(2) == d.Nome)
                p.Servico = d.Servico;
        // A body that is not XML gives a null document. Each step below passes the null on, so the
        // entry is still added, with an empty Mensagem.
        xmlDocPtr doc = xmlReadMemory(q.body.constData(), int(q.body.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
        xmlNodePtr corpo = nullptr;
        // Matched by local name, so the prefix the client chose for the envelope makes no
        // difference.
        for (xmlNodePtr n = raiz ? raiz->children : nullptr; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Body"))
                corpo = n;
        xmlNodePtr dados = nullptr;
        // Takes the element inside Body, nfeDadosMsg in a sound request; the text nodes around it
        // are skipped.
        for (xmlNodePtr n = corpo ? corpo->children : nullptr; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE)
                dados = n;
        for (xmlNodePtr n = dados ? dados->children : nullptr; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) {
                xmlBufferPtr b = xmlBufferCreate();
                // Level 0 and format 0 add no indentation: whitespace put in here would change the
                // content that the signature's digest covers. The dump writes only the namespaces
                // declared on the element itself, so a message leaning on the envelope's
                // declarations would come out without them.
                xmlNodeDump(b, doc, n, 0, 0);
                // Copied before the buffer is freed, as the content belongs to the buffer.
                p.Mensagem = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(b)), xmlBufferLength(b));
                xmlBufferFree(b);
                break;
            }
        xmlFreeDoc(doc);
        pedidos << p;
    }
    return pedidos;
}

// Collects every complaint and does not stop at the first, each one prefixed with the request's
// path. Having no requests also gives an empty list, so a test should check Pedidos as well when
// it needs proof that a call was made.
QStringList AutoridadeFalsa::Problemas() const
{
    QStringList problemas;
    const QList<httptest::Request> pedidos = servidor_->requests();
    const QList<PedidoAAutoridade> lidos = Pedidos();
    for (int i = 0; i < pedidos.size(); ++i) {
        const httptest::Request &q = pedidos[i];
        const PedidoAAutoridade &p = lidos[i];
        const auto &d = nfe::DescricaoDoServico(p.Servico);
        const QString onde = QString::fromLatin1(q.path);
        // The authority knows the taxpayer by the certificate the connection presents.
        if (q.clientCertificate.isEmpty())
            problemas << onde + QStringLiteral(": a conexão não apresentou o certificado do contribuinte");
        else if (!CertificadoEsperado.isEmpty() && q.clientCertificate.toBase64() != CertificadoEsperado)
            problemas << onde + QStringLiteral(": a conexão apresentou outro certificado");
        // SOAP 1.2 has no SOAPAction header: the action travels as a parameter of Content-Type,
        // here the service's namespace, a slash and the method, in double quotes.
        const QByteArray tipo = q.header("Content-Type");
        const QByteArray acao = "action=\"" + kAfNsWsdl + d.Nome + '/' + d.Metodo + '"';
        if (q.method != "POST" || !tipo.startsWith("application/soap+xml") || !tipo.contains(acao))
            problemas << onde + QStringLiteral(": não é um POST SOAP 1.2 com a ação do serviço (") + QString::fromLatin1(tipo) + u')';
        xmlDocPtr doc = xmlReadMemory(q.body.constData(), int(q.body.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
        // The name alone is not enough, since a SOAP 1.1 envelope is also called Envelope; the
        // namespace tells them apart. An envelope without any namespace fails on raiz->ns before
        // it is read.
        const bool soap12 = raiz && raiz->ns && xmlStrEqual(raiz->name, BAD_CAST "Envelope") && kAfNsSoap12 == reinterpret_cast<const char *>(raiz->ns->href);
        xmlFreeDoc(doc);
        if (!soap12) {
            problemas << onde + QStringLiteral(": o envelope não é SOAP 1.2");
            // Without a proper envelope the message could not be extracted reliably, and the
            // checks below would only add noise.
            continue;
        }
        // Compared as text, so the client must declare it as the default namespace, with double
        // quotes and no other attribute before it.
        if (!q.body.contains("<nfeDadosMsg xmlns=\"" + kAfNsWsdl + d.Nome + "\">"))
            problemas << onde + QStringLiteral(": nfeDadosMsg sem o namespace do serviço");
        // Stays empty where there is no schema to apply, which skips the validation below.
        QString esquema;
        switch (p.Servico) {
        case nfe::ServicoWeb::Autorizacao: esquema = QStringLiteral("enviNFe_v4.00.xsd"); break;
        case nfe::ServicoWeb::RetornoAutorizacao: esquema = QStringLiteral("consReciNFe_v4.00.xsd"); break;
        case nfe::ServicoWeb::ConsultaProtocolo:
            // The layout comes from the message's own versao: 2.01 is left without a schema, 3.10
            // has its own, and anything else is held to 4.00, so an unexpected version shows up as
            // a schema error.
            if (!p.Mensagem.contains("versao=\"2.01\""))
                esquema = p.Mensagem.contains("versao=\"3.10\"") ? QStringLiteral("consSitNFe_v3.10.xsd") : QStringLiteral("consSitNFe_v4.00.xsd");
            break;
        case nfe::ServicoWeb::StatusServico:
            if (!p.Mensagem.contains("versao=\"2.00\""))
                esquema = QStringLiteral("consStatServ_v4.00.xsd");
            break;
        case nfe::ServicoWeb::Inutilizacao:
            if (!p.Mensagem.contains("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"))
                esquema = QStringLiteral("inutNFe_v4.00.xsd");
            break;
        case nfe::ServicoWeb::RecepcaoEvento: esquema = QStringLiteral("envEvento_v1.00.xsd"); break;
        // the project keeps no schema of layout 2.00 (nor the query's 2.01, the status' and the
        // disablement's 2.00 above): its messages are checked well formed (the envelope above) and signed below
        case nfe::ServicoWeb::Recepcao2:
        case nfe::ServicoWeb::RetRecepcao2: break;
        }
        const QStringList erros = esquema.isEmpty() ? QStringList() : nfe::ValidarContraEsquema(p.Mensagem, esquema);
        if (!erros.isEmpty())
            problemas << onde + QStringLiteral(": fora do esquema %1: %2").arg(esquema, erros.join(u"; "));
        // An event's detail is checked against its own type's schema.
        if (p.Servico == nfe::ServicoWeb::RecepcaoEvento) {
            // Offsets of the opening and closing tags; this `i` hides the loop's index within the
            // block.
            const qsizetype i = p.Mensagem.indexOf("<detEvento"), f = p.Mensagem.indexOf("</detEvento>");
            // Skips the 10 characters of "<tpEvento>" and takes the six digits after it: 110111
            // leads to the schema e110111_v1.00.xsd.
            const QByteArray tipo = p.Mensagem.mid(p.Mensagem.indexOf("<tpEvento>") + 10, 6);
            if (i < 0 || f < 0)
                problemas << onde + QStringLiteral(": evento sem detEvento");
            else {
                // 12 is the length of "</detEvento>", so the cut includes the closing tag.
                QByteArray det = p.Mensagem.mid(i, f + 12 - i);
                // Cut out of its parents, the detail loses the namespace it inherited, and the
                // schema would not recognise it. The declaration goes in at position 10, right
                // after "<detEvento" and before its attributes.
                det.insert(10, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
                const QStringList e = nfe::ValidarContraEsquema(det, QStringLiteral("e%1_v1.00.xsd").arg(QString::fromLatin1(tipo)));
                if (!e.isEmpty())
                    problemas << onde + QStringLiteral(": detEvento fora do esquema e%1: %2").arg(QString::fromLatin1(tipo), e.join(u"; "));
            }
        }
        // The messages that must come signed; the queries for receipt, protocol and status are
        // left out. This runs even where no schema applied, so messages of layout 2.00 are still
        // verified.
        if (p.Servico == nfe::ServicoWeb::Autorizacao || p.Servico == nfe::ServicoWeb::Recepcao2 || p.Servico == nfe::ServicoWeb::RecepcaoEvento ||
            p.Servico == nfe::ServicoWeb::Inutilizacao) {
            const auto v = nfe::VerificarAssinaturaXml(p.Mensagem);
            if (!v.Valida)
                problemas << onde + QStringLiteral(": assinatura: ") + v.Motivo;
        }
    }
    return problemas;
}

}
