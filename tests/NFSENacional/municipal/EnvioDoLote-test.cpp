// "Enviar RPS" and "Buscar Resultado" of the municipal desk on a real company against a stub of
// the city's service on 127.0.0.1: the batch generated, signed (the signature verified), sent and
// its protocol kept; the situation and the batch asked, and the issued NFS-e recorded; a refusal
// and no answer in time leave the row where it was.
#include "NFSENacional/municipal/EnvioDoLote.h"
#include "NFSENacional/municipal/GeracaoDoLote.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/net/servidor/HttpTestServer.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"
#include "tests/nfe/support/CertificadoDeTeste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfsenacional::municipal;

namespace {

// Stands in for the city while it is in scope. The server is built in the initializer list because
// the constructor body needs its authority file and base address to point the program at it.
class Prefeitura {
public:
    Prefeitura() : servidor_([] {
        httptest::Options o;
        // The client certificate has to be asked for in the handshake, or the requests would carry
        // none for the first test to compare.
        o.askClientCertificate = true;
        return o;
    }())
    {
        nfe::DefinirAutoridadesDosServicosWeb(servidor_.caFile());
        // The 2 is the same value that the tests pass as the last number to the sending and
        // querying calls, which is how those calls reach this address.
        DefinirEnderecoDoServicoMunicipal(2, servidor_.baseUrl() + QStringLiteral("/nfse"));
    }
    // The addresses are set through free functions, outside this object, so they are cleared when
    // the stub goes and its port no longer answers.
    ~Prefeitura() { nfe::LimparEnderecosDosServicosWeb(); }
    // The operation becomes the end of the path, as in "/nfse/RecepcionarLoteRps", so each one has
    // its own answer. The HTTP status stays 200 even for a refusal, which is told by the body
    // alone.
    void Responder(const QByteArray &operacao, const QByteArray &corpo, int demoraMs = 0)
    {
        httptest::Reply r;
        r.status = 200;
        r.headers = {{"Content-Type", "text/xml"}};
        r.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + corpo + "</soap:Body></soap:Envelope>";
        r.delayMs = demoraMs;
        servidor_.setReply("/nfse/" + operacao, r);
    }
    QList<httptest::Request> Pedidos() const { return servidor_.requests(); }

private:
    httptest::Server servidor_;
};

class EnvioDoLote : public testnfse::NotaDeServicoNoBanco {
protected:
    void SetUp() override
    {
        NotaDeServicoNoBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns here without stopping this method, and
        // the company may not be open; going on would use a null ModuloDados.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // Sending needs a batch already generated, so each test starts with document 123 at status
        // "3".
        GerarLoteDoDocumento(ModuloDados->Empresa, {123, pasta_.path()});
    }
    // Gives the first field of the first row, trimmed. No row gives an empty string, which callers
    // can't tell from an empty value.
    static QString Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QString() : d.field(0).asString().trimmed();
    }
    // Puts status, protocol and note number in one string, such as "4|PRT-77|0", so that one
    // comparison shows the whole state. The batch queries have no filter and count on a single
    // row; coalesce turns a note not yet issued into 0.
    static QString Linha()
    {
        return Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")) + u'|' + Valor(QStringLiteral("select Protocolo from LoteEnvioNFE")) +
               u'|' + Valor(QStringLiteral("select coalesce(NUMDOC, 0) from DOCREC where NUMINT = 123"));
    }
    // The time limit is in seconds; the no-answer test lowers it to 1 to stay under the stub's
    // delay.
    ServicoNFSeMunicipal Servico(int tempo = 5) const
    {
        const auto &c = testsupport::CertificadoDoTitular();
        return ServicoNFSeMunicipal(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha), tempo);
    }
    QTemporaryDir pasta_;
};

TEST_F(EnvioDoLote, EnviadoConsultadoEEmitido)
{
    Prefeitura prefeitura;
    // All three operations are prepared beforehand: the sending uses the first, and fetching the
    // result uses the other two.
    prefeitura.Responder("RecepcionarLoteRps", "<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><Protocolo>PRT-77</Protocolo></EnviarLoteRpsResposta>");
    prefeitura.Responder("ConsultarSituacaoLoteRps", "<ConsultarSituacaoLoteRpsResposta><Situacao>4</Situacao></ConsultarSituacaoLoteRpsResposta>");
    prefeitura.Responder("ConsultarLoteRps", "<ConsultarLoteRpsResposta><Nfse><InfNfse><Numero>202600000000042</Numero>"
                                             "<CodigoVerificacao>AB12CD34E</CodigoVerificacao></InfNfse></Nfse></ConsultarLoteRpsResposta>");
    const ResultadoDoPassoMunicipal envio = EnviarLoteDoDocumento(ModuloDados->Empresa, Servico(), 123, 2);
    EXPECT_EQ(envio.Painel.value(1), QStringLiteral("Lote enviado e protocolo gerado com sucesso"));
    // Sending moves the row from "3" to "4" and keeps the protocol, but the note has no number
    // yet.
    EXPECT_EQ(Linha(), QStringLiteral("4|PRT-77|0"));
    ASSERT_EQ(prefeitura.Pedidos().size(), 1);
    const httptest::Request &pedido = prefeitura.Pedidos().front();
    // The certificate shown in the TLS connection must be the holder's, the same one the service
    // was given for signing.
    EXPECT_EQ(pedido.clientCertificate.toBase64(), testsupport::CertificadoDoTitular().CertificadoBase64);
    // the batch inside the envelope, signed and verifying
    QByteArray lote = pedido.body.mid(pedido.body.indexOf("<EnviarLoteRpsEnvio"));
    // Cuts the batch out of the SOAP envelope, from its opening tag up to the end of the body, so
    // that the signature is verified on the batch as a document of its own.
    lote = lote.left(lote.indexOf("</soap:Body>"));
    const nfe::VerificacaoDaAssinatura v = nfe::VerificarAssinaturaXml(lote);
    EXPECT_TRUE(v.Valida) << v.Motivo.toStdString();

    const ResultadoDoPassoMunicipal resultado = BuscarResultadoDoDocumento(ModuloDados->Empresa, Servico(), 123, 2);
    EXPECT_EQ(resultado.Status, QStringLiteral("5"));
    EXPECT_EQ(resultado.Painel.value(1), QString::fromUtf8("Nota Fiscal Eletrônica gerada com sucesso"));
    // The city's number 202600000000042 is recorded in NUMDOC as 42, without the year and the
    // zeros in front.
    EXPECT_EQ(Linha(), QStringLiteral("5|PRT-77|42"));
    // One request for the sending and two for the result: the situation first, then the batch. The
    // protocol in the second request comes from the row, as the call is not given it.
    ASSERT_EQ(prefeitura.Pedidos().size(), 3);
    EXPECT_TRUE(prefeitura.Pedidos().at(1).body.contains("<Protocolo>PRT-77</Protocolo>"));
    EXPECT_TRUE(prefeitura.Pedidos().at(1).body.contains("<Cnpj>11222333000181</Cnpj>"));
}

// The city's protocols run longer than the NF-e's 15 characters: the row takes them on a strict
// engine too, up to the column's 50.
TEST_F(EnvioDoLote, UmProtocoloLongoFicaNaLinha)
{
    const QString protocolo = QStringLiteral("2026031006200112223330001810000000012345");
    // The first protocol has 40 characters and fits whole; the second has 66, so the row must keep
    // the first 50, ending in "J".
    for (const QString &enviado : {protocolo, protocolo + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}) {
        // The first pass leaves the row at "4" with a protocol, so it is put back to "3" for the
        // second one to be sent.
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '3', Protocolo = null"));
        Prefeitura prefeitura;
        prefeitura.Responder("RecepcionarLoteRps", "<EnviarLoteRpsResposta><Protocolo>" + enviado.toLatin1() + "</Protocolo></EnviarLoteRpsResposta>");
        const ResultadoDoPassoMunicipal r = EnviarLoteDoDocumento(ModuloDados->Empresa, Servico(), 123, 2);
        EXPECT_EQ(r.Status, QStringLiteral("4")) << enviado.toStdString();
        EXPECT_EQ(Linha(), QStringLiteral("4|%1|0").arg(enviado.left(50))) << enviado.toStdString();
    }
}

TEST_F(EnvioDoLote, RecusaESemRespostaNaoMudamALinha)
{
    {
        // Each block has its own stub, and the first is gone before the second sets its address;
        // in the other order its destructor would clear the new one.
        Prefeitura prefeitura;
        prefeitura.Responder("RecepcionarLoteRps", "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo>"
                                                   "<Mensagem>RPS já informado</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>");
        const ResultadoDoPassoMunicipal r = EnviarLoteDoDocumento(ModuloDados->Empresa, Servico(), 123, 2);
        EXPECT_EQ(r.Painel.value(1), QStringLiteral("Ocorreram problemas com o lote enviado."));
        EXPECT_EQ(r.Painel.value(2), QString::fromUtf8("E10 - RPS já informado"));
        // Still at "3" with no protocol, the row can be sent again, and the next block does so.
        EXPECT_EQ(Linha(), QStringLiteral("3||0"));
    }
    {
        Prefeitura prefeitura;
        // The answer would bring a protocol, but it takes 3 seconds against a limit of 1. The row
        // must not show "P".
        prefeitura.Responder("RecepcionarLoteRps", "<EnviarLoteRpsResposta><Protocolo>P</Protocolo></EnviarLoteRpsResposta>", 3000);
        const ResultadoDoPassoMunicipal r = EnviarLoteDoDocumento(ModuloDados->Empresa, Servico(1), 123, 2);
        EXPECT_TRUE(r.Painel.value(0).startsWith(QStringLiteral("Sem resposta de 127.0.0.1"))) << r.Painel.value(0).toStdString();
        EXPECT_EQ(Linha(), QStringLiteral("3||0"));
    }
    // a batch not sent has no result to fetch
    EXPECT_THROW(BuscarResultadoDoDocumento(ModuloDados->Empresa, Servico(), 123, 2), EErro);
}

// A query that finds the NFS-e cancelled at the city records it, once, from "5".
TEST_F(EnvioDoLote, AConsultaQueAchaCanceladaRegistraOCancelamento)
{
    // The row is taken straight to "5", since this test needs an issued note and not the sending
    // that leads to it.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '5'"));
    Prefeitura prefeitura;
    // The cancellation comes beside the Nfse element, not inside it, and its presence is what
    // makes the note count as cancelled.
    prefeitura.Responder("ConsultarNfsePorRps", "<Nfse><InfNfse><Numero>202600000000042</Numero><CodigoVerificacao>CV</CodigoVerificacao></InfNfse>"
                                                "</Nfse><NfseCancelamento><CodigoCancelamento>2</CodigoCancelamento></NfseCancelamento>");
    const QDateTime agora(QDate(2026, 3, 11), QTime(10, 0));
    const ResultadoDoPassoMunicipal r = ConsultarNfseDoDocumento(ModuloDados->Empresa, Servico(), 123, 2, agora);
    EXPECT_EQ(r.Status, QStringLiteral("6"));
    EXPECT_EQ(r.Painel.value(1), QStringLiteral("Nota Fiscal encontra-se CANCELADA na base da Prefeitura"));
    EXPECT_EQ(r.Painel.value(2), QString::fromUtf8("Número: 202600000000042 - Código de Verificação: CV"));
    // The justification stored is the city's cancellation code, the 2 of the answer above.
    EXPECT_EQ(Valor(QStringLiteral("select JustificativaCancelamento from LoteEnvioNFE")), QStringLiteral("2"));
    // The query identifies the RPS by the document's own number, series and type, not by the
    // number of the note.
    EXPECT_TRUE(prefeitura.Pedidos().front().body.contains("<Numero>123</Numero><Serie>1</Serie><Tipo>1</Tipo>"));
    // the cancellation is the city's answer alone: a row not issued is not cancelled here
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '3'"));
    EXPECT_THROW(ConsultarNfseDoDocumento(ModuloDados->Empresa, Servico(), 123, 2, agora), EErro);
    EXPECT_THROW(CancelarNfseDoDocumento(ModuloDados->Empresa, Servico(), 123, 2, QStringLiteral("3118601"), agora), EErro);
    // Still one request: both refusals came before anything was sent to the city.
    EXPECT_EQ(prefeitura.Pedidos().size(), 1);
}

} // namespace
