// "Cancelar CTe", "Inutilização" and "Carta de Correção" on a real company against the stub authority: the
// cancellation as a table of scripted answers (rows, calls, files); a number the system holds
// stops a disablement before anything is sent, and a recording that fails after the
// authority's answer is settled by a second run without a second request; the letters of one
// CT-e numbered one after the other. Both engines.
#include "CTE/balcao/CancelamentoDoCTe.h"
#include "CTE/servico/AutoridadeCTe.h"
#include "CTE/xml/TransportadoraNoBanco.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/InutilizacaoDeNumeros.h"
#include "nfe/support/CertificadoDeTeste.h"

#include <QDir>
#include <QFile>

namespace {

using cte::ServicoWebCTe;

// Drives cancellation, number disablement and correction letters against a company database and a
// scripted authority, and checks what was written to the tables, which files were left and which
// requests went out. The fixture starts from a state that can be cancelled: document 77 is already
// cancelled in the system and its CT-e, row 40, is authorised. Pedido and Faixa build complete
// requests, so a test changes just the field or row it is about. Dates are fixed, which lets
// recorded texts be compared whole. This key belongs to row 40 and is part of the names of the
// files expected below.
const QString kChaveCanc = QStringLiteral("31240111222333000181570010000001231123456789");

// Document 77 and the temporary folder come from the base fixture; this class adds the CT-e's row,
// its link to the document and the folder for authorised files.
class CancelamentoDoCTe : public testcte::TransportadoraNoBanco {
protected:
    void SetUp() override
    {
        TransportadoraNoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The document type goes to the general database, while the rows below go to the
        // company's.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CTE', 'CT-e', '57')"), false,
                                             &ModuloDados->Geral));
        // The folder named "falta" in Pedido is never created, and that is how a test makes the
        // writing of the file fail.
        QDir().mkpath(tmp.caminho(QStringLiteral("autorizadas")));
        ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, Protocolo, [Contigência]) values "
                                                    "(40, '5', '%1', '131240000000777', 'N')")
                                         .arg(kChaveCanc));
        // Both halves matter: the link lets the CT-e be found from document 77, and 'C' is the
        // state a cancellation asks of the document.
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE20 = 40, SITPGTO = 'C' where NUMINT = 77"));
    }
    static cte::ServicoCTe Servico()
    {
        // The tests pass this same holder's certificate to Problemas, so requests made with
        // another one would not match what is checked there.
        const auto &c = testsupport::CertificadoDoTitular();
        return cte::ServicoCTe(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    }
    // With pasta false the request is still complete but points at a folder that does not exist.
    cte::PedidoDoCancelamentoCTe Pedido(bool pasta = true)
    {
        cte::PedidoDoCancelamentoCTe p;
        p.Passo.IdDadosNfe = 40;
        p.Passo.Contexto = {QStringLiteral("MG"), QStringLiteral("31"), 2, {}};
        p.Passo.PastaDasAutorizadas = tmp.caminho(pasta ? QStringLiteral("autorizadas") : QStringLiteral("falta"));
        p.Numint = 77;
        p.Justificativa = QStringLiteral("Frete lançado em duplicidade");
        p.Agora = QDateTime(QDate(2024, 1, 16), QTime(9, 30));
        return p;
    }
    // Numbers and series are given as text, the way they are typed, so an empty series can be told
    // from "0".
    cte::PedidoDaInutilizacaoCTe Faixa(const char *de, const char *ate, const char *serie = "1")
    {
        cte::PedidoDaInutilizacaoCTe p;
        p.Filial = QStringLiteral("01");
        p.Local = QStringLiteral("001");
        p.CNPJ = QStringLiteral("11222333000181");
        p.Documento = QStringLiteral("CTE");
        p.Serie = QString::fromLatin1(serie);
        p.NumeroInicial = QString::fromLatin1(de);
        p.NumeroFinal = QString::fromLatin1(ate);
        p.Justificativa = QStringLiteral("Números pulados na emissão");
        p.Data = QDate(2024, 1, 16);
        p.Agora = QDateTime(QDate(2024, 1, 16), QTime(9, 30));
        p.Contexto = {QStringLiteral("MG"), QStringLiteral("31"), 2, {}};
        return p;
    }
    // Returns the refusal's message, or an empty string when nothing was thrown, so comparing it
    // with an expected message also fails if the call went through. An exception of another type
    // is not caught and fails the test.
    static QString Recusa(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    QStringList Arquivos(const char *pasta) { return QDir(tmp.caminho(QString::fromLatin1(pasta))).entryList(QDir::Files); }
};

TEST_F(CancelamentoDoCTe, RespostasRoteirizadas)
{
    const auto &c = testsupport::CertificadoDoTitular();
    // Each row holds the scripted answers first and the expected results after. A 420 to the
    // cancellation makes the code ask for the CT-e's situation: 101 there settles it as cancelled,
    // with the protocol and text of the query, while 100 leaves it authorised with nothing
    // recorded. A plain refusal such as 218 asks nothing more.
    const struct {
        const char *Nome;
        int Cancelamento, Consulta; // 0: no query expected
        bool Pasta;
        const char *Status, *Protocolo;
        bool TextoDaConsulta;
        QStringList NasAutorizadas;
        std::vector<std::string> Chamados;
    } casos[] = {
        {"101", 101, 0, true, "6", "131240000000888", false, {kChaveCanc + QStringLiteral("-procCancCTe.xml")}, {"CteCancelamento"}},
        {"420 e a consulta 101", 420, 101, true, "6", "131240000000889", true, {kChaveCanc + QStringLiteral("-procCancCTe.xml")},
         {"CteCancelamento", "CteConsulta"}},
        {"420 e a consulta 100", 420, 100, true, "5", "", false, {}, {"CteCancelamento", "CteConsulta"}},
        {"recusado", 218, 0, true, "5", "", false, {}, {"CteCancelamento"}},
        {"arquivo falha depois do 101", 101, 0, false, "6", "131240000000888", false, {}, {"CteCancelamento"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.Nome);
        // The cases share one database and a successful one leaves status '6', from which the next
        // could not be cancelled.
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '5', ProtocoloCancelamento = null, XML_Cancelamento = null"));
        for (const QString &f : Arquivos("autorizadas"))
            QFile::remove(QDir(tmp.caminho(QStringLiteral("autorizadas"))).filePath(f));
        // A new authority for each case, so Chamados holds the calls of this case alone.
        testcte::AutoridadeCTe autoridade;
        autoridade.Responder(ServicoWebCTe::Cancelamento, testcte::RetCanc(k.Cancelamento));
        // The query is scripted even where none is expected; it is the list of calls that proves
        // it was not made.
        autoridade.Responder(ServicoWebCTe::Consulta, k.Consulta == 101 ? testcte::RetSitCancelado() : testcte::RetSit(k.Consulta));
        const auto r = cte::CancelarCTe(ModuloDados->Empresa, Servico(), Pedido(k.Pasta));
        EXPECT_EQ(r.StatusInterno.toStdString(), k.Status);
        // Read back from the table as well, since the returned status alone would not show that it
        // was saved.
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString().toStdString(), k.Status);
        // In the last case the folder is missing and the protocol is recorded all the same: a file
        // that fails does not undo what the authority has already accepted.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(ProtocoloCancelamento, '') from LoteEnvioNFE")).toString().toStdString(), k.Protocolo);
        const QString guardado = Valor(QStringLiteral("select coalesce(XML_Cancelamento, '') from LoteEnvioNFE")).toString();
        // With a protocol expected, the stored text depends on where it came from: the query's own
        // answer, or the cancellation wrapped as procCancCTe. With none expected, the column must
        // have stayed empty.
        if (*k.Protocolo)
            EXPECT_TRUE(k.TextoDaConsulta ? guardado.startsWith(QStringLiteral("<retConsSitCTe")) : guardado.contains(QStringLiteral("<procCancCTe")))
                << guardado.toStdString();
        else
            EXPECT_TRUE(guardado.isEmpty());
        EXPECT_EQ(Arquivos("autorizadas"), k.NasAutorizadas);
        EXPECT_EQ(autoridade.Chamados(), k.Chamados);
        EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(c.CertificadoBase64)), std::vector<std::string>{});
    }
}

// A CT-e whose document is still open in the system, or that is not authorised, is not cancelled.
TEST_F(CancelamentoDoCTe, SoOAutorizadoDeDocumentoCancelado)
{
    testcte::AutoridadeCTe autoridade;
    // The authority would accept, so a refusal here can come only from the system's own checks.
    autoridade.Responder(ServicoWebCTe::Cancelamento, testcte::RetCanc(101));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set SITPGTO = 'P' where NUMINT = 77"));
    EXPECT_EQ(Recusa([&] { cte::CancelarCTe(ModuloDados->Empresa, Servico(), Pedido()); }),
              QString::fromUtf8("Para cancelar o Conhecimento de Transporte Eletrônico o documento deverá estar previamente cancelado no Tessela"));
    // The document is put back to cancelled first, so that the second refusal is due to the CT-e's
    // status and nothing else.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set SITPGTO = 'C' where NUMINT = 77"));
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '4'"));
    EXPECT_EQ(Recusa([&] { cte::CancelarCTe(ModuloDados->Empresa, Servico(), Pedido()); }),
              QString::fromUtf8("O status atual deste CTe não permite que o cancelamento seja executado"));
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
}

// A disabled number's document by its table: a cancelled receivable of the branch and place, the
// type and series typed (trimmed, an empty series kept empty), the number, the history.
TEST(DocumentoInutilizado, ColunasPelaTabela)
{
    nfe::TDocumentosInutilizados d;
    d.Data = QDate(2024, 1, 16);
    d.Local = QStringLiteral("001");
    d.Filial = QStringLiteral("01");
    d.Documento = QStringLiteral(" CTE ");
    d.Historico = QStringLiteral("131240000000999 - 16/01/2024");
    // The trailing space of "1 " must go, and the empty series must stay empty instead of becoming
    // "0" as it does in the request.
    for (const char *serie : {"1 ", ""}) {
        SCOPED_TRACE(serie);
        d.Serie = QString::fromLatin1(serie);
        const QList<QPair<QString, QVariant>> esperadas{
            {QStringLiteral("DATAEMI"), QDateTime(QDate(2024, 1, 16), QTime(0, 0))},
            {QStringLiteral("LOCAL"), QStringLiteral("001")},
            {QStringLiteral("FILIAL"), QStringLiteral("01")},
            {QStringLiteral("CODDOC"), QStringLiteral("CTE")},
            {QStringLiteral("SERDOC"), QString::fromLatin1(serie).trimmed()},
            {QStringLiteral("NUMDOC"), qint64(6)},
            {QStringLiteral("HISTORICO"), QStringLiteral("131240000000999 - 16/01/2024")},
            {QStringLiteral("SITPGTO"), QStringLiteral("C")},
            {QString::fromUtf8("EmissãoNotaFiscal"), QStringLiteral("P")},
        };
        // The lists are compared in order, so moving a column in the function breaks this even
        // when the values are right.
        EXPECT_EQ(nfe::ColunasDoDocumentoInutilizado(d, 6), esperadas);
    }
}

TEST_F(CancelamentoDoCTe, NumeroUsadoParaAntesDaSefaz)
{
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::Inutilizacao, testcte::RetInut(102));
    // Puts number 6 on document 77, in the middle of the range 5 to 7, so that looking at the two
    // ends alone would miss it.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NUMDOC = 6 where NUMINT = 77"));
    const auto s = Servico();
    EXPECT_EQ(Recusa([&] { cte::InutilizarCTe(ModuloDados->Empresa, s, Faixa("5", "7")); }),
              QString::fromUtf8("O número 6 pertence ao CTE de número interno 77 e não pode ser inutilizado"));
    // an empty series looks at every series; another series is free
    EXPECT_NE(cte::NumeroDoCTeJaUsado(ModuloDados->Empresa, Faixa("5", "7", "")), QString());
    EXPECT_EQ(cte::NumeroDoCTeJaUsado(ModuloDados->Empresa, Faixa("5", "7", "2")), QString());
    // From 1 to 1001 is 1001 numbers, one above the limit. Series 2 is used because number 6 of
    // series 1 is taken and would give a different refusal.
    EXPECT_EQ(Recusa([&] { cte::InutilizarCTe(ModuloDados->Empresa, s, Faixa("1", "1001", "2")); }),
              QString::fromUtf8("A inutilização de faixa é limitada a 1000 números por pedido"));
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
}

// An empty series is asked as "0" and recorded as typed; a series starting with "9" is the
// contingency's and goes to the SCAN services, any other to the branch's.
TEST_F(CancelamentoDoCTe, SerieVaziaESerieDoSCAN)
{
    // Each case has its own number because the cases share the database, where a number already
    // disabled is refused.
    const struct {
        const char *Serie, *Numero, *Caminho, *NoPedido;
    } casos[] = {
        {"", "20", "/MG/CteInutilizacao", "<serie>0</serie>"},
        {"900", "21", "/SCAN/CteInutilizacao", "<serie>900</serie>"},
        {"1", "22", "/MG/CteInutilizacao", "<serie>1</serie>"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.Serie);
        testcte::AutoridadeCTe autoridade;
        // Both services answer, so a wrong choice shows up as a wrong path and not as a missing
        // answer.
        for (const char *sigla : {"MG", "SCAN"})
            autoridade.Responder(ServicoWebCTe::Inutilizacao, testcte::RetInut(102), sigla);
        const auto r = cte::InutilizarCTe(ModuloDados->Empresa, Servico(), Faixa(k.Numero, k.Numero, k.Serie));
        EXPECT_EQ(r.Resumo, QStringLiteral("Foram gerados 1 CTE's inutilizados"));
        EXPECT_EQ(autoridade.Caminhos(), std::vector<std::string>{k.Caminho});
        // Fatal on purpose: the next line reads the first body, which must exist.
        ASSERT_EQ(autoridade.Corpos().size(), 1);
        EXPECT_TRUE(autoridade.Corpos().at(0).contains(k.NoPedido)) << autoridade.Corpos().at(0).toStdString();
        // The first case is the telling one: the request said series 0, yet the document keeps the
        // series empty as typed. The trim drops padding the column may add.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(SERDOC, '') from DOCREC where Tipo = 'NFE inutilizada' and NUMDOC = %1").arg(QString::fromLatin1(k.Numero)))
                      .toString()
                      .trimmed(),
                  QString::fromLatin1(k.Serie));
        EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(testsupport::CertificadoDoTitular().CertificadoBase64)), std::vector<std::string>{});
    }
}

TEST_F(CancelamentoDoCTe, FalhaDepoisDo102SeResolveSemNovoPedido)
{
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::Inutilizacao, testcte::RetInut(102));
    const auto s = Servico();
    auto faixa = Faixa("5", "7");
    // Called with each number before its document is recorded; throwing at 6 simulates a failure
    // after the authority has answered 102.
    faixa.AntesDeGravar = [](qint64 n) {
        if (n == 6)
            throw EErro(QStringLiteral("disco cheio"));
    };
    // The failure is returned in Erro and not thrown, because the request was sent and the caller
    // has to know it through Chamou.
    const auto primeira = cte::InutilizarCTe(ModuloDados->Empresa, s, faixa);
    EXPECT_TRUE(primeira.Chamou);
    EXPECT_EQ(primeira.Resumo, QStringLiteral("Não foi gerado nenhum CTE inutilizado"));
    EXPECT_EQ(primeira.Erro, QStringLiteral("disco cheio"));
    const auto inutilizadas = [] { return Valor(QStringLiteral("select count(*) from DOCREC where Tipo = 'NFE inutilizada'")).toInt(); };
    // Number 5 comes before the failing 6 and is not left behind either: the documents of a range
    // are recorded together or not at all.
    EXPECT_EQ(inutilizadas(), 0);
    // What survives is the authority's answer, kept with its protocol in state 'P'. The second run
    // depends on this row.
    EXPECT_EQ(Valor(QString::fromUtf8("select [Situação] + Protocolo from InutilizacaoNFE")).toString(), QStringLiteral("P131240000000999"));

    // The same range without the hook. It finds the pending answer and records the three documents
    // from it, so Chamou is false.
    const auto segunda = cte::InutilizarCTe(ModuloDados->Empresa, s, Faixa("5", "7"));
    EXPECT_FALSE(segunda.Chamou);
    EXPECT_EQ(segunda.Resumo, QStringLiteral("Foram gerados 3 CTE's inutilizados"));
    EXPECT_EQ(inutilizadas(), 3);
    // The range now stands as 'G', which is what separates a finished disablement from one still
    // to be recorded.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from InutilizacaoNFE where [Situação] = 'G'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from DOCREC where Tipo = 'NFE inutilizada' and NUMDOC = 6")).toString().trimmed(),
              QStringLiteral("131240000000999 - 16/01/2024"));
    // One request for both runs; a second would have asked the authority to disable numbers it had
    // already disabled.
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{"CteInutilizacao"});
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(testsupport::CertificadoDoTitular().CertificadoBase64)), std::vector<std::string>{});
    // the range is taken now
    EXPECT_EQ(Recusa([&] { cte::InutilizarCTe(ModuloDados->Empresa, s, Faixa("7", "8")); }),
              QString::fromUtf8("O número 7 já foi inutilizado anteriormente"));
}

TEST_F(CancelamentoDoCTe, CartasDeCorrecaoEmSequencia)
{
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::RecepcaoEvento, testcte::RetEvento(135));
    const auto s = Servico();
    // No letter is recorded for row 40 yet, so the sequence starts at 1.
    EXPECT_EQ(cte::ProximaCartaDeCorrecaoCTe(ModuloDados->Empresa, 40).Sequencia, 1);
    cte::PedidoDaCartaCTe p;
    // The same CT-e, context and folder as a cancellation, so that part of the request is reused.
    p.Passo = Pedido().Passo;
    p.CNPJ = QStringLiteral("11222333000181");
    p.Sequencia = 1;
    p.Texto = QStringLiteral("Peso bruto correto: 12.500 kg");
    p.Agora = QDateTime(QDate(2024, 1, 16), QTime(9, 30));
    const auto r = cte::EnviarCartaDeCorrecaoCTe(ModuloDados->Empresa, s, p);
    EXPECT_EQ(r.Codigo, 135);
    // Once the letter is recorded the sequence moves to 2, and the last text comes back with it.
    const auto proxima = cte::ProximaCartaDeCorrecaoCTe(ModuloDados->Empresa, 40);
    EXPECT_EQ(proxima.Sequencia, 2);
    EXPECT_EQ(proxima.Texto, p.Texto);
    EXPECT_EQ(Valor(QStringLiteral("select CCeProtocolo from LoteEnvioNFE")).toString(), QStringLiteral("131240000001000"));
    EXPECT_TRUE(Valor(QStringLiteral("select XML_CCe from LoteEnvioNFE")).toString().contains(QStringLiteral("<procEventoCTe")));
    // The sequence is part of the file name, so the next letter does not overwrite this one.
    EXPECT_EQ(Arquivos("autorizadas"), QStringList{QStringLiteral("CCe#1_") + kChaveCanc + QStringLiteral("-procEventoCTe.xml")});
    // a letter proposed before another desk recorded its own is refused, and nothing is sent
    EXPECT_EQ(Recusa([&] { cte::EnviarCartaDeCorrecaoCTe(ModuloDados->Empresa, s, p); }),
              QStringLiteral("Outra estação registrou uma carta de correção deste CT-e. Pesquise novamente."));
    // The sequence is raised to 2 along with the status, so that the refusal comes from the
    // cancelled CT-e and not from an outdated sequence as above.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '6'"));
    p.Sequencia = 2;
    EXPECT_EQ(Recusa([&] { cte::EnviarCartaDeCorrecaoCTe(ModuloDados->Empresa, s, p); }),
              QString::fromUtf8("O status atual deste CTe não permite que a carta de correção seja enviada"));
    // Three attempts, one request: both refusals happened before anything was sent.
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{"CteRecepcaoEvento"});
}

} // namespace
