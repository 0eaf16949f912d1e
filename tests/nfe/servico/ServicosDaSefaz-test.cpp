// The component's calls to the tax authority against a stub on 127.0.0.1 over HTTPS: the SOAP
// 1.2 envelope with its action, the message valid against the schemas, the batch signed; the
// answers read as XML; no answer, and a service without an address, told apart.
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/support/NotaDeTeste.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testsupport::kChaveDaNotaDeTeste;
using testsupport::NotaDeTeste;

using nfe::ServicoWeb;
using testsupport::AutoridadeFalsa;


// The real service with the test holder's certificate loaded, as sending an invoice requires.
// Tests about a missing certificate create the service directly instead.
std::unique_ptr<nfe::ServicoNFe> ServicoComCertificado()
{
    auto s = nfe::CriarServicoNFeReal();
    const auto &t = testsupport::CertificadoDoTitular();
    s->DefinirCertificado(nfe::CertificadoDigital::DoPkcs12(t.Pkcs12, t.Senha));
    return s;
}

// A context for the given service code, SP by default. The batch number is fixed so that a test
// can look for it in the request, leading zeros included.
nfe::ContextoDoServico Contexto(const QString &sigla = QStringLiteral("SP"))
{
    nfe::ContextoDoServico c;
    c.Servico = sigla;
    c.Ambiente = 2;
    c.Lote = QStringLiteral("000000000000012");
    return c;
}

// Each case arms the stub with another answer and sends the same invoice again, so the differences
// in the result come from the answer alone.
TEST(ServicosDaSefaz, OEnvioSincronoLeOProtocoloDoLoteProcessado)
{
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    sefaz.CertificadoEsperado = testsupport::CertificadoDoTitular().CertificadoBase64;
    auto servico = ServicoComCertificado();
    // Codes 100 and 150 count as authorised and bring a protocol; 301 and 204 are refusals with
    // none, and the result must then have an empty protocol.
    const struct {
        int cStat;
        QString nProt;
        bool autorizado;
    } casos[] = {{100, QStringLiteral("135260000000123"), true}, {150, QStringLiteral("135260000000124"), true},
                 {301, QString(), false}, {204, QString(), false}};
    for (const auto &c : casos) {
        sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(c.cStat, kChaveDaNotaDeTeste, c.nProt));
        const nfe::Resposta r = servico->EnviaNFSincrono(Contexto(), QString::fromUtf8(NotaDeTeste()));
        EXPECT_EQ(r.Codigo, c.cStat);
        EXPECT_EQ(r.Protocolo, c.nProt);
        EXPECT_TRUE(r.Mensagem.startsWith(QString::number(c.cStat) + QStringLiteral(" - "))) << r.Mensagem.toStdString();
        EXPECT_TRUE(nfe::VerificarAssinaturaXml(r.XmlAssinado.toUtf8()).Valida);
        // Xml, the invoice joined with its protocol, is filled only on authorisation, whereas the
        // signed text is returned in all four cases.
        EXPECT_EQ(r.Xml.isEmpty(), !c.autorizado) << c.cStat;
        if (c.autorizado) {
            EXPECT_EQ(nfe::ValidarContraEsquema(r.Xml.toUtf8(), QStringLiteral("procNFe_v4.00.xsd")), QStringList());
            EXPECT_EQ(r.DataHora, QStringLiteral("2026-03-05T10:15:30-03:00"));
        }
        EXPECT_TRUE(r.Requisicao.contains(u"<idLote>000000000000012</idLote>"));
    }
    // A refusal of the batch itself carries no protocol: its own code.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(0, kChaveDaNotaDeTeste, {}, 225));
    // Here the invoice code is 0 and the batch code 225, and the batch code becomes the result.
    EXPECT_EQ(servico->EnviaNFSincrono(Contexto(), QString::fromUtf8(NotaDeTeste())).Codigo, 225);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
    // Four cases plus the refused batch: each call made exactly one request.
    EXPECT_EQ(sefaz.Pedidos().size(), 5);
}

// Follows one invoice key through the consultation, the building of its process and the search by
// receipt, re-arming the stub whenever another answer is needed.
TEST(ServicosDaSefaz, ConsultaBuscaEProcessoDaNotaPelaChave)
{
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SVC-AN"));
    auto servico = ServicoComCertificado();
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(100, kChaveDaNotaDeTeste, QStringLiteral("135260000000777")));
    auto c = Contexto(QStringLiteral("SVC-AN"));
    // The version set in the context reaches the versao attribute of the request; the later calls
    // use a fresh context without it.
    c.Versao = QStringLiteral("3.10");
    // The key goes in with a blank on either side and must still be answered with 100, with no
    // problem noted by the stub.
    const nfe::Resposta consulta = servico->ConsultaNF2G(c, QStringLiteral(" %1 ").arg(kChaveDaNotaDeTeste));
    EXPECT_EQ(consulta.Codigo, 100);
    EXPECT_EQ(consulta.Protocolo, QStringLiteral("135260000000777"));
    EXPECT_TRUE(consulta.Requisicao.contains(u"versao=\"3.10\""));

    // The protocol's process: the signed invoice and the authority's protocol for its key.
    const QByteArray assinada = nfe::AssinarXml(NotaDeTeste(), QStringLiteral("infNFe"),
                                                *nfe::CertificadoDigital::DoPkcs12(testsupport::CertificadoDoTitular().Pkcs12,
                                                                                   testsupport::CertificadoDoTitular().Senha));
    // No protocol is passed in: the call asks the authority by the invoice's key, and the stub
    // still holds the 100 armed above, whose protocol ending in 777 must come back. The result has
    // a code of its own rather than the authority's 100.
    const nfe::Resposta proc = servico->CriaProcNFe2G(Contexto(QStringLiteral("SVC-AN")), QString::fromUtf8(assinada), {}, {});
    EXPECT_EQ(proc.Codigo, nfe::codigo::ProcessoMontado);
    EXPECT_EQ(proc.Protocolo, QStringLiteral("135260000000777"));
    EXPECT_EQ(nfe::ValidarContraEsquema(proc.Xml.toUtf8(), QStringLiteral("procNFe_v4.00.xsd")), QStringList());
    // Refused by the authority, or the key of another invoice: no process.
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(217, kChaveDaNotaDeTeste));
    EXPECT_EQ(servico->CriaProcNFe2G(Contexto(QStringLiteral("SVC-AN")), QString::fromUtf8(assinada), {}, {}).Codigo, nfe::codigo::ProcessoNaoMontado);
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::ConsultaProtocolo,
                    AutoridadeFalsa::RetConsSitNFe(100, QStringLiteral("35250312345678000191550010000001991000010010")));
    // The answer is 100 again, but for a different key, so the code alone is not enough to join a
    // protocol to this invoice.
    EXPECT_EQ(servico->CriaProcNFe2G(Contexto(QStringLiteral("SVC-AN")), QString::fromUtf8(assinada), {}, {}).Codigo, nfe::codigo::ProcessoNaoMontado);

    // Two codes travel in this answer: 104 for the batch and 100 for the invoice. Once the batch
    // carries an invoice result, that inner code is the one returned.
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::RetornoAutorizacao, AutoridadeFalsa::RetConsReciNFe(104, 100, kChaveDaNotaDeTeste));
    const nfe::Resposta busca = servico->BuscaNFe2G(Contexto(QStringLiteral("SVC-AN")), QString::fromUtf8(assinada), QStringLiteral("351000000000012"));
    EXPECT_EQ(busca.Codigo, 100);
    EXPECT_EQ(busca.Protocolo, QStringLiteral("135260000000123"));
    EXPECT_FALSE(busca.Xml.isEmpty());
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::RetornoAutorizacao, AutoridadeFalsa::RetConsReciNFe(105, 0, kChaveDaNotaDeTeste));
    // With 105 there is no invoice result yet, so the batch's own code is returned.
    EXPECT_EQ(servico->BuscaNFe2G(Contexto(QStringLiteral("SVC-AN")), {}, QStringLiteral("351000000000012")).Codigo, 105);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

// Separates a request that went out and got no usable answer, reported as a code, from one that
// could not be sent at all, reported as an exception.
TEST(ServicosDaSefaz, SemRespostaESemEnderecoNaoSeConfundem)
{
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    auto servico = ServicoComCertificado();
    // The authority does not answer (HTTP 503, or something that is no SOAP answer): code 0, the
    // signed text kept for the recovery.
    sefaz.NaoResponder(QStringLiteral("SP"), ServicoWeb::Autorizacao);
    const nfe::Resposta r = servico->EnviaNFSincrono(Contexto(), QString::fromUtf8(NotaDeTeste()));
    EXPECT_EQ(r.Codigo, nfe::codigo::SemResposta);
    EXPECT_FALSE(r.XmlAssinado.isEmpty());
    // The stub did receive the request, so the invoice may have arrived; that is why the caller
    // gets the signed text back instead of an exception.
    EXPECT_EQ(sefaz.Pedidos().size(), 1);
    // A service code without an address, and no certificate: nothing goes out.
    EXPECT_THROW(servico->EnviaNFSincrono(Contexto(QStringLiteral("MG")), QString::fromUtf8(NotaDeTeste())), EErro);
    EXPECT_THROW(nfe::CriarServicoNFeReal()->EnviaNFSincrono(Contexto(), QString::fromUtf8(NotaDeTeste())), EErro);
    // Still the one request from before: both calls threw before reaching the network.
    EXPECT_EQ(sefaz.Pedidos().size(), 1);
    // A consultation without the taxpayer's certificate reaches the stub, which tells.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(217, kChaveDaNotaDeTeste));
    // Unlike sending, a consultation does not insist on a certificate locally, so the stub's 217
    // comes back as an ordinary answer.
    EXPECT_EQ(nfe::CriarServicoNFeReal()->ConsultaNF2G(Contexto(), kChaveDaNotaDeTeste).Codigo, 217);
    // ASSERT rather than EXPECT, because first() on an empty list is invalid.
    ASSERT_EQ(sefaz.Problemas().size(), 1);
    EXPECT_TRUE(sefaz.Problemas().first().contains(u"não apresentou o certificado")) << sefaz.Problemas().first().toStdString();
    // An address that is not https is refused as it is set.
    nfe::DefinirEnderecoDoServicoWeb(QStringLiteral("RS"), 2, ServicoWeb::Autorizacao, QStringLiteral("http://127.0.0.1:1/x"));
    // The throw is expected from the lookup; the call that sets the address stands outside the
    // macro and has to return normally.
    EXPECT_THROW(nfe::EnderecoDoServicoWeb(QStringLiteral("RS"), 2, ServicoWeb::Autorizacao), EErro);
}

}
