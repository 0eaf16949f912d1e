/*
 * Builds the ABRASF requests (batch, queries, cancellation), sends them to the city over HTTPS in
 * a SOAP envelope and reduces each answer to a RespostaMunicipal. The public calls differ only in
 * the document they build and whether it is signed first; chamar then does the transport and the
 * reading for all of them. Failures to sign, to find the address or to reach the city come back as
 * a text in MsgResultado with Respondeu false. AssinarLote is the exception among the service's
 * methods, as it raises EErro to its caller.
 */
#include "NFSENacional/municipal/ServicoNFSeMunicipal.h"

#include "NFSENacional/municipal/LoteAbrasf.h"
#include "NFSENacional/municipal/ResultadoDoLote.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"

#include <QUrl>

namespace nfsenacional::municipal {

namespace {

// The key of the address per environment: 1 gives "1.Municipal". Reading and writing the address
// both go through it, so they cannot drift apart.
QString chave(int ambiente) { return QString::number(ambiente) + QStringLiteral(".Municipal"); }

// Every "Codigo - Mensagem" of the answer's MensagemRetorno, one a line.
QString mensagensDe(const QString &xml)
{
    QStringList l;
    qsizetype i = 0;
    const QString abre = QStringLiteral("<MensagemRetorno>"), fecha = QStringLiteral("</MensagemRetorno>");
    while ((i = xml.indexOf(abre, i)) >= 0) {
        const qsizetype fim = xml.indexOf(fecha, i);
        // A block without its end stops the scan; the messages gathered before it are kept.
        if (fim < 0)
            break;
        // Each block is cut out first, so a message without Codigo gives an empty code instead of
        // taking the one of the next message.
        const QString m = xml.mid(i, fim - i);
        l << ValorDaTag(m, QStringLiteral("Codigo")) + QStringLiteral(" - ") + ValorDaTag(m, QStringLiteral("Mensagem"));
        i = fim + fecha.size();
    }
    return l.join(u'\n');
}

QByteArray consulta(const char *raiz, const QString &cnpj, const QString &inscricao, const QString &protocolo)
{
    // The five values go in by one arg call, which fills the places in a single pass: a "%2"
    // inside a value stays text. %1 appears twice, so the opening and closing names always agree.
    return QStringLiteral("<%1 xmlns=\"%2\"><Prestador><Cnpj>%3</Cnpj><InscricaoMunicipal>%4</InscricaoMunicipal></Prestador>"
                          "<Protocolo>%5</Protocolo></%1>")
        .arg(QLatin1String(raiz), QLatin1String(kNamespaceAbrasf), nfe::LinhasXml::Escapar(cnpj), nfe::LinhasXml::Escapar(inscricao),
             nfe::LinhasXml::Escapar(protocolo))
        .toUtf8();
}

} // namespace

QString EnderecoDoServicoMunicipal(int ambiente) { return nfe::EnderecoDaInstalacao(QStringLiteral("NFSe"), chave(ambiente)); }

void DefinirEnderecoDoServicoMunicipal(int ambiente, const QString &endereco)
{
    nfe::DefinirEnderecoDaInstalacao(QStringLiteral("NFSe"), chave(ambiente), endereco);
}

ServicoNFSeMunicipal::ServicoNFSeMunicipal(std::shared_ptr<const nfe::CertificadoDigital> certificado, int tempoLimiteSegundos)
    : certificado_(std::move(certificado)), tempoLimite_(tempoLimiteSegundos)
{
}

QByteArray ServicoNFSeMunicipal::AssinarLote(const QByteArray &lote) const
{
    // Checked before the pointer is dereferenced below. EnviarLote catches this EErro and turns it
    // into an answer.
    if (!certificado_)
        throw EErro(QStringLiteral("O certificado digital da filial não foi informado"));
    return nfe::AssinarXml(lote, QStringLiteral("LoteRps"), *certificado_);
}

RespostaMunicipal ServicoNFSeMunicipal::chamar(int ambiente, const char *operacao, const QByteArray &documento) const
{
    // Every early return below leaves Respondeu at false, and that is how a caller tells a failed
    // call from an answer of the city.
    RespostaMunicipal r;
    if (!certificado_) {
        r.MsgResultado = QStringLiteral("O certificado digital da filial não foi informado");
        return r;
    }
    // Declared outside the try because both the request's URL and the message for a lost
    // connection need it.
    QString base;
    try {
        base = EnderecoDoServicoMunicipal(ambiente);
    } catch (const EErro &e) {
        r.MsgResultado = e.Mensagem();
        return r;
    }
    // An XML declaration is only allowed at the very start of a document, and the envelope brings
    // its own; a second one inside the Body would make the whole request ill-formed.
    QByteArray corpo = documento;
    // the document inside the envelope without its declaration
    if (corpo.startsWith("<?xml"))
        corpo = corpo.mid(corpo.indexOf("?>") + 2).trimmed();
    net::ClientSettings s;
    s.caFile = nfe::AutoridadesDosServicosWeb();
    // The connection gets at most 15 seconds and never more than the whole call: a limit of 60
    // gives 15, a limit of 10 gives 10.
    s.connectTimeoutSeconds = qMin(15, tempoLimite_);
    s.timeoutSeconds = tempoLimite_;
    // The certificate that signs also identifies the branch in the TLS handshake, so even the
    // unsigned queries need one.
    s.clientPkcs12 = certificado_->Pkcs12();
    s.clientPkcs12Password = certificado_->SenhaUtf8();
    net::Request pedido;
    pedido.method = "POST";
    // The operation's name serves twice, as the last part of the URL and as the SOAPAction header.
    pedido.url = base + u'/' + QLatin1String(operacao);
    pedido.headers = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", QByteArray(operacao)}};
    // The envelope is joined around the document as bytes. Parsing and writing it again could
    // change what the signature covers.
    pedido.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
                  corpo + "</soap:Body></soap:Envelope>";
    try {
        const net::Response resposta = net::HttpClient(s).send(pedido);
        // Kept before the status is looked at, so a refused call still carries the body the server
        // sent, with Respondeu false.
        r.Xml = QString::fromUtf8(resposta.body);
        if (resposta.status != 200) {
            r.MsgResultado = QStringLiteral("O serviço da prefeitura recusou o pedido (HTTP %1)").arg(resposta.status);
            return r;
        }
    } catch (const net::Error &e) {
        // Only the host of the address goes into the message, without path or query.
        r.MsgResultado = QStringLiteral("Sem resposta de %1: %2").arg(QUrl(base).host(), e.message());
        return r;
    }
    // This says only that an answer came with HTTP 200. The city may still have refused the
    // document, which shows in Mensagens and Situacao.
    r.Respondeu = true;
    r.MsgResultado = QStringLiteral("Operação realizada");
    r.Mensagens = mensagensDe(r.Xml);
    r.Protocolo = ValorDaTag(r.Xml, QStringLiteral("Protocolo"));
    // An absent or non-numeric tag gives 0, the same as the field's initial value.
    r.Situacao = ValorDaTag(r.Xml, QStringLiteral("Situacao")).toInt();
    return r;
}

RespostaMunicipal ServicoNFSeMunicipal::EnviarLote(int ambiente, const QByteArray &lote) const
{
    QByteArray assinado;
    try {
        // Signing comes before any network use, so a batch that cannot be signed is never sent.
        assinado = AssinarLote(lote);
    } catch (const EErro &e) {
        RespostaMunicipal r;
        r.MsgResultado = e.Mensagem();
        return r;
    }
    return chamar(ambiente, "RecepcionarLoteRps", assinado);
}

RespostaMunicipal ServicoNFSeMunicipal::ConsultarSituacaoDoLote(int ambiente, const QString &cnpj, const QString &inscricao,
                                                                const QString &protocolo) const
{
    // Two names travel here: the operation called and the root element of its document, which ends
    // in "Envio".
    return chamar(ambiente, "ConsultarSituacaoLoteRps", consulta("ConsultarSituacaoLoteRpsEnvio", cnpj, inscricao, protocolo));
}

RespostaMunicipal ServicoNFSeMunicipal::ConsultarLote(int ambiente, const QString &cnpj, const QString &inscricao, const QString &protocolo) const
{
    return chamar(ambiente, "ConsultarLoteRps", consulta("ConsultarLoteRpsEnvio", cnpj, inscricao, protocolo));
}

RespostaMunicipal ServicoNFSeMunicipal::ConsultarNfsePorRps(int ambiente, const QString &cnpj, const QString &inscricao, const QString &numero,
                                                            const QString &serie, const QString &tipo) const
{
    const auto e = [](const QString &x) { return nfe::LinhasXml::Escapar(x); };
    // Tipo, Serie and Numero identify the RPS within the provider given by Cnpj and
    // InscricaoMunicipal; the document goes out unsigned.
    const QByteArray doc = QStringLiteral("<ConsultarNfseRpsEnvio xmlns=\"%1\"><IdentificacaoRps><Numero>%2</Numero><Serie>%3</Serie><Tipo>%4</Tipo>"
                                          "</IdentificacaoRps><Prestador><Cnpj>%5</Cnpj><InscricaoMunicipal>%6</InscricaoMunicipal></Prestador>"
                                          "</ConsultarNfseRpsEnvio>")
                               .arg(QLatin1String(kNamespaceAbrasf), e(numero), e(serie), e(tipo), e(cnpj), e(inscricao))
                               .toUtf8();
    return chamar(ambiente, "ConsultarNfsePorRps", doc);
}

RespostaMunicipal ServicoNFSeMunicipal::CancelarNfse(int ambiente, const QString &cnpj, const QString &inscricao, const QString &numeroNfse,
                                                     const QString &codigoMunicipio, const QString &codigo) const
{
    const auto e = [](const QString &x) { return nfe::LinhasXml::Escapar(x); };
    // %2 fills both the Id and Numero: 202400000000012 gives the Id "canc202400000000012". The
    // prefix matters, since an XML Id may not begin with a digit.
    const QByteArray doc = QStringLiteral("<CancelarNfseEnvio xmlns=\"%1\"><Pedido><InfPedidoCancelamento Id=\"canc%2\"><IdentificacaoNfse>"
                                          "<Numero>%2</Numero><Cnpj>%3</Cnpj><InscricaoMunicipal>%4</InscricaoMunicipal>"
                                          "<CodigoMunicipio>%5</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>%6</CodigoCancelamento>"
                                          "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>")
                               .arg(QLatin1String(kNamespaceAbrasf), e(numeroNfse), e(cnpj), e(inscricao), e(codigoMunicipio), e(codigo))
                               .toUtf8();
    QByteArray assinado;
    try {
        // Thrown inside the try, so a missing certificate and a failed signature leave by the same
        // catch.
        if (!certificado_)
            throw EErro(QStringLiteral("O certificado digital da filial não foi informado"));
        // The element named here must be the one built above, InfPedidoCancelamento, which carries
        // the Id.
        assinado = nfe::AssinarXml(doc, QStringLiteral("InfPedidoCancelamento"), *certificado_);
    } catch (const EErro &x) {
        RespostaMunicipal r;
        r.MsgResultado = x.Mensagem();
        return r;
    }
    return chamar(ambiente, "CancelarNfse", assinado);
}

} // namespace nfsenacional::municipal
