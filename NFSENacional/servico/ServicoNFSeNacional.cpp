/*
 * Talks to the national system: each public operation checks its input, signs when there is a
 * document to send, and goes through chamar, which makes the HTTPS call with the client
 * certificate. Documents travel signed, then gzipped, then in base64 inside a JSON object, and
 * LerRetornoNFSe undoes this on the way back. The sending and query operations turn the EErro and
 * net::Error they catch into a RetornoNFSe row, where Enviado tells a refusal before sending from
 * a call whose outcome is unknown. AssinarDPS, Gzip and EnderecoDaSefinNacional raise EErro
 * instead.
 */
#include "NFSENacional/servico/ServicoNFSeNacional.h"

#include "NFSENacional/servico/FuncoesDoBanco.h"

#include "NFSENacional/xml/ConstrutorDPS.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <zlib.h>

namespace nfsenacional {

namespace {

// 16,777,216 bytes. It bounds the memory a small compressed answer can grow into.
constexpr qsizetype kMaximoDescomprimido = 16 << 20;

// Reading and setting the address both build the key here, so they meet at the same entry.
QString chaveDoEndereco(int ambiente) { return QString::number(ambiente) + QStringLiteral(".Sefin"); }

bool soDigitos(const QString &s, qsizetype tamanho)
{
    if (s.size() != tamanho)
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// Enviado stays false and status stays "0": the caller can tell that nothing reached the network.
RetornoNFSe recusadoAntesDoEnvio(const QString &motivo)
{
    RetornoNFSe r;
    r.mensagem = motivo;
    return r;
}

// Going through QVariant lets a JSON number come out as text too; an absent field gives an empty
// text.
QString textoJson(const QJsonObject &o, const char *nome) { return o.value(QLatin1String(nome)).toVariant().toString(); }

} // namespace

int AmbienteDaNFSe(const QString &ambienteNFSe) { return ambienteNFSe.trimmed() == u"1" ? 1 : 2; }

QString EnderecoDaSefinNacional(int ambiente) { return nfe::EnderecoDaInstalacao(QStringLiteral("NFSe"), chaveDoEndereco(ambiente)); }

void DefinirEnderecoDaSefinNacional(int ambiente, const QString &endereco)
{
    nfe::DefinirEnderecoDaInstalacao(QStringLiteral("NFSe"), chaveDoEndereco(ambiente), endereco);
}

QByteArray Gzip(const QByteArray &dados)
{
    z_stream z{};
    // 15 is zlib's largest window and the added 16 asks for a gzip header and trailer in place of
    // zlib's own.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EErro(QStringLiteral("Não foi possível compactar o documento"));
    // deflateBound gives the worst case for this input, so one deflate call with Z_FINISH has room
    // to reach Z_STREAM_END.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    // Released before the result is tested, so that the throw below leaves no zlib memory behind.
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw EErro(QStringLiteral("Não foi possível compactar o documento"));
    return saida;
}

QByteArray Gunzip(const QByteArray &dados)
{
    z_stream z{};
    // Here 15 + 16 accepts gzip data only. Empty input returns before the stream is opened, and so
    // needs no inflateEnd.
    if (dados.isEmpty() || inflateInit2(&z, 15 + 16) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    QByteArray saida;
    char bloco[16384];
    int rc = Z_OK;
    // Data cut short make inflate return Z_BUF_ERROR once it can go no further, which ends the
    // loop without Z_STREAM_END.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
        // Tested after each block, so the buffer passes the limit by less than one block of 16384
        // bytes. The changed rc makes the return below give nothing.
        if (saida.size() > kMaximoDescomprimido) {
            rc = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&z);
    // A partly unpacked text is never returned: it is the whole stream or nothing.
    return rc == Z_STREAM_END ? saida : QByteArray();
}

RetornoNFSe LerRetornoNFSe(int statusHttp, const QByteArray &corpo)
{
    RetornoNFSe r;
    // Set before the body is parsed, so the HTTP status survives an unreadable answer.
    r.status = QString::number(statusHttp);
    r.Enviado = true;
    QJsonParseError erro{};
    const QJsonDocument json = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !json.isObject()) {
        r.mensagem = QStringLiteral("A resposta da Sefin Nacional (HTTP %1) não pôde ser lida").arg(statusHttp);
        return r;
    }
    const QJsonObject o = json.object();
    r.ChaveAcesso = textoJson(o, "chaveAcesso");
    r.dataHoraProcessamento = QDateTime::fromString(textoJson(o, "dataHoraProcessamento"), Qt::ISODate);
    // The first of the two fields that has a text is used. The loop stops there even if its data
    // do not unpack, and xml then stays empty.
    for (const char *campo : {"nfseXmlGZipB64", "eventoXmlGZipB64"}) {
        const QString b64 = textoJson(o, campo);
        if (!b64.isEmpty()) {
            r.xml = Gunzip(QByteArray::fromBase64(b64.toLatin1()));
            break;
        }
    }
    // The number and cStat are taken from the document and not from the JSON, so an answer that
    // carries no XML leaves them at 0 and empty.
    if (!r.xml.isEmpty()) {
        r.nNFSe = nfe::PrimeiroValorDoXml(r.xml, "nNFSe").toLongLong();
        r.cStat = nfe::PrimeiroValorDoXml(r.xml, "cStat");
        // The key given in the JSON wins; the document's chNFSe only fills the gap.
        if (r.ChaveAcesso.isEmpty()) {
            const QString id = nfe::PrimeiroValorDoXml(r.xml, "chNFSe");
            r.ChaveAcesso = id;
        }
    }
    // the refusals: a list of errors (or one), the first one read
    QJsonObject primeiro;
    // "erros" is used whenever the field is there, even as an empty list; "erro" is then not
    // looked at and codigo, descricao and complemento stay empty.
    const QJsonValue erros = o.contains(QLatin1String("erros")) ? o.value(QLatin1String("erros")) : o.value(QLatin1String("erro"));
    if (erros.isArray() && !erros.toArray().isEmpty())
        primeiro = erros.toArray().first().toObject();
    else if (erros.isObject())
        primeiro = erros.toObject();
    r.codigo = textoJson(primeiro, "Codigo");
    r.descricao = textoJson(primeiro, "Descricao");
    r.complemento = textoJson(primeiro, "Complemento");
    r.mensagem = textoJson(o, "mensagem");
    // An answer from 200 to 299 with no message keeps mensagem empty. A 404 with none gets the
    // text with "HTTP 404", so a refusal always has something to show.
    if (r.mensagem.isEmpty() && (statusHttp < 200 || statusHttp > 299))
        r.mensagem = QStringLiteral("A Sefin Nacional recusou o pedido (HTTP %1)").arg(statusHttp);
    return r;
}

// Runs the checks first and builds the XML as one line only when all pass. An empty result is the
// sign of refusal that EnviarCancelamento tests.
QByteArray MontarPedidoDeCancelamento(const PedidoDeCancelamentoNFSe &p, QString *recusa)
{
    auto recusar = [&](const QString &motivo) {
        if (recusa)
            *recusa = motivo;
        return QByteArray();
    };
    if (!soDigitos(p.Chave, 50))
        return recusar(QStringLiteral("A chave de acesso da NFSe deve ter 50 dígitos"));
    if (!soDigitos(p.CNPJAutor, 14))
        return recusar(QStringLiteral("O CNPJ do prestador deve ter 14 dígitos"));
    if (p.cMotivo != u"1" && p.cMotivo != u"2" && p.cMotivo != u"9")
        return recusar(QStringLiteral("Código do motivo deve ser informado"));
    // The limits count the text that Aparar returns, which is also the text written, before
    // escaping: an "&" counts as one character though it goes out as "&amp;".
    const QString justificativa = nfe::Aparar(p.xMotivo);
    if (justificativa.size() < 15)
        return recusar(QStringLiteral("Justificativa deve ter no mínimo 15 (quinze) caracteres"));
    if (justificativa.size() > 255)
        return recusar(QStringLiteral("Justificativa deve ter no máximo 255 caracteres"));
    if (!p.Momento.isValid())
        return recusar(QStringLiteral("O momento do pedido deve ser informado"));
    // 3 + 50 + 6 + 3 = 62 characters. The closing "001" goes with the nPedRegEvento of 1 and the
    // "101101" with the e101101 element below, so these change together.
    const QString id = QStringLiteral("PRE") + p.Chave + QStringLiteral("101101") + QStringLiteral("001");
    // dhEvento is first given a fixed offset because Qt writes none for a local time: the text
    // then ends in one such as "-03:00". The key, the CNPJ and the motive go in without escaping
    // since the checks above leave only digits in them.
    const QString texto = QStringLiteral("<pedRegEvento xmlns=\"") + QString::fromLatin1(kNamespaceDPS) + QStringLiteral("\" versao=\"") +
                          QString::fromLatin1(kVersaoDPS) + QStringLiteral("\"><infPedReg Id=\"") + id + QStringLiteral("\"><tpAmb>") +
                          QString::number(p.Ambiente) + QStringLiteral("</tpAmb><verAplic>") + nfe::LinhasXml::Escapar(p.Versao) +
                          QStringLiteral("</verAplic><dhEvento>") + p.Momento.toOffsetFromUtc(p.Momento.offsetFromUtc()).toString(Qt::ISODate) +
                          QStringLiteral("</dhEvento><CNPJAutor>") + p.CNPJAutor + QStringLiteral("</CNPJAutor><chNFSe>") + p.Chave +
                          QStringLiteral("</chNFSe><nPedRegEvento>1</nPedRegEvento><e101101><xDesc>Cancelamento de NFS-e</xDesc><cMotivo>") +
                          p.cMotivo + QStringLiteral("</cMotivo><xMotivo>") + nfe::LinhasXml::Escapar(justificativa) +
                          QStringLiteral("</xMotivo></e101101></infPedReg></pedRegEvento>");
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + texto.toUtf8();
}

// An empty pointer is accepted here; AssinarDPS then throws, and chamar refuses before anything is
// sent.
ServicoNFSeNacional::ServicoNFSeNacional(std::shared_ptr<const nfe::CertificadoDigital> certificado) : certificado_(std::move(certificado)) {}

QByteArray ServicoNFSeNacional::AssinarDPS(const QByteArray &dps) const
{
    if (!certificado_)
        throw EErro(QStringLiteral("O certificado digital da filial não foi informado"));
    return nfe::AssinarXml(dps, QStringLiteral("infDPS"), *certificado_);
}

// The one path to the network. The order matters for Enviado: the certificate and the address are
// settled first, and a failure in either returns a row that says nothing went out.
RetornoNFSe ServicoNFSeNacional::chamar(const ContextoNFSe &contexto, const QByteArray &metodo, const QString &caminho,
                                        const QByteArray &corpo) const
{
    if (!certificado_)
        return recusadoAntesDoEnvio(QStringLiteral("O certificado digital da filial não foi informado"));
    QString base;
    try {
        base = EnderecoDaSefinNacional(contexto.Ambiente);
    } catch (const EErro &e) {
        return recusadoAntesDoEnvio(e.Mensagem());
    }
    net::ClientSettings s;
    s.caFile = nfe::AutoridadesDosServicosWeb();
    // Connecting never gets more than 15 seconds nor more than the whole call: a limit of 60 gives
    // 15, a limit of 10 gives 10.
    s.connectTimeoutSeconds = qMin(15, contexto.TempoLimiteSegundos);
    s.timeoutSeconds = contexto.TempoLimiteSegundos;
    // The certificate that signs the documents also identifies the client in the TLS connection,
    // so queries need it as well.
    s.clientPkcs12 = certificado_->Pkcs12();
    s.clientPkcs12Password = certificado_->SenhaUtf8();
    s.proxy = contexto.Proxy.Endereco;
    s.proxyUser = contexto.Proxy.Usuario;
    s.proxyPassword = contexto.Proxy.Senha;
    net::Request pedido;
    pedido.method = metodo;
    pedido.url = base + caminho;
    pedido.headers = {{"Accept", "application/json"}};
    // The queries pass an empty body and so send no Content-Type.
    if (!corpo.isEmpty()) {
        pedido.headers.append(net::Header("Content-Type", "application/json; charset=utf-8"));
        pedido.body = corpo;
    }
    try {
        const net::Response resposta = net::HttpClient(s).send(pedido);
        RetornoNFSe r = LerRetornoNFSe(resposta.status, resposta.body);
        // Kept in the form that LerTextoDaResposta splits, so reading this text later gives the
        // same row that is returned here.
        r.Texto = TextoDaResposta(resposta.status, resposta.body);
        return r;
    } catch (const net::Error &e) {
        // it may have gone out: what came back is unknown, and the desk keeps the status
        RetornoNFSe r;
        // The status is "0" as in a refusal before sending; Enviado alone tells the two cases
        // apart.
        r.Enviado = true;
        r.mensagem = QStringLiteral("Sem resposta de %1: %2").arg(QUrl(base).host(), e.message());
        return r;
    }
}

RetornoNFSe ServicoNFSeNacional::EnviarDPS(const ContextoNFSe &contexto, const QByteArray &dpsNaoAssinado) const
{
    QByteArray assinado;
    try {
        // Signing comes before compression, as the signature covers the XML and not its packed
        // form.
        assinado = AssinarDPS(dpsNaoAssinado);
    } catch (const EErro &e) {
        return recusadoAntesDoEnvio(e.Mensagem());
    }
    QJsonObject o;
    o.insert(QStringLiteral("dpsXmlGZipB64"), QString::fromLatin1(Gzip(assinado).toBase64()));
    RetornoNFSe r = chamar(contexto, "POST", QStringLiteral("/nfse"), QJsonDocument(o).toJson(QJsonDocument::Compact));
    // Set whatever chamar returned, so the signed text is kept even when no answer came.
    r.Requisicao = assinado;
    return r;
}

RetornoNFSe ServicoNFSeNacional::ConsultarDPS(const ContextoNFSe &contexto, const QString &idDps) const
{
    // The Id becomes part of the URL, so its form is checked first: "DPS" and digits for the rest.
    if (idDps.size() != kTamanhoIdDPS || !idDps.startsWith(u"DPS") || !soDigitos(idDps.mid(3), kTamanhoIdDPS - 3))
        return recusadoAntesDoEnvio(QStringLiteral("O identificador da DPS deve ter 45 caracteres"));
    return chamar(contexto, "GET", QStringLiteral("/dps/") + idDps, {});
}

RetornoNFSe ServicoNFSeNacional::ConsultarNFSe(const ContextoNFSe &contexto, const QString &chave) const
{
    if (!soDigitos(chave, 50))
        return recusadoAntesDoEnvio(QStringLiteral("A chave de acesso da NFSe deve ter 50 dígitos"));
    return chamar(contexto, "GET", QStringLiteral("/nfse/") + chave, {});
}

RetornoNFSe ServicoNFSeNacional::ConsultarCancelamento(const ContextoNFSe &contexto, const QString &chave) const
{
    if (!soDigitos(chave, 50))
        return recusadoAntesDoEnvio(QStringLiteral("A chave de acesso da NFSe deve ter 50 dígitos"));
    // Asks for event 101101 with sequence 1, the pair that MontarPedidoDeCancelamento writes.
    return chamar(contexto, "GET", QStringLiteral("/nfse/") + chave + QStringLiteral("/eventos/101101/1"), {});
}

RetornoNFSe ServicoNFSeNacional::EnviarCancelamento(const ContextoNFSe &contexto, const QString &chave, const QString &motivo,
                                                   const QString &justificativa, const QString &versao, const QString &cnpjAutor,
                                                   const QDateTime &momento) const
{
    PedidoDeCancelamentoNFSe p;
    p.Ambiente = contexto.Ambiente;
    p.Chave = chave;
    p.CNPJAutor = cnpjAutor;
    // Trimmed before the cut, or a leading blank would be taken for the motive's code. An empty
    // motive gives an empty code, which the check refuses.
    p.cMotivo = nfe::Aparar(motivo).left(1);
    p.xMotivo = justificativa;
    p.Versao = versao;
    p.Momento = momento;
    QString recusa;
    // The key is checked in here, before it is placed in the URL below.
    const QByteArray pedido = MontarPedidoDeCancelamento(p, &recusa);
    if (pedido.isEmpty())
        return recusadoAntesDoEnvio(recusa);
    QByteArray assinado;
    try {
        // Thrown inside the try so that a missing certificate takes the same way out as a failed
        // signature.
        if (!certificado_)
            throw EErro(QStringLiteral("O certificado digital da filial não foi informado"));
        // For an event the signed element is infPedReg, not infDPS.
        assinado = nfe::AssinarXml(pedido, QStringLiteral("infPedReg"), *certificado_);
    } catch (const EErro &e) {
        return recusadoAntesDoEnvio(e.Mensagem());
    }
    QJsonObject o;
    o.insert(QStringLiteral("pedidoRegistroEventoXmlGZipB64"), QString::fromLatin1(Gzip(assinado).toBase64()));
    RetornoNFSe r = chamar(contexto, "POST", QStringLiteral("/nfse/") + chave + QStringLiteral("/eventos"),
                           QJsonDocument(o).toJson(QJsonDocument::Compact));
    r.Requisicao = assinado;
    return r;
}

} // namespace nfsenacional
