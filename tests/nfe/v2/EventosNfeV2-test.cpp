// "Cancelar NFe" and "Inutilização" of the layout 2.00 desk on a real company against the stub
// authority on 127.0.0.1: the layout's versions and services, a cancellation the authority
// already held settled by the query, and a disablement whose recording fails finished without a
// second request.
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/NotaDeTeste.h"
#include "nfe/support/NotaNoBanco.h"
#include "nfe/v2/EventosNfeV2.h"

#include <QDir>
#include <QFile>

// named: the folder's tests are built as one file
namespace testes_eventos_nfe_v2 {

using namespace nfe;
using testsupport::AutoridadeFalsa;
using testsupport::kChaveDaNotaDeTeste;

// The authorisation protocol that Registro stores. It differs from the protocols the stub gives
// for the cancellation (ending in 456 and 789), so a request that must quote this one in nProt
// cannot pass by quoting an event's.
const QString kProtocoloDaNota = QStringLiteral("135260000000123");

// A file that cannot be opened reads as a marker and not as empty bytes. An absent file compared
// with an empty column would otherwise be equal, and the test would pass with nothing written.
QByteArray LerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Runs f and gives back the message of the EErro it throws. Empty text means that nothing was
// thrown; an exception of another kind goes through and fails the test. Comparing with the
// expected message therefore checks both that the call refused and why.
QString Recusa(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

// Holds document 5 linked to note record 12, with an authority answering for SP. The tests call
// the v2 functions directly, without a window, then compare three things: the record's columns,
// the files in the folder and the requests the stub received.
class EventosNfeV2 : public testsupport::NotaNoBanco {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure inside this call returns from that call alone, so SetUp goes
        // on. The check after it is what stops the inserts below from running without a connected
        // module.
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // Both refusals rest on this row. SITPGTO 'C' is what lets the note be cancelled, and
        // number 11 of series 1 in branch 01 is the used number that the range 10 to 12 runs into.
        PrepararEmpresa(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Silva')"),
                        "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, FILIAL, DATAEMI, SITPGTO, TIPMOV, CODDOC, SERDOC, NUMDOC, ID_DadosNFE20) "
                        "values (5, 'Venda', 8, '001', '01', '2026-03-02 00:00:00', 'C', 'N', 'NFE', '1', 11, 12)");
        if (HasFatalFailure())
            return;
        // The document kind lives in the general database and not in the company's. Its fiscal
        // model 55 is the mod that the disablement request is expected to carry.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'NF-e', '55')"), false,
                                             &ModuloDados->Geral));
        Registro("5", "N");
        PrepararServico();
        sefaz.Atender(QStringLiteral("SP"));
    }
    // Leaves exactly one record, 12, with the given status and contingency mark. It can be called
    // again inside a loop, and each call also clears what an earlier cancellation or letter
    // stored, because the row is new. StatusSEFAZ starts at 100, so a refused cancellation is
    // recognised by the 100 still being there.
    static void Registro(const char *status, const char *marca)
    {
        Executar(QStringLiteral("delete from LoteEnvioNFE"));
        Executar(QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, XML_Envio, [Contigência], Protocolo, StatusSEFAZ) "
                                   "values (12, :p0, :p1, :p2, :p3, :p4, '100')"),
                 {QString::fromLatin1(status), kChaveDaNotaDeTeste, QString::fromUtf8(testsupport::NotaDeTeste()), QString::fromLatin1(marca),
                  kProtocoloDaNota});
    }
    // The request for note 12 with a fixed clock and zone, so that the time inside the event can
    // be compared as text. The correction letter test uses it too, replacing only Texto.
    PedidoDoEvento Cancelamento() const
    {
        PedidoDoEvento p;
        p.Passo.IdDadosNfe = 12;
        p.Passo.NUMINT = 5;
        p.Passo.SiglaDaFilial = QStringLiteral("SP");
        p.Passo.Contexto.Ambiente = 2;
        p.Passo.PastaDasAutorizadas = autorizadas;
        // The blanks at both ends are deliberate: the request and the stored justification are
        // both expected without them.
        p.Texto = QStringLiteral("  Venda desfeita pelo cliente  ");
        p.Agora = QDateTime(QDate(2026, 3, 5), QTime(10, 30, 0));
        p.Fuso = QTimeZone("America/Sao_Paulo");
        return p;
    }
    // A disablement request for branch 01. The numbers come as text, the series is 1 unless given,
    // and the year in Data becomes the two digits of ano: 2026 is sent as 26.
    static PedidoDaInutilizacao Faixa(const char *de, const char *ate, const char *serie = "1")
    {
        PedidoDaInutilizacao p;
        p.Filial = QStringLiteral("01");
        p.Local = QStringLiteral("001");
        p.SiglaDaFilial = QStringLiteral("SP");
        p.CodigoUF = QStringLiteral("35");
        p.CNPJ = QStringLiteral("12345678000191");
        p.Contexto.Ambiente = 2;
        p.NumeroInicial = QString::fromLatin1(de);
        p.NumeroFinal = QString::fromLatin1(ate);
        p.Documento = QStringLiteral("NFE");
        p.Serie = QString::fromLatin1(serie);
        p.Justificativa = QStringLiteral("Numeros pulados por falha do sistema");
        p.Data = QDate(2026, 3, 5);
        return p;
    }
    ResultadoDaInutilizacao Inutilizar(const PedidoDaInutilizacao &p)
    {
        return v2::InutilizarNumerosV2(ModuloDados->Empresa, ModuloDados->Geral, *servico, p);
    }
    // Reads one column of record 12. The brackets are needed because some column names have
    // accents, and a null reads as empty text, which is how a case expects no cancellation
    // protocol.
    static QString Coluna(const char *coluna)
    {
        return Valor(QString::fromUtf8("select [%1] from LoteEnvioNFE where ID_DadosNFE = 12").arg(QString::fromUtf8(coluna))).toString();
    }
    QString ArquivoDoCancelamento() const { return QDir(autorizadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procCancNFe.xml")); }
    // Counts the documents that a disablement records. It looks at the whole table, so it is 0
    // until the first recording that was kept.
    static int Inutilizadas() { return Valor(QStringLiteral("select count(*) from DOCREC where TIPO = 'NFE inutilizada'")).toInt(); }

    AutoridadeFalsa sefaz;
};

// Each row scripts the event's answer and, where one is expected, the query's. 135 cancels with
// one call. 420 makes a second call, and that answer decides: 135 or 101 gives status 6, while 100
// leaves the note at 5. Another rejection, such as 218, ends without a query.
TEST_F(EventosNfeV2, CadaRespostaDoCancelamentoNoLeiaute200)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // A query that holds the cancellation: its own code (as this layout's query answers) or 101,
    // the authorisation's protocol first and the cancellation's event after it.
    const QByteArray cancelada = AutoridadeFalsa::RetConsSitNFeCancelada(kChaveDaNotaDeTeste, QStringLiteral("135260000000789"));
    // Only the status code changes between the two replies, so both cases must reach the same
    // protocol and the same file contents.
    QByteArray cancelada135 = cancelada;
    cancelada135.replace("<cStat>101</cStat>", "<cStat>135</cStat>");
    const struct {
        const char *caso, *marca, *sigla;
        int evento;
        QByteArray consulta; // empty: no query scripted
        const char *status, *sefaz, *protocolo;
        int chamadas;
    } casos[] = {
        {"135 registrado", "N", "SP", 135, {}, "6", "135", "135260000000456", 1},
        {"420 e a consulta 135", "N", "SP", 420, cancelada135, "6", "135", "135260000000789", 2},
        {"420 e a consulta 101", "N", "SP", 420, cancelada, "6", "101", "135260000000789", 2},
        {"420 e a nota ainda autorizada", "N", "SP", 420, AutoridadeFalsa::RetConsSitNFe(100, kChaveDaNotaDeTeste), "5", "100", "", 2},
        {"rejeição 218", "N", "SP", 218, {}, "5", "100", "", 1},
        {"gerada no SVC-RS", "7", "SVC-RS", 135, {}, "6", "135", "135260000000456", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A stub of its own for each case, so that the request count and the scripted replies
        // start from nothing. With a shared one the second case would already begin with the first
        // case's request.
        AutoridadeFalsa autoridade;
        const QString sigla = QString::fromLatin1(c.sigla);
        autoridade.Atender(sigla);
        autoridade.Responder(sigla, ServicoWeb::RecepcaoEvento, AutoridadeFalsa::RetEnvEvento(c.evento, kChaveDaNotaDeTeste));
        if (!c.consulta.isEmpty())
            autoridade.Responder(sigla, ServicoWeb::ConsultaProtocolo, c.consulta);
        Registro("5", c.marca);
        // The file name depends on the key alone, which is the same in each case. A file left by
        // an earlier case would make a refused cancellation look as if it had written one.
        QFile::remove(ArquivoDoCancelamento());

        const ResultadoDoPasso r = v2::CancelarNfeV2(ModuloDados->Empresa, *servico, Cancelamento());
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.status));
        EXPECT_EQ(Coluna("StatusSEFAZ"), QString::fromLatin1(c.sefaz));
        EXPECT_EQ(Coluna("ProtocoloCancelamento"), QString::fromLatin1(c.protocolo));
        const auto pedidos = autoridade.Pedidos();
        // This must stop the test when it fails, since the lines below index the first request
        // and, for two calls, the second.
        ASSERT_EQ(pedidos.size(), c.chamadas);
        EXPECT_EQ(autoridade.Problemas(), QStringList());
        // the stub's path carries the code without its hyphen
        for (const auto &p : pedidos)
            EXPECT_EQ(p.Sigla, QString(sigla).remove(u'-'));
        EXPECT_TRUE(pedidos[0].Mensagem.contains("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"));
        EXPECT_TRUE(pedidos[0].Mensagem.contains("<nProt>" + kProtocoloDaNota.toLatin1() + "</nProt><xJust>Venda desfeita pelo cliente</xJust>"));
        EXPECT_TRUE(VerificarAssinaturaXml(pedidos[0].Mensagem).Valida);
        if (c.chamadas == 2)
            EXPECT_TRUE(pedidos[1].Mensagem.contains("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.01\">"));
        // four lines: the cancellation's message, a blank, the query's, the last reply
        ASSERT_EQ(r.Painel.size(), 4);
        // The first line shows the event's own code even when the query settled the matter: after
        // 420 it starts with 420, while StatusSEFAZ holds the query's 135 or 101.
        EXPECT_TRUE(r.Painel[0].startsWith(QString::number(c.evento))) << r.Painel[0].toStdString();
        EXPECT_EQ(r.Painel[1], QString());
        EXPECT_EQ(r.Painel[2].isEmpty(), c.chamadas == 1);
        EXPECT_TRUE(r.Painel[3].contains(c.chamadas == 2 ? u"retConsSitNFe" : u"retEnvEvento"));

        // Status 6 is the mark of a cancelled note, so the file, the stored text and the
        // justification are expected exactly in the cases that reach it.
        const bool cancelou = QString::fromLatin1(c.status) == u"6";
        EXPECT_EQ(QFile::exists(ArquivoDoCancelamento()), cancelou);
        if (!cancelou) {
            EXPECT_TRUE(Coluna("XML_Cancelamento").isEmpty());
            continue;
        }
        EXPECT_EQ(Coluna("JustificativaCancelamento"), QStringLiteral("Venda desfeita pelo cliente"));
        const QByteArray texto = LerArquivo(ArquivoDoCancelamento());
        // The folder's file and the column hold the same bytes, line ends included, so either can
        // stand for the other.
        EXPECT_EQ(texto, Coluna("XML_Cancelamento").toUtf8());
        EXPECT_TRUE(texto.endsWith("\r\n"));
        if (c.chamadas == 2) {
            // the event's answer the query carried, not the query's reply around it
            EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\""))
                << texto.left(160).constData();
            EXPECT_TRUE(texto.contains("<nProt>135260000000789</nProt>"));
            EXPECT_FALSE(texto.contains("retConsSitNFe"));
            EXPECT_FALSE(texto.contains("protNFe"));
        } else {
            EXPECT_TRUE(texto.contains("<procEventoNFe"));
            EXPECT_TRUE(VerificarAssinaturaXml(texto).Valida);
        }
    }
}

TEST_F(EventosNfeV2, CancelamentoRecusadoPeloStatusOuPeloDocumentoEmAberto)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // A success is scripted although no request should go out. If a refusal came too late, the
    // cancellation would go through and both the status and the count of requests would show it.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RecepcaoEvento, AutoridadeFalsa::RetEnvEvento(135, kChaveDaNotaDeTeste));
    // The first two rows fail on the note's status although the document is settled. The third has
    // the right status and fails on SITPGTO 'A', so the two conditions are tested apart.
    const struct {
        const char *status, *sitpgto, *erro;
    } casos[] = {
        {"4", "C", v2::kCancelamentoNaoPermitidoV2},
        {"6", "C", v2::kCancelamentoNaoPermitidoV2},
        {"5", "A", kDocumentoNaoCancelado},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.status);
        Registro(c.status, "N");
        Executar(QStringLiteral("update DOCREC set SITPGTO = :p0"), {QString::fromLatin1(c.sitpgto)});
        EXPECT_EQ(Recusa([&] { v2::CancelarNfeV2(ModuloDados->Empresa, *servico, Cancelamento()); }), QString::fromUtf8(c.erro));
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.status));
    }
    // The loop compares the message with the constant itself, so it would accept any wording. This
    // line pins the words the operator reads.
    EXPECT_EQ(QString::fromUtf8(v2::kCancelamentoNaoPermitidoV2), QString::fromUtf8("O status atual desta NFe não permite que o cancelamento seja executado"));
    EXPECT_EQ(sefaz.Pedidos().size(), 0);
}

TEST_F(EventosNfeV2, InutilizacaoRecusaONumeroUsadoEGravaDepoisDeUmaFalhaSemNovoPedido)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The series chooses the service: 9, 99 and 900 go to SCAN, while 1 and an empty series stay
    // with the branch's state. The leading blank in the fifth pair must not change the answer.
    const std::pair<const char *, const char *> siglas[] = {{"900", "SCAN"}, {"9", "SCAN"}, {"1", "SP"}, {"", "SP"}, {" 99", "SCAN"}};
    for (const auto &[serie, sigla] : siglas)
        EXPECT_EQ(v2::SiglaDaInutilizacaoV2(QString::fromLatin1(serie), QStringLiteral("SP")), QString::fromLatin1(sigla)) << serie;

    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Inutilizacao, AutoridadeFalsa::RetInutNFe(102, QStringLiteral("135260000000555")));
    // 11 is the branch's ordinary document of series 1: refused naming it, nothing sent
    EXPECT_EQ(Recusa([&] { Inutilizar(Faixa("10", "12")); }),
              QString::fromUtf8("O número 11 pertence à NFE de número interno 5 e não pode ser inutilizado"));
    EXPECT_EQ(sefaz.Pedidos().size(), 0);
    // the fixture's document holds an internal number the editor's numbering never gave
    Executar(QStringLiteral("delete from DOCREC where NUMINT = 5"));

    // after 102 the protocol and the range are stored; a failure while recording leaves it pending
    auto falha = Faixa("10", "12");
    // The hook receives the number about to be recorded and fails on 12, the last of the three.
    // The count of 0 afterwards shows that a failure on one number leaves no document of the range
    // behind.
    falha.AntesDeGravar = [](qint64 n) {
        if (n == 12)
            throw EErro(QStringLiteral("disco cheio"));
    };
    // The failure comes back in Erro and is not thrown, because the authority has already accepted
    // the range. The caller can then show the result and try the recording again.
    const ResultadoDaInutilizacao r1 = Inutilizar(falha);
    EXPECT_TRUE(r1.Chamou);
    EXPECT_EQ(r1.NotaDeFechamento, QStringLiteral("Não foi gerada nenhuma NFE inutilizada"));
    EXPECT_EQ(r1.Erro, QStringLiteral("disco cheio"));
    EXPECT_EQ(Inutilizadas(), 0);
    // The range is kept as 'P' with its protocol. That row is what lets the next call finish the
    // work without asking again; it becomes 'G' once the documents exist.
    EXPECT_EQ(Valor(QString::fromUtf8("select [Situação] from InutilizacaoNFE where NumeroInicial = 10 and NumeroFinal = 12")).toString(), QStringLiteral("P"));
    EXPECT_EQ(Valor(QStringLiteral("select Protocolo from InutilizacaoNFE where NumeroInicial = 10")).toString(), QStringLiteral("135260000000555"));
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    const QByteArray pedido = sefaz.Pedidos()[0].Mensagem;
    EXPECT_TRUE(pedido.contains("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">")) << pedido.left(120).constData();
    EXPECT_TRUE(pedido.contains("<ano>26</ano><CNPJ>12345678000191</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"));
    EXPECT_TRUE(VerificarAssinaturaXml(pedido).Valida);
    EXPECT_EQ(r1.Painel.value(0), r1.NotaDeFechamento);

    // the retry records the three documents of kind 48 with the kept protocol, asking nothing
    const ResultadoDaInutilizacao r2 = Inutilizar(Faixa("10", "12"));
    EXPECT_FALSE(r2.Chamou);
    EXPECT_EQ(r2.Erro, QString());
    EXPECT_EQ(r2.NotaDeFechamento, QStringLiteral("Foram geradas 3 NFE's inutilizadas"));
    // Still the one request of the first attempt. A second one would ask the authority to disable
    // numbers it has already disabled.
    EXPECT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where TIPO = 'NFE inutilizada' and SITPGTO = 'C' and HISTORICO = '135260000000555' "
                                   "and CODDOC = 'NFE' and SERDOC = '1' and FILIAL = '01' and LOCAL = '001' and [EmissãoNotaFiscal] = 'P' "
                                   "and NUMDOC between 10 and 12")).toInt(),
              3);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Situação] from InutilizacaoNFE where NumeroInicial = 10")).toString(), QStringLiteral("G"));
    // One used number refuses the whole range: 12 was just disabled, so 12 to 13 is refused
    // although 13 is free.
    EXPECT_EQ(Recusa([&] { Inutilizar(Faixa("12", "13")); }), QString::fromUtf8("O número 12 já foi inutilizado anteriormente"));

    // a series of contingency goes to SCAN
    sefaz.Atender(QStringLiteral("SCAN"));
    sefaz.Responder(QStringLiteral("SCAN"), ServicoWeb::Inutilizacao, AutoridadeFalsa::RetInutNFe(102, QStringLiteral("135260000000556")));
    // A range whose two ends are equal is valid and records one document.
    const ResultadoDaInutilizacao r3 = Inutilizar(Faixa("5", "5", "900"));
    EXPECT_EQ(r3.Documentos, 1);
    ASSERT_EQ(sefaz.Pedidos().size(), 2);
    EXPECT_EQ(sefaz.Pedidos()[1].Sigla, QStringLiteral("SCAN"));
    EXPECT_TRUE(sefaz.Pedidos()[1].Mensagem.contains("<serie>900</serie>"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

// The letters of one note: the first is 1 with no text offered, a refused second leaves 1 in
// place and the next attempt is 2 again, which writes its own file. The branch's service takes
// them whatever the note's mark.
TEST_F(EventosNfeV2, CartaDeCorrecaoSequenciaRecusaEArquivo)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // Mark 7 sends a cancellation to SVC-RS, as the first test shows. With the same mark here,
    // letters reaching SP prove that the mark does not choose their service.
    Registro("5", "7");
    // Reads the next sequence, scripts the stub's answer for that sequence and sends the letter.
    // The protocol follows the number of requests so far, so each answer has its own: the first
    // ends in 4000, the second in 4001, the third in 4002.
    auto carta = [&](int resposta, const QString &texto) {
        const ProximaCarta proxima = ProximaCartaDeCorrecao(ModuloDados->Empresa, 12);
        sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RecepcaoEvento,
                        AutoridadeFalsa::RetEnvEvento(resposta, kChaveDaNotaDeTeste, "110110", proxima.Sequencia,
                                                      QStringLiteral("13526000000%1").arg(4000 + sefaz.Pedidos().size())));
        PedidoDoEvento p = Cancelamento();
        p.Texto = texto;
        return std::make_pair(proxima, v2::EnviarCartaDeCorrecaoV2(ModuloDados->Empresa, *servico, p, proxima.Sequencia));
    };
    const QString primeira = QStringLiteral("Onde se lê rua A, leia-se rua B");
    const QString segunda = QStringLiteral("Onde se lê volume 1, leia-se volumes 2");
    const auto [p1, r1] = carta(135, primeira);
    EXPECT_EQ(p1.Sequencia, 1);
    EXPECT_TRUE(p1.Texto.isEmpty());
    EXPECT_EQ(Coluna("CCeNumeroCorreção"), QStringLiteral("1"));
    EXPECT_EQ(Coluna("CCeProtocolo"), QStringLiteral("135260000004000"));
    // the event carries the time it was sent with; the record, the server's when the answer came
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_TRUE(sefaz.Pedidos()[0].Mensagem.contains("2026-03-05T10:30:00")) << sefaz.Pedidos()[0].Mensagem.toStdString();
    // Read as a date and not through Coluna, which returns text, because the next lines compare it
    // with the server's clock.
    const QDateTime registrada = Valor(QString::fromUtf8("select [CCeDataCorreção] from LoteEnvioNFE where ID_DadosNFE = 12")).toDateTime();
    ASSERT_TRUE(registrada.isValid());
    EXPECT_NE(registrada, Cancelamento().Agora);
    EXPECT_LE(qAbs(registrada.secsTo(ModuloDados->ObterDataHoraServidor())), 60) << registrada.toString(Qt::ISODate).toStdString();

    // Answer 573 refuses the second letter. The record must keep the first letter's number, text
    // and protocol, and no file may appear for sequence 2.
    const auto [p2, r2] = carta(573, segunda);
    EXPECT_EQ(p2.Sequencia, 2);
    EXPECT_EQ(p2.Texto, primeira);
    EXPECT_EQ(Coluna("CCeNumeroCorreção"), QStringLiteral("1"));
    EXPECT_EQ(Coluna("CCeTextoCorreção"), primeira);
    EXPECT_EQ(Coluna("CCeProtocolo"), QStringLiteral("135260000004000"));
    // The sequence is part of the file name, so the second letter does not overwrite the first
    // one's file.
    const QString arquivo2 = QDir(autorizadas).filePath(QStringLiteral("CCe#2_") + kChaveDaNotaDeTeste + QStringLiteral("-procEventoNFe.xml"));
    EXPECT_FALSE(QFile::exists(arquivo2));
    EXPECT_TRUE(r2.Painel.value(0).startsWith(u"573")) << r2.Painel.value(0).toStdString();

    const auto [p3, r3] = carta(135, segunda);
    EXPECT_EQ(p3.Sequencia, 2);
    EXPECT_EQ(r3.Arquivo, arquivo2);
    EXPECT_EQ(Coluna("CCeNumeroCorreção"), QStringLiteral("2"));
    EXPECT_EQ(Coluna("CCeTextoCorreção"), segunda);
    const QByteArray texto = LerArquivo(arquivo2);
    EXPECT_EQ(texto, Coluna("XML_CCe").toUtf8());
    EXPECT_TRUE(texto.contains("<nSeqEvento>2</nSeqEvento>"));
    EXPECT_TRUE(VerificarAssinaturaXml(texto).Valida);
    EXPECT_TRUE(QFile::exists(QDir(autorizadas).filePath(QStringLiteral("CCe#1_") + kChaveDaNotaDeTeste + QStringLiteral("-procEventoNFe.xml"))));
    // A letter leaves the note's status alone: it is still 5, as before the three attempts.
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    const auto pedidos = sefaz.Pedidos();
    ASSERT_EQ(pedidos.size(), 3);
    for (const auto &p : pedidos) {
        EXPECT_EQ(p.Sigla, QStringLiteral("SP"));
        EXPECT_TRUE(p.Mensagem.contains("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"));
    }
    EXPECT_EQ(r3.Painel.size(), 2);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

// "Consultar NFe" goes to the service of the note's mark, the status to the branch's or to
// SVC-AN; the record is left as it was.
TEST_F(EventosNfeV2, ConsultaEStatusDoServicoSoMostram)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const char *s : {"SVC-RS", "SVC-AN"})
        sefaz.Atender(QString::fromLatin1(s));
    // Each service is given a different code (100, 107 and 108), so the code at the start of an
    // answer tells which service replied.
    sefaz.Responder(QStringLiteral("SVC-RS"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(100, kChaveDaNotaDeTeste));
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::StatusServico, AutoridadeFalsa::RetConsStatServ(107));
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::StatusServico, AutoridadeFalsa::RetConsStatServ(108));
    Registro("5", "7");
    ContextoDoServico ctx;
    ctx.Ambiente = 2;
    const QStringList consulta = v2::ConsultarNfeV2(ModuloDados->Empresa, *servico, 12, QStringLiteral("SP"), ctx);
    ASSERT_EQ(consulta.size(), 2);
    EXPECT_TRUE(consulta[0].startsWith(u"100")) << consulta[0].toStdString();
    EXPECT_TRUE(consulta[1].contains(u"retConsSitNFe"));
    // The flag chooses between the two services: false asks the branch's own, true asks the
    // contingency service of the state, which for SP is SVC-AN.
    const QStringList uf = v2::StatusDoServicoV2(*servico, ctx, false, QStringLiteral("SP"), QStringLiteral("SP"));
    const QStringList svc = v2::StatusDoServicoV2(*servico, ctx, true, QStringLiteral("SP"), QStringLiteral("SP"));
    EXPECT_TRUE(uf.value(0).startsWith(u"107")) << uf.value(0).toStdString();
    EXPECT_TRUE(svc.value(0).startsWith(u"108")) << svc.value(0).toStdString();
    const auto pedidos = sefaz.Pedidos();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[0].Sigla, QStringLiteral("SVCRS"));
    EXPECT_TRUE(pedidos[0].Mensagem.contains("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.01\">"));
    EXPECT_EQ(pedidos[1].Sigla, QStringLiteral("SP"));
    EXPECT_EQ(pedidos[2].Sigla, QStringLiteral("SVCAN"));
    EXPECT_TRUE(pedidos[1].Mensagem.contains("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"));
    // The two values Registro wrote. A query that stored its answer would be seen in the statuses
    // here.
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("100"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

} // namespace testes_eventos_nfe_v2
