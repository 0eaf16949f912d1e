/*
 * Builds, sends and records the two events of an authorised note: its cancellation and its
 * correction letter. The request side goes from MontarEvento and a detail group to EnviarEvento,
 * which signs, wraps the event in a batch, calls the web service and has evLer read the answer.
 * The record side reads the LoteEnvioNFE row, checks that it stands at status 5, asks the
 * ServicoNFe object for the event and writes the outcome through evGravar. The row is read before
 * the call and guarded again in the update's where clause, because another desk may move it
 * meanwhile. The event's file takes its final name only after the database commit.
 */
#include "nfe/servico/EventosDaNota.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "nfe/DialogosNfe.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <optional>

namespace nfe {

const char *const kCancelamentoNaoPermitido = "O status atual  desta NFe não permite que o cancelamento seja executado";
const char *const kDocumentoNaoCancelado =
    "Para cancelar a Nota Fiscal Eletrônica o documento deverá estar previamente cancelado no Tessela";
const char *const kCartaNaoPermitida = "O status atual desta NFe não permite que a carta de correção seja enviada";

namespace {

// Searched from the top by RegraDaRespostaDoCancelamento. A code that is not listed here means
// Nada, so a new answer that should touch the record needs a row of its own.
constexpr CodigoDoCancelamento kTabelaDoCancelamento[] = {
    {codigo::EventoRegistrado, RegraDoCancelamento::Registra},
    {codigo::CanceladoForaDePrazo, RegraDoCancelamento::Registra},
    {codigo::EventoRegistradoForaDePrazo, RegraDoCancelamento::Registra},
    // the authority already holds a cancellation: the consultation tells which
    {420, RegraDoCancelamento::Consulta},
    {573, RegraDoCancelamento::Consulta},
};

// The ampersand must be replaced first. Done last, it would escape the entities just produced:
// "a<b" would become "a&lt;b" and then "a&amp;lt;b".
QByteArray evEscapar(const QString &t)
{
    QByteArray b = t.toUtf8();
    b.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return b;
}

// The reason goes in with the last arg(), so a "%1" inside the authority's text is printed as it
// stands and not taken for a place to fill.
QString evMensagem(int cStat, const QString &motivo) { return QStringLiteral("%1 - %2").arg(cStat).arg(motivo); }

// Looks at direct children only and compares the local name, whatever the namespace. A null node
// gives null, so lookups can be chained without testing each step.
xmlNodePtr evFilho(xmlNodePtr no, const char *nome)
{
    for (xmlNodePtr n = no ? no->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

// Walks `no`, its following siblings and all their descendants in document order, so the first
// entry found is the first in the text. A null start leaves the list as it was.
void evTodos(xmlNodePtr no, const char *nome, QList<xmlNodePtr> &achados)
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST nome))
            achados << n;
        evTodos(n->children, nome, achados);
    }
}

// A missing element and an empty one both come back as an empty string. The text libxml2 returns
// is allocated for the caller, hence the xmlFree after it is copied into the QString.
QString evConteudo(xmlNodePtr no)
{
    if (!no)
        return {};
    xmlChar *c = xmlNodeGetContent(no);
    const QString s = c ? QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed() : QString();
    xmlFree(c);
    return s;
}

QByteArray evSerializar(xmlDocPtr doc, xmlNodePtr no)
{
    // Works on a deep copy so that adding a namespace declaration does not alter the document
    // still being read.
    xmlNodePtr copia = xmlDocCopyNode(no, doc, 1);
    // An element may inherit its namespace from an ancestor. Cut out on its own it has to declare
    // it, so the declaration is added when the copy carries none.
    if (!copia->nsDef && copia->ns)
        xmlNewNs(copia, copia->ns->href, nullptr);
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, copia, 0, 0);
    QByteArray b(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    xmlFreeNode(copia);
    return b;
}

// Lido says that the outer answer had a numeric cStat; TemEvento says that a matching retEvento
// was found, and then cStat, xMotivo and the rest are the event's. They are independent: an answer
// refused as a whole can have the first without the second.
struct RetornoDoEvento {
    bool Lido = false, TemEvento = false;
    int cStat = 0;
    QString xMotivo, nProt, dhRegEvento, tpEvento;
    QByteArray retEvento, procEvento; // procEvento: the event's procEventoNFe, when it stands in one
};

// The event's answer inside `retEnvEvento`, or the cancellation's inside a consultation.
RetornoDoEvento evLer(const QByteArray &xml, const char *tipo = nullptr)
{
    RetornoDoEvento r;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network while it reads an
    // answer.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc)
        return r;
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    bool ok = false;
    r.cStat = evConteudo(evFilho(raiz, "cStat")).toInt(&ok);
    r.Lido = ok;
    r.xMotivo = evConteudo(evFilho(raiz, "xMotivo"));
    QList<xmlNodePtr> eventos;
    evTodos(raiz, "retEvento", eventos);
    // The values of the outer answer are already in `r` and the first accepted event overwrites
    // them: a batch 128 holding an event 135 ends with cStat 135. With `tipo` given, events of
    // other types are passed over, which is how a consultation listing letters and a cancellation
    // yields the cancellation.
    for (xmlNodePtr e : eventos) {
        xmlNodePtr inf = evFilho(e, "infEvento");
        const QString tp = evConteudo(evFilho(inf, "tpEvento"));
        if (tipo && tp != QLatin1String(tipo))
            continue;
        r.TemEvento = true;
        r.cStat = evConteudo(evFilho(inf, "cStat")).toInt();
        r.xMotivo = evConteudo(evFilho(inf, "xMotivo"));
        r.nProt = evConteudo(evFilho(inf, "nProt"));
        r.dhRegEvento = evConteudo(evFilho(inf, "dhRegEvento"));
        r.tpEvento = tp;
        r.retEvento = evSerializar(doc, e);
        // Only an event that stands directly inside a procEventoNFe has a complete document to
        // keep; otherwise procEvento stays empty and the caller must fall back on something else.
        if (e->parent && e->parent->type == XML_ELEMENT_NODE && xmlStrEqual(e->parent->name, BAD_CAST "procEventoNFe"))
            r.procEvento = evSerializar(doc, e->parent);
        break;
    }
    xmlFreeDoc(doc);
    return r;
}

// evLerRegistro fills this by position, so the order of the members, of its initialiser and of the
// columns in its select must change together.
struct RegistroDoEvento {
    QString Status, Chave, Protocolo, Contigencia, TextoDaCarta;
    int SequenciaDaCarta = 0;
};

RegistroDoEvento evLerRegistro(db::Connection &c, qint64 id)
{
    db::Dataset d(QStringLiteral("Lote"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8("select StatusInterno, Chave, Protocolo, [Contigência], [CCeTextoCorreção], [CCeNumeroCorreção] "
                               "from LoteEnvioNFE where ID_DadosNFE = :ID"));
    d.paramByName(QStringLiteral("ID")).setValue(id);
    d.open();
    // A row deleted since the desk listed it raises an error here, so the callers never go on with
    // an empty key.
    if (d.eof())
        throw EErro(QStringLiteral("O registro %1 da NF-e não existe mais.").arg(id));
    // A null letter number is read as 0, meaning that no letter is registered yet. The letter's
    // text is the one value kept untrimmed, since it is proposed again to the operator.
    return {d.field(0).asString().trimmed(), d.field(1).asString().trimmed(), d.field(2).asString().trimmed(),
            d.field(3).asString().trimmed(), d.field(4).isNull() ? QString() : d.field(4).asString(),
            d.field(5).isNull() ? 0 : int(d.field(5).value().toLongLong())};
}

// Reads the situation from docpag when the table is DOCPAG in any letter case, and from docrec for
// any other name. A document that is not found gives an empty string, which is not "C", so
// VerificarCancelamento refuses it.
QString evSituacaoDoDocumento(db::Connection &c, const PedidoDoPasso &p)
{
    const bool pagar = p.Tabela.compare(QLatin1String("DOCPAG"), Qt::CaseInsensitive) == 0;
    db::Dataset d(QStringLiteral("qryDocfin"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(pagar ? QStringLiteral("select * from docpag where numint=:Numint") : QStringLiteral("select * from docrec where numint=:Numint"));
    d.paramByName(QStringLiteral("Numint")).setValue(p.NUMINT);
    d.open();
    return d.eof() ? QString() : d.fieldByName(QStringLiteral("Sitpgto")).asString().trimmed();
}

// The event's file beside its name until the record's commit; a file that cannot be written is
// told, the answer recorded all the same (the text is in the record).
void evGravar(db::Connection &e, const QString &sql, const db::Params &prm, const QString &arquivo, const QString &texto, ResultadoDoPasso &res)
{
    // Three steps in a fixed order: write the bytes under a temporary name, commit the row, then
    // give the file its name. A file bearing the final name therefore never announces an event
    // that the row does not hold. When the writing fails the optional is emptied, which also skips
    // the final step.
    std::optional<os::AtomicFile> f;
    f.emplace(arquivo);
    const QByteArray bytes = texto.toUtf8();
    if (!f->open() || f->write(bytes) != bytes.size()) {
        res.Avisos << QStringLiteral("O evento foi registrado, mas o arquivo \"%1\" não pôde ser gravado: %2").arg(arquivo, f->failure());
        f.reset();
    }
    db::TransactionGuard t(e);
    // Exactly one row must change. Zero means that the condition in `sql` no longer holds because
    // another desk moved the record, and the throw leaves before both the database commit and the
    // file's.
    if (e.execute(sql, prm) != 1)
        throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
    t.commit();
    if (f && !f->commit())
        res.Avisos << QStringLiteral("O evento foi registrado, mas o arquivo \"%1\" não pôde ser gravado: %2").arg(arquivo, f->failure());
    res.Arquivo = arquivo;
}

}

QString DataHoraDoEvento(const QDateTime &servidor, const QTimeZone &fuso)
{
    // The server's wall clock is taken as it is and only labelled with the zone; nothing is
    // converted. The zone is asked for the offset at that very moment, so a date under daylight
    // saving gets its own offset.
    const QDateTime local(servidor.date(), servidor.time(), fuso);
    const int segundos = fuso.offsetFromUtc(local);
    // The sign is written apart from the digits, so the division works on the absolute value:
    // -10800 seconds give 180 minutes and "-03:00", and -12600 give 210 and "-03:30".
    const int minutos = std::abs(segundos) / 60;
    return servidor.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3").arg(segundos < 0 ? QStringLiteral("-") : QStringLiteral("+")).arg(minutos / 60, 2, 10, QChar(u'0')).arg(minutos % 60, 2, 10, QChar(u'0'));
}

// The detail is inserted as ready XML, so its texts must already be escaped. EnviarEvento later
// searches for the opening `evento` tag written here, character by character; a change to its
// attributes or spacing must be made in both places.
QByteArray MontarEvento(const QString &tipo, const QString &chave, int ambiente, const QString &dataHora, int sequencia, const QByteArray &detalhe)
{
    const QByteArray ch = chave.trimmed().toLatin1();
    // Two digits are for the Id only: sequence 3 ends the Id in "03", while nSeqEvento below
    // carries plain "3".
    const QByteArray seq = QByteArray::number(sequencia).rightJustified(2, '0');
    // the issuer's state and CNPJ are those of the key
    return "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID" + tipo.toLatin1() + ch + seq + "\"><cOrgao>" +
           ch.left(2) + "</cOrgao><tpAmb>" + QByteArray::number(ambiente) + "</tpAmb><CNPJ>" + ch.mid(6, 14) + "</CNPJ><chNFe>" + ch +
           "</chNFe><dhEvento>" + dataHora.toLatin1() + "</dhEvento><tpEvento>" + tipo.toLatin1() + "</tpEvento><nSeqEvento>" +
           QByteArray::number(sequencia) + "</nSeqEvento><verEvento>1.00</verEvento>" + detalhe + "</infEvento></evento>";
}

// Trimming comes before escaping, and the protocol is that of the authorisation being cancelled,
// not one of the event. The elements follow the order of the layout's sequence.
QByteArray DetalheDoCancelamento(const QString &protocolo, const QString &justificativa)
{
    return "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>" + evEscapar(protocolo.trimmed()) + "</nProt><xJust>" +
           evEscapar(justificativa.trimmed()) + "</xJust></detEvento>";
}

// Only the operator's text is escaped. The conditions of use are a constant without markup
// characters, and they are part of what gets signed, so they must not be reformatted.
QByteArray DetalheDaCartaDeCorrecao(const QString &texto)
{
    return QByteArray("<detEvento versao=\"1.00\"><descEvento>Carta de Correção</descEvento><xCorrecao>") + evEscapar(texto.trimmed()) +
           "</xCorrecao><xCondUso>A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de 1970 e pode "
           "ser utilizada para regularização de erro ocorrido na emissão de documento fiscal, desde que o erro não esteja relacionado com: I - "
           "as variáveis que determinam o valor do imposto tais como: base de cálculo, alíquota, diferença de preço, quantidade, valor da "
           "operação ou da prestação; II - a correção de dados cadastrais que implique mudança do remetente ou do destinatário; III - a data "
           "de emissão ou de saída.</xCondUso></detEvento>";
}

// Every outcome of the call itself comes back as a Resposta with a code and a message; only the
// missing certificate raises EErro, before anything is built or sent. Requisicao is filled from
// the start, so a failed call still shows what was sent.
Resposta EnviarEvento(const ContextoDoServico &contexto, const CertificadoDigital *certificado, const QByteArray &evento)
{
    if (!certificado)
        throw EErro(QStringLiteral("Nenhum certificado digital foi aberto para a filial: o evento não foi enviado."));
    const QByteArray assinado = AssinarXml(evento, QStringLiteral("infEvento"), *certificado);
    // The signed event goes in as it stands; only its own namespace declaration goes to the batch.
    QByteArray dentro = assinado;
    // Removing the declaration after signing does not disturb the signature: inside envEvento the
    // element inherits the same default namespace, so the canonical form of the signed infEvento
    // is the same. `assinado` keeps its declaration for the procEventoNFe built further down.
    dentro.replace("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">", "<evento versao=\"1.00\">");
    const QByteArray mensagem = "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>" +
                                (contexto.Lote.isEmpty() ? QByteArray("1") : contexto.Lote.toLatin1()) + "</idLote>" + dentro + "</envEvento>";
    const RespostaSoap soap = ChamarServicoWeb(ServicoWeb::RecepcaoEvento, contexto, certificado, mensagem);
    Resposta r;
    r.Requisicao = QString::fromUtf8(mensagem);
    // No answer at all and an answer that could not be read are given different codes, since in
    // the second case the authority may well have processed the event.
    if (!soap.Respondeu) {
        r.Codigo = soap.Ilegivel ? codigo::RespostaIlegivel : codigo::SemResposta;
        r.Mensagem = evMensagem(r.Codigo, soap.Ilegivel ? QStringLiteral("A resposta da SEFAZ não pôde ser lida: %1").arg(soap.Erro)
                                                        : QStringLiteral("Sem resposta da SEFAZ: %1").arg(soap.Erro));
        return r;
    }
    r.Retorno = QString::fromUtf8(soap.Retorno);
    const RetornoDoEvento lido = evLer(soap.Retorno);
    // Unreadable only when there is neither an outer code nor an event; an event found without a
    // numeric outer cStat is still good.
    if (!lido.Lido && !lido.TemEvento) {
        r.Codigo = codigo::RespostaIlegivel;
        r.Mensagem = evMensagem(r.Codigo, QStringLiteral("A resposta da SEFAZ não pôde ser lida."));
        return r;
    }
    r.Codigo = lido.cStat;
    r.Mensagem = evMensagem(lido.cStat, lido.xMotivo);
    r.Protocolo = lido.nProt;
    r.DataHora = lido.dhRegEvento;
    // The procEventoNFe joins the event as signed with the authority's retEvento. It is built for
    // registered events only, so for the other codes Xml stays empty and Retorno holds what came
    // back.
    if (lido.TemEvento && (lido.cStat == codigo::EventoRegistrado || lido.cStat == codigo::EventoRegistradoForaDePrazo || lido.cStat == 136))
        r.Xml = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                  "versao=\"1.00\">\r\n" +
                                  assinado + "\r\n" + lido.retEvento + "\r\n</procEventoNFe>\r\n");
    return r;
}

std::span<const CodigoDoCancelamento> TabelaDoCancelamento() { return kTabelaDoCancelamento; }

RegraDoCancelamento RegraDaRespostaDoCancelamento(int cStat)
{
    for (const auto &c : kTabelaDoCancelamento)
        if (c.Codigo == cStat)
            return c.Regra;
    return RegraDoCancelamento::Nada;
}

// Judges the answer to a consultation, not to the event itself. That is why it accepts
// codigo::Cancelado, the state of a note, which the cancellation's own table does not list.
bool ConsultaConfirmaCancelamento(int cStat)
{
    return cStat == codigo::EventoRegistrado || cStat == codigo::CanceladoForaDePrazo || cStat == codigo::EventoRegistradoForaDePrazo ||
           cStat == codigo::Cancelado;
}

void VerificarDireitoDoBalcao(bool nfce)
{
    const QString item = nfce ? QStringLiteral("immGeracaoNFCe") : QStringLiteral("imnMontarEnvioNFeV3");
    if (TJanelaPrincipal *p = JanelaPrincipal(); p && !p->ItemLiberado(item))
        throw EErro(QStringLiteral("O operador não tem acesso à geração de %1.").arg(nfce ? u"NFC-e" : u"NF-e"));
}

// Runs twice in a cancellation: before the operator is asked for the justification and again at
// the start of CancelarNota, because status and document may change while the text is typed. The
// first condition that fails decides the message.
void VerificarCancelamento(db::Connection &e, const PedidoDoPasso &p, const LeiauteDoEvento &leiaute)
{
    if (leiaute.VerificarDireito)
        VerificarDireitoDoBalcao(p.NFCe);
    if (StatusComoInteiro(evLerRegistro(e, p.IdDadosNfe).Status) != 5)
        throw EErro(QString::fromUtf8(leiaute.Recusa));
    if (evSituacaoDoDocumento(e, p) != u"C")
        throw EErro(QString::fromUtf8(kDocumentoNaoCancelado));
}

// Checks everything again, sends the event and lets RegraDaRespostaDoCancelamento choose between
// recording it, asking the authority what it holds, and leaving the record alone. Refusals by the
// authority are not exceptions: they come back in the pane with the status unchanged.
ResultadoDoPasso CancelarNota(db::Connection &e, ServicoNFe &s, const PedidoDoEvento &pedido)
{
    const PedidoDoPasso &p = pedido.Passo;
    const LeiauteDoEvento &leiaute = pedido.Leiaute;
    VerificarCancelamento(e, p, leiaute);
    const RegistroDoEvento reg = evLerRegistro(e, p.IdDadosNfe);
    if (const QString erro = VerificarJustificativa(pedido.Texto); !erro.isEmpty())
        throw EErro(erro);
    ContextoDoServico ctx = p.Contexto;
    // A layout may supply its own choice of service from the record's contingency mark; an empty
    // function falls back to the general rule, which also needs the branch's code and the model.
    ctx.Servico = leiaute.Servico ? leiaute.Servico(reg.Contigencia) : SiglaDoServicoDaNota(reg.Contigencia, p.SiglaDaFilial, p.NFCe);
    ctx.Versao = leiaute.VersaoDoEvento;
    ctx.Lote = LoteDoRegistro(p.IdDadosNfe);
    const QString dhEvento = DataHoraDoEvento(pedido.Agora, pedido.Fuso);
    PedidoDeEvento ev;
    ev.Chave = reg.Chave;
    ev.Protocolo = reg.Protocolo;
    ev.Texto = pedido.Texto.trimmed();
    // Always the first event of its type for the note, unlike the letters, which count upwards.
    ev.Sequencia = 1;
    ev.DataHora = dhEvento;
    const Resposta r = s.CancelaNFEvento(ctx, ev);
    ResultadoDoPasso res;
    res.StatusInterno = reg.Status;
    Resposta consulta;
    // Zero means that there is nothing to record. It stays zero for rule Nada and also when the
    // consultation does not confirm the cancellation, and then neither row nor file is touched.
    int codigoGravado = 0;
    QString protocolo, motivo, texto;
    switch (RegraDaRespostaDoCancelamento(r.Codigo)) {
    case RegraDoCancelamento::Registra:
        codigoGravado = r.Codigo;
        protocolo = r.Protocolo;
        motivo = r.Mensagem;
        // A cancellation accepted without a procEventoNFe still leaves a text to store: the raw
        // answer.
        texto = r.Xml.isEmpty() ? r.Retorno : r.Xml;
        break;
    case RegraDoCancelamento::Consulta: {
        ContextoDoServico c = ctx;
        // the consultation's version of the service: 3.10 for RS, else the layout's
        c.Versao = !leiaute.VersaoDaConsulta.isEmpty() ? leiaute.VersaoDaConsulta
                   : ctx.Servico == u"RS"              ? QStringLiteral("3.10")
                                                       : QStringLiteral("4.00");
        consulta = s.ConsultaNF2G(c, reg.Chave);
        if (ConsultaConfirmaCancelamento(consulta.Codigo)) {
            codigoGravado = consulta.Codigo;
            // the cancellation's own protocol, not the authorisation's that comes first
            const RetornoDoEvento evento = evLer(consulta.Retorno.toUtf8(), kTipoCancelamento);
            protocolo = evento.nProt;
            motivo = consulta.Mensagem;
            texto = leiaute.EventoDaConsulta && !evento.procEvento.isEmpty()
                        ? QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + evento.procEvento)
                        : consulta.Retorno;
        }
        break;
    }
    case RegraDoCancelamento::Nada: break;
    }
    if (codigoGravado != 0) {
        // The same text goes to the column and to the file, so the two can be compared byte for
        // byte.
        const QString xml = TextoDoAutorizado(texto);
        const QString arquivo = NomeDoArquivo(ArquivoDaNota::Cancelamento, p.NFCe, p.PastaDasAutorizadas, reg.Chave);
        // By now the authority has accepted the cancellation. If the update finds the row no
        // longer at '5', evGravar raises and the row is left as the other desk put it. If it fails
        // while the row is still at '5', a later attempt answered 420 or 573 can still record the
        // event through the Consulta branch. The row keeps the first 256, 15 and 250 characters of
        // the texts, while the result and the pane carry them whole.
        evGravar(e,
                 QStringLiteral("update LoteEnvioNFE set StatusInterno = '6', JustificativaCancelamento = :Just, ProtocoloCancelamento = :Prot, "
                                "DataCancelamento = :Data, StatusSEFAZ = :Sefaz, Motivo = :Motivo, XML_Cancelamento = :Xml "
                                "where ID_DadosNFE = :ID and StatusInterno = '5'"),
                 db::namedParams({{"Just", ev.Texto.left(256)},
                               {"Prot", protocolo.left(15)},
                               {"Data", pedido.Agora},
                               {"Sefaz", QString::number(codigoGravado)},
                               {"Motivo", motivo.left(250)},
                               {"Xml", xml},
                               {"ID", p.IdDadosNfe}}),
                 arquivo, xml, res);
        res.StatusInterno = QStringLiteral("6");
        res.StatusSEFAZ = QString::number(codigoGravado);
        res.Protocolo = protocolo;
    }
    // The positions in the pane are fixed: without a consultation its message is an empty line and
    // the raw text shown is that of the event's own answer.
    res.Painel << r.Mensagem << QString() << consulta.Mensagem << (consulta.Retorno.isEmpty() ? r.Retorno : consulta.Retorno)
               << QStringLiteral("dhEvento: ") + dhEvento;
    res.Log = res.Painel;
    return res;
}

// With no letter registered it proposes an empty text and sequence 1; after letter 2 it proposes
// that letter's text and sequence 3. Nothing is reserved, so the number must be checked again when
// sending.
ProximaCarta ProximaCartaDeCorrecao(db::Connection &e, qint64 id)
{
    const RegistroDoEvento reg = evLerRegistro(e, id);
    return {reg.TextoDaCarta, reg.SequenciaDaCarta + 1};
}

// `sequencia` is the number from ProximaCartaDeCorrecao, taken when the operator began to write.
// All the refusals below come before the call, so a refused letter sends nothing.
ResultadoDoPasso EnviarCartaDeCorrecao(db::Connection &e, ServicoNFe &s, const PedidoDoEvento &pedido, int sequencia)
{
    const PedidoDoPasso &p = pedido.Passo;
    if (pedido.Leiaute.VerificarDireito)
        VerificarDireitoDoBalcao(p.NFCe);
    const RegistroDoEvento reg = evLerRegistro(e, p.IdDadosNfe);
    // Only an authorised note takes a letter, whatever the buttons show.
    if (StatusComoInteiro(reg.Status) != 5)
        throw EErro(QString::fromUtf8(kCartaNaoPermitida));
    if (const QString erro = VerificarTextoDaCorrecao(pedido.Texto); !erro.isEmpty())
        throw EErro(erro);
    // The sequence read again: a letter another desk registered meanwhile is not overwritten.
    if (sequencia != reg.SequenciaDaCarta + 1)
        throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
    ContextoDoServico ctx = p.Contexto;
    // The letter goes to the branch's own service whatever contingency mark the record has, unlike
    // the cancellation.
    ctx.Servico = p.NFCe ? p.SiglaDaFilial.trimmed().toLower() : p.SiglaDaFilial.trimmed();
    ctx.Versao = pedido.Leiaute.VersaoDoEvento;
    ctx.Lote = LoteDoRegistro(p.IdDadosNfe);
    PedidoDeEvento ev;
    ev.Chave = reg.Chave;
    ev.Texto = pedido.Texto.trimmed();
    ev.Sequencia = sequencia;
    ev.DataHora = DataHoraDoEvento(pedido.Agora, pedido.Fuso);
    const Resposta r = s.EnviaCCe2G(ctx, ev);
    ResultadoDoPasso res;
    res.StatusInterno = reg.Status;
    if (r.Codigo == codigo::EventoRegistrado) {
        const QString arquivo = NomeDoArquivo(ArquivoDaNota::CartaDeCorrecao, p.NFCe, p.PastaDasAutorizadas, reg.Chave, sequencia);
        // This repeats the sequence check inside the update, for a letter registered while the
        // call was running. SQL's "= null" is never true, so the first letter needs "is null"
        // where later ones compare the number.
        const QString where = reg.SequenciaDaCarta == 0 ? QString::fromUtf8("[CCeNumeroCorreção] is null")
                                                        : QString::fromUtf8("[CCeNumeroCorreção] = %1").arg(reg.SequenciaDaCarta);
        // the letter's date is the server's clock when its answer arrived, not the time it was sent with
        evGravar(e,
                 QString::fromUtf8("update LoteEnvioNFE set [CCeTextoCorreção] = :Texto, [CCeNumeroCorreção] = :Seq, CCeProtocolo = :Prot, "
                                   "[CCeDataCorreção] = GetDate(), XML_CCe = :Xml where ID_DadosNFE = :ID and ") +
                     where,
                 db::namedParams({{"Texto", ev.Texto.left(1000)},
                               {"Seq", sequencia},
                               {"Prot", r.Protocolo.left(20)},
                               {"Xml", r.Xml},
                               {"ID", p.IdDadosNfe}}),
                 arquivo, r.Xml, res);
        res.Protocolo = r.Protocolo;
    }
    res.Painel << r.Mensagem << r.Retorno;
    res.Log = res.Painel;
    return res;
}

} // namespace nfe
