// "Enviar" and "Buscar Resultado" of the layout 2.00 desk on a real company against the stub
// authority on 127.0.0.1: the receipt, the authorisation and its distribution file byte for
// byte, the answers that move the record, the file written after the record.
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/NotaDeTeste.h"
#include "nfe/support/NotaNoBanco.h"
#include "nfe/v2/EnvioNfeV2.h"

#include <QDir>
#include <QFile>

// named: the folder's tests are built as one file
namespace testes_envio_nfe_v2 {

using testsupport::AutoridadeFalsa;
using nfe::ServicoWeb;

// Builds the stub's answer to a sending. Just code 103 carries the infRec block with receipt
// 351000000000777, the number the tests later look for in Recibo and in the nRec of the fetch;
// with 108, 204 or 215 the answer has no receipt at all.
QByteArray RetEnviNFe(int cStat, const char *motivo)
{
    // The reason goes into the XML as it is, without escaping, so a text passed here must hold no
    // "<" or "&".
    return "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cStat>" +
           QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF>" +
           (cStat == 103 ? QByteArray("<infRec><nRec>351000000000777</nRec><dhRecbto>2026-03-05T10:15:00-03:00</dhRecbto><tMed>1</tMed></infRec>")
                         : QByteArray()) +
           "</retEnviNFe>";
}

// Reads a whole file. One that cannot be opened gives "<ausente>" instead of an empty text, so a
// file that was never written cannot pass for an empty one in a comparison.
QByteArray Ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The note the builder writes on layout 2.00, and its key: what the send checks before it leaves.
const QString kChaveV2 = QStringLiteral("35150612345678000195550010000001231000045688");

// The golden files are found through TESSELA_SOURCE_DIR, which must name the source tree when the
// tests run. If it is unset the path starts at "/tests" and the comparison meets the "<ausente>"
// of Ler.
QByteArray Golden(const char *nome)
{
    return Ler(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/nfe/v2/golden/") + QString::fromUtf8(nome));
}

// Gives each test one record, ID 12, in status "1" with the unsigned golden note, an empty folder
// for signed batches and a stub that attends SP. The tests set the answers on the stub, call the
// desk's functions and read the outcome back from the database, the folders and the stub's list of
// requests.
class EnvioNfeV2 : public testsupport::NotaNoBanco {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure inside a called SetUp returns from that function alone, so it
        // has to be asked about here before the database is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // Document 1 points at record 12 through ID_DadosNFE20; that is the same 12 used by
        // Registro, Pedido and Coluna.
        PrepararEmpresa(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (8, 'Silva', '12345678000195')"),
                        "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, ID_DadosNFE20) values (1, 'Venda', 8, '001', '2026-03-02 00:00:00', 12)");
        // PrepararEmpresa can fail with an ASSERT of its own, which would not stop this function.
        if (HasFatalFailure())
            return;
        // The folder is created here because tests list it and expect files in it.
        assinadas = tmp.caminho(QStringLiteral("assinadas"));
        QDir().mkpath(assinadas);
        Registro("1");
        PrepararServico();
        // The state given here has to match SiglaDaFilial in Pedido and the first argument of the
        // answers set in the tests.
        sefaz.Atender(QStringLiteral("SP"));
    }
    // Puts the record back to a known start: what an earlier step left in the receipt, protocol,
    // code or message goes with the deleted row. Tests call it again between cases, since a case
    // may end in a status such as "7" or "9" from which the next could not begin.
    static void Registro(const char *status)
    {
        // The delete has no filter, so the table holds one row afterwards; the updates without a
        // "where" further down count on that.
        Executar(QStringLiteral("delete from LoteEnvioNFE"));
        // The statement is read as UTF-8 for the accented column name, and the list fills :p0, :p1
        // and :p2 in order: status, key, text.
        Executar(QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, XML_Envio, [Contigência]) values (12, :p0, :p1, :p2, 'N')"),
                 {QString::fromLatin1(status), kChaveV2, QString::fromUtf8(Golden("venda-completa.xml"))});
    }
    // Returns a fresh request on each call, so a test can blank or change a folder in its own
    // copy. Ambiente 2 agrees with the tpAmb 2 of the stub's answer to the sending.
    nfe::v2::PedidoDoEnvioV2 Pedido() const
    {
        nfe::v2::PedidoDoEnvioV2 p;
        p.IdDadosNfe = 12;
        p.SiglaDaFilial = QStringLiteral("SP");
        p.Contexto.Ambiente = 2;
        p.PastaDasAssinadas = assinadas;
        p.PastaDasAutorizadas = autorizadas;
        return p;
    }
    // Asks the database anew on each call, so it shows what was stored and not what a function
    // returned. The brackets let any column name through. A null comes back as an empty string, so
    // isEmpty() does not tell the two apart.
    static QString Coluna(const char *coluna)
    {
        return Valor(QString::fromUtf8("select [%1] from LoteEnvioNFE where ID_DadosNFE = 12").arg(QString::fromUtf8(coluna))).toString();
    }
    QString assinadas;
    // A member, so each test gets its own stub: googletest builds a new fixture per test and the
    // list of requests starts empty.
    AutoridadeFalsa sefaz;
};

// Follows one record through its whole course: "1", sent and given a receipt at "4", fetched and
// authorised at "5". The steps share the record, so their order matters: the refused second
// sending needs the "4" of the first, and the fetch needs its receipt.
TEST_F(EnvioNfeV2, ReciboDepoisAutorizacaoEArquivoByteAByte)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(103, "Lote recebido com sucesso"));
    const auto envio = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    // Both texts must be empty: Recusa tells that the request was turned down, Erro that something
    // failed on the way. The rest of the test makes no sense without the sending, hence ASSERT.
    ASSERT_TRUE(envio.Recusa.isEmpty() && envio.Erro.isEmpty()) << envio.Recusa.toStdString() << envio.Erro.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("4"));
    EXPECT_EQ(Coluna("Recibo"), QStringLiteral("351000000000777"));
    // After the sending the column holds the signed batch in place of the bare note the record
    // began with.
    const QString lote = Coluna("XML_Envio");
    EXPECT_TRUE(lote.contains(QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"))) << lote.left(200).toStdString();
    EXPECT_FALSE(lote.contains(QStringLiteral("indSinc")));
    // The batch number is the record's ID filled with zeros to fifteen digits: 12 becomes
    // 000000000000012.
    EXPECT_TRUE(lote.contains(QStringLiteral("<idLote>000000000000012</idLote>")));
    // The file and the column must be the same text, byte for byte once the column is put in
    // UTF-8.
    EXPECT_EQ(Ler(QDir(assinadas).filePath(kChaveV2 + QStringLiteral("-env-lot.xml"))), lote.toUtf8());
    // the signed text verifies; a changed byte of the invoice does not
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(lote.toUtf8()).Valida) << nfe::VerificarAssinaturaXml(lote.toUtf8()).Motivo.toStdString();
    QByteArray alterado = lote.toUtf8();
    // indexOf gives -1 when the tag is missing; the check below keeps the change from landing on
    // some other byte.
    const qsizetype nnf = alterado.indexOf("<nNF>");
    ASSERT_GT(nnf, 0);
    // "<nNF>" is five characters long, so nnf + 5 is the first digit of the number. A 9 becomes 8
    // and anything else becomes 9: the byte is sure to differ and the XML stays well formed, which
    // leaves the signature as the reason for the failure.
    alterado[nnf + 5] = alterado[nnf + 5] == '9' ? '8' : '9';
    EXPECT_FALSE(nfe::VerificarAssinaturaXml(alterado).Valida);
    EXPECT_EQ(envio.Painel.value(0), QStringLiteral("msgResultado:"));
    EXPECT_EQ(envio.Painel.size(), 6);

    // sent once, it is not sent again
    const auto outra = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_EQ(outra.Recusa, QString::fromUtf8(nfe::v2::kEnvioNaoPermitidoV2));

    // Two codes at two levels: 104 says the batch was processed, 100 that the note in it was
    // authorised.
    const QByteArray resposta = AutoridadeFalsa::RetConsReciNFe(104, 100, kChaveV2);
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2, resposta);
    const auto busca = nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, Pedido());
    ASSERT_TRUE(busca.Recusa.isEmpty() && busca.Erro.isEmpty()) << busca.Recusa.toStdString() << busca.Erro.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    // What is kept is the note's own code, 100, and not the 104 of the batch around it.
    EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("100"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("135260000000123"));
    // Compared as a date and not through Coluna, so the way the driver would write it as text does
    // not count.
    EXPECT_EQ(Valor(QStringLiteral("select DataProtocolo from LoteEnvioNFE where ID_DadosNFE = 12")).toDateTime(),
              QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)));
    EXPECT_EQ(busca.Painel.value(4), QStringLiteral("Busca realizada com sucesso"));
    const QByteArray lido = lote.toUtf8();
    // Cuts the invoice out of the batch, from its opening tag to the end of its closing one; the 6
    // is the length of "</NFe>". Searching for "<NFe" does not stop at "<enviNFe", where the
    // bracket is followed by other letters.
    const QByteArray nota = lido.mid(lido.indexOf("<NFe"), lido.lastIndexOf("</NFe>") + 6 - lido.indexOf("<NFe"));
    // The 10 is the length of "</protNFe>". The piece starts exactly at "<protNFe", eight
    // characters, so the insertion at 8 falls right after the element's name and before any
    // attribute.
    QByteArray protocolo = resposta.mid(resposta.indexOf("<protNFe"), resposta.indexOf("</protNFe>") + 10 - resposta.indexOf("<protNFe"));
    // taken out of its answer, the protocol carries the namespace it stood in
    protocolo.insert(8, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    // The expected text is put together from the bytes stored at the sending and those the stub
    // answered, with CRLF between the parts. A rewrite of the invoice on the way, even an
    // equivalent one, would show here.
    const QByteArray esperado = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">\r\n" +
                                nota + "\r\n" + protocolo + "\r\n</nfeProc>\r\n";
    EXPECT_EQ(Coluna("XML_Envio").toUtf8(), esperado);
    EXPECT_EQ(Ler(QDir(autorizadas).filePath(kChaveV2 + QStringLiteral("-procNFe.xml"))), esperado);
    // The invoice's signature has to survive the change of wrapper. nfeProc declares the same
    // default namespace as enviNFe and no other, so the canonical form of the signed part does not
    // change.
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(esperado).Valida);

    const QList<testsupport::PedidoAAutoridade> pedidos = sefaz.Pedidos();
    // One sending and one fetch: the refused second sending left no request.
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_TRUE(pedidos[1].Mensagem.contains("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"));
    EXPECT_TRUE(pedidos[1].Mensagem.contains("<nRec>351000000000777</nRec>"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

// Runs the answers that do not follow the plain course, first to the sending and then to the
// fetch, and ends with the table that turns a code into a status.
TEST_F(EnvioNfeV2, CadaRespostaMoveORegistro)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // paralysed: the note may be sent again
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(108, "Servico Paralisado Momentaneamente"));
    // Code 108 leads to "3", and the next sending starts from that very record without a reset,
    // which proves that "3" can be sent.
    auto r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("3"));
    EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("108"));
    EXPECT_TRUE(Coluna("Motivo").contains(QStringLiteral("Servico Paralisado Momentaneamente"))) << Coluna("Motivo").toStdString();
    // the authority holds it already, its query authorised: "5" without fetching
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(204, "Duplicidade de NF-e"));
    // This second answer is needed because a 204 makes the sending ask for the note by its key
    // within the same call.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(100, kChaveV2));
    r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_TRUE(r.Recusa.isEmpty()) << r.Recusa.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    // The code kept is the 100 of the query and not the 204 of the sending; the protocol and its
    // date come from the query too.
    EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("100"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("135260000000123"));
    EXPECT_EQ(r.Aviso, QString::fromUtf8(nfe::v2::kAutorizadaComProcNFeV2));
    EXPECT_EQ(Valor(QStringLiteral("select DataProtocolo from LoteEnvioNFE where ID_DadosNFE = 12")).toDateTime(),
              QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)));
    // No fetch took place, so the distribution text was built by the sending itself, from the
    // query's protocol.
    EXPECT_TRUE(Coluna("XML_Envio").contains(QStringLiteral("<nfeProc ")));
    EXPECT_EQ(Ler(QDir(autorizadas).filePath(kChaveV2 + QStringLiteral("-procNFe.xml"))), Coluna("XML_Envio").toUtf8());

    // the fetch's answers, each from a record in "4"
    const struct {
        int cStat; // -1: no answer at all
        const char *status;
    } casos[] = {{105, "4"}, {106, "9"}, {108, "4"}, {301, "7"}, {999, "9"}, {-1, "4"}};
    // An answer that settles nothing (105, 108) or no answer at all leaves the record in "4",
    // where it can be fetched again; 106 and 999 end it at "9", 301 at "7".
    for (const auto &c : casos) {
        Registro("4");
        if (c.cStat < 0)
            sefaz.NaoResponder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2);
        else
            sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2, AutoridadeFalsa::RetConsReciNFe(c.cStat, 0, kChaveV2));
        const auto b = nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, Pedido());
        // A bad answer, or none, is not a refusal: Recusa stays empty once the fetch was allowed
        // to go out.
        EXPECT_TRUE(b.Recusa.isEmpty()) << c.cStat;
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.status)) << c.cStat;
    }
    // Status "6" may not be fetched, and the refusal comes back as its own message.
    Registro("6");
    EXPECT_EQ(nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, Pedido()).Recusa, QString::fromUtf8(nfe::v2::kBuscaNaoPermitidaV2));
    // Calls the mapping directly for codes that would be tedious to play through the stub. 204
    // gives an empty status, and the edges matter: 999 is still a rejection at "9", while 0 and
    // 1000 fall outside the codes and keep "4".
    const std::pair<int, const char *> tabela[] = {{100, "5"}, {105, "4"}, {108, "4"}, {109, "4"}, {106, "9"}, {204, ""},
                                                   {301, "7"}, {302, "7"}, {200, "9"}, {999, "9"}, {0, "4"}, {1000, "4"}};
    for (const auto &[cStat, status] : tabela)
        EXPECT_EQ(nfe::v2::StatusDaBuscaV2(cStat), QString::fromLatin1(status)) << cStat;
}

// Any other answer to the sending asks the authority for the note by its key: a denial there
// ends it at "7", any other answer at "9"; either way the code and the message kept are the
// sending's, and no protocol is taken.
TEST_F(EnvioNfeV2, OutraRespostaDoEnvioPerguntaPelaNota)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // Here consulta is the code answered to the query by key, with -1 for no answer; the sending
    // gets 215 in all three cases.
    const struct {
        int consulta;
        const char *status;
    } casos[] = {{110, "7"}, {217, "9"}, {-1, "9"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.consulta);
        // The case before left the record at "7" or "9", so it is set back to a status that may be
        // sent.
        Registro("1");
        sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(215, "Rejeicao: Falha no schema XML"));
        if (c.consulta < 0)
            sefaz.NaoResponder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo);
        else
            sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(c.consulta, kChaveV2));
        // The stub's list grows through the loop, so the count is taken before each call and
        // compared after it: 0 then 2, 2 then 4, 4 then 6. The query left without an answer is
        // counted as well.
        const qsizetype antes = sefaz.Pedidos().size();
        const auto r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
        EXPECT_TRUE(r.Recusa.isEmpty()) << r.Recusa.toStdString();
        EXPECT_TRUE(r.Aviso.isEmpty()) << r.Aviso.toStdString();
        EXPECT_EQ(r.StatusInterno, QString::fromLatin1(c.status));
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.status));
        // The 215 must remain whatever the query said; a 110 or 217 here would mean the query had
        // overwritten the reason for the rejection.
        EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("215"));
        EXPECT_TRUE(Coluna("Motivo").contains(QStringLiteral("Falha no schema XML"))) << Coluna("Motivo").toStdString();
        EXPECT_TRUE(Coluna("Protocolo").isEmpty()) << Coluna("Protocolo").toStdString();
        const QList<testsupport::PedidoAAutoridade> pedidos = sefaz.Pedidos();
        ASSERT_EQ(pedidos.size(), antes + 2);
        // The query by key goes out with version 2.01, unlike the batch and the fetch, which carry
        // 2.00.
        EXPECT_TRUE(pedidos.last().Mensagem.contains("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.01\">"))
            << pedidos.last().Mensagem.toStdString();
        EXPECT_TRUE(pedidos.last().Mensagem.contains("<chNFe>" + kChaveV2.toLatin1() + "</chNFe>"));
        EXPECT_EQ(r.Painel.value(1), Coluna("Motivo"));
    }
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

// The batch is checked as it would leave: a signature that does not verify, or a text that is
// not of layout 2.00, is refused with the check's message; nothing reaches the authority and
// the record stays as it was.
TEST_F(EnvioNfeV2, TextoQueNaoConfereNaoSai)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // A good answer stands ready on purpose: if the text did get out, the record would move to "4"
    // with a receipt and the checks below would fail.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(103, "Lote recebido com sucesso"));
    const auto assinada = servico->Assinar(QString::fromUtf8(Golden("venda-completa.xml")), QStringLiteral("infNFe"), {});
    ASSERT_EQ(assinada.Codigo, nfe::codigo::Assinado) << assinada.Mensagem.toStdString();
    // The note is signed first and changed afterwards, inside the signed part, so it stays well
    // formed and only the signature is wrong.
    QByteArray quebrada = assinada.Xml.toUtf8();
    // Without this the replacement might find nothing, and the case would go on with a good
    // signature.
    ASSERT_TRUE(quebrada.contains("<natOp>Venda"));
    quebrada.replace("<natOp>Venda", "<natOp>Vende");
    const struct {
        const char *nome;
        QByteArray xml;
        const char *motivo;
    } casos[] = {
        {"assinatura quebrada", quebrada, "A assinatura não confere"},
        {"leiaute 4.00", testsupport::NotaDeTeste(), "não é 2.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.xml.isEmpty());
        // Status "3" may be sent, so the refusal can come from the text alone. An update is used
        // because Registro would put the golden note back.
        Executar(QStringLiteral("update LoteEnvioNFE set StatusInterno = '3', XML_Envio = :p0 where ID_DadosNFE = 12"), {QString::fromUtf8(c.xml)});
        const auto r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
        EXPECT_TRUE(r.Recusa.contains(QStringLiteral("XML inválido"))) << r.Recusa.toStdString();
        EXPECT_TRUE(r.Recusa.contains(QString::fromUtf8(c.motivo))) << r.Recusa.toStdString();
        EXPECT_TRUE(r.Arquivos.isEmpty());
        EXPECT_TRUE(sefaz.Pedidos().isEmpty());
        EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("3"));
        EXPECT_EQ(Coluna("XML_Envio").toUtf8(), c.xml);
        EXPECT_TRUE(Coluna("Recibo").isEmpty());
        // The check comes before the batch is kept: a refused text leaves no file in the folder
        // either.
        EXPECT_TRUE(QDir(assinadas).entryList(QDir::Files).isEmpty());
    }
}

// Without the branch's folder of signed batches nothing reaches the authority: the batch it would
// hold could not be kept.
TEST_F(EnvioNfeV2, SemPastaDasAssinadasNadaVaiAAutoridade)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(103, "Lote recebido com sucesso"));
    // Read before the calls, to prove afterwards that the refusal did not leave a signed or
    // wrapped text in the record.
    const QString xml = Coluna("XML_Envio");
    // A folder of spaces alone counts as no folder.
    for (const char *pasta : {"", "   "}) {
        nfe::v2::PedidoDoEnvioV2 p = Pedido();
        p.PastaDasAssinadas = QString::fromLatin1(pasta);
        const auto r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, p);
        EXPECT_EQ(r.Recusa, QString::fromUtf8(nfe::v2::kSemPastaDasAssinadasV2)) << '"' << pasta << '"';
        EXPECT_TRUE(r.Arquivos.isEmpty());
    }
    EXPECT_TRUE(sefaz.Pedidos().isEmpty());
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("1"));
    EXPECT_EQ(Coluna("XML_Envio"), xml);
    EXPECT_TRUE(Coluna("Recibo").isEmpty());
    // the status is still told first
    Registro("5");
    nfe::v2::PedidoDoEnvioV2 p = Pedido();
    p.PastaDasAssinadas.clear();
    // Both reasons to refuse hold here, a status that may not be sent and no folder. The message
    // is the one of the status, so that check has to stay ahead of the folder's.
    EXPECT_EQ(nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, p).Recusa, QString::fromUtf8(nfe::v2::kEnvioNaoPermitidoV2));
    EXPECT_TRUE(sefaz.Pedidos().isEmpty());
}

// Without the branch's folder of authorised files the distribution file goes beside the signed
// batches, as "Gerar procNFe" puts it; with neither folder the fetch asks nothing.
TEST_F(EnvioNfeV2, SemPastaDasAutorizadasOProcNFeFicaComAsAssinadas)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString nome = kChaveV2 + QStringLiteral("-procNFe.xml");
    // the send that finds its note authorised already
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(204, "Duplicidade de NF-e"));
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(100, kChaveV2));
    nfe::v2::PedidoDoEnvioV2 p = Pedido();
    // Spaces stand for a folder that was not filled in and must not be taken as a path.
    p.PastaDasAutorizadas = QStringLiteral("  ");
    auto r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, p);
    ASSERT_TRUE(r.Recusa.isEmpty() && r.Erro.isEmpty()) << r.Recusa.toStdString() << r.Erro.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    EXPECT_EQ(Ler(QDir(assinadas).filePath(nome)), Coluna("XML_Envio").toUtf8());
    // A bare name is looked up in the working directory, which is where a file joined to an empty
    // folder would end up.
    EXPECT_FALSE(QFile::exists(nome));

    // the fetch: neither folder refuses before the call, the record as it was
    Registro("4");
    // Sets up by hand what a sending would have left, a receipt and the batch around the note, so
    // the fetch can be tried apart from it.
    Executar(QStringLiteral("update LoteEnvioNFE set Recibo = '351000000000777', XML_Envio = :p0"),
             {QString::fromUtf8(nfe::MontarLoteEnviNFeV2(12, Golden("venda-completa.xml")))});
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2, AutoridadeFalsa::RetConsReciNFe(104, 100, kChaveV2));
    // Counted after the sending and its query, so any growth would come from the refused fetches.
    const qsizetype pedidos = sefaz.Pedidos().size();
    for (const char *pasta : {"", " "}) {
        p.PastaDasAssinadas = QString::fromLatin1(pasta);
        p.PastaDasAutorizadas = QString::fromLatin1(pasta);
        EXPECT_EQ(nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, p).Recusa, QString::fromUtf8(nfe::v2::kSemPastaDasAutorizadasV2));
    }
    EXPECT_EQ(sefaz.Pedidos().size(), pedidos);
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("4"));
    // the signed batches' folder alone keeps it
    QFile::remove(QDir(assinadas).filePath(nome));
    // Just this folder is given back; PastaDasAutorizadas still holds the space from the loop's
    // last turn.
    p.PastaDasAssinadas = assinadas;
    r = nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, p);
    ASSERT_TRUE(r.Recusa.isEmpty() && r.Erro.isEmpty()) << r.Recusa.toStdString() << r.Erro.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    EXPECT_EQ(Ler(QDir(assinadas).filePath(nome)), Coluna("XML_Envio").toUtf8());
    // Arquivos names the file where it was really written, not where the blank folder would have
    // pointed.
    EXPECT_EQ(r.Arquivos, QStringList{QDir(assinadas).filePath(nome)});
    EXPECT_FALSE(QFile::exists(nome));
}

// The record is posted first: a folder that cannot take the file is told, the protocol stays.
TEST_F(EnvioNfeV2, ArquivoQueFalhaDepoisDoRegistroGuardaOProtocolo)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    Registro("4");
    Executar(QStringLiteral("update LoteEnvioNFE set Recibo = '351000000000777', XML_Envio = :p0"),
             {QString::fromUtf8(nfe::MontarLoteEnviNFeV2(12, Golden("venda-completa.xml")))});
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2, AutoridadeFalsa::RetConsReciNFe(104, 100, kChaveV2));
    nfe::v2::PedidoDoEnvioV2 p = Pedido();
    // Neither level of this path exists, and the test relies on the fetch not creating them.
    p.PastaDasAutorizadas = tmp.caminho(QStringLiteral("nao-existe/nem-esta"));
    const auto r = nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, p);
    // Erro does not mean that nothing was done: it is filled here while the record already stands
    // at "5" with its protocol. A caller must not read it as a fetch to be undone.
    EXPECT_FALSE(r.Erro.isEmpty());
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("135260000000123"));
    // The distribution text is in the record even though the file is not on disk, so nothing of
    // the authorisation is lost.
    EXPECT_TRUE(Coluna("XML_Envio").contains(QStringLiteral("<nfeProc ")));
    EXPECT_TRUE(r.Arquivos.isEmpty());
}

// ---- the hidden "Assinar" and "Validar" ----

// The 1.10 batch around a signed invoice, byte for byte.
TEST(LoteV110, ByteAByte)
{
    // Ends in CRLF, as the golden note does, so the golden batch also settles what becomes of that
    // line end.
    const QByteArray nota = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + kChaveV2.toLatin1() +
                            "\" versao=\"2.00\"/></NFe>\r\n";
    EXPECT_EQ(nfe::v2::MontarLoteEnviNFeV110(12, nota), Golden("lote-enviNFe-1.10.xml"));
}

// Adds to the sending's fixture the golden note at hand and a way to replace the record's text,
// for the two functions that sign and validate without sending.
class AssinaturaNfeV2 : public EnvioNfeV2 {
protected:
    void SetUp() override
    {
        // Has to come first: it inserts row 12, and Guardar only updates.
        EnvioNfeV2::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        nota = Golden("venda-completa.xml");
        ASSERT_FALSE(nota.isEmpty());
        Guardar("1", nota);
    }
    // Changes status, key and text and leaves the other columns alone, unlike Registro, which
    // starts the row anew.
    static void Guardar(const char *status, const QByteArray &xml)
    {
        // A null QByteArray is bound as a database null, which is how the "vazio" case gets a
        // record with no text; an empty but not null one would be stored as an empty string.
        Executar(QString::fromUtf8("update LoteEnvioNFE set StatusInterno = :p0, Chave = :p1, XML_Envio = :p2 where ID_DadosNFE = 12"),
                 {QString::fromLatin1(status), kChaveV2, xml.isNull() ? QVariant() : QVariant(QString::fromUtf8(xml))});
    }
    QByteArray nota;
};

// Signed on infNFe and wrapped in the 1.10 batch, stored at "2" and written as "-env-lot.xml";
// the signature verifies and a changed byte fails; signed again it keeps one signature; a note
// already sent keeps its text.
TEST_F(AssinaturaNfeV2, AssinaEEmbrulhaNoLote110)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto r = nfe::v2::AssinarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    ASSERT_TRUE(r.Recusa.isEmpty() && r.Erro.isEmpty()) << r.Recusa.toStdString() << r.Erro.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("2"));
    EXPECT_TRUE(r.Painel.value(0).contains(QStringLiteral("XML assinado"))) << r.Painel.value(0).toStdString();
    // The second line of the pane shows the signed invoice by itself, without the batch, while the
    // column holds the batch.
    const QByteArray assinada = r.Painel.value(1).toUtf8();
    ASSERT_TRUE(assinada.startsWith("<NFe") && assinada.endsWith("</NFe>")) << assinada.left(100).toStdString();
    const QByteArray lote = Coluna("XML_Envio").toUtf8();
    EXPECT_EQ(lote, nfe::v2::MontarLoteEnviNFeV110(12, assinada));
    // the invoice that went in, signed: only the signature was added
    QByteArray semAssinatura = assinada;
    // The space in "<Signature " keeps the search off SignatureValue and SignatureMethod; the 12
    // is the length of "</Signature>".
    semAssinatura.remove(semAssinatura.indexOf("<Signature "), semAssinatura.indexOf("</Signature>") + 12 - semAssinatura.indexOf("<Signature "));
    // The golden note ends in CRLF and the signed one does not, so the line end is put back before
    // comparing.
    EXPECT_EQ(semAssinatura + "\r\n", nota);
    EXPECT_TRUE(lote.contains("xsi:schemaLocation=\"http://www.portalfiscal.inf.br/nfe enviNFe_v1.10.xsd\" versao=\"1.10\">"));
    EXPECT_TRUE(lote.contains("<idLote>000000000000012</idLote>"));
    // The invoice goes into the batch as elements; had it been escaped as text, its "<" would have
    // become "&lt;".
    EXPECT_FALSE(lote.contains('&'));
    EXPECT_EQ(Ler(QDir(assinadas).filePath(kChaveV2 + QStringLiteral("-env-lot.xml"))), lote);
    // Verified inside the batch, and not only apart: the batch declares xsi, which enters the
    // canonical form of the invoice, so the signature must have been made with those namespaces in
    // view.
    const auto verificacao = nfe::VerificarAssinaturaXml(lote);
    EXPECT_TRUE(verificacao.Valida) << verificacao.Motivo.toStdString();
    QByteArray alterado = lote;
    const qsizetype nnf = alterado.indexOf("<nNF>");
    ASSERT_GT(nnf, 0);
    alterado[nnf + 5] = alterado[nnf + 5] == '9' ? '8' : '9';
    EXPECT_FALSE(nfe::VerificarAssinaturaXml(alterado).Valida);

    // The record is now at "2" and holds a signed batch, so this call must take the old wrapper
    // and signature away before it makes new ones. Otherwise the counts below would be 2.
    const auto deNovo = nfe::v2::AssinarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    ASSERT_TRUE(deNovo.Recusa.isEmpty()) << deNovo.Recusa.toStdString();
    EXPECT_EQ(Coluna("XML_Envio").count(QStringLiteral("<Signature xmlns")), 1);
    EXPECT_EQ(Coluna("XML_Envio").count(QStringLiteral("<enviNFe")), 1);

    for (const char *status : {"4", "5", "9"}) {
        SCOPED_TRACE(status);
        // Writes status and text again for each turn, so a refusal is judged from the same signed
        // batch.
        Guardar(status, lote);
        const auto recusa = nfe::v2::AssinarNfeV2(ModuloDados->Empresa, *servico, Pedido());
        EXPECT_FALSE(recusa.Recusa.isEmpty());
        EXPECT_EQ(Coluna("XML_Envio").toUtf8(), lote);
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(status));
    }
}

// "Validar": each text's answer in the panes, and "3" only for a valid note not yet sent.
TEST_F(AssinaturaNfeV2, ValidarCadaTexto)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // Two signed forms are needed: the invoice signed alone, and the invoice signed when already
    // inside the batch. Each verifies just where it was signed.
    const auto assinada = servico->Assinar(QString::fromUtf8(nota), QStringLiteral("infNFe"), {});
    ASSERT_EQ(assinada.Codigo, nfe::codigo::Assinado) << assinada.Mensagem.toStdString();
    const auto noLote = servico->Assinar(QString::fromUtf8(nfe::v2::MontarLoteEnviNFeV110(12, nota)), QStringLiteral("infNFe"), {});
    ASSERT_EQ(noLote.Codigo, nfe::codigo::Assinado) << noLote.Mensagem.toStdString();
    const QByteArray lote = noLote.Xml.toUtf8();
    // the invoice signed apart and then wrapped: the batch's namespaces change its canonical form
    const QByteArray embrulhada = nfe::v2::MontarLoteEnviNFeV110(12, assinada.Xml.toUtf8());
    // One letter inside the signed part changes and the text keeps its length, so it still parses
    // and only the digest differs.
    QByteArray alterado = lote;
    alterado.replace("<natOp>Venda", "<natOp>Vende");
    // A case is a text, the status before, the status expected after and a piece of the message.
    // The status moves just for a valid text in "1" or "2"; a failed check leaves it, and so does
    // a valid text in "5", which would otherwise lose its authorised state.
    struct Caso {
        const char *nome;
        QByteArray xml;
        const char *antes, *depois, *painel;
    } casos[] = {
        {"vazio", QByteArray(), "1", "1", nfe::v2::kSemXmlParaValidar},
        {"mal formado", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>", "1", "1", "O XML não é bem formado"},
        {"outra raiz", "<outro/>", "1", "1", "O elemento raiz não é NFe"},
        {"sem assinatura", nota, "1", "1", "não está assinada"},
        {"nota assinada", assinada.Xml.toUtf8(), "1", "3", "XML válido"},
        {"lote assinado", lote, "2", "3", "XML válido"},
        {"byte alterado", alterado, "2", "2", "A assinatura não confere"},
        {"assinada fora do lote", embrulhada, "2", "2", "A assinatura não confere"},
        {"autorizada fica", lote, "5", "5", "XML válido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Guardar(c.antes, c.xml);
        // Takes the company and the ID but no web service: the answer comes from the stored text
        // alone.
        const auto r = nfe::v2::ValidarNfeV2(ModuloDados->Empresa, 12);
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.depois));
        EXPECT_EQ(r.StatusInterno, QString::fromLatin1(c.depois));
        // The lines are joined because the message may stand on any line of the pane.
        EXPECT_TRUE(r.Painel.join(u'\n').contains(QString::fromUtf8(c.painel))) << r.Painel.join(u'\n').toStdString();
    }
}

} // namespace testes_envio_nfe_v2
