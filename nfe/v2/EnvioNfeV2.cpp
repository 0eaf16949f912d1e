/*
 * Takes a stored invoice through signing, validation, sending and the search for its result,
 * keeping the state in its LoteEnvioNFE record. Each step reads the record, refuses a status it
 * does not accept, does its work and posts the new columns only if the status is still the one it
 * read. The usual path is "1" generated, "2" signed, "3" validated, "4" awaiting a result and "5"
 * authorised, with "7" and "9" for notes that were not. Files are written after the post, so a
 * file failure never undoes the record.
 */
#include "nfe/v2/EnvioNfeV2.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/EnvioDaNota.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/v2/ConstrutorNfeV2.h"
#include "nfe/v2/ContextoNfeV2.h"
#include "platform/db/Connection.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>

namespace nfe::v2 {

const char *const kEnvioNaoPermitidoV2 = "O status atual desta NFe não permite que o envio seja executado";
const char *const kSemPastaDasAssinadasV2 = "A pasta das NF-e assinadas (DiretórioAssinadas20) da filial não está definida";
const char *const kSemPastaDasAutorizadasV2 = "As pastas das NF-e autorizadas (DiretórioAutorizadas20) e assinadas "
                                              "(DiretórioAssinadas20) da filial não estão definidas";
const char *const kBuscaNaoPermitidaV2 = "O status atual desta NFe não permite que a busca de resultado seja executada";
const char *const kAutorizadaComProcNFeV2 =
    "A NFe já está Autorizada, e o ProcNFe foi gerado com sucesso. Não haverá necessidade de Buscar Resultado";
const char *const kAutorizadaSemProcNFeV2 = "A NFe já está Autorizada, porém o ProcNFe não será gerado porque o Recibo do Lote não foi "
                                            "informado corretamente por problemas de conexão.";

namespace {

struct RegistroDoLote {
    bool Existe = false;
    QString Status, Xml, Chave, Marca, Recibo;
};

RegistroDoLote Ler(db::Connection &c, qint64 id)
{
    // A null status is read as "0". Gravar applies the same coalesce in its condition, so a record
    // that never had a status can still be matched and updated.
    const QVariantList v = db::firstRow(
        c, QString::fromUtf8("select coalesce(StatusInterno, '0'), XML_Envio, Chave, [Contigência], Recibo from LoteEnvioNFE where ID_DadosNFE = :Id"),
        {{"Id", id}});
    RegistroDoLote r;
    if (v.isEmpty())
        return r;
    r.Existe = true;
    r.Status = v.at(0).toString().trimmed();
    r.Xml = v.at(1).toString();
    r.Chave = v.at(2).toString().trimmed();
    r.Marca = v.at(3).toString().trimmed();
    r.Recibo = v.at(4).toString().trimmed();
    return r;
}

// The columns a step writes, posted where the record still holds the status it was read in.
using Colunas = std::map<QString, QVariant>;

// The status read earlier serves as an optimistic lock: no row stays locked during the call to the
// authority, and the update finds nothing if another station moved the record meanwhile. Column
// names go into the SQL text, so they must be literals of this code; values go as parameters.
// Motivo and StatusInterno, for instance, give "[Motivo] = :v0, [StatusInterno] = :v1", in the
// map's order.
void Gravar(db::Connection &c, qint64 id, const QString &lido, const Colunas &colunas)
{
    QStringList sets;
    db::Params p;
    int i = 0;
    for (const auto &[coluna, valor] : colunas) {
        const QString nome = QStringLiteral("v%1").arg(i++);
        sets << u'[' + coluna + QStringLiteral("] = :") + nome;
        p.add(db::Param(nome)).setValue(valor);
    }
    p.add(db::Param(QStringLiteral("Id"))).setValue(id);
    p.add(db::Param(QStringLiteral("Lido"))).setValue(lido);
    db::TransactionGuard t(c);
    const int n = c.execute(QStringLiteral("update LoteEnvioNFE set %1 where ID_DadosNFE = :Id and coalesce(StatusInterno, '0') = :Lido")
                                .arg(sets.join(QStringLiteral(", "))),
                            p);
    // No row means the status changed or the record is gone; the throw leaves before the commit,
    // so nothing is posted.
    if (n != 1)
        throw EErro(QString::fromUtf8("Outra estação alterou esta NF-e ao mesmo tempo. Pesquise novamente."));
    t.commit();
}

// A file named by the key, which must be the 44 digits the generation stored.
QString Arquivo(const QString &pasta, const QString &chave, const char *sufixo)
{
    // The key becomes part of a file name, so a blank or malformed one is stopped here instead of
    // producing a stray file.
    static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
    if (!digitos.match(chave).hasMatch())
        throw EErro(QString::fromUtf8("A chave de acesso \"%1\" da NF-e não tem 44 dígitos").arg(chave));
    return QDir(pasta).filePath(chave + QString::fromLatin1(sufixo));
}

// Written after the record was posted; a failure is told, the record stays as posted.
void Escrever(ResultadoDoEnvioV2 &r, const QString &arquivo, const QString &texto)
{
    os::AtomicFile f(arquivo);
    const QByteArray bytes = texto.toUtf8();
    // A short write counts as a failure as much as an open or commit that fails. The path enters
    // Arquivos only after the commit, so that list names complete files.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit()) {
        r.Erro = QString::fromUtf8("O arquivo %1 não pôde ser gravado: %2").arg(arquivo, f.failure());
        return;
    }
    r.Arquivos << arquivo;
}

QString ProtocoloDaConsulta(const Resposta &consulta)
{
    const RetornoDoServico lido = LerRetornoDoServico(consulta.Retorno.toUtf8());
    return lido.TemProtocolo ? lido.nProt : QString();
}

// Works on a copy of the desk's context, so one call's service and version do not leak into the
// next. The service follows the mark stored in the record, and the batch number follows the
// record's id. CriaProcNFe2G has no version of its own in VersaoDoMetodoV2, which would raise for
// it; its callers pass "ConsultaNF2G".
ContextoDoServico ContextoDe(const PedidoDoEnvioV2 &pedido, const RegistroDoLote &reg, const char *metodo)
{
    ContextoDoServico c = pedido.Contexto;
    c.Servico = ServicoDoDocumentoV2(reg.Marca, pedido.SiglaDaFilial);
    c.Versao = VersaoDoMetodoV2(QString::fromLatin1(metodo));
    c.Lote = LoteDoRegistro(pedido.IdDadosNfe);
    return c;
}

// The signed invoice of a stored batch, for the distribution file; the text itself otherwise.
QString NotaDoLote(const QString &xml)
{
    // The search is case-sensitive and needs "<" right before "NFe", so the wrappers enviNFe and
    // nfeProc are not taken for the invoice. The 6 is the length of "</NFe>": in
    // "ab<NFe>x</NFe>c", i is 2 and f is 8, and 8+6-2 = 12 characters give "<NFe>x</NFe>".
    const qsizetype i = xml.indexOf(QLatin1String("<NFe")), f = xml.lastIndexOf(QLatin1String("</NFe>"));
    return i >= 0 && f > i ? xml.mid(i, f + 6 - i) : xml;
}

QVariant DataDoServidor()
{
    // Without the data module the workstation's date stands in for the server's.
    return ModuloDados ? QVariant(ModuloDados->ObterDataServidor()) : QVariant(QDate::currentDate());
}

} // namespace

// The signed notes' folder is the fallback, so the result is empty only when both folders are
// blank. BuscarResultadoV2 relies on that to refuse before it calls the service.
QString PastaDoProcNFeV2(const PedidoDoEnvioV2 &pedido)
{
    const QString autorizadas = pedido.PastaDasAutorizadas.trimmed();
    return autorizadas.isEmpty() ? pedido.PastaDasAssinadas.trimmed() : autorizadas;
}

// Maps the search's answer to the record's status. An empty result, for the duplicate 204, means
// that the caller must find the status itself. The named cases win over the range in the default:
// 302 gives "7", while 539 gives "9", and a code outside 200 to 999, such as 0 or 103, leaves the
// note waiting as "4".
QString StatusDaBuscaV2(int cStat)
{
    switch (cStat) {
    case 100: return QStringLiteral("5");
    case 105: case 108: case 109: return QStringLiteral("4");
    case 106: return QStringLiteral("9");
    case 204: return {};
    case 301: case 302: return QStringLiteral("7");
    default: return cStat >= 200 && cStat <= 999 ? QStringLiteral("9") : QStringLiteral("4");
    }
}

ResultadoDoEnvioV2 EnviarNfeV2(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEnvioV2 &pedido)
{
    ResultadoDoEnvioV2 r;
    const RegistroDoLote reg = Ler(empresa, pedido.IdDadosNfe);
    // A note just signed, "2", is refused too: it has to pass ValidarNfeV2 and become "3" first.
    if (!reg.Existe || (reg.Status != u"1" && reg.Status != u"3")) {
        r.Recusa = QString::fromUtf8(kEnvioNaoPermitidoV2);
        return r;
    }
    // the sent batch is kept in the branch's folder; refused after the call, the authority would
    // already hold a batch the desk has no file of
    if (pedido.PastaDasAssinadas.trimmed().isEmpty()) {
        r.Recusa = QString::fromUtf8(kSemPastaDasAssinadasV2);
        return r;
    }
    // a text signed before (the batch of an earlier sending, or of "Assinar") must still verify
    // as it is stored; then its invoice goes alone, without the former signature, for the
    // service to sign and wrap afresh: sent as stored, it would go as a batch inside a batch
    static const QRegularExpression assinatura(QStringLiteral("<Signature\\b.*</Signature>"), QRegularExpression::DotMatchesEverythingOption);
    QString nota = NotaDoLote(reg.Xml);
    if (nota.contains(assinatura)) {
        const ResultadoDaValidacao v = ValidarXmlV2(reg.Xml);
        if (v.Codigo != codigo::XmlValido) {
            r.Recusa = QStringList{v.Mensagem, v.Erros.join(u'\n')}.join(u'\n');
            return r;
        }
        // The pattern is greedy and spans line breaks, from the first "<Signature" to the last
        // "</Signature>". Its word boundary keeps "<SignatureValue" and similar inner elements
        // from being taken as the start.
        nota.remove(assinatura);
    }
    // a text the service refuses before the call (no certificate, a signature that does not
    // verify, a structure that fails) leaves the record as it was
    Resposta envio;
    try {
        envio = servico.EnviaNFe2G(ContextoDe(pedido, reg, "EnviaNFe2G"), nota);
    } catch (const EErro &e) {
        r.Recusa = e.Mensagem();
        return r;
    }
    Colunas colunas;
    QString xml = reg.Xml, procNFe, ultimaMensagem = envio.Mensagem;
    // A returned text is the batch as it was sent, so it replaces the stored one; an answer
    // without text leaves XML_Envio alone and writes no batch file.
    if (!envio.Xml.isEmpty()) {
        xml = envio.Xml;
        colunas[QStringLiteral("XML_Envio")] = xml;
    }
    // 103 only says that the batch was received. The receipt is stored because BuscarResultadoV2
    // needs it to ask for the outcome.
    if (envio.Codigo == 103) {
        colunas[QStringLiteral("Recibo")] = envio.Recibo;
        colunas[QStringLiteral("StatusInterno")] = QStringLiteral("4");
    } else if (envio.Codigo == 108 || envio.Codigo == 109) {
        // The service is out for the moment, so the note returns to "3" and can be sent again
        // without a new validation.
        colunas[QStringLiteral("StatusInterno")] = QStringLiteral("3");
        colunas[QStringLiteral("StatusSEFAZ")] = QString::number(envio.Codigo);
        colunas[QStringLiteral("Motivo")] = envio.Mensagem;
    } else {
        // the authority may hold the note already: its key tells
        const Resposta consulta = servico.ConsultaNF2G(ContextoDe(pedido, reg, "ConsultaNF2G"), reg.Chave);
        if (consulta.Codigo == 100) {
            // The invoice is cut from the text chosen above, the newly signed one when there is
            // one, so the distribution file matches what XML_Envio would hold.
            const Resposta proc = servico.CriaProcNFe2G(ContextoDe(pedido, reg, "ConsultaNF2G"), NotaDoLote(xml), QString(), QString());
            ultimaMensagem = proc.Mensagem;
            colunas[QStringLiteral("StatusInterno")] = QStringLiteral("5");
            colunas[QStringLiteral("StatusSEFAZ")] = QStringLiteral("100");
            if (proc.Codigo == codigo::ProcessoMontado) {
                colunas[QStringLiteral("Protocolo")] = proc.Protocolo;
                // the protocol's own time when its answer gives it, not the workstation's reading
                const QDateTime data = DataHoraDoProtocolo(proc.DataHora);
                colunas[QStringLiteral("DataProtocolo")] = data.isValid() ? QVariant(data) : DataDoServidor();
                colunas[QStringLiteral("XML_Envio")] = proc.Xml;
                procNFe = proc.Xml;
                r.Aviso = QString::fromUtf8(kAutorizadaComProcNFeV2);
            } else {
                // The note is authorised all the same: the protocol comes from the key's query,
                // and the receipt is cleared because it does not lead to this authorisation.
                colunas[QStringLiteral("Protocolo")] = ProtocoloDaConsulta(consulta);
                colunas[QStringLiteral("Recibo")] = QVariant();
                r.Aviso = QString::fromUtf8(kAutorizadaSemProcNFeV2);
            }
        } else {
            // 110 is a denied use and gets its own status. The code and reason stored are those of
            // the sending, not of the query, so the operator sees why the batch was turned down.
            // Neither "7" nor "9" is accepted by the signing, sending or search steps.
            colunas[QStringLiteral("StatusInterno")] = consulta.Codigo == 110 ? QStringLiteral("7") : QStringLiteral("9");
            colunas[QStringLiteral("StatusSEFAZ")] = QString::number(envio.Codigo);
            colunas[QStringLiteral("Motivo")] = envio.Mensagem;
        }
    }
    // the names first: a key that does not fit stops the step before anything is posted
    const QString lote = envio.Xml.isEmpty() ? QString() : Arquivo(pedido.PastaDasAssinadas, reg.Chave, "-env-lot.xml");
    const QString autorizado = procNFe.isEmpty() ? QString() : Arquivo(PastaDoProcNFeV2(pedido), reg.Chave, "-procNFe.xml");
    // Another station's change raises here, after the authority has answered but before a file is
    // written.
    Gravar(empresa, pedido.IdDadosNfe, reg.Status, colunas);
    // Each branch above has set StatusInterno, so the lookup finds it; operator[] on a missing key
    // would add an empty value.
    r.StatusInterno = colunas[QStringLiteral("StatusInterno")].toString();
    if (!lote.isEmpty())
        Escrever(r, lote, envio.Xml);
    // Skipped when the batch file failed, so the first failure is the one reported.
    if (!autorizado.isEmpty() && r.Erro.isEmpty())
        Escrever(r, autorizado, procNFe);
    r.Painel = {QStringLiteral("msgResultado:"), ultimaMensagem, QStringLiteral("msgRetWS:"), envio.Retorno, QStringLiteral("msgDados:"), envio.Requisicao};
    return r;
}

ResultadoDoEnvioV2 BuscarResultadoV2(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEnvioV2 &pedido)
{
    ResultadoDoEnvioV2 r;
    const RegistroDoLote reg = Ler(empresa, pedido.IdDadosNfe);
    // Statuses below 6 pass, so an authorised note, "5", can be searched again to obtain its
    // distribution file, while "7" and "9" are refused.
    if (!reg.Existe || StatusComoInteiro(reg.Status) >= 6) {
        r.Recusa = QString::fromUtf8(kBuscaNaoPermitidaV2);
        return r;
    }
    // the answer may carry the distribution file, and the record is posted before it is written:
    // a file with no folder would land wherever the workstation happens to stand
    if (PastaDoProcNFeV2(pedido).isEmpty()) {
        r.Recusa = QString::fromUtf8(kSemPastaDasAutorizadasV2);
        return r;
    }
    const Resposta busca = servico.BuscaNFe2G(ContextoDe(pedido, reg, "BuscaNFe2G"), reg.Xml, reg.Recibo);
    Colunas colunas;
    QString mensagem, procNFe, ultimaMensagem = busca.Mensagem;
    // Stays empty unless a duplicate leads to the key's query, which leaves the panel's last three
    // texts blank.
    Resposta consulta;
    const QString status = StatusDaBuscaV2(busca.Codigo);
    if (busca.Codigo == 100) {
        colunas[QStringLiteral("Protocolo")] = busca.Protocolo;
        // the server's own time, read as it writes it, whatever the workstation's format
        const QDateTime data = DataHoraDoProtocolo(busca.DataHora);
        // An unreadable time is posted as null, replacing what was stored, whereas EnviarNfeV2
        // falls back on the server's date.
        colunas[QStringLiteral("DataProtocolo")] = data.isValid() ? QVariant(data) : QVariant();
        if (!busca.Xml.isEmpty()) {
            colunas[QStringLiteral("XML_Envio")] = busca.Xml;
            procNFe = busca.Xml;
        }
        mensagem = QStringLiteral("Busca realizada com sucesso");
    } else if (busca.Codigo == 204) {
        // A duplicate means that the authority already has this note, so the distribution file is
        // tried first, from the stored invoice; querying the key is the second resort and yields
        // the protocol alone.
        const Resposta proc = servico.CriaProcNFe2G(ContextoDe(pedido, reg, "ConsultaNF2G"), NotaDoLote(reg.Xml), QString(), QString());
        ultimaMensagem = proc.Mensagem;
        if (proc.Codigo == codigo::ProcessoMontado) {
            colunas[QStringLiteral("Protocolo")] = proc.Protocolo;
            // The duplicate's status has to be set by hand, because StatusDaBuscaV2 returned an
            // empty text for 204 and the common assignment below is skipped.
            colunas[QStringLiteral("StatusInterno")] = QStringLiteral("5");
            colunas[QStringLiteral("StatusSEFAZ")] = QStringLiteral("100");
            colunas[QStringLiteral("XML_Envio")] = proc.Xml;
            procNFe = proc.Xml;
            mensagem = QStringLiteral("NF-e em duplicidade. Protocolo e ProcNFe obtido através de CriaProcNFe");
        } else {
            consulta = servico.ConsultaNF2G(ContextoDe(pedido, reg, "ConsultaNF2G"), reg.Chave);
            if (consulta.Codigo == 100) {
                colunas[QStringLiteral("Protocolo")] = ProtocoloDaConsulta(consulta);
                colunas[QStringLiteral("StatusInterno")] = QStringLiteral("5");
                colunas[QStringLiteral("StatusSEFAZ")] = QStringLiteral("100");
                colunas[QStringLiteral("Recibo")] = QVariant();
                r.Aviso = QString::fromUtf8(kAutorizadaSemProcNFeV2);
                mensagem = QStringLiteral("NF-e em duplicidade. Protocolo obtido através de ConsultaNFe");
            } else if (consulta.Codigo > 200) {
                mensagem = QStringLiteral("NF-e em duplicidade. Erro na obtenção do Protocolo através de ConsultaNFe");
            }
        }
    }
    if (!status.isEmpty()) {
        colunas[QStringLiteral("StatusInterno")] = status;
        colunas[QStringLiteral("StatusSEFAZ")] = QString::number(busca.Codigo);
    }
    colunas[QStringLiteral("Motivo")] = ultimaMensagem;
    const QString autorizado = procNFe.isEmpty() ? QString() : Arquivo(PastaDoProcNFeV2(pedido), reg.Chave, "-procNFe.xml");
    Gravar(empresa, pedido.IdDadosNfe, reg.Status, colunas);
    // After an unresolved duplicate the map holds no status, hence the test and the return of the
    // one read.
    r.StatusInterno = colunas.count(QStringLiteral("StatusInterno")) ? colunas[QStringLiteral("StatusInterno")].toString() : reg.Status;
    if (!autorizado.isEmpty())
        Escrever(r, autorizado, procNFe);
    // The nine texts are told apart by position, three for the search, then the outcome between
    // two blanks, then three for the key's query; an empty one still holds its place.
    r.Painel = {busca.Mensagem, busca.Retorno, busca.Requisicao, QString(), mensagem, QString(), consulta.Mensagem, consulta.Retorno, consulta.Requisicao};
    return r;
}

const char *const kSemXmlParaValidar = "Documento XML para validação não informado";

// Wraps the invoice by joining bytes, without parsing, so its content goes in exactly as given and
// must already be UTF-8, as the header declares. Despite the parameter's name it needs no
// signature: AssinarNfeV2 passes an unsigned invoice and signs the finished batch.
QByteArray MontarLoteEnviNFeV110(qint64 idDadosNfe, const QByteArray &nfeAssinada)
{
    QByteArray nfe = nfeAssinada;
    // Trailing line breaks are dropped so that exactly one CR LF separates the invoice from the
    // closing tag.
    while (nfe.endsWith('\n') || nfe.endsWith('\r'))
        nfe.chop(1);
    QByteArray lote;
    lote += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    lote += "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:schemaLocation=\"http://www.portalfiscal.inf.br/nfe enviNFe_v1.10.xsd\" versao=\"1.10\">\r\n";
    lote += "<idLote>" + LoteDoRegistro(idDadosNfe).toLatin1() + "</idLote>\r\n";
    lote += nfe + "\r\n";
    lote += "</enviNFe>\r\n";
    return lote;
}

ResultadoDoEnvioV2 AssinarNfeV2(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEnvioV2 &pedido)
{
    ResultadoDoEnvioV2 r;
    const RegistroDoLote reg = Ler(empresa, pedido.IdDadosNfe);
    // a note the authority holds or was asked about keeps its text: signing it again would
    // replace its batch or its distribution file
    if (!reg.Existe || (reg.Status != u"1" && reg.Status != u"2" && reg.Status != u"3")) {
        r.Recusa = QString::fromUtf8("O status atual desta NFe não permite que a assinatura seja executada");
        return r;
    }
    // the batch's file has a folder of its own, never the workstation's current one
    if (pedido.PastaDasAssinadas.trimmed().isEmpty()) {
        r.Recusa = QString::fromUtf8(kSemPastaDasAssinadasV2);
        return r;
    }
    // the invoice alone, without a former signature, and with the text's "&" already gone so
    // that what is signed is what is sent
    static const QRegularExpression assinatura(QStringLiteral("<Signature\\b.*</Signature>"), QRegularExpression::DotMatchesEverythingOption);
    QString nota = NotaDoLote(reg.Xml);
    nota.remove(assinatura);
    nota.replace(u'&', u'e');
    // signed where it stands in the batch: the batch's namespace declarations are in scope of
    // infNFe and so in its canonical form; signed apart, the batch's text would not verify
    const Resposta assinada = servico.Assinar(QString::fromUtf8(MontarLoteEnviNFeV110(pedido.IdDadosNfe, nota.toUtf8())), QStringLiteral("infNFe"),
                                              pedido.Contexto.Certificado);
    // Filled before the result is tested, so a failed signature still shows its message while the
    // record and its status stay untouched.
    r.Painel = {assinada.Mensagem, NotaDoLote(assinada.Xml)};
    r.StatusInterno = reg.Status;
    if (assinada.Codigo != codigo::Assinado)
        return r;
    const QByteArray lote = assinada.Xml.toUtf8();
    const QString arquivo = Arquivo(pedido.PastaDasAssinadas, reg.Chave, "-env-lot.xml");
    // Signing always leads to "2", even from "3": the text has changed, so the note must be
    // validated again before it can be sent. The same batch goes to the record and to the file.
    Gravar(empresa, pedido.IdDadosNfe, reg.Status, {{QStringLiteral("XML_Envio"), QString::fromUtf8(lote)}, {QStringLiteral("StatusInterno"), QStringLiteral("2")}});
    r.StatusInterno = QStringLiteral("2");
    Escrever(r, arquivo, QString::fromUtf8(lote));
    return r;
}

namespace {

// Accepts a null node, which lets the caller pass a missing root. The name alone is not enough: an
// element without a namespace, or in another one, does not count.
bool NoDoNfe(const xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0 && n->ns
           && xmlStrcmp(n->ns->href, reinterpret_cast<const xmlChar *>(kNamespaceNFe)) == 0;
}

const xmlNode *Filho(const xmlNode *pai, const char *nome, const char *ns)
{
    // Looks at direct children only and returns the first match; the signature is therefore sought
    // beside infNFe, not inside it.
    for (const xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0 && n->ns
            && xmlStrcmp(n->ns->href, reinterpret_cast<const xmlChar *>(ns)) == 0)
            return n;
    return nullptr;
}

QString Atributo(const xmlNode *n, const char *nome)
{
    // xmlGetProp hands over a copy that the caller must release. An absent attribute comes back as
    // an empty text, the same as an empty one.
    xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome));
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return s;
}

} // namespace

// Checks the structure in code, without a schema, and gathers the errors of all the notes instead
// of stopping at the first. It accepts a lone NFe, a batch or a distribution file. A missing
// signature is an error, so an unsigned text is never valid.
ResultadoDaValidacao ValidarXmlV2(const QString &xml)
{
    static const char *const kDs = "http://www.w3.org/2000/09/xmldsig#";
    ResultadoDaValidacao r;
    const QByteArray texto = xml.toUtf8();
    // Clears what an earlier parse left behind, so that the error read below belongs to this text.
    xmlResetLastError();
    // The size is in bytes of the UTF-8 copy, not in characters. The encoding is imposed because
    // the text was just converted, whatever its header says; NONET keeps the parser off the
    // network and HUGE lifts its size limits.
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        r.Erros << QString::fromUtf8("O XML não é bem formado (linha %1): %2")
                       .arg(e ? e->line : 0)
                       .arg(e && e->message ? QString::fromUtf8(e->message).trimmed() : QString());
    } else {
        const xmlNode *raiz = xmlDocGetRootElement(doc);
        std::vector<const xmlNode *> notas;
        if (NoDoNfe(raiz, "NFe")) {
            notas.push_back(raiz);
        } else if (NoDoNfe(raiz, "enviNFe") || NoDoNfe(raiz, "nfeProc")) {
            const QString versao = Atributo(raiz, "versao");
            // "1.10" is accepted on the wrapper because MontarLoteEnviNFeV110 writes it around a
            // 2.00 invoice; infNFe itself must say "2.00".
            if (versao != u"2.00" && versao != u"1.10")
                r.Erros << QString::fromUtf8("A versão \"%1\" do elemento %2 não é a do leiaute 2.00").arg(versao, QString::fromUtf8(reinterpret_cast<const char *>(raiz->name)));
            for (const xmlNode *n = raiz->children; n; n = n->next)
                if (NoDoNfe(n, "NFe"))
                    notas.push_back(n);
        } else {
            r.Erros << QString::fromUtf8("O elemento raiz não é NFe, enviNFe ou nfeProc do leiaute da NF-e");
        }
        // Told only when nothing else was found, so a wrong root does not produce two messages for
        // one cause.
        if (raiz && notas.empty() && r.Erros.isEmpty())
            r.Erros << QString::fromUtf8("O XML não contém nenhuma NF-e");
        bool assinado = false;
        for (const xmlNode *n : notas) {
            const xmlNode *inf = Filho(n, "infNFe", kNamespaceNFe);
            if (!inf) {
                r.Erros << QString::fromUtf8("A NF-e não tem o elemento infNFe");
                // The remaining checks read infNFe, so this note ends here and the next one is
                // still examined.
                continue;
            }
            const QString id = Atributo(inf, "Id");
            if (Atributo(inf, "versao") != u"2.00")
                r.Erros << QString::fromUtf8("A versão \"%1\" de infNFe %2 não é 2.00").arg(Atributo(inf, "versao"), id);
            static const QRegularExpression formato(QStringLiteral("^NFe\\d{44}$"));
            // A valid Id has 47 characters: "NFe" and the 44 digits of the key.
            if (!formato.match(id).hasMatch())
                r.Erros << QString::fromUtf8("O Id \"%1\" de infNFe não é \"NFe\" e a chave de 44 dígitos").arg(id);
            if (!Filho(n, "Signature", kDs))
                r.Erros << QString::fromUtf8("A NF-e %1 não está assinada").arg(id);
            else
                assinado = true;
        }
        // Every node pointer dies with the document, so the tree is released only after the last
        // use of them; the signature check works from the text.
        xmlFreeDoc(doc);
        if (assinado) {
            // Runs once over the whole text, batch wrapper included, because the wrapper's
            // namespaces take part in what was signed.
            const VerificacaoDaAssinatura v = VerificarAssinaturaXml(texto);
            if (!v.Valida)
                r.Erros << QString::fromUtf8("A assinatura não confere: %1").arg(v.Motivo);
        }
    }
    r.QuantidadeDeErros = int(r.Erros.size());
    r.Codigo = r.Erros.isEmpty() ? codigo::XmlValido : 1;
    r.Mensagem = r.Erros.isEmpty() ? QString::fromUtf8("XML válido") : QString::fromUtf8("XML inválido: %1 erro(s)").arg(r.Erros.size());
    return r;
}

// Only a signed text can pass, so a note in "1" moves to "3" here only if its stored text already
// carries a signature that verifies.
ResultadoDoEnvioV2 ValidarNfeV2(db::Connection &empresa, qint64 idDadosNfe)
{
    ResultadoDoEnvioV2 r;
    const RegistroDoLote reg = Ler(empresa, idDadosNfe);
    r.StatusInterno = reg.Status;
    // A missing record and a blank text get the same message, and nothing is posted.
    if (!reg.Existe || reg.Xml.trimmed().isEmpty()) {
        r.Painel = {QString::fromUtf8(kSemXmlParaValidar)};
        return r;
    }
    const ResultadoDaValidacao v = ValidarXmlV2(reg.Xml);
    // only a note not yet sent becomes "validated": a sent or authorised one keeps its state,
    // which "3" would open to a new sending
    if (v.Codigo == codigo::XmlValido && (reg.Status == u"1" || reg.Status == u"2")) {
        Gravar(empresa, idDadosNfe, reg.Status, {{QStringLiteral("StatusInterno"), QStringLiteral("3")}});
        r.StatusInterno = QStringLiteral("3");
    }
    // The errors come one a line in the third text; the second is left blank to keep the
    // positions.
    r.Painel = {v.Mensagem, QString(), v.Erros.join(u'\n')};
    return r;
}

} // namespace nfe::v2
