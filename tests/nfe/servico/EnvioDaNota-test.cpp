// "Enviar", "Buscar Resultado" and "Consultar NFe" on a real company against the stub authority:
// each answer of the table moves the record as it says, the authorised file is written, a denial
// cancels the document in the record's transaction, a second desk never sends the same record.
// On both engines.
#include "Repositorio/core/Excecoes.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/EnvioDaNota.h"
#include "nfe/servico/QrCodeNFCe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/support/NotaDeTeste.h"
#include "nfe/support/NotaNoBanco.h"
#include "nfe/support/ServicoNFeDelegado.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>

namespace {

using testsupport::kChaveDaNotaDeTeste;
using testsupport::NotaDeTeste;

using namespace nfe;
using testsupport::AutoridadeFalsa;



// One client, two documents and one LoteEnvioNFE record with ID 12, which both documents point to.
// A test puts the record at a status with NovoRegistro, scripts the authority, runs a step with
// Pedido() and reads the outcome back by SQL.
class EnvioNoBanco : public testsupport::NotaNoBanco {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure in the base set-up returns only from the function where it happened, so
        // it has to be asked for here; the same holds for the second check after PrepararEmpresa.
        // The test bodies repeat it before touching the module.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The documents differ in FATURA: number 1 belongs to invoice 123 and number 2 to none
        // (0). The denial cases rely on this, since document 2 gets cancelled while document 1
        // stays as it is and yields a notice about the invoice.
        PrepararEmpresa(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (8, 'Silva', '12345678000195')"),
                        "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, SITPGTO, TIPMOV, FATURA, ID_DadosNFE20) values "
                        "(1, 'Venda', 8, '001', '2026-03-02 00:00:00', 'P', 'S', 123, 12), (2, 'Venda', 8, '001', '2026-03-02 00:00:00', 'P', 'S', 0, 12)");
        if (HasFatalFailure())
            return;
        NovoRegistro("1", "N");
        PrepararServico();
    }

    // Empties the whole table first, so the record inserted is the one row in it. The tests depend
    // on that: they read "select StatusInterno from LoteEnvioNFE" without a where clause.
    // StatusSEFAZ is not filled, so it reads as an empty string until a step writes it.
    static void NovoRegistro(const char *status, const char *marca, const QString &protocolo = {})
    {
        Executar(QStringLiteral("delete from LoteEnvioNFE"));
        // The text goes through fromUtf8 because a column name has an accent. The values are
        // listed in the order of :p0 to :p4, and an empty protocol is bound as null, which is the
        // state of a record that never got one.
        Executar(QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, XML_Envio, [Contigência], Protocolo, Recibo) "
                                   "values (12, :p0, :p1, :p2, :p3, :p4, '351000000000012')"),
                 {QString::fromLatin1(status), kChaveDaNotaDeTeste, QString::fromUtf8(NotaDeTeste()), QString::fromLatin1(marca), protocolo.isEmpty() ? QVariant() : QVariant(protocolo)});
    }
    // The default is document 2, the one without an invoice. Tests copy this request and change a
    // single field, such as the branch or the folder, to bring about one failure at a time.
    PedidoDoPasso Pedido(qint64 numint = 2) const
    {
        PedidoDoPasso p;
        p.IdDadosNfe = 12;
        p.NUMINT = numint;
        p.SiglaDaFilial = QStringLiteral("SP");
        p.Contexto.Ambiente = 2;
        p.PastaDasAutorizadas = autorizadas;
        return p;
    }
    // Name of the file for an NF-e; an NFC-e ends in "-procNFCe.xml" instead, so its test builds
    // its own path.
    QString Arquivo() const { return QDir(autorizadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procNFe.xml")); }
};

TEST(TabelaDasRespostas, CadaCodigoNaSuaRegraNoEnvioENaBusca)
{
    using Rg = RegraDaResposta;
    // The same code can mean different things to the two steps: 150, 205, 105, 108 and 109 have
    // one rule when sending and another when fetching. The last rows fix the limits of the general
    // rule: 200 and 999 are still processing errors, while 199, 1000, 0 and -1 lie outside it and
    // lead to recovery.
    const struct {
        int cStat;
        Rg envio, busca;
    } casos[] = {
        {100, Rg::Autorizada, Rg::Autorizada},       {150, Rg::Autorizada, Rg::Recuperacao},
        {105, Rg::ErroDeProcessamento, Rg::EmProcessamento}, {106, Rg::ErroDeProcessamento, Rg::ErroDeProcessamento},
        {108, Rg::ErroDeProcessamento, Rg::EmProcessamento}, {109, Rg::ErroDeProcessamento, Rg::EmProcessamento},
        {204, Rg::Duplicidade, Rg::Duplicidade},     {205, Rg::Denegacao, Rg::ErroDeProcessamento},
        {301, Rg::Denegacao, Rg::Denegacao},         {302, Rg::Denegacao, Rg::Denegacao},
        {200, Rg::ErroDeProcessamento, Rg::ErroDeProcessamento}, {999, Rg::ErroDeProcessamento, Rg::ErroDeProcessamento},
        {0, Rg::Recuperacao, Rg::Recuperacao},       {199, Rg::Recuperacao, Rg::Recuperacao},
        {1000, Rg::Recuperacao, Rg::Recuperacao},    {-1, Rg::Recuperacao, Rg::Recuperacao},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(RegraDaRespostaDoEnvio(c.cStat), c.envio) << c.cStat;
        EXPECT_EQ(RegraDaRespostaDaBusca(c.cStat), c.busca) << c.cStat;
    }
    // Marks 3, 6 and 7 replace the branch's service by a contingency one, whatever the branch is;
    // N and 5 keep the branch's own. For an NFC-e the result is in lower case, contingency
    // included: MG gives "mg" and mark 6 gives "svc-an".
    const struct {
        const char *marca, *filial;
        bool nfce;
        const char *sigla;
    } siglas[] = {{"3", "SP", false, "SCAN"}, {"6", "SP", false, "SVC-AN"}, {"7", "SP", false, "SVC-RS"},
                  {"N", "SVRS", false, "SVRS"}, {"5", "SP", false, "SP"},    {"N", "MG", true, "mg"}, {"6", "MG", true, "svc-an"}};
    for (const auto &s : siglas)
        EXPECT_EQ(SiglaDoServicoDaNota(QString::fromLatin1(s.marca), QString::fromLatin1(s.filial), s.nfce), QString::fromLatin1(s.sigla));
    // The offset is dropped, not applied: 10:15:30-03:00 stays 10:15:30 as local time, so the
    // result does not depend on the zone of the machine.
    EXPECT_EQ(DataHoraDoProtocolo(QStringLiteral("2026-03-05T10:15:30-03:00")), QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)));
    // A lone \n becomes \r\n, an existing \r\n is not doubled, and the text gets a closing line
    // break.
    EXPECT_EQ(TextoDoAutorizado(QStringLiteral("<a>\n<b/>\r\n</a>")), QStringLiteral("<a>\r\n<b/>\r\n</a>\r\n"));
    // An empty text does not count as non-numeric, so a caller that also wants to catch an absent
    // protocol has to test for emptiness itself.
    EXPECT_FALSE(TextoNaoNumerico(QString()));
    EXPECT_FALSE(TextoNaoNumerico(QStringLiteral("135260000000123")));
    EXPECT_TRUE(TextoNaoNumerico(QStringLiteral("13526000000012A")));
}

TEST_F(EnvioNoBanco, CadaRespostaDaSefazMoveORegistroComoATabelaDiz)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    enum class Sem { Nada, Resposta };
    // In the 204 row the send is answered as a duplicate, the consultation answers 100, and the
    // record ends at 5 with StatusSEFAZ 100: the later answer wins, after two requests. In the 301
    // rows the consultation's 110 does not replace the code, and StatusSEFAZ stays 301.
    const struct {
        const char *caso;
        const char *marca;
        qint64 numint;
        int envio; // -1: no answer, -2: a reply that is no SOAP answer
        QString nProt;
        int consulta; // 0: not scripted
        const char *status, *sefaz;
        bool arquivo;
        const char *sitpgto;
        QString aviso;
        int chamadas;
        const char *sigla;
    } casos[] = {
        {"150 autorizada fora de prazo", "N", 2, 150, QStringLiteral("135260000000150"), 0, "5", "150", true, "P", {}, 1, "SP"},
        {"204 e o processo montado", "N", 2, 204, QString(), 100, "5", "100", true, "P", {}, 2, "SP"},
        {"sem resposta e a consulta 217", "N", 2, -1, QString(), 217, "9", "0", false, "P", {}, 3, "SP"},
        {"301 e 110, documento da fatura 123", "N", 1, 301, QString(), 110, "7", "301", false, "P", QStringLiteral("excluir a fatura 123 "), 2, "SP"},
        {"301 e 110, documento sem fatura", "N", 2, 301, QString(), 110, "7", "301", false, "C", QStringLiteral("foi cancelada no sistema"), 2, "SP"},
        {"contingência 6 no SVC-AN", "6", 2, 100, QStringLiteral("135260000000100"), 0, "5", "100", true, "P", {}, 1, "SVCAN"},
        {"autorizada sem protocolo", "N", 2, 100, QString(), 0, "5", "100", true, "P", QStringLiteral("o número no protocolo não veio"), 1, "SP"},
        {"rejeição 225", "N", 2, 225, QString(), 0, "9", "225", false, "P", {}, 1, "SP"},
        // neither a code nor XML: the record stays where it was
        {"resposta que não é da SEFAZ", "N", 2, -2, QString(), 0, "1", "", false, "P", {}, 1, "SP"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new authority for each row, so the count of requests and the scripted answers of one
        // case do not leak into the next.
        AutoridadeFalsa sefaz;
        sefaz.Atender(QStringLiteral("SP"));
        sefaz.Atender(QStringLiteral("SVC-AN"));
        // Answers are scripted under "SVC-AN", but the logged requests are compared with "SVCAN".
        // The table holds the logged form and this line turns it into the scripted one.
        const QString sigla = QString::fromLatin1(c.sigla) == u"SVCAN" ? QStringLiteral("SVC-AN") : QStringLiteral("SP");
        // The test for -2 has to come before the one for negative numbers, which would take it too
        // and script silence instead of a page that is not SOAP.
        if (c.envio == -2)
            sefaz.ResponderTexto(sigla, ServicoWeb::Autorizacao, "<html><body>Erro interno</body></html>");
        else if (c.envio < 0)
            sefaz.NaoResponder(sigla, ServicoWeb::Autorizacao);
        else
            sefaz.Responder(sigla, ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(c.envio, kChaveDaNotaDeTeste, c.nProt));
        if (c.consulta)
            sefaz.Responder(sigla, ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(c.consulta, kChaveDaNotaDeTeste, QStringLiteral("135260000000204")));
        NovoRegistro("1", c.marca);
        // The row with 301 and no invoice leaves document 2 cancelled ('C'); without this reset
        // the rows after it would start from that state and fail on SITPGTO.
        Executar(QStringLiteral("update DOCREC set SITPGTO = 'P', TIPMOV = 'S'"));
        // A file written by an earlier row has the same name, because the key does not change.
        // Left in place, it would be taken for the output of a row that must write none, such as
        // the 217 one after the 204.
        QFile::remove(Arquivo());

        const ResultadoDoPasso r = EnviarNota(ModuloDados->Empresa, *servico, Pedido(c.numint));
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QString::fromLatin1(c.status));
        // Silence and an unreadable reply are told apart here: after no answer and a 217 the
        // column holds "0", while the HTML page leaves it unwritten, which reads as an empty
        // string.
        EXPECT_EQ(Valor(QStringLiteral("select StatusSEFAZ from LoteEnvioNFE")).toString(), QString::fromLatin1(c.sefaz));
        EXPECT_EQ(QFile::exists(Arquivo()), c.arquivo);
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(c.numint)).toString(), QString::fromLatin1(c.sitpgto));
        // A row without a notice demands an empty list, so an unexpected message fails too.
        // Otherwise a fragment is looked for in the joined notices, because the full text has more
        // around it.
        if (c.aviso.isEmpty())
            EXPECT_EQ(r.Avisos, QStringList());
        else
            EXPECT_TRUE(r.Avisos.join(u'|').contains(c.aviso)) << r.Avisos.join(u'|').toStdString();
        EXPECT_EQ(sefaz.Pedidos().size(), c.chamadas);
        // Every request of the case must go to the same service, so in contingency a follow-up may
        // not fall back to the branch's own authority.
        for (const auto &p : sefaz.Pedidos())
            EXPECT_EQ(p.Sigla, QString::fromLatin1(c.sigla));
        EXPECT_EQ(sefaz.Problemas(), QStringList());
        if (c.arquivo) {
            // The authorised document, as stored and as written, valid against its schema.
            QFile f(Arquivo());
            // A fatal assertion leaves the whole test, so the remaining rows are not run when the
            // file cannot be opened.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray texto = f.readAll();
            // File and column must be the same text byte for byte: UTF-8, no byte order mark, and
            // \r\n at the end. A change to how one of them is written has to be made to the other
            // as well.
            EXPECT_EQ(texto, Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().toUtf8());
            EXPECT_FALSE(texto.startsWith("\xEF\xBB\xBF"));
            EXPECT_TRUE(texto.endsWith("</nfeProc>\r\n"));
            EXPECT_EQ(ValidarContraEsquema(texto, QStringLiteral("procNFe_v4.00.xsd")), QStringList());
            // The stored protocol is compared with the one returned to the caller. For the
            // authorisation that comes without a number, both have to be empty, as a null column
            // reads back as an empty string.
            EXPECT_EQ(Valor(QStringLiteral("select Protocolo from LoteEnvioNFE")).toString(), r.Protocolo);
        }
    }
}

// The denial and the document's cancellation are one transaction: a cancellation that fails
// half-way leaves neither (the record stays in processing for the consultation); one the
// financial rules refuse records the denial, tells why and leaves the document.
TEST_F(EnvioNoBanco, ADenegacaoECancelamentoDoDocumentoSaoUmaSoTransacao)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The failure is injected in the database itself, at the moment an instalment turns to 'C', so
    // the cancellation is already under way when it breaks. SQLite can raise the error in the
    // trigger's body; PostgreSQL needs a function for it.
    if (!NoPostgres()) {
        ModuloDados->Empresa.executeNative(QStringLiteral("create trigger falha_cancelamento before update on DOCRECVC when new.SITPGTO = 'C' "
                                                          "begin select raise(abort, 'falha injetada'); end"));
    } else {
        // PostgreSQL folds unquoted names to lower case, hence the quotes around SITPGTO and
        // DOCRECVC. "return new" lets other updates through; a row trigger that returned null
        // would make them vanish without an error.
        ModuloDados->Empresa.executeNative(QStringLiteral("create function falha_cancelamento() returns trigger language plpgsql as $$ begin "
                                                          "if new.\"SITPGTO\" = 'C' then raise exception 'falha injetada'; end if; return new; end $$"));
        ModuloDados->Empresa.executeNative(
            QStringLiteral("create trigger falha_cancelamento before update on \"DOCRECVC\" for each row execute function falha_cancelamento()"));
    }
    // Both rows get the same denial but fail in different ways. With instalment "P" the update
    // reaches the trigger, everything is undone and the record stays at 4 with no SEFAZ code. With
    // "Q" the paid document is refused by rule, so the denial is kept (7 and 301) and the document
    // remains P and S.
    const struct {
        const char *caso;
        const char *parcela; // the instalment's situation; "C" is what the trigger refuses
        bool falha;
        const char *status, *sefaz, *sitpgto, *tipmov;
        QString aviso;
    } casos[] = {
        {"falha ao cancelar a parcela", "P", true, "4", "", "P", "S", {}},
        {"parcela quitada", "Q", false, "7", "301", "P", "S", QStringLiteral("não pôde ser cancelado no sistema: Documento está quitado")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        AutoridadeFalsa sefaz;
        sefaz.Atender(QStringLiteral("SP"));
        sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(301, kChaveDaNotaDeTeste));
        sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(110, kChaveDaNotaDeTeste, QString()));
        NovoRegistro("1", "N");
        Executar(QStringLiteral("update DOCREC set SITPGTO = 'P', TIPMOV = 'S'"));
        // The instalment of the previous row would otherwise stay beside the new one, and the
        // select on DOCRECVC below expects a single row for document 2.
        Executar(QStringLiteral("delete from DOCRECVC"));
        Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (2, '2026-04-02', 10, :p0)"), {QString::fromLatin1(c.parcela)});
        if (c.falha) {
            // The caller has to hear of the undone denial through an EErro that names the state
            // the record was left in. ADD_FAILURE does not stop the test, so the checks on the
            // database still run if nothing is thrown.
            try {
                EnviarNota(ModuloDados->Empresa, *servico, Pedido());
                ADD_FAILURE() << "a falha do cancelamento não foi dita";
            } catch (const EErro &e) {
                EXPECT_TRUE(e.Mensagem().contains(u"Em processamento")) << e.Mensagem().toStdString();
            }
        } else {
            const ResultadoDoPasso r = EnviarNota(ModuloDados->Empresa, *servico, Pedido());
            EXPECT_TRUE(r.Avisos.join(u'|').contains(c.aviso)) << r.Avisos.join(u'|').toStdString();
        }
        // A step that threw must have closed its transaction too. One left open would hold the
        // half-done work, and the selects below, made on the same connection, would see it.
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QString::fromLatin1(c.status));
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(StatusSEFAZ, '') from LoteEnvioNFE")).toString(), QString::fromLatin1(c.sefaz));
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = 2")).toString(), QString::fromLatin1(c.sitpgto));
        EXPECT_EQ(Valor(QStringLiteral("select TIPMOV from DOCREC where NUMINT = 2")).toString(), QString::fromLatin1(c.tipmov));
        // The instalment keeps the situation it was inserted with in both rows, which shows that
        // neither path leaves a part of the cancellation behind.
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCRECVC where NUMINT = 2")).toString(), QString::fromLatin1(c.parcela));
        EXPECT_EQ(sefaz.Problemas(), QStringList());
    }
}

TEST_F(EnvioNoBanco, SoEnviaDe1Ou3EUmaSegundaMesaNuncaEnviaOMesmoRegistro)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    // A good answer is scripted before the refusals are tried, so a send that slipped through
    // would succeed and show up as a logged request, not as an error about an absent answer.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(100, kChaveDaNotaDeTeste));
    // Statuses 1 and 3 are left out because a send may start from them. The others must be refused
    // with the same message and before any request is made, which the count of 0 after the loop
    // confirms.
    for (const char *status : {"0", "2", "4", "5", "6", "7", "9"}) {
        NovoRegistro(status, "N");
        try {
            EnviarNota(ModuloDados->Empresa, *servico, Pedido());
            ADD_FAILURE() << "enviou de " << status;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(kEnvioNaoPermitido));
        }
    }
    EXPECT_EQ(sefaz.Pedidos().size(), 0);

    // A second desk presses "Enviar" while the first one's call is out: it is told, nothing goes.
    class Interposto : public testsupport::ServicoNFeDelegado {
    public:
        using ServicoNFeDelegado::ServicoNFeDelegado;
        // Runs inside the first desk's call, before it is passed on to the real service. That is
        // the moment when the first send has already claimed the record but has no answer yet.
        std::function<void()> Durante;
        Resposta EnviaNFSincrono(const ContextoDoServico &c, const QString &xml) override
        {
            // std::exchange empties the hook before running it, so it fires once. The check is
            // needed because calling an empty std::function throws.
            if (Durante)
                std::exchange(Durante, {})();
            return ServicoNFeDelegado::EnviaNFSincrono(c, xml);
        }
    } primeira(*servico);
    QString segunda;
    // The second desk is a nested call on the same thread and connection. It is refused only if
    // the first send has moved the record away from 3 before calling the service, so that update
    // may not be postponed until the answer arrives. The error is caught here because it would
    // otherwise unwind through the first send.
    primeira.Durante = [&] {
        try {
            EnviarNota(ModuloDados->Empresa, *servico, Pedido());
        } catch (const EErro &e) {
            segunda = e.Mensagem();
        }
    };
    NovoRegistro("3", "N");
    EnviarNota(ModuloDados->Empresa, primeira, Pedido());
    EXPECT_EQ(segunda, QString::fromUtf8(kEnvioNaoPermitido));
    // One request in total, counted from the 0 checked above: the nested send produced none and
    // the first one was still completed, ending at 5.
    EXPECT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("5"));

    // A call that cannot go out (no address) puts the record back where it was.
    NovoRegistro("3", "N");
    // The stub was told to serve SP and not MG. The send fails after the record was claimed, so it
    // has to remember the earlier status and restore it; the expected value is "3", the status it
    // started from, and not a fixed "1".
    auto semEndereco = Pedido();
    semEndereco.SiglaDaFilial = QStringLiteral("MG");
    EXPECT_THROW(EnviarNota(ModuloDados->Empresa, *servico, semEndereco), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("3"));

    // The folder of the authorised files is gone: the authorisation is recorded all the same.
    NovoRegistro("3", "N");
    auto semPasta = Pedido();
    // A folder that does not exist, below the one the fixture uses. A failure to write must become
    // a notice and not an error, because the authority has already authorised the note and undoing
    // the record would lose that.
    semPasta.PastaDasAutorizadas = autorizadas + QStringLiteral("/nao/existe");
    const ResultadoDoPasso r = EnviarNota(ModuloDados->Empresa, *servico, semPasta);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("5"));
    // The complete authorised document is in the record even though no file was written, so the
    // text is still at hand in the database.
    EXPECT_TRUE(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().contains(u"<nfeProc"));
    // Fatal on purpose: first() on an empty list is not allowed.
    ASSERT_EQ(r.Avisos.size(), 1);
    EXPECT_TRUE(r.Avisos.first().contains(u"não pôde ser gravado")) << r.Avisos.first().toStdString();
}

TEST_F(EnvioNoBanco, ABuscaPeloReciboEAConsultaPelaChaveReparamORegistro)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    sefaz.Atender(QStringLiteral("SVC-AN"));
    // Each row scripts the answer to the receipt (-1 for silence) and, where proc is not 0, the
    // consultation that follows. 150 is no authorisation for this step but calls for recovery, so
    // the consultation's 100 decides: 5 and 100. Silence followed by 217 stays in processing at 4,
    // whereas the same pair after a send ends at 9.
    const struct {
        const char *caso;
        int busca, proc;
        const char *status, *sefaz;
    } buscas[] = {
        {"105 em processamento", 105, 0, "4", "105"},
        {"106 lote não encontrado", 106, 0, "9", "106"},
        {"150 pelo processo", 150, 100, "5", "100"},
        {"sem resposta e 217", -1, 217, "4", "0"},
    };
    for (const auto &b : buscas) {
        SCOPED_TRACE(b.caso);
        NovoRegistro("3", "N");
        // the signed text the first send stored
        Executar(QStringLiteral("update LoteEnvioNFE set XML_Envio = :p0"),
                 {servico->Assinar(QString::fromUtf8(NotaDeTeste()), QStringLiteral("infNFe"), {}).Xml});
        if (b.busca < 0)
            sefaz.NaoResponder(QStringLiteral("SP"), ServicoWeb::RetornoAutorizacao);
        else
            sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetornoAutorizacao, AutoridadeFalsa::RetConsReciNFe(104, b.busca, kChaveDaNotaDeTeste));
        if (b.proc)
            sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(b.proc, kChaveDaNotaDeTeste));
        BuscarResultado(ModuloDados->Empresa, *servico, Pedido());
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QString::fromLatin1(b.status));
        EXPECT_EQ(Valor(QStringLiteral("select StatusSEFAZ from LoteEnvioNFE")).toString(), QString::fromLatin1(b.sefaz));
    }
    // A cancelled or denied record is final for this step, which refuses it with an error.
    for (const char *status : {"6", "7"}) {
        NovoRegistro(status, "N");
        EXPECT_THROW(BuscarResultado(ModuloDados->Empresa, *servico, Pedido()), EErro) << status;
    }

    // The consultation repairs an authorised record without a usable protocol, and one with a
    // protocol at another status; the others stay.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(100, kChaveDaNotaDeTeste, QStringLiteral("135260000000999")));
    // One scripted answer, 100 with a protocol ending in 999, serves all the rows, so what differs
    // is how the record starts. At 5, a protocol with a letter or none at all is replaced and a
    // numeric one ending in 123 is kept. At 9, a record with a protocol moves to 5 and takes the
    // new number; without one nothing changes.
    const struct {
        const char *status;
        QString protocolo;
        const char *depois, *protocoloDepois;
    } consultas[] = {
        {"5", QStringLiteral("13526000000012A"), "5", "135260000000999"},
        {"5", QString(), "5", "135260000000999"},
        {"5", QStringLiteral("135260000000123"), "5", "135260000000123"},
        {"9", QStringLiteral("135260000000123"), "5", "135260000000999"},
        {"9", QString(), "9", ""},
    };
    for (const auto &c : consultas) {
        NovoRegistro(c.status, "N", c.protocolo);
        ConsultarNota(ModuloDados->Empresa, *servico, Pedido());
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QString::fromLatin1(c.depois)) << c.status << c.protocolo.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select Protocolo from LoteEnvioNFE")).toString(), QString::fromLatin1(c.protocoloDepois));
    }
    // In SVC-AN contingency the consultation asks in layout 3.10.
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(100, kChaveDaNotaDeTeste));
    // Mark 6 sends the consultation to SVC-AN. The record is already authorised and its protocol
    // is numeric, yet the request still goes out, and last() has to be that one because the
    // earlier ones went to SP.
    NovoRegistro("5", "6", QStringLiteral("135260000000123"));
    ConsultarNota(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_TRUE(sefaz.Pedidos().last().Mensagem.contains("versao=\"3.10\""));
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

}

namespace {

// Checks the address alone, without a database. The parameters are separated by "|" in a fixed
// order, and the hash comes last.
TEST(QrCodeNFCe, AEnderecoComOHashDoCSCOnlineEOffline)
{
    nfe::DadosDoQrCode d;
    d.Chave = QStringLiteral("35250312345678000191650010000001201000010017");
    d.Ambiente = QStringLiteral("2");
    d.TipoEmissao = QStringLiteral("1");
    // The token goes into the address without its leading zeros: "000001" appears as "1" just
    // before the hash.
    d.IdToken = QStringLiteral("000001");
    d.CSC = QStringLiteral("CSC-DE-TESTE-0123456789");
    const QString pagina = QStringLiteral("https://portal.fazenda.sp.gov.br/portalnfce/sistema/qrcode.xhtml");
    // the hashes made apart from the program (SHA-1 of the parameters and the CSC)
    EXPECT_EQ(nfe::UrlDoQrCodeNFCe(pagina, d),
              pagina + QStringLiteral("?p=35250312345678000191650010000001201000010017|2|2|1|CD77FDBCBEB2D019AC1C95A910F25C9B4382CFB3"));
    // Emission type 9 is the offline form. Between the environment and the token it adds the day,
    // the total and the digest.
    d.TipoEmissao = QStringLiteral("9");
    d.DiaEmissao = QStringLiteral("05");
    d.ValorTotal = QStringLiteral("589.00");
    // The digest goes in as the hexadecimal of its Base64 characters, not of the bytes they stand
    // for: "3ik" becomes 33 69 6b, so the 28 characters give 56 digits.
    d.DigestValue = "3ik7uAU9ol1t09CFhWlQs6W7814=";
    EXPECT_EQ(nfe::UrlDoQrCodeNFCe(pagina, d),
              pagina + QStringLiteral("?p=35250312345678000191650010000001201000010017|2|2|05|589.00|"
                                      "33696b37754155396f6c31743039434668576c51733657373831343d|1|F55E2E9FFF4D8FA192123D5A66F967EFDCC0C901"));
    // Without the CSC the hash cannot be made, so the function must throw and not return an
    // address that looks complete.
    d.CSC.clear();
    EXPECT_THROW(nfe::UrlDoQrCodeNFCe(pagina, d), EErro);
    const QByteArray png = nfe::ImagemDoQrCode(pagina + QStringLiteral("?p=1"));
    // The eight-bit first byte and "PNG" open each PNG file. The escape ends at the P because that
    // is not a hexadecimal digit; a letter from A to F there would be swallowed by it.
    EXPECT_TRUE(png.startsWith("\x89PNG"));
}

TEST_F(EnvioNoBanco, ANFCeLevaOQrCodeNoTextoAssinadoEAFiguraNoDocumento)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The sample is found through the environment variable; if that is not set, the path starts at
    // the root and the open below fails.
    QFile f(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/nfe/xml/golden/nfce-consumidor.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray nfce = f.readAll();
    const QString chave = QStringLiteral("35250312345678000191650010000000331000010047");
    // Text and key are changed together in the record that SetUp left at status 1, so that the key
    // asked for, the answer and the file name all speak of the same note.
    Executar(QStringLiteral("update LoteEnvioNFE set XML_Envio = :p0, Chave = :p1"), {QString::fromUtf8(nfce), chave});
    AutoridadeFalsa sefaz;
    // The service is registered as "sp" because an NFC-e uses the lower-case name, although the
    // request still says "SP". The second argument matches the production environment set in the
    // request below.
    sefaz.Atender(QStringLiteral("sp"), 1);
    sefaz.Responder(QStringLiteral("sp"), ServicoWeb::Autorizacao, AutoridadeFalsa::RetEnviNFe(100, chave));
    PedidoDoPasso p = Pedido();
    p.NFCe = true;
    p.Contexto.Ambiente = 1;
    p.IdCSC = QStringLiteral("1");
    p.CSC = QStringLiteral("CSC-DE-TESTE-0123456789");
    // Both portals are given so the step has to choose: with Ambiente at 1 the address in the
    // batch must start with the production one.
    p.PortalNFCeProducao = QStringLiteral("https://www.nfce.fazenda.sp.gov.br");
    p.PortalNFCeHomologacao = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br");
    const ResultadoDoPasso r = EnviarNota(ModuloDados->Empresa, *servico, p);
    EXPECT_EQ(r.StatusInterno, QStringLiteral("5"));
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    const QByteArray lote = sefaz.Pedidos().first().Mensagem;
    // The batch is checked up to the token: key, 2, environment 1, token 1. The hash is left out
    // here, as the test of the address covers it.
    EXPECT_TRUE(lote.contains("<qrCode><![CDATA[https://www.nfce.fazenda.sp.gov.br/portalnfce/sistema/qrcode.xhtml?p=" + chave.toLatin1() + "|2|1|1|"));
    EXPECT_TRUE(lote.contains("<urlChave>https://www.nfce.fazenda.sp.gov.br/portalnfce</urlChave>"));
    // Adding the QR code to the text must not leave a second signature in the batch.
    EXPECT_EQ(lote.count("<Signature xmlns"), 1);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
    // The picture is stored with the document and not with the LoteEnvioNFE record; document 2 is
    // the one the request names.
    EXPECT_TRUE(Valor(QStringLiteral("select QrCodeNFCe from DOCREC where NUMINT = 2")).toByteArray().startsWith("\x89PNG"));
    EXPECT_TRUE(QFile::exists(QDir(autorizadas).filePath(chave + QStringLiteral("-procNFCe.xml"))));
}

}

namespace {

TEST(CertificadoDoBalcao, ALinhaDeCadaRespostaDoRepositorio)
{
    // Lines are compared whole, including the blanks around the text of 5400. On 5403 the answer
    // carries a name as well, but the line must not show it and the name on screen must not be
    // replaced.
    const struct {
        int codigo;
        QString linha;
        bool troca;
    } casos[] = {
        {5401, QStringLiteral("Certificado selecionado: EMPRESA"), true},
        {5402, QStringLiteral("Certificado selecionado: EMPRESA"), true},
        {5400, QStringLiteral(" O Certificado: EMPRESA foi localizado no repósitorio de certificados! "), true},
        {5403, QStringLiteral("Ocorreu uma falha no acesso ao repositório de certificados digitais"), false},
    };
    for (const auto &c : casos) {
        nfe::Resposta r;
        r.Codigo = c.codigo;
        r.Xml = QStringLiteral("EMPRESA");
        const auto l = nfe::LinhaDoCertificado(r);
        EXPECT_EQ(l.Linha, c.linha) << c.codigo;
        EXPECT_EQ(l.TrocaONome, c.troca) << c.codigo;
    }
}

TEST_F(EnvioNoBanco, AssinarGuardaOLoteDoRegistroEValidarOPassaA3)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString assinadas = tmp.caminho(QStringLiteral("assinadas"));
    // The signed batches have a folder apart from the authorised files, and it has to exist before
    // the step writes to it.
    QDir().mkpath(assinadas);
    const ResultadoDoPasso r = AssinarNota(ModuloDados->Empresa, *servico, Pedido(), assinadas);
    EXPECT_EQ(r.StatusInterno, QStringLiteral("2"));
    // After signing, XML_Envio no longer holds the bare note but the whole batch around it, which
    // is the text the validation then reads.
    const QByteArray lote = Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().toUtf8();
    EXPECT_TRUE(lote.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<enviNFe"));
    // The batch number is the record's ID, 12, filled with zeros to 15 digits.
    EXPECT_TRUE(lote.contains("<idLote>000000000000012</idLote>"));
    EXPECT_TRUE(VerificarAssinaturaXml(lote).Valida);
    QFile f(QDir(assinadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-env-lot.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // As with the authorised file, what is on disk must equal what is in the record.
    EXPECT_EQ(f.readAll(), lote);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("2"));

    EXPECT_EQ(ValidarNota(ModuloDados->Empresa, *servico, Pedido()).StatusInterno, QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("3"));
    // An altered batch is not valid and stays where it was; an empty text is not even checked.
    Executar(QStringLiteral("update LoteEnvioNFE set StatusInterno = '2', XML_Envio = :p0"),
             {QString::fromUtf8(QByteArray(lote).replace("<idLote>000000000000012</idLote>", "<idLote>x</idLote>"))});
    const ResultadoDoPasso invalida = ValidarNota(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_EQ(invalida.StatusInterno, QStringLiteral("2"));
    EXPECT_TRUE(invalida.Painel.join(u'\n').contains(u"idLote")) << invalida.Painel.join(u'\n').toStdString();
    // The failed validation left the record at 2, so this call reaches the check for an empty text
    // and not a refusal by status.
    Executar(QStringLiteral("update LoteEnvioNFE set XML_Envio = null"));
    EXPECT_EQ(ValidarNota(ModuloDados->Empresa, *servico, Pedido()).Painel, QStringList{QStringLiteral("Documento XML para validação não informado")});
    // A record not at "1" is not signed again.
    NovoRegistro("3", "N");
    // Status 3 may be sent but not signed: signing starts from 1, the state SetUp leaves.
    EXPECT_THROW(AssinarNota(ModuloDados->Empresa, *servico, Pedido(), assinadas), EErro);
}

}
