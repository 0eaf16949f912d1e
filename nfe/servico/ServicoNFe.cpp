/*
 * Implements the NF-e component behind the ServicoNFe interface and keeps the one instance the
 * program uses. An invoice is signed with the certificate held by the object, wrapped in a batch,
 * sent over SOAP, and the answer is turned into a Resposta with a code, a message and the texts
 * exchanged. CriarObjetoNFeUtil2G has to run before ObjetoNFeUtil2G gives anything but null, and
 * DefinirCertificado before anything is signed. Layout 2.00 sends first and asks for the result
 * later by receipt, while EnviaNFSincrono reads the result from the same call. Most failures come
 * back as codes, but the two sending methods raise EErro for what stops them before the call.
 */
#include "nfe/servico/ServicoNFe.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/DialogMsgNFE.h"
#include "nfe/servico/EventosDaNota.h"
#include "nfe/servico/InutilizacaoDeNumeros.h"
#include "nfe/servico/StatusEContingencia.h"
#include "nfe/servico/QrCodeNFCe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/v2/EnvioNfeV2.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace nfe {

namespace {

// Answers in the same form as a real operation, so a caller handles it by code like any other
// refusal.
Resposta naoDisponivel(const char *operacao)
{
    Resposta r;
    r.Codigo = CodigoNaoDisponivel;
    r.Mensagem = QStringLiteral("%1 - A operação %2 do componente da NF-e não está disponível nesta instalação.")
                     .arg(CodigoNaoDisponivel)
                     .arg(QString::fromLatin1(operacao));
    return r;
}

// The code leads the text so that it can be read back from the message. The motive is filled in
// last: a "%1" inside the authority's own words is then left as it is.
QString mensagemDoRetorno(int cStat, const QString &motivo) { return QStringLiteral("%1 - %2").arg(cStat).arg(motivo); }

// For calls where soap.Respondeu is false. An answer that came but could not be read gets a
// different code from no answer at all. The request is kept in both cases, and Retorno stays
// empty.
Resposta semResposta(const RespostaSoap &soap, const QByteArray &mensagem)
{
    Resposta r;
    r.Codigo = soap.Ilegivel ? codigo::RespostaIlegivel : codigo::SemResposta;
    r.Mensagem = soap.Ilegivel ? mensagemDoRetorno(r.Codigo, QStringLiteral("A resposta da SEFAZ não pôde ser lida: %1").arg(soap.Erro))
                               : mensagemDoRetorno(r.Codigo, QStringLiteral("Sem resposta da SEFAZ: %1").arg(soap.Erro));
    r.Requisicao = QString::fromUtf8(mensagem);
    return r;
}

// The real component: preparation and validation against the installed schema package, the
// signature with the branch's certificate and the authority's services over SOAP 1.2, the
// events, the disablement and the service status; the e-mail answers that it is not available
// yet.
class ServicoNFeReal : public ServicoNFe {
public:
    QString Versao() override { return VersaoDoServicoNFe(); }
    // Replaces the certificate for the calls that follow; a null pointer leaves the object without
    // one, and signing is then refused.
    void DefinirCertificado(std::shared_ptr<const CertificadoDigital> c) override { certificado_ = std::move(c); }
    Resposta PegaNomeCertificado(const QString &nome) override
    {
        Resposta r;
        if (!certificado_) {
            r.Codigo = codigo::FalhaNoCertificado;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("Nenhum certificado digital foi aberto para a filial."));
            return r;
        }
        // The holder's name travels in Xml, the general text field of the answer.
        r.Xml = certificado_->Titular();
        // the name asked for is the one held: found, not chosen in its place
        const bool localizado = !nome.trimmed().isEmpty() && nome.trimmed().compare(r.Xml, Qt::CaseInsensitive) == 0;
        // An empty name, or one that differs from the holder's, still succeeds but as "selected";
        // only a match, ignoring case and outer spaces, is "located". The caller has to look at
        // the code to know whether it got the certificate it named.
        r.Codigo = localizado ? codigo::CertificadoLocalizado : codigo::CertificadoSelecionado;
        r.Mensagem = mensagemDoRetorno(r.Codigo, localizado ? QStringLiteral("Certificado localizado") : QStringLiteral("Certificado selecionado"));
        return r;
    }
    // The third argument is ignored: the signature is made with the certificate already held,
    // whatever name the caller passes. A refusal raised as EErro becomes a code here, and other
    // exceptions go through to the caller.
    Resposta Assinar(const QString &xml, const QString &elemento, const QString &) override
    {
        Resposta r;
        if (!certificado_) {
            r.Codigo = codigo::FalhaNoCertificado;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("Nenhum certificado digital foi aberto para a filial."));
            return r;
        }
        try {
            r.Xml = QString::fromUtf8(AssinarXml(xml.toUtf8(), elemento, *certificado_));
            r.Codigo = codigo::Assinado;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("XML assinado"));
        } catch (const EErro &e) {
            r.Codigo = codigo::FalhaNaAssinatura;
            r.Mensagem = mensagemDoRetorno(r.Codigo, e.Mensagem());
        }
        return r;
    }
    // Three outcomes: XmlValido with no errors, 1 with the errors listed one a line in the
    // message, and CodigoNaoDisponivel when the check itself could not run. In the last case the
    // empty error list does not mean that the text is valid.
    ResultadoDaValidacao ValidaXML(const QString &xml) override
    {
        ResultadoDaValidacao r;
        try {
            QByteArray texto = xml.toUtf8();
            // A batch is checked as a batch, an invoice as an invoice.
            r.Erros = ValidarContraEsquema(texto, texto.contains("<enviNFe") ? QStringLiteral("enviNFe_v4.00.xsd") : QStringLiteral("nfe_v4.00.xsd"));
        } catch (const std::exception &e) {
            r.Codigo = CodigoNaoDisponivel;
            r.Mensagem = QString::fromUtf8(e.what());
            return r;
        }
        r.QuantidadeDeErros = int(r.Erros.size());
        r.Codigo = r.Erros.isEmpty() ? codigo::XmlValido : 1;
        r.Mensagem = r.Erros.isEmpty() ? QStringLiteral("XML válido") : r.Erros.join(u'\n');
        return r;
    }
    ResultadoDaPreparacao PrepararXML(const QString &xml) override
    {
        // The text stays as the builder wrote it; what the preparation adds is the check of every
        // group but the signature, which comes after it.
        ResultadoDaPreparacao r;
        QStringList erros;
        try {
            erros = ValidarNfeNaoAssinada(xml.toUtf8());
        } catch (const std::exception &e) {
            // An exception from the checker refuses the text just as a layout error does, so an
            // invoice that could not be checked is not passed on as prepared.
            r.Numero = codigo::PreparacaoRecusada;
            r.Mensagem = QStringLiteral("%1 - %2").arg(codigo::PreparacaoRecusada).arg(QString::fromUtf8(e.what()));
            return r;
        }
        if (!erros.isEmpty()) {
            r.Numero = codigo::PreparacaoRecusada;
            r.Mensagem = QStringLiteral("%1 - XML fora do leiaute 4.00: %2").arg(codigo::PreparacaoRecusada).arg(erros.join(u"; "));
            return r;
        }
        // The number is repeated at the start of the message, where CodigoDaMensagem finds it.
        // XmlPreparado is filled on this path alone; after a refusal it stays empty.
        r.Numero = 5001;
        r.Mensagem = QStringLiteral("5001 - XML preparado");
        r.XmlPreparado = xml;
        return r;
    }
    // A failure of the QR code, such as a missing CSC, is also reported as FalhaNaAssinatura,
    // although the signature was already made. Xml is filled last, so a signed text without its QR
    // code does not reach the caller.
    Resposta AssinarNFCe400(const PedidoNFCe &p) override
    {
        // Signed first: the offline QR code carries the digest of the signed group.
        Resposta r;
        if (!certificado_) {
            r.Codigo = codigo::FalhaNoCertificado;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("Nenhum certificado digital foi aberto para a filial."));
            return r;
        }
        try {
            const QByteArray xml = p.Xml.toUtf8();
            const QByteArray assinado = AssinarXml(xml, QStringLiteral("infNFe"), *certificado_);
            DadosDoQrCode d;
            d.Chave = ChaveDoXml(xml);
            d.Ambiente = PrimeiroValorDoXml(xml, "tpAmb");
            d.TipoEmissao = PrimeiroValorDoXml(xml, "tpEmis");
            // The day sits at positions 8 and 9 of a date-time that starts with YYYY-MM-DD: from
            // YYYY-MM-17T08:30 it takes 17.
            d.DiaEmissao = PrimeiroValorDoXml(xml, "dhEmi").mid(8, 2);
            d.ValorTotal = PrimeiroValorDoXml(xml, "vNF");
            // The one value read from the signed text, since the digest does not exist before
            // signing. It is passed on in base64, as written.
            d.DigestValue = PrimeiroValorDoXml(assinado, "DigestValue").toLatin1();
            d.IdToken = p.IdCSC;
            d.CSC = p.CSC;
            r.UrlQRCode = UrlDoQrCodeNFCe(p.UrlQRCode, d);
            // The group goes in after signing and outside infNFe, so the signature is not
            // disturbed. The address is the same string returned in UrlQRCode.
            r.Xml = QString::fromUtf8(ComInfNFeSupl(assinado, r.UrlQRCode, p.UrlConsulta));
            r.Codigo = codigo::Assinado;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("NFC-e assinada com o QR Code"));
        } catch (const EErro &e) {
            r.Codigo = codigo::FalhaNaAssinatura;
            r.Mensagem = mensagemDoRetorno(r.Codigo, e.Mensagem());
        }
        return r;
    }
    // Sends the invoice as a batch of one and reads the result from the same call. Once the
    // message has gone out, the outcome is told by the code of the answer, not by an exception.
    Resposta EnviaNFSincrono(const ContextoDoServico &contexto, const QString &xml) override
    {
        // Without a certificate or a signable text nothing goes out: the step ends with the reason.
        if (!certificado_)
            throw EErro(QStringLiteral("Nenhum certificado digital foi aberto para a filial: a NF-e não foi enviada."));
        Resposta r = Assinar(xml, QStringLiteral("infNFe"), contexto.Certificado);
        if (r.Codigo != codigo::Assinado)
            throw EErro(r.Mensagem);
        const QByteArray assinada = r.Xml.toUtf8();
        bool ok = false;
        const qint64 lote = contexto.Lote.toLongLong(&ok);
        // A batch number that is empty or not numeric becomes 1; "000012" is sent as 12.
        const QByteArray mensagem = MontarLoteEnviNFe(ok ? lote : 1, assinada);
        const RespostaSoap soap = ChamarServicoWeb(ServicoWeb::Autorizacao, contexto, certificado_.get(), mensagem);
        if (!soap.Respondeu) {
            r = semResposta(soap, mensagem);
            // Kept even without an answer: silence does not tell whether the batch arrived, and
            // this is the exact text that was signed and sent.
            r.XmlAssinado = QString::fromUtf8(assinada);
            return r;
        }
        r = doRetorno(soap, mensagem, assinada, codigo::LoteProcessado);
        // Set after doRetorno, which builds a new Resposta and would drop an earlier value.
        r.XmlAssinado = QString::fromUtf8(assinada);
        return r;
    }
    // Layout 2.00, in two steps: this call delivers the batch and brings back a receipt, and
    // BuscaNFe2G asks for the result with it. The code returned here is therefore about the batch,
    // not yet about the invoice.
    Resposta EnviaNFe2G(const ContextoDoServico &contexto, const QString &xml) override
    {
        if (!certificado_)
            throw EErro(QStringLiteral("Nenhum certificado digital foi aberto para a filial: a NF-e não foi enviada."));
        Resposta r = Assinar(xml, QStringLiteral("infNFe"), contexto.Certificado);
        if (r.Codigo != codigo::Assinado)
            throw EErro(r.Mensagem);
        const QByteArray assinada = r.Xml.toUtf8();
        bool ok = false;
        const qint64 lote = contexto.Lote.toLongLong(&ok);
        const QByteArray mensagem = MontarLoteEnviNFeV2(ok ? lote : 1, assinada);
        // the batch as it would leave: its signatures verified and its structure checked (the
        // layout's schema package is not kept); a text that fails is refused before the call
        const ResultadoDaValidacao verificacao = v2::ValidarXmlV2(QString::fromUtf8(mensagem));
        // The message carries the summary first and then the errors, one a line. Nothing has been
        // sent at this point.
        if (verificacao.Codigo != codigo::XmlValido)
            throw EErro(QStringList{verificacao.Mensagem, verificacao.Erros.join(u'\n')}.join(u'\n'));
        const RespostaSoap soap = ChamarServicoWeb(ServicoWeb::Recepcao2, contexto, certificado_.get(), mensagem);
        if (!soap.Respondeu) {
            r = semResposta(soap, mensagem);
            // Xml holds the whole batch and not the invoice alone, with or without an answer.
            // BuscaNFe2G can take the invoice out of it later.
            r.Xml = QString::fromUtf8(mensagem);
            return r;
        }
        const RetornoDoServico lido = LerRetornoDoServico(soap.Retorno);
        r = Resposta();
        r.Requisicao = QString::fromUtf8(mensagem);
        r.Retorno = QString::fromUtf8(soap.Retorno);
        r.Xml = QString::fromUtf8(mensagem);
        r.XmlAssinado = QString::fromUtf8(assinada);
        r.Codigo = lido.Lido ? lido.cStat : codigo::RespostaIlegivel;
        r.Mensagem = mensagemDoRetorno(r.Codigo, lido.Lido ? lido.xMotivo : QStringLiteral("A resposta da SEFAZ não pôde ser lida."));
        // The receipt is what BuscaNFe2G needs; without it the result cannot be asked for.
        r.Recibo = lido.nRec;
        return r;
    }
    // Second step of the asynchronous sending. Only the exact text "2.00" selects the older
    // service; any other version in the context is asked as 4.00, and the message states that
    // fixed version rather than the context's.
    Resposta BuscaNFe2G(const ContextoDoServico &contexto, const QString &xmlAssinado, const QString &recibo) override
    {
        // layout 2.00 asks its own service, in its version, and its authorised file holds the
        // invoice alone, out of the stored batch
        const bool v2 = contexto.Versao == u"2.00";
        const QByteArray mensagem = "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + QByteArray(v2 ? "2.00" : "4.00") +
                                    "\"><tpAmb>" + QByteArray::number(contexto.Ambiente) + "</tpAmb><nRec>" + recibo.trimmed().toUtf8() +
                                    "</nRec></consReciNFe>";
        const RespostaSoap soap = ChamarServicoWeb(v2 ? ServicoWeb::RetRecepcao2 : ServicoWeb::RetornoAutorizacao, contexto, certificado_.get(), mensagem);
        if (!soap.Respondeu)
            return semResposta(soap, mensagem);
        if (!v2)
            return doRetorno(soap, mensagem, xmlAssinado.toUtf8(), codigo::LoteProcessado);
        // The process document wraps a single invoice, so the batch envelope is removed first. If
        // no invoice is found the text is empty: doRetorno still gives the code and the protocol,
        // but no authorised document.
        return doRetorno(soap, mensagem, NotaDoLote(xmlAssinado.toUtf8()), codigo::LoteProcessado, "2.00");
    }
    // The version is written just as the context gives it, so the caller must set one the service
    // accepts. The code is that of the query itself; the protocol's own code is not copied to the
    // answer, and whoever needs it has to read Retorno again, as CriaProcNFe2G does.
    Resposta ConsultaNF2G(const ContextoDoServico &contexto, const QString &chave) override
    {
        const QByteArray mensagem = "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + contexto.Versao.toLatin1() +
                                    "\"><tpAmb>" + QByteArray::number(contexto.Ambiente) + "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
                                    chave.trimmed().toLatin1() + "</chNFe></consSitNFe>";
        const RespostaSoap soap = ChamarServicoWeb(ServicoWeb::ConsultaProtocolo, contexto, certificado_.get(), mensagem);
        if (!soap.Respondeu)
            return semResposta(soap, mensagem);
        const RetornoDoServico lido = LerRetornoDoServico(soap.Retorno);
        Resposta r;
        r.Requisicao = QString::fromUtf8(mensagem);
        r.Retorno = QString::fromUtf8(soap.Retorno);
        r.Codigo = lido.Lido ? lido.cStat : codigo::RespostaIlegivel;
        r.Mensagem = mensagemDoRetorno(r.Codigo, lido.xMotivo);
        // Protocol and date-time stay empty when the authority holds none for this key.
        if (lido.TemProtocolo) {
            r.Protocolo = lido.nProt;
            r.DataHora = lido.dhRecbto;
        }
        return r;
    }
    // Rebuilds the authorised document from a stored signed invoice. The two unnamed arguments are
    // ignored, and each call goes to the authority through ConsultaNF2G.
    Resposta CriaProcNFe2G(const ContextoDoServico &contexto, const QString &xmlAssinado, const QString &, const QString &) override
    {
        // The protocol comes from the authority, by the signed invoice's key: a protocol given by
        // the caller is not taken on trust.
        const QByteArray assinada = xmlAssinado.toUtf8();
        Resposta r;
        const QString chave = ChaveDoXml(assinada);
        // Without a key there is nothing to ask for, and an unsigned invoice cannot form a process
        // document; both end before the call.
        if (chave.isEmpty() || !assinada.contains("<Signature")) {
            r.Codigo = codigo::ProcessoNaoMontado;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("O documento assinado não foi informado."));
            return r;
        }
        // A copy is changed because ConsultaNF2G writes the context's version into its message.
        // The query goes out as 4.00 even when the caller works in another layout.
        ContextoDoServico c = contexto;
        c.Versao = QStringLiteral("4.00");
        const Resposta consulta = ConsultaNF2G(c, chave);
        // The raw answer is read a second time for the protocol's status, its key and the protNFe
        // text, which Resposta does not carry.
        const RetornoDoServico lido = LerRetornoDoServico(consulta.Retorno.toUtf8());
        r.Requisicao = consulta.Requisicao;
        r.Retorno = consulta.Retorno;
        // All three must hold: a protocol, an authorising status on that protocol, and the same
        // key as the signed invoice. The last keeps one invoice from being joined to the protocol
        // of another.
        if (!lido.TemProtocolo || (lido.cStatDoProtocolo != codigo::Autorizado && lido.cStatDoProtocolo != codigo::AutorizadoForaDePrazo) ||
            lido.chNFe != chave) {
            r.Codigo = codigo::ProcessoNaoMontado;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("O protocolo de autorização não foi obtido: %1").arg(consulta.Mensagem));
            return r;
        }
        r.Codigo = codigo::ProcessoMontado;
        r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("ProcNFe montado"));
        r.Protocolo = lido.nProt;
        r.DataHora = lido.dhRecbto;
        r.Xml = QString::fromUtf8(MontarNfeProc(assinada, lido.protNFe));
        return r;
    }
    Resposta CancelaNFEvento(const ContextoDoServico &contexto, const PedidoDeEvento &p) override
    {
        // The sequence is always 1 for a cancellation, whatever p.Sequencia holds. A correction
        // letter uses the caller's sequence, since one invoice may have several.
        return EnviarEvento(contexto, certificado_.get(),
                            MontarEvento(QString::fromLatin1(kTipoCancelamento), p.Chave, contexto.Ambiente, p.DataHora, 1,
                                         DetalheDoCancelamento(p.Protocolo, p.Texto)));
    }
    Resposta EnviaCCe2G(const ContextoDoServico &contexto, const PedidoDeEvento &p) override
    {
        return EnviarEvento(contexto, certificado_.get(),
                            MontarEvento(QString::fromLatin1(kTipoCartaDeCorrecao), p.Chave, contexto.Ambiente, p.DataHora, p.Sequencia,
                                         DetalheDaCartaDeCorrecao(p.Texto)));
    }
    Resposta InutilizaNroNF2G(const ContextoDoServico &contexto, const PedidoDeInutilizacao &p) override
    {
        return EnviarInutilizacao(contexto, certificado_.get(), p);
    }
    Resposta ConsultaStatus2G(const ContextoDoServico &contexto, const QString &uf) override
    {
        return ConsultarStatusDoServico(contexto, certificado_.get(), uf);
    }
    Resposta EnvEmail(const PedidoDeEmail &) override { return naoDisponivel("EnvEmail"); }

private:
    // A batch's answer: processed (104) carries the invoice's protocol, whose code is the answer;
    // authorised, the authorised document comes back.
    // The signed invoice of a stored batch (or the invoice itself).
    static QByteArray NotaDoLote(const QByteArray &xml)
    {
        // Runs from the first opening tag to the last closing one, whose 6 characters are
        // included: with the tags at 100 and 5000 it takes 4906 characters. It expects one invoice
        // in the batch; with no complete pair the result is empty.
        const qsizetype i = xml.indexOf("<NFe"), f = xml.lastIndexOf("</NFe>");
        return i >= 0 && f > i ? xml.mid(i, f + 6 - i) : QByteArray();
    }
    // Reads an answer on two levels, the batch and the invoice in it. A batch code other than
    // `processado`, or one with no protocol, is returned as it came. Otherwise the protocol's code
    // replaces it: a batch answered 104 whose protocol says 539 ends as 539, so the caller sees
    // the fate of the invoice.
    Resposta doRetorno(const RespostaSoap &soap, const QByteArray &mensagem, const QByteArray &assinada, int processado,
                       const QByteArray &versaoDoProcesso = "4.00")
    {
        const RetornoDoServico lido = LerRetornoDoServico(soap.Retorno);
        Resposta r;
        r.Requisicao = QString::fromUtf8(mensagem);
        r.Retorno = QString::fromUtf8(soap.Retorno);
        if (!lido.Lido) {
            r.Codigo = codigo::RespostaIlegivel;
            r.Mensagem = mensagemDoRetorno(r.Codigo, QStringLiteral("A resposta da SEFAZ não pôde ser lida."));
            return r;
        }
        r.Codigo = lido.cStat;
        r.Mensagem = mensagemDoRetorno(lido.cStat, lido.xMotivo);
        if (lido.cStat == processado && lido.TemProtocolo) {
            r.Codigo = lido.cStatDoProtocolo;
            r.Mensagem = mensagemDoRetorno(lido.cStatDoProtocolo, lido.xMotivoDoProtocolo);
            r.Protocolo = lido.nProt;
            r.DataHora = lido.dhRecbto;
            // Authorisation out of time counts as authorisation. A rejected invoice leaves Xml
            // empty, so a filled Xml means there is an authorised document to store.
            if ((r.Codigo == codigo::Autorizado || r.Codigo == codigo::AutorizadoForaDePrazo) && !assinada.isEmpty())
                r.Xml = QString::fromUtf8(MontarNfeProc(assinada, lido.protNFe, versaoDoProcesso));
        }
        return r;
    }

    // Shared with whoever set it and read-only here; null until DefinirCertificado is called.
    std::shared_ptr<const CertificadoDigital> certificado_;
};

// A static inside the function is built at its first use, so it is ready even if another unit sets
// the factory during start-up.
FabricaDeServicoNFe &fabricaDoServicoNFe()
{
    static FabricaDeServicoNFe f;
    return f;
}

// Owner of the program's single instance. What the public functions hand out are plain references
// and pointers to it.
std::unique_ptr<ServicoNFe> &objetoNFeDoPrograma()
{
    static std::unique_ptr<ServicoNFe> o;
    return o;
}

}

// Looks at the first four characters only: "5001 - XML preparado" gives 5001, and "100 - " gives
// 100 because the conversion ignores the space. Text that does not start with such a number gives
// 0.
int ResultadoDaPreparacao::CodigoDaMensagem(const QString &mensagem)
{
    bool ok = false;
    const int c = mensagem.left(4).toInt(&ok);
    return ok ? c : 0;
}

QString VersaoDoServicoNFe() { return QStringLiteral("Tessela NF-e 4.00 1.0"); }

// Takes effect at the next CriarObjetoNFeUtil2G; the current object stays. An empty function
// brings the real component back.
void DefinirFabricaDeServicoNFe(FabricaDeServicoNFe f) { fabricaDoServicoNFe() = std::move(f); }

std::unique_ptr<ServicoNFe> CriarServicoNFeReal()
{
    // The component stands on the schema package: without it nothing can be prepared.
    const QString pasta = PastaDosEsquemasNfe();
    // Only the invoice's main schema is looked for. Stopping here makes a missing package show
    // when the object is created and not at the first invoice.
    if (!QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("nfe_v4.00.xsd"))))
        throw std::runtime_error(QStringLiteral("O pacote de esquemas da NF-e não foi encontrado em \"%1\".").arg(pasta).toStdString());
    return std::make_unique<ServicoNFeReal>();
}

// Creates a new instance at every call, even when one already exists, and the new one has no
// certificate until it is given.
ServicoNFe &CriarObjetoNFeUtil2G()
{
    std::unique_ptr<ServicoNFe> novo;
    try {
        novo = fabricaDoServicoNFe() ? fabricaDoServicoNFe()() : CriarServicoNFeReal();
        if (!novo)
            throw std::runtime_error("sem objeto");
    } catch (...) {
        // Whatever the cause, the user sees the same dialog and EAbort ends the operation. The
        // previous object, if there was one, has not been touched yet.
        TDialogMsgNFE dialogo(nullptr);
        ui::runModal(&dialogo);
        throw EAbort();
    }
    // The old instance is destroyed here, so references and pointers obtained earlier are no
    // longer valid.
    objetoNFeDoPrograma() = std::move(novo);
    return *objetoNFeDoPrograma();
}

// Null before the first successful creation and after LiberarObjetoNFeUtil2G. The caller does not
// own the object.
ServicoNFe *ObjetoNFeUtil2G() { return objetoNFeDoPrograma().get(); }

void LiberarObjetoNFeUtil2G() { objetoNFeDoPrograma().reset(); }

} // namespace nfe
