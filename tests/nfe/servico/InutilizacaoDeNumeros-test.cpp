// "Inutilização" on a real company against the stub authority: a number the system holds stops
// the step before anything is sent, an accepted range becomes one "NFE inutilizada" document per
// number, and a recording that fails after the authority's answer is settled by a second run
// without a second request. On both engines.
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/InutilizacaoDeNumeros.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

namespace {

using namespace nfe;
using testsupport::AutoridadeFalsa;

// Fixture for the tests that need the company's database. SetUp prepares one customer, three
// document types, one branch with one location, and a real service holding the test certificate.
// The helpers then build a request, run the step and read the tables back with plain SQL, so the
// results are checked in the database as well as in the returned structure.
class InutilizacaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it has to be
        // tested here before ModuloDados is dereferenced.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Silva')"), false, &ModuloDados->Geral));
        // NFE and NFT share the fiscal model 55 while NFC has 65. The lookup of used numbers in
        // incoming invoices relies on this: a row of type NFT counts against a request for NFE.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'NF-e', '55'), "
                                                               "('NFC', 'NFC-e', '65'), ('NFT', 'NF-e de terceiros', '55')"),
                                             false, &ModuloDados->Geral));
        // Order matters: FILIAL is emptied first so that inserting '01' cannot meet an existing
        // row, and the LOCAL row comes last because it names that branch.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('01', 'Matriz', 'SP')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
             })
            Executar(QString::fromUtf8(sql));
        servico = CriarServicoNFeReal();
        const auto &t = testsupport::CertificadoDoTitular();
        servico->DefinirCertificado(CertificadoDigital::DoPkcs12(t.Pkcs12, t.Senha));
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Reads the first field of the first row. A query without rows gives a null QVariant, which
    // the callers' toInt() turns into 0 and toString() into an empty text.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    // A valid request in which the range and the series vary; a test changes other fields on the
    // returned copy. The date yields the year 26 in the message, and the blanks around the
    // justification are deliberate, since the request sent must carry it trimmed.
    static PedidoDaInutilizacao Pedido(const char *de, const char *ate, const char *serie = "1")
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
        p.Justificativa = QStringLiteral("  Numeros pulados por falha do sistema  ");
        p.Data = QDate(2026, 3, 5);
        return p;
    }
    ResultadoDaInutilizacao Inutilizar(const PedidoDaInutilizacao &p)
    {
        return InutilizarNumeros(ModuloDados->Empresa, ModuloDados->Geral, *servico, p);
    }
    // Runs the step and hands back the text of the EErro it throws. Without a throw the result is
    // empty, so comparing it with an expected message fails; an exception of another type is not
    // caught and fails the test.
    static QString Recusa(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    static int Inutilizadas() { return Valor(QStringLiteral("select count(*) from DOCREC where TIPO = 'NFE inutilizada'")).toInt(); }

    std::unique_ptr<ServicoNFe> servico;
};

// The pure functions behind the request, tested without a database or a stub.
TEST(TabelasDaInutilizacao, SiglaAnoEOPedidoDoLeiaute)
{
    // Series 970 and 999 lead to SCAN even though the branch says SP; series 1 or an empty one
    // keeps the branch's own code. With the nfce flag set the code comes back in lower case, MG as
    // mg.
    const struct {
        const char *serie, *filial;
        bool nfce;
        const char *sigla;
    } siglas[] = {{"970", "SP", false, "SCAN"}, {"999", "SP", false, "SCAN"}, {"1", "SP", false, "SP"}, {"", "SVRS", false, "SVRS"}, {"1", "MG", true, "mg"}};
    for (const auto &s : siglas)
        EXPECT_EQ(SiglaDaInutilizacao(QString::fromLatin1(s.serie), QString::fromLatin1(s.filial), s.nfce), QString::fromLatin1(s.sigla)) << s.serie;
    EXPECT_EQ(AnoDaInutilizacao(QDate(2026, 3, 5)), QStringLiteral("26"));
    // The year is its last two digits with the zero kept: 2105 gives 05, not 5.
    EXPECT_EQ(AnoDaInutilizacao(QDate(2105, 1, 2)), QStringLiteral("05"));
    PedidoDeInutilizacao p{QStringLiteral("35"), QStringLiteral("26"), QStringLiteral("12345678000191"), QStringLiteral("55"), QStringLiteral("0"),
                           QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("Faixa pulada & perdida")};
    const QByteArray xml = MontarInutNFe(p, 2);
    // The Id joins the fields at fixed widths: 35, 26, the CNPJ, 55, then the series 0 as 000, and
    // 10 and 12 as 000000010 and 000000012. The elements checked next carry the same values
    // without padding.
    EXPECT_TRUE(xml.contains("<infInut Id=\"ID35261234567800019155000000000010000000012\">")) << xml.constData();
    EXPECT_TRUE(xml.contains("<serie>0</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin><xJust>Faixa pulada &amp; perdida</xJust>"));
}

TEST_F(InutilizacaoNoBanco, UmNumeroJaUsadoOuUmaFaixaGrandeDemaisNaoChegaASefaz)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    // An acceptance is armed although no request is expected, so a check that let a range through
    // would be seen in the request count at the end.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Inutilizacao, AutoridadeFalsa::RetInutNFe(102));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, FILIAL, DATAEMI, CODDOC, SERDOC, NUMDOC) values "
                            "(5, 'Venda', 8, '001', '01', '2026-03-02 00:00:00', 'NFE', '1', 11)"));
    // Number 11 lies inside 10 to 12 with the same type and series, and the message names both the
    // number and the internal number of the document holding it.
    EXPECT_EQ(Recusa([&] { Inutilizar(Pedido("10", "12")); }), QString::fromUtf8("O número 11 pertence à NFE de número interno 5 e não pode ser inutilizado"));
    // Another series, or the range around it, is free.
    EXPECT_EQ(NumeroJaUsado(ModuloDados->Empresa, ModuloDados->Geral, Pedido("10", "12", "2")), QString());
    EXPECT_EQ(NumeroJaUsado(ModuloDados->Empresa, ModuloDados->Geral, Pedido("12", "14")), QString());
    // An empty series looks at every series.
    EXPECT_NE(NumeroJaUsado(ModuloDados->Empresa, ModuloDados->Geral, Pedido("10", "12", "")), QString());
    // An invoice the company issued for incoming goods, of a type of the model, holds its number;
    // one of another issuer does not.
    Executar(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, FILIAL, DATAEMI, CODDOC, SERDOC, NUMDOC, [EmissãoNotaFiscal]) values "
                               "(7, 'Compra', 8, '001', '01', '2026-03-02 00:00:00', 'NFT', '1', 20, 'P'), "
                               "(8, 'Compra', 8, '001', '01', '2026-03-02 00:00:00', 'NFT', '1', 30, 'T')"));
    // The row is of type NFT, yet it blocks the NFE range because the model is the same and the
    // issue flag is 'P'. Number 30 differs in that flag, 'T', and leaves 29 to 31 free.
    EXPECT_EQ(NumeroJaUsado(ModuloDados->Empresa, ModuloDados->Geral, Pedido("19", "21")),
              QString::fromUtf8("O número 20 pertence à NFE de número interno 7 e não pode ser inutilizado"));
    EXPECT_EQ(NumeroJaUsado(ModuloDados->Empresa, ModuloDados->Geral, Pedido("29", "31")), QString());
    // 1 to 2001 counts both ends, hence 2001 numbers, one above the limit.
    EXPECT_EQ(Recusa([&] { Inutilizar(Pedido("1", "2001")); }), QString::fromUtf8("A inutilização de faixa é limitada a 2.000 números por pedido"));
    auto curta = Pedido("40", "41");
    // Fifteen blanks have a length but no content, and are refused like a field left empty.
    curta.Justificativa = QString(15, u' ');
    EXPECT_EQ(Recusa([&] { Inutilizar(curta); }), QString::fromUtf8("Verificar preenchimento de campos obrigatórios"));
    EXPECT_EQ(sefaz.Pedidos().size(), 0);
}

TEST_F(InutilizacaoNoBanco, AFaixaAceitaViraUmDocumentoPorNumeroEUmaFalhaDepoisDaRespostaSeResolveSemNovoPedido)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Inutilizacao, AutoridadeFalsa::RetInutNFe(102, QStringLiteral("135260000000555")));

    // The recording fails at the second number: nothing of the range stays, the protocol does.
    auto falha = Pedido("10", "12");
    // The hook receives each number as its turn comes: 10 passes and 11 throws. The count of zero
    // below therefore shows that the work done for 10 was undone as well.
    falha.AntesDeGravar = [](qint64 n) {
        if (n == 11)
            throw EErro(QStringLiteral("disco cheio"));
    };
    // Called without Recusa because a failure after the authority's answer is not thrown to the
    // caller; it comes back in Erro beside the closing note.
    const ResultadoDaInutilizacao r1 = Inutilizar(falha);
    EXPECT_EQ(r1.NotaDeFechamento, QStringLiteral("Não foi gerada nenhuma NFE inutilizada"));
    EXPECT_EQ(r1.Erro, QStringLiteral("disco cheio"));
    EXPECT_EQ(Inutilizadas(), 0);
    // The range's row outlives the failed recording with 'P', and turns to 'G' once the second run
    // has recorded the documents. That row is what lets the second run do without a request.
    EXPECT_EQ(Valor(QString::fromUtf8("select [Situação] from InutilizacaoNFE")).toString(), QStringLiteral("P"));
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    // The request as sent: the two-digit year, the series, the trimmed justification, signed.
    const QByteArray pedido = sefaz.Pedidos().value(0).Mensagem;
    EXPECT_TRUE(pedido.contains("<ano>26</ano>"));
    EXPECT_TRUE(pedido.contains("<mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin><xJust>Numeros pulados por falha do sistema</xJust>"));
    EXPECT_TRUE(VerificarAssinaturaXml(pedido).Valida);

    // Run again on the range: the documents are recorded with the protocol kept, no new request.
    const ResultadoDaInutilizacao r2 = Inutilizar(Pedido("10", "12"));
    EXPECT_FALSE(r2.Chamou);
    EXPECT_EQ(r2.Erro, QString());
    EXPECT_EQ(r2.NotaDeFechamento, QStringLiteral("Foram geradas 3 NFE's inutilizadas"));
    EXPECT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_EQ(Inutilizadas(), 3);
    // HISTORICO must hold the protocol answered in the first run, since the second run received
    // none of its own.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where TIPO = 'NFE inutilizada' and SITPGTO = 'C' and HISTORICO = '135260000000555' "
                                   "and CODDOC = 'NFE' and SERDOC = '1' and FILIAL = '01' and LOCAL = '001' and [EmissãoNotaFiscal] = 'P' "
                                   "and NUMDOC between 10 and 12")).toInt(),
              3);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Situação] from InutilizacaoNFE")).toString(), QStringLiteral("G"));
    // The numbers are used now: a later range over them names them as disabled.
    EXPECT_EQ(Recusa([&] { Inutilizar(Pedido("9", "10")); }), QString::fromUtf8("O número 10 já foi inutilizado anteriormente"));

    // An empty series is sent as "0" and stored empty; the authority's refusal records nothing.
    const ResultadoDaInutilizacao r3 = Inutilizar(Pedido("40", "40", ""));
    EXPECT_EQ(r3.Documentos, 1);
    // Index 1 is the second request overall: neither the repeated run nor the refused range 9 to
    // 10 sent one.
    EXPECT_TRUE(sefaz.Pedidos().value(1).Mensagem.contains("<serie>0</serie>"));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(SERDOC, '') from DOCREC where NUMDOC = 40")).toString(), QString());
    // Replaces the acceptance armed at the start, so the next range is sent and refused.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Inutilizacao, AutoridadeFalsa::RetInutNFe(241));
    const ResultadoDaInutilizacao r4 = Inutilizar(Pedido("50", "51"));
    EXPECT_EQ(r4.Documentos, 0);
    EXPECT_TRUE(r4.Painel.join(u'|').contains(u"241 - Rejeicao"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where NUMDOC in (50, 51)")).toInt(), 0);
    // Three requests in all: 10 to 12, 40, and 50 to 51.
    EXPECT_EQ(sefaz.Pedidos().size(), 3);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

}
