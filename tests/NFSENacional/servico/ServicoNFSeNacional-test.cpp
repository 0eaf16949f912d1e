// The national NFS-e component: the DPS's signature, the calls against a stub on 127.0.0.1 as a
// table of scripted answers (each request's method, path, certificate and signed document
// checked), the refusals before anything goes out, a time-out, and the QR code.
#include "NFSENacional/servico/QrCodeNFSe.h"
#include "NFSENacional/servico/ServicoNFSeNacional.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/QrCodeNFCe.h"
#include "tests/NFSENacional/servico/LeituraDoQrCode.h"
#include "tests/NFSENacional/servico/SefinNacional.h"
#include "tests/NFSENacional/xml/DocumentoDPSDeTeste.h"
#include "tests/nfe/support/CertificadoDeTeste.h"

#include "Repositorio/core/Excecoes.h"

#include <QJsonArray>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

using namespace nfsenacional;
using testnfse::kChaveNFSe;
using testnfse::SefinNacional;

namespace {

// Loads the certificate again from the test holder's PKCS#12 and password on each call, so a test
// that also needs the certificate's bytes keeps the one it gave to the service.
std::shared_ptr<const nfe::CertificadoDigital> Certificado()
{
    const auto &c = testsupport::CertificadoDoTitular();
    return nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha);
}

// Builds the unsigned text from the same rows on each call. The tests compare a document sent
// earlier with a fresh call's result, so two calls have to give the same bytes.
QByteArray DpsDeTeste() { return MontarXmlDPS(testnfse::NotaDeServico()).Texto; }

// The identifier of the sample invoice, 45 characters: "DPS", the city 3106200, 2 for a CNPJ, the
// CNPJ 11222333000181, the series 00001 and the number 000000000000123.
const QString kIdDps = QStringLiteral("DPS310620021122233300018100001000000000000123");

// The signed document a request carried in its JSON field, unpacked.
QByteArray DocumentoDoPedido(const httptest::Request &p, const char *campo)
{
    // Undoes the packing from the outside in: JSON, then base64, then gzip. A field that is absent
    // reads as an empty string and not as an exception, so a wrong name shows up only in the
    // checks made on the result.
    const QJsonObject o = QJsonDocument::fromJson(p.body).object();
    return Gunzip(QByteArray::fromBase64(o.value(QLatin1String(campo)).toString().toLatin1()));
}

// The refusal's shape as the stub answers it: a single error inside the "erros" array. The
// component takes its code and description from there, and an empty complement is allowed.
QJsonObject Erro(const char *codigo, const char *descricao, const char *complemento)
{
    QJsonObject e{{"Codigo", codigo}, {"Descricao", QString::fromUtf8(descricao)}, {"Complemento", QString::fromUtf8(complemento)}};
    return QJsonObject{{"erros", QJsonArray{e}}};
}

} // namespace

TEST(AssinaturaDPS, AssinaOInfDPSSemMudarOTextoEUmByteMudadoFalha)
{
    const QByteArray dps = DpsDeTeste();
    const QByteArray assinado = ServicoNFSeNacional(Certificado()).AssinarDPS(dps);
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(assinado).Valida) << nfe::VerificarAssinaturaXml(assinado).Motivo.toStdString();
    // the text before the signature is the text given, byte for byte
    const qsizetype fim = dps.indexOf("</infDPS>") + 9;
    // The position is just past the closing tag, whose 9 characters were added to its index, so
    // the whole infDPS is compared and the signature has to begin right after it.
    EXPECT_EQ(assinado.left(fim), dps.left(fim));
    EXPECT_TRUE(assinado.mid(fim).startsWith("<Signature"));
    QByteArray mudado = assinado;
    // Changes one digit of the sample's total, 1500.75. If the sample's total were another,
    // nothing would be replaced, the document would still verify and the next check would fail.
    mudado.replace("<vServ>1500.75</vServ>", "<vServ>1500.76</vServ>");
    EXPECT_FALSE(nfe::VerificarAssinaturaXml(mudado).Valida);
    // Signing without a certificate throws, whereas sending without one comes back as a refusal in
    // the RetornoNFSe.
    EXPECT_THROW(ServicoNFSeNacional().AssinarDPS(dps), EErro);
}

TEST(ServicoNFSeNacional, ChamadasContraAAutoridadeComRespostasRoteirizadas)
{
    const auto certificado = Certificado();
    // The certificate in DER, the form in which the stub keeps what the client presented in the
    // TLS handshake.
    const QByteArray der = QByteArray::fromBase64(certificado->CertificadoBase64());
    // One service serves every row although each row starts its own stub afterwards, so the
    // address has to be looked up at the call and not when the service is built.
    const ServicoNFSeNacional servico(certificado);
    // A fixed moment at UTC-3 (-10800 seconds), so the cancellation doesn't depend on the
    // machine's clock or zone.
    const QDateTime momento(QDate(2026, 3, 10), QTime(9, 30), Qt::OffsetFromUTC, -3 * 3600);
    struct Caso {
        const char *Nome;
        QByteArray Caminho;
        int StatusHttp;
        QJsonObject Resposta;
        // Kept as a function so that building the table sends nothing; the call is made in the
        // loop, once the row's stub is listening.
        std::function<RetornoNFSe(const ServicoNFSeNacional &, const ContextoNFSe &)> Chamar;
        QByteArray Metodo;
        const char *CampoAssinado; // the request's signed document, when it has one
        const char *Status;
        // 0 when the answer brings no packed document, which also skips the checks on cStat, the
        // XML and the processing time.
        qint64 Numero;
        const char *Codigo;
    };
    // The number 42 is only inside the packed XML and not in the JSON, so reading it back proves
    // that the document was unpacked and parsed.
    const QJsonObject emitida{{"chaveAcesso", kChaveNFSe},
                              {"dataHoraProcessamento", "2026-03-10T09:16:00-03:00"},
                              {"nfseXmlGZipB64", testnfse::NFSeGzipB64(kChaveNFSe, 42)}};
    const Caso casos[] = {
        {"emitida", "/nfse", 201, emitida, [](auto &s, auto &c) { return s.EnviarDPS(c, DpsDeTeste()); }, "POST", "dpsXmlGZipB64", "201", 42, ""},
        {"DPS já recebida", "/nfse", 400, Erro("E0014", "DPS já recebida", "Id DPS duplicado"),
         [](auto &s, auto &c) { return s.EnviarDPS(c, DpsDeTeste()); }, "POST", "dpsXmlGZipB64", "400", 0, "E0014"},
        {"consulta da DPS", "/dps/" + kIdDps.toLatin1(), 200, QJsonObject{{"chaveAcesso", kChaveNFSe}},
         [](auto &s, auto &c) { return s.ConsultarDPS(c, kIdDps); }, "GET", nullptr, "200", 0, ""},
        {"consulta da NFSe", "/nfse/" + kChaveNFSe.toLatin1(), 200, emitida,
         [](auto &s, auto &c) { return s.ConsultarNFSe(c, kChaveNFSe); }, "GET", nullptr, "200", 42, ""},
        {"cancelamento não encontrado", "/nfse/" + kChaveNFSe.toLatin1() + "/eventos/101101/1", 404, Erro("E1235", "Evento não encontrado", ""),
         [](auto &s, auto &c) { return s.ConsultarCancelamento(c, kChaveNFSe); }, "GET", nullptr, "404", 0, "E1235"},
        {"cancelamento", "/nfse/" + kChaveNFSe.toLatin1() + "/eventos", 201,
         QJsonObject{{"dataHoraProcessamento", "2026-03-10T09:31:00-03:00"}, {"eventoXmlGZipB64", testnfse::NFSeGzipB64(kChaveNFSe, 42, "101")}},
         [momento](auto &s, auto &c) {
             return s.EnviarCancelamento(c, kChaveNFSe, QString::fromUtf8("1 - Erro na emissão"), QStringLiteral("Valor do serviço errado"),
                                         QStringLiteral("140"), QStringLiteral("11222333000181"), momento);
         },
         "POST", "pedidoRegistroEventoXmlGZipB64", "201", 42, ""},
        {"já cancelada", "/nfse/" + kChaveNFSe.toLatin1() + "/eventos", 400, Erro("E0840", "NFS-e já cancelada", ""),
         [momento](auto &s, auto &c) {
             return s.EnviarCancelamento(c, kChaveNFSe, QStringLiteral("9 - Outros"), QStringLiteral("Serviço cobrado em dobro"),
                                         QStringLiteral("140"), QStringLiteral("11222333000181"), momento);
         },
         "POST", "pedidoRegistroEventoXmlGZipB64", "400", 0, "E0840"},
    };
    for (const auto &c : casos) {
        // A new stub for each row starts with no requests, which makes the count of exactly one
        // below meaningful. It has to exist before the call, as its constructor registers the
        // address the service will use.
        SefinNacional sefin;
        // Only the row's own path gets an answer; a call to another would receive 404. The row
        // that expects 404 itself is told apart by its code E1235 and by the path check.
        sefin.Responder(c.Caminho, c.StatusHttp, c.Resposta);
        // The stub registers its address for environment 2 and the default context has to lead
        // there.
        const RetornoNFSe r = c.Chamar(servico, ContextoNFSe{});
        EXPECT_EQ(r.status, QString::fromLatin1(c.Status)) << c.Nome << ": " << r.mensagem.toStdString();
        // True for the 400 and 404 rows too: it says that the request went out, not that it was
        // accepted.
        EXPECT_TRUE(r.Enviado) << c.Nome;
        EXPECT_EQ(r.nNFSe, c.Numero) << c.Nome;
        EXPECT_EQ(r.codigo, QString::fromLatin1(c.Codigo)) << c.Nome;
        if (c.StatusHttp >= 400) {
            EXPECT_FALSE(r.mensagem.isEmpty()) << c.Nome;
            EXPECT_FALSE(r.descricao.isEmpty()) << c.Nome;
        }
        // The cancellation's answer and the refusals carry no access key, so it is compared only
        // where the JSON has one.
        if (c.Resposta.contains(QLatin1String("chaveAcesso")))
            EXPECT_EQ(r.ChaveAcesso, kChaveNFSe) << c.Nome;
        if (c.Numero) {
            // The field's name tells the two kinds apart: one starting with "pedido" is a
            // cancellation, whose stubbed document has cStat 101. The queries have no field and
            // expect 100, so the pointer is tested first.
            EXPECT_EQ(r.cStat, c.CampoAssinado && QByteArray(c.CampoAssinado).startsWith("pedido") ? QStringLiteral("101") : QStringLiteral("100"));
            EXPECT_TRUE(r.xml.contains("<nNFSe>42</nNFSe>")) << c.Nome;
            EXPECT_TRUE(r.dataHoraProcessamento.isValid()) << c.Nome;
        }
        const auto pedidos = sefin.Pedidos();
        // An assertion, since taking the first of an empty list below would be invalid; a failure
        // here also ends the remaining rows.
        ASSERT_EQ(pedidos.size(), 1) << c.Nome;
        const auto &p = pedidos.first();
        EXPECT_EQ(p.method, c.Metodo) << c.Nome;
        EXPECT_EQ(p.path, "/SefinNacional" + c.Caminho) << c.Nome;
        EXPECT_EQ(p.clientCertificate, der) << c.Nome;
        if (c.CampoAssinado) {
            const QByteArray doc = DocumentoDoPedido(p, c.CampoAssinado);
            EXPECT_TRUE(nfe::VerificarAssinaturaXml(doc).Valida) << c.Nome;
            // What the service reports as its request is the signed document itself, before gzip
            // and base64.
            EXPECT_EQ(doc, r.Requisicao) << c.Nome;
            // A cancellation is checked by its identifier, "PRE" with the key, the event 101101
            // and 001, and by its motive. The expected motive depends on the row's name: renaming
            // "cancelamento" would make it expect 9. A DPS is compared only up to its closing
            // infDPS tag, because the signature follows.
            if (QByteArray(c.CampoAssinado).startsWith("pedido")) {
                EXPECT_TRUE(doc.contains("<infPedReg Id=\"PRE" + kChaveNFSe.toLatin1() + "101101001\">")) << c.Nome;
                // the motive is its text's first character
                EXPECT_TRUE(doc.contains("<cMotivo>" + QByteArray(c.Nome == std::string("cancelamento") ? "1" : "9") + "</cMotivo>")) << c.Nome;
            } else
                EXPECT_TRUE(doc.startsWith(DpsDeTeste().left(DpsDeTeste().indexOf("</infDPS>")))) << c.Nome;
        }
    }
}

TEST(ServicoNFSeNacional, NadaSaiQuandoFaltaOQueOPedidoPrecisa)
{
    const auto certificado = Certificado();
    const QDateTime momento = QDateTime(QDate(2026, 3, 10), QTime(9, 30), Qt::UTC);
    struct Caso {
        const char *Nome;
        std::function<RetornoNFSe()> Chamar;
        // Null for the row without an address, whose message is checked only for the fragment
        // "1.Sefin".
        const char *Mensagem;
    } casos[] = {
        {"sem certificado", [] { return ServicoNFSeNacional().EnviarDPS(ContextoNFSe{}, DpsDeTeste()); },
         "O certificado digital da filial não foi informado"},
        {"sem endereço", [&] { return ServicoNFSeNacional(certificado).ConsultarNFSe(ContextoNFSe{.Ambiente = 1}, kChaveNFSe); }, nullptr},
        {"chave curta", [&] { return ServicoNFSeNacional(certificado).ConsultarNFSe(ContextoNFSe{}, kChaveNFSe.left(44)); },
         "A chave de acesso da NFSe deve ter 50 dígitos"},
        {"id da DPS", [&] { return ServicoNFSeNacional(certificado).ConsultarDPS(ContextoNFSe{}, kIdDps.left(44)); },
         "O identificador da DPS deve ter 45 caracteres"},
        {"motivo", [&] {
             // The justification is long enough here, so the motive 3 is the only thing left to
             // refuse.
             return ServicoNFSeNacional(certificado).EnviarCancelamento(ContextoNFSe{}, kChaveNFSe, QStringLiteral("3 - Outro"),
                                                                        QStringLiteral("Justificativa bastante longa"), QStringLiteral("140"),
                                                                        QStringLiteral("11222333000181"), momento);
         },
         "Código do motivo deve ser informado"},
        {"justificativa de 14", [&] {
             // The motive is valid and the text has 14 characters, one short of the minimum, so
             // the length alone causes the refusal.
             return ServicoNFSeNacional(certificado).EnviarCancelamento(ContextoNFSe{}, kChaveNFSe, QStringLiteral("1"),
                                                                        QStringLiteral("12345678901234"), QStringLiteral("140"),
                                                                        QStringLiteral("11222333000181"), momento);
         },
         "Justificativa deve ter no mínimo 15 (quinze) caracteres"},
    };
    for (const auto &c : casos) {
        // The stub listens even though nothing should arrive, so a request that slipped out would
        // be recorded. It registers environment 2 only, which leaves environment 1 without an
        // address.
        SefinNacional sefin;
        const RetornoNFSe r = c.Chamar();
        // A time-out gives this same status; Enviado is what separates a call that was never made
        // from one left without an answer.
        EXPECT_EQ(r.status, status::SemResposta) << c.Nome;
        EXPECT_FALSE(r.Enviado) << c.Nome;
        if (c.Mensagem)
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.Mensagem)) << c.Nome;
        else
            EXPECT_TRUE(r.mensagem.contains(QStringLiteral("1.Sefin"))) << c.Nome << ": " << r.mensagem.toStdString();
        // Checked at the server as well, so the result doesn't rest on the component's own flag.
        EXPECT_TRUE(sefin.Pedidos().isEmpty()) << c.Nome;
    }
    // a justification of 15 characters goes out
    SefinNacional sefin;
    // No answer is set for this path, so the stub replies 404; the test asks only that the request
    // went out.
    const RetornoNFSe r = ServicoNFSeNacional(certificado).EnviarCancelamento(ContextoNFSe{}, kChaveNFSe, QStringLiteral("2"),
                                                                             QStringLiteral("123456789012345"), QStringLiteral("140"),
                                                                             QStringLiteral("11222333000181"), momento);
    EXPECT_TRUE(r.Enviado);
    EXPECT_EQ(sefin.Pedidos().size(), 1);
}

TEST(ServicoNFSeNacional, SemRespostaNoTempoLimiteOuRespostaIlegivel)
{
    SefinNacional sefin;
    // The answer is held for 3 seconds against a limit of 1, so it would come 2 seconds too late.
    // A delay under the limit would turn this into an ordinary success.
    sefin.Responder("/nfse", 201, QJsonObject{{"chaveAcesso", kChaveNFSe}}, 3000);
    const RetornoNFSe r = ServicoNFSeNacional(Certificado()).EnviarDPS(ContextoNFSe{.TempoLimiteSegundos = 1}, DpsDeTeste());
    EXPECT_EQ(r.status, status::SemResposta);
    // The request did leave, so a caller can't take the silence to mean that the DPS was not
    // received.
    EXPECT_TRUE(r.Enviado);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Sem resposta de 127.0.0.1"))) << r.mensagem.toStdString();

    // Reads the answer directly, without the network: the HTTP status is kept even when the body
    // isn't JSON, and the code stays empty.
    const RetornoNFSe ilegivel = LerRetornoNFSe(502, "<html>Bad gateway</html>");
    EXPECT_EQ(ilegivel.status, QStringLiteral("502"));
    EXPECT_EQ(ilegivel.mensagem, QStringLiteral("A resposta da Sefin Nacional (HTTP 502) não pôde ser lida"));
    EXPECT_TRUE(ilegivel.codigo.isEmpty());
}

TEST(ServicoNFSeNacional, GzipIdaEVolta)
{
    const QByteArray texto = DpsDeTeste();
    EXPECT_EQ(Gunzip(Gzip(texto)), texto);
    EXPECT_TRUE(Gunzip("não é gzip").isEmpty());
    // Twenty bytes go past gzip's fixed 10-byte header, so the cut falls later in the stream; the
    // result has to be empty, not the part already unpacked.
    EXPECT_TRUE(Gunzip(Gzip(texto).left(20)).isEmpty());
}

TEST(QrCodeNFSe, EnderecoDaConsultaPublicaDesenhadoEmMemoria)
{
    EXPECT_EQ(UrlDaConsultaPublica(QStringLiteral("2"), kChaveNFSe, QStringLiteral("https://www.nfse.gov.br")),
              QStringLiteral("https://www.nfse.gov.br/ConsultaPublica/?tpc=2&chave=") + kChaveNFSe);
    QString erro;
    const QByteArray png = ImagemDoQrCodeNFSe(QStringLiteral("2"), kChaveNFSe, &erro);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The PNG signature's first bytes. The hexadecimal escape ends at "P", which is no hexadecimal
    // digit.
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    // the picture of this NFS-e's address and of no other
    EXPECT_EQ(png, nfe::ImagemDoQrCode(UrlDaConsultaPublica(QStringLiteral("2"), kChaveNFSe)));
    QString outra = kChaveNFSe;
    // Changes the last of the 50 digits from 3 to 9, so the key keeps its length and only the
    // address differs.
    outra[49] = u'9';
    EXPECT_NE(png, ImagemDoQrCodeNFSe(QStringLiteral("2"), outra));
    // read back by another decoder, each picture holds its own address
    EXPECT_EQ(testnfse::TextosDoQrCode(png), QStringList{UrlDaConsultaPublica(QStringLiteral("2"), kChaveNFSe)});
    // Environment 1 is drawn too, and the one-entry list also requires that the picture hold
    // exactly one code.
    EXPECT_EQ(testnfse::TextosDoQrCode(ImagemDoQrCodeNFSe(QStringLiteral("1"), outra)), QStringList{UrlDaConsultaPublica(QStringLiteral("1"), outra)});
    struct Caso {
        const char *Ambiente;
        QString Chave;
        const char *Erro;
    } casos[] = {{"2", kChaveNFSe.left(49), "O QR Code não foi gerado: a chave de acesso da NFSe deve ter 50 dígitos"},
                 {"3", kChaveNFSe, "O QR Code não foi gerado: o ambiente da NFSe deve ser 1 ou 2"}};
    // Each row breaks one rule, a key of 49 digits or an environment 3, and has to give both an
    // empty picture and its reason.
    for (const auto &c : casos) {
        QString e;
        EXPECT_TRUE(ImagemDoQrCodeNFSe(QString::fromLatin1(c.Ambiente), c.Chave, &e).isEmpty());
        EXPECT_EQ(e, QString::fromUtf8(c.Erro));
    }
}
