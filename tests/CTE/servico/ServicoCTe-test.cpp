// The CT-e component against a stub of the tax authority on 127.0.0.1: the enveloped signature
// of infCte, the set of services by state, and the reception, result, query and status calls as
// a table of scripted answers, each request's envelope, certificate and signature checked.
#include "CTE/servico/ServicoCTe.h"
#include "CTE/xml/EsquemaCTe.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/net/servidor/HttpTestServer.h"
#include "CTE/servico/AutoridadeCTe.h"
#include "CTE/xml/DocumentoDeTeste.h"

#include <QFile>
#include <QTimeZone>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

using cte::ServicoWebCTe;

// Loads the test holder's PKCS#12 again on each call, so two calls give two objects. The tests
// still compare the certificate of one with requests signed by another, which holds only while the
// test data stays the same within a run.
std::shared_ptr<const nfe::CertificadoDigital> Certificado()
{
    const auto &c = testsupport::CertificadoDoTitular();
    return nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha);
}

// Builds the test document with the given columns changed and signs it. The fixed cCT makes the
// access key the same each time, ending in 12345678 and the check digit 9, so the tests can write
// the key out as a literal. The check is an EXPECT because an ASSERT, which returns without a
// value, does not compile in a function that returns one; after a refusal the signing still runs.
QByteArray CTeAssinado(const testcte::Colunas &mudancas = {})
{
    cte::PedidoDeXmlCTe p;
    p.cCT = QStringLiteral("12345678");
    const auto r = cte::MontarXmlCTe(testcte::Documento(mudancas), p);
    EXPECT_TRUE(r.Ok()) << r.Recusa.toStdString();
    return cte::ServicoCTe(Certificado()).AssinarCTe(r.Texto);
}

using testcte::AutoridadeCTe;
using testcte::RetEnvi;
using testcte::RetRecibo;
using testcte::RetSit;
using testcte::RetStatus;

// MG has a set of services of its own in the table of states. The test that needs a state without
// services repeats these values with null letters instead.
cte::ContextoCTe Contexto() { return {QStringLiteral("MG"), QStringLiteral("31"), 2, {}}; }

TEST(ServicoCTe, SiglaDosServicosPorEstado)
{
    EXPECT_EQ(cte::SiglasDosEstados().size(), 27u);
    std::set<std::string> estados;
    // The set drops duplicates, so the second count catches a state listed twice, which the first
    // count of 27 rows would let through.
    for (const auto &s : cte::SiglasDosEstados())
        estados.insert(s.Estado);
    EXPECT_EQ(estados.size(), 27u);
    // Several states share another state's set: AP, PE and RR go to SP, and BA, DF and TO to RS.
    // EX and the empty state have none and give an empty string, which later makes the service
    // refuse before any call.
    const struct {
        const char *Estado, *Sigla;
    } casos[] = {{"AP", "SP"}, {"PE", "SP"}, {"RR", "SP"}, {"BA", "RS"}, {"DF", "RS"}, {"TO", "RS"}, {"MG", "MG"},
                 {"MS", "MS"}, {"PR", "PR"}, {"SP", "SP"}, {"RS", "RS"}, {"EX", ""},   {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(cte::SiglaWSDoEstado(QString::fromLatin1(c.Estado)).toStdString(), c.Sigla) << c.Estado;
    // Emission type 3 takes the place of the state's own set, so MG gives SCAN; with N the same
    // state keeps MG.
    EXPECT_EQ(cte::SiglaDoDocumento(QStringLiteral("3"), QStringLiteral("MG")), QStringLiteral("SCAN"));
    EXPECT_EQ(cte::SiglaDoDocumento(QStringLiteral("N"), QStringLiteral("MG")), QStringLiteral("MG"));
}

TEST(ServicoCTe, AssinaturaEnvelopadaDoInfCte)
{
    const QByteArray assinado = CTeAssinado();
    const auto v = nfe::VerificarAssinaturaXml(assinado);
    EXPECT_TRUE(v.Valida) << v.Motivo.toStdString();
    // The reference must be # followed by the Id of infCte, which is CTe and the 44 digits of the
    // key. It ties the signature to that element.
    EXPECT_TRUE(assinado.contains("<Reference URI=\"#CTe31240111222333000181570010000001231123456789\">"));
    // The messages are joined and compared with an empty string, so a failure prints what the
    // schema objected to.
    EXPECT_EQ(cte::ValidarCTe(assinado).join(u'\n').toStdString(), "");
    QByteArray mudado = assinado;
    // The replacement does nothing when its pattern is absent, and the text would then still
    // verify. The ASSERT_NE after it stops the test if the amount in the base document is ever
    // changed without changing it here.
    mudado.replace("<vTPrest>1500.00</vTPrest>", "<vTPrest>1500.01</vTPrest>");
    ASSERT_NE(mudado, assinado);
    EXPECT_FALSE(nfe::VerificarAssinaturaXml(mudado).Valida);
    // Without a certificate, signing throws EErro. The calls that talk to the authority report the
    // same lack as a code in their result instead.
    EXPECT_THROW(cte::ServicoCTe().AssinarCTe(assinado), EErro);
}

// A scripted answer per service and what comes of it.
TEST(ServicoCTe, RespostasRoteirizadasDaAutoridade)
{
    const auto certificado = Certificado();
    // The decoded certificate is what the stub compares with the one each request carries.
    const QByteArray der = QByteArray::fromBase64(certificado->CertificadoBase64());
    const QByteArray assinado = CTeAssinado();
    // Each row scripts the three services and states what the client must make of them. In the row
    // for 108 the reception is ready to answer 103, yet the send must stop at the status, return
    // 108 and leave CteStatusServico as the only call.
    const struct {
        const char *Nome;
        int Status, Recepcao, Resultado; // 0: the service does not answer
        // A CodigoDaBusca of -1 means the send failed, so there is no receipt and no query is
        // made.
        int CodigoDoEnvio, CodigoDaBusca;
        std::vector<std::string> Chamados;
    } casos[] = {
        {"recebido e autorizado", 107, 103, 100, 103, 100, {"CteStatusServico", "CteRecepcao", "CteRetRecepcao"}},
        {"recebido e denegado", 107, 103, 110, 103, 110, {"CteStatusServico", "CteRecepcao", "CteRetRecepcao"}},
        {"serviço paralisado", 108, 103, 100, 108, -1, {"CteStatusServico"}},
        {"serviço fora do ar", 0, 103, 100, cte::codigo::SemResposta, -1, {"CteStatusServico"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Nome);
        // A new stub for each case keeps its list of calls and its scripted answers apart from
        // those of the case before.
        AutoridadeCTe autoridade;
        // With 0 no answer is scripted for the status service, which is how the service that is
        // down is played; the client must report SemResposta.
        if (c.Status)
            autoridade.Responder(ServicoWebCTe::StatusServico, RetStatus(c.Status));
        autoridade.Responder(ServicoWebCTe::Recepcao, RetEnvi(c.Recepcao));
        autoridade.Responder(ServicoWebCTe::RetRecepcao, RetRecibo(c.Resultado));
        const cte::ServicoCTe servico(certificado);
        const auto envio = servico.EnviaCTe(Contexto(), assinado, 12);
        EXPECT_EQ(envio.Codigo, c.CodigoDoEnvio) << envio.Mensagem.toStdString();
        // Reception and result are two calls: the first only hands out a receipt, and the query
        // with that receipt brings the verdict. The signed text is passed again because the
        // authorised document is put together from it and the protocol.
        if (c.CodigoDaBusca >= 0) {
            EXPECT_TRUE(envio.Enviado);
            EXPECT_EQ(envio.Recibo, QStringLiteral("311000000012345"));
            const auto busca = servico.BuscaCTe(Contexto(), assinado, envio.Recibo);
            EXPECT_EQ(busca.Codigo, c.CodigoDaBusca);
            // A denied CT-e has a protocol as well, so this holds for 100 and 110 alike.
            EXPECT_EQ(busca.Protocolo, QStringLiteral("131240000000777"));
            // Only 100 yields the authorised document. A denial, 110, leaves ProcCTe empty even
            // though the query itself succeeded.
            if (c.CodigoDaBusca == cte::codigo::Autorizado) {
                EXPECT_TRUE(busca.ProcCTe.contains("<cteProc versao=\"2.00\""));
                EXPECT_TRUE(busca.ProcCTe.contains("<nProt>131240000000777</nProt>"));
                // The signature must still verify inside the wrapper, so wrapping may not alter
                // the signed content.
                EXPECT_TRUE(nfe::VerificarAssinaturaXml(busca.ProcCTe).Valida);
            } else {
                EXPECT_TRUE(busca.ProcCTe.isEmpty());
            }
        } else {
            EXPECT_FALSE(envio.Enviado);
        }
        // The whole list is compared, so a missing call, an extra one and a changed order all
        // fail.
        EXPECT_EQ(autoridade.Chamados(), c.Chamados);
        EXPECT_EQ(autoridade.Problemas(der), std::vector<std::string>{});
    }
}

TEST(ServicoCTe, NadaSaiAntesDasVerificacoes)
{
    AutoridadeCTe autoridade;
    // The stub is ready to accept, so a check that let a text through would show up as a recorded
    // call and not as a mere connection failure.
    autoridade.Responder(ServicoWebCTe::StatusServico, RetStatus(107));
    autoridade.Responder(ServicoWebCTe::Recepcao, RetEnvi(103));
    autoridade.Responder(ServicoWebCTe::Consulta, RetSit(101));
    const cte::ServicoCTe servico(Certificado());
    // A text the schema refuses, a signature that does not match, and an unsigned text.
    QByteArray mudado = CTeAssinado();
    // The number is changed after signing, so the digest no longer matches the content.
    mudado.replace("<nCT>123</nCT>", "<nCT>124</nCT>");
    // The lower-case plate passes the builder and the signing and is stopped by the schema. The
    // last text comes straight from the builder, without a signature.
    for (const QByteArray &texto : {CTeAssinado({{"Placa", "abc1234"}}), mudado,
                                    cte::MontarXmlCTe(testcte::Documento(), {QStringLiteral("1"), QStringLiteral("12345678")}).Texto}) {
        const auto r = servico.EnviaCTe(Contexto(), texto, 12);
        EXPECT_EQ(r.Codigo, cte::codigo::RecusadoAntesDoEnvio) << r.Mensagem.toStdString();
        EXPECT_FALSE(r.Enviado);
    }
    // Not even the status service was asked: the checks on the text come before the first call of
    // a send.
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
    // No set of services for the state, no certificate, a key that is not one.
    EXPECT_EQ(servico.ConsultaStatus({QString(), QStringLiteral("31"), 2, {}}).Codigo, cte::codigo::RecusadoAntesDoEnvio);
    // The status query also needs a certificate, although it carries no signed document.
    EXPECT_EQ(cte::ServicoCTe().ConsultaStatus(Contexto()).Codigo, cte::codigo::RecusadoAntesDoEnvio);
    EXPECT_EQ(servico.ConsultaCT(Contexto(), QStringLiteral("3124")).Codigo, cte::codigo::RecusadoAntesDoEnvio);
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
    // The same service object with a whole key now reaches the stub, which shows that the empty
    // list above came from the refusals. The answer 101 is reported as Cancelado.
    const auto consulta = servico.ConsultaCT(Contexto(), QStringLiteral("31240111222333000181570010000001231123456789"));
    EXPECT_EQ(consulta.Codigo, cte::codigo::Cancelado);
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{"CteConsulta"});
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(Certificado()->CertificadoBase64())), std::vector<std::string>{});
}

// Compared with the golden file beside the tests; TESSELA_GRAVAR_ESPERADOS writes it anew.
void CompararComOEsperado(const QByteArray &gerado, const QString &nome)
{
    // Without TESSELA_SOURCE_DIR the path starts at the root of the disk, no golden file is found
    // there and the comparison fails.
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/CTE/servico/golden/") + nome;
    // Being set is enough, whatever the value. In this mode the file read back is the one just
    // written, so the comparison holds by construction and the difference has to be looked at in
    // the golden file itself.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        // The ASSERT leaves only this function; the test that called it goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << esperado.toStdString();
        f.write(gerado);
    }
    // The writing QFile has gone out of scope by now, which closed and flushed it; reading sooner
    // could miss buffered bytes.
    QFile f(esperado);
    // A file that cannot be opened counts as empty text, so a missing golden file fails the
    // comparison.
    EXPECT_EQ(gerado.toStdString(), f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string()) << esperado.toStdString();
}

// The key of the test document: state 31, year and month 2401, the CNPJ 11222333000181, model 57,
// series 001, number 000000123, emission type 1, code 12345678 and check digit 9, together 44
// digits.
const QString kChaveDoServico = QStringLiteral("31240111222333000181570010000001231123456789");

// A disablement request in which only the range and the series vary, so a refusal can come only
// from those. The accents and the & in the reason exercise the UTF-8 output and the escaping.
cte::PedidoDeInutilizacaoCTe FaixaDoServico(const char *de, const char *ate, const char *serie = "1")
{
    return {QStringLiteral("31"), QStringLiteral("24"), QStringLiteral("11222333000181"), QStringLiteral("57"), QString::fromLatin1(serie),
            QString::fromLatin1(de), QString::fromLatin1(ate), QStringLiteral("Números pulados & perdidos na emissão")};
}

// The cancellation and the disablement as they are signed, byte for byte; signed, each passes the
// schema and its signature verifies, a changed byte failing.
TEST(ServicoCTe, CancelamentoEInutilizacaoPeloLeiaute)
{
    const auto canc = cte::MontarCancCTe(2, kChaveDoServico, QStringLiteral("131240000000777"), QStringLiteral("Frete lançado em duplicidade <erro>"));
    ASSERT_TRUE(canc.Recusa.isEmpty()) << canc.Recusa.toStdString();
    CompararComOEsperado(canc.Texto, QStringLiteral("cancCTe.xml"));
    const auto inut = cte::MontarInutCTe(2, FaixaDoServico("5", "7"));
    ASSERT_TRUE(inut.Recusa.isEmpty()) << inut.Recusa.toStdString();
    CompararComOEsperado(inut.Texto, QStringLiteral("inutCTe.xml"));
    // The Id is ID, state 31, the CNPJ, model 57, series 001 and both ends of the range padded to
    // nine digits: 5 becomes 000000005 and 7 becomes 000000007. The year 24 of the request is not
    // part of it.
    EXPECT_TRUE(inut.Texto.contains("<infInut Id=\"ID311122233300018157001000000005000000007\">"));
    const auto certificado = Certificado();
    // The second member names the element to be signed, which differs between the two documents.
    for (const auto &[texto, grupo] : {std::pair{canc.Texto, "infCanc"}, std::pair{inut.Texto, "infInut"}}) {
        SCOPED_TRACE(grupo);
        const QByteArray assinado = nfe::AssinarXml(texto, QString::fromLatin1(grupo), *certificado);
        EXPECT_TRUE(nfe::VerificarAssinaturaXml(assinado).Valida);
        EXPECT_EQ(cte::ValidarCTe(assinado).join(u'\n').toStdString(), "");
        // unsigned, the schema refuses it
        EXPECT_FALSE(cte::ValidarCTe(texto).isEmpty());
        QByteArray mudado = assinado;
        // Changes the environment within the signed group. As with the CT-e, the ASSERT_NE proves
        // that the pattern was found.
        mudado.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
        ASSERT_NE(mudado, assinado);
        EXPECT_FALSE(nfe::VerificarAssinaturaXml(mudado).Valida);
    }
}

// What does not fit is refused before anything goes out.
TEST(ServicoCTe, CancelamentoEInutilizacaoRecusadosAntesDoEnvio)
{
    AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::Cancelamento, testcte::RetCanc(101));
    autoridade.Responder(ServicoWebCTe::Inutilizacao, testcte::RetInut(102));
    const cte::ServicoCTe servico(Certificado());
    const QString justa = QStringLiteral("Frete lançado em duplicidade");
    // A null pointer stands for the valid key or reason, so each row has a single fault. The short
    // key has 43 digits, the wrong digit is 0 where 9 is due, and the short protocol has 14 digits
    // instead of 15. The short reason is padded with blanks to 15 characters but holds only five
    // of text: blanks do not make up the length.
    const struct {
        const char *Nome, *Chave, *Protocolo, *Justificativa;
    } cancelamentos[] = {
        {"chave curta", "3124011122233300018157001000000123112345678", "131240000000777", nullptr},
        {"dígito errado", "31240111222333000181570010000001231123456780", "131240000000777", nullptr},
        {"protocolo curto", nullptr, "13124000000077", nullptr},
        {"justificativa curta", nullptr, "131240000000777", "    curta      "},
    };
    for (const auto &c : cancelamentos) {
        const auto r = servico.CancelaCT(Contexto(), c.Chave ? QString::fromLatin1(c.Chave) : kChaveDoServico, QString::fromLatin1(c.Protocolo),
                                         c.Justificativa ? QString::fromUtf8(c.Justificativa) : justa);
        EXPECT_EQ(r.Codigo, cte::codigo::RecusadoAntesDoEnvio) << c.Nome;
        EXPECT_FALSE(r.Enviado) << c.Nome;
    }
    // The size of a range counts both ends: 1 to 1001 is 1001 numbers and is refused, while 1 to
    // 1000 is exactly 1000 and is accepted further down.
    const struct {
        const char *Nome, *De, *Ate, *Serie;
    } faixas[] = {{"invertida", "7", "5", "1"}, {"de 1.001 números", "1", "1001", "1"}, {"número zero", "0", "5", "1"},
                  {"série de 4 dígitos", "1", "2", "1000"}, {"não numérica", "a", "2", "1"}};
    for (const auto &f : faixas) {
        const auto r = servico.InutilizaNroCT(Contexto(), FaixaDoServico(f.De, f.Ate, f.Serie));
        EXPECT_EQ(r.Codigo, cte::codigo::RecusadoAntesDoEnvio) << f.Nome;
    }
    EXPECT_EQ(cte::ServicoCTe().InutilizaNroCT(Contexto(), FaixaDoServico("5", "7")).Codigo, cte::codigo::RecusadoAntesDoEnvio);
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
    // the largest range goes
    EXPECT_EQ(servico.InutilizaNroCT(Contexto(), FaixaDoServico("1", "1000")).Codigo, cte::codigo::Inutilizado);
    const auto canc = servico.CancelaCT(Contexto(), kChaveDoServico, QStringLiteral("131240000000777"), justa);
    EXPECT_EQ(canc.Codigo, cte::codigo::Cancelado);
    EXPECT_EQ(canc.Protocolo, QStringLiteral("131240000000888"));
    EXPECT_TRUE(canc.ProcCTe.contains("<procCancCTe versao=\"2.00\"") && canc.ProcCTe.contains("<retCancCTe") &&
                nfe::VerificarAssinaturaXml(canc.ProcCTe).Valida);
    // Only the two accepted requests arrived, in the order they were made. Neither asks the status
    // service first, unlike the sending of a CT-e.
    EXPECT_EQ(autoridade.Chamados(), (std::vector<std::string>{"CteInutilizacao", "CteCancelamento"}));
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(Certificado()->CertificadoBase64())), std::vector<std::string>{});
}

// The correction letter as it is signed, byte for byte; signed it passes the schema and its
// signature verifies; what does not fit goes nowhere; 135 brings the event's document.
TEST(ServicoCTe, CartaDeCorrecao)
{
    // A fixed time at three hours behind UTC. The golden file would change with each run if the
    // clock were used, and with the machine if its time zone were.
    const QDateTime momento(QDate(2024, 1, 16), QTime(9, 30), QTimeZone(-3 * 3600));
    const auto cce = cte::MontarCCeCTe(2, QStringLiteral("31"), QStringLiteral("11222333000181"), kChaveDoServico, 1,
                                       QStringLiteral("Peso bruto correto: 12.500 kg & 3 volumes"), momento);
    ASSERT_TRUE(cce.Recusa.isEmpty()) << cce.Recusa.toStdString();
    CompararComOEsperado(cce.Texto, QStringLiteral("eventoCTe-cce.xml"));
    const QByteArray assinado = nfe::AssinarXml(cce.Texto, QStringLiteral("infEvento"), *Certificado());
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(assinado).Valida);
    EXPECT_EQ(cte::ValidarCTe(assinado).join(u'\n').toStdString(), "");

    AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::RecepcaoEvento, testcte::RetEvento(135));
    const cte::ServicoCTe servico(Certificado());
    const QString texto = QStringLiteral("Peso bruto correto: 12.500 kg");
    // The first two rows have a good text with the sequence numbers 21 and 0, both out of range.
    // The last has a good sequence but only 12 characters of text.
    for (const auto &[seq, t] : {std::pair{21, texto}, std::pair{0, texto}, std::pair{1, QStringLiteral("curto demais")}})
        EXPECT_EQ(servico.EnviaCCe(Contexto(), QStringLiteral("11222333000181"), kChaveDoServico, seq, t, momento).Codigo, cte::codigo::RecusadoAntesDoEnvio)
            << seq;
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
    const auto r = servico.EnviaCCe(Contexto(), QStringLiteral("11222333000181"), kChaveDoServico, 1, texto, momento);
    EXPECT_EQ(r.Codigo, cte::codigo::EventoRegistrado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Protocolo, QStringLiteral("131240000001000"));
    // The event's document is of version 1.00, while those of the CT-e and of the cancellation are
    // of 2.00. The signature must verify inside this wrapper too.
    EXPECT_TRUE(r.ProcCTe.contains("<procEventoCTe versao=\"1.00\"") && r.ProcCTe.contains("<retEventoCTe") &&
                nfe::VerificarAssinaturaXml(r.ProcCTe).Valida);
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{"CteRecepcaoEvento"});
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(Certificado()->CertificadoBase64())), std::vector<std::string>{});
}

} // namespace

namespace {

// The signed CT-e out of what a record may hold: itself, its batch, its authorised document.
TEST(ServicoCTe, CTeDoTextoGuardado)
{
    // The smallest text that will do: neither the Id nor the empty signature is valid, since the
    // extraction does not check them. The variable does not get in the way of cte:: below, because
    // a name before :: is looked up only among namespaces and types.
    const QByteArray cte = "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe1\"/><Signature/></CTe>";
    // The CT-e must come out byte for byte, without the XML declaration, the wrapper or the line
    // ends around it. A text with no CT-e inside comes back unchanged, not empty, so the caller
    // cannot tell from emptiness that none was found.
    const struct {
        const char *Nome;
        QByteArray Texto, Esperado;
    } casos[] = {
        {"o próprio", cte, cte},
        {"no lote", "<enviCTe versao=\"2.00\"><idLote>7</idLote>" + cte + "</enviCTe>", cte},
        {"no autorizado", "<?xml version=\"1.0\"?>\r\n<cteProc versao=\"2.00\">" + cte + "<protCTe/></cteProc>\r\n", cte},
        {"lote sem CT-e", "<enviCTe><idLote>7</idLote></enviCTe>", "<enviCTe><idLote>7</idLote></enviCTe>"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cte::ServicoCTe::CTeDoTexto(c.Texto), c.Esperado) << c.Nome;
    // an authorised document made from a batch holds the CT-e once, not the batch
    const QByteArray proc = cte::ServicoCTe::CriaProcCTe(casos[1].Texto, "<protCTe/>");
    EXPECT_EQ(proc.count("<CTe "), 1);
    EXPECT_FALSE(proc.contains("enviCTe"));
}

} // namespace
