// The service's status against the stub, the contingency's tables, the typed receipt and the
// authorised file written again from the record, on a real company. On both engines.
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/StatusEContingencia.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/support/NotaDeTeste.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>

namespace {

using namespace nfe;
using testsupport::AutoridadeFalsa;
using testsupport::kChaveDaNotaDeTeste;

// Checks pure lookups and rules, with no database or service, so it declares its cases as rows and
// prints the row's key when one fails.
TEST(TabelasDaContingencia, TipoDeEmissaoServicoEGuarda)
{
    const struct {
        int indice;
        const char *tipo, *servico;
    } tipos[] = {{0, "2", ""}, {1, "5", ""}, {2, "6", "SVC-AN"}, {3, "7", "SVC-RS"}, {9, "9", ""}};
    // Asserted before the loop: with the sizes equal and each of the five distinct indices found,
    // the table can hold no further index unnoticed.
    ASSERT_EQ(TiposDeContingencia().size(), std::size(tipos));
    for (const auto &t : tipos) {
        // The lookup goes by the index value, not by position: index 9 is the fifth row. The
        // ASSERT on the pointer stops the test before a null row is read.
        const TipoDeContingencia *c = TipoDoIndice(t.indice);
        ASSERT_NE(c, nullptr) << t.indice;
        EXPECT_STREQ(c->TipoEmissao, t.tipo);
        EXPECT_STREQ(c->Servico, t.servico);
    }
    // 4 lies in the gap between 3 and 9, so it must give null and not the nearest row.
    EXPECT_EQ(TipoDoIndice(4), nullptr);
    const struct {
        const char *marca;
        // The mark yields two separate answers. Without contingency ("" or "N") the emission type
        // is 1 and the index -1. Marks "3" and "6" keep their own types, 3 and 6, but share index
        // 2, while "S" stands for type 2 at index 0.
        int tipo, indice;
    } marcas[] = {{"", 1, -1}, {"N", 1, -1}, {"S", 2, 0}, {"3", 3, 2}, {"5", 5, 1}, {"6", 6, 2}, {"7", 7, 3}, {"9", 9, 9}};
    for (const auto &m : marcas) {
        EXPECT_EQ(TipoDeEmissaoDaMarca(QString::fromLatin1(m.marca)), m.tipo) << m.marca;
        EXPECT_EQ(IndiceDaMarca(QString::fromLatin1(m.marca)), m.indice) << m.marca;
    }
    // Two codes count as in operation, 107 and 113; 0 must not pass for one.
    for (int c : {107, 113})
        EXPECT_TRUE(ServicoEmOperacao(c)) << c;
    for (int c : {108, 109, 0})
        EXPECT_FALSE(ServicoEmOperacao(c)) << c;
    // The rows vary one condition at a time. Status 1 with mark "N" needs a document number (120)
    // or permission to number it: 0 with false is refused, 0 with true is allowed. Statuses 4 and
    // 5 are refused with "N" even when numbered, while 9 is allowed. With mark "9" already set,
    // both rows pass: status 1 without a number and status 5.
    const struct {
        int status;
        qint64 numdoc;
        bool numerar;
        const char *marca;
        bool permitida;
    } guardas[] = {{1, 120, false, "N", true}, {1, 0, false, "N", false}, {1, 0, true, "N", true}, {1, 0, false, "9", true},
                   {4, 120, true, "N", false}, {5, 120, true, "N", false}, {9, 120, false, "N", true}, {5, 120, true, "9", true}};
    for (const auto &g : guardas)
        EXPECT_EQ(ContingenciaPermitida(g.status, g.numdoc, g.numerar, QString::fromLatin1(g.marca)), g.permitida) << g.status << " " << g.numdoc;
}

// Gives each test the connected company, two existing folders under the temporary directory, and
// helpers that keep a single batch record to act on.
class ReparosNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // is tested here before anything uses the connection.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
        assinadas = tmp.caminho(QStringLiteral("assinadas"));
        QDir().mkpath(autorizadas);
        QDir().mkpath(assinadas);
    }
    // Empties the table before inserting, so exactly one record, for invoice 12, exists
    // afterwards. That is what lets the queries below do without a where clause. The values go as
    // parameters, so the quotes in the XML need no escaping.
    static void Registro(const char *sefaz, const QString &xml)
    {
        ModuloDados->Empresa.execute(QStringLiteral("delete from LoteEnvioNFE"));
        db::Params p;
        p.add(db::Param(QStringLiteral("Sefaz"))).setValue(QString::fromLatin1(sefaz));
        p.add(db::Param(QStringLiteral("Xml"))).setValue(xml);
        p.add(db::Param(QStringLiteral("Chave"))).setValue(kChaveDaNotaDeTeste);
        ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ, XML_Envio, Chave) "
                                                    "values (12, '5', :Sefaz, :Xml, :Chave)"),
                                     p);
    }
    // Returns the first column of the first row; no row gives an invalid QVariant, which also
    // answers true to isNull().
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    QString autorizadas, assinadas;
};

TEST_F(ReparosNoBanco, OStatusDoServicoOReciboDigitadoEOProcNFeRefeito)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The status of SVC-AN for SP, as the stub answers it; the request valid against its schema.
    AutoridadeFalsa sefaz;
    // The addresses must point at the stub before the service makes its request.
    sefaz.Atender(QStringLiteral("SVC-AN"));
    sefaz.Responder(QStringLiteral("SVC-AN"), ServicoWeb::StatusServico, AutoridadeFalsa::RetConsStatServ(108));
    auto servico = CriarServicoNFeReal();
    const auto &t = testsupport::CertificadoDoTitular();
    // The stub asks for a client certificate during the TLS handshake, and Problemas() reports a
    // connection that came without one.
    servico->DefinirCertificado(CertificadoDigital::DoPkcs12(t.Pkcs12, t.Senha));
    ContextoDoServico ctx;
    ctx.Servico = QStringLiteral("SVC-AN");
    const Resposta r = servico->ConsultaStatus2G(ctx, QStringLiteral("SP"));
    EXPECT_EQ(r.Codigo, 108);
    // The state's code in the request follows "SP" (35), although the service asked is SVC-AN.
    // value(0) yields an empty request if none arrived, so the check fails without reading out of
    // range.
    EXPECT_TRUE(sefaz.Pedidos().value(0).Mensagem.contains("<cUF>35</cUF><xServ>STATUS</xServ>"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());

    // The receipt: 15 digits only.
    Registro("204", QString());
    // The three refusals: 14 digits, 16 digits, and 15 characters of which the last is a letter.
    for (const char *recibo : {"35100000000001", "3510000000000123", "35100000000001A"})
        EXPECT_THROW(AjustarRecibo(ModuloDados->Empresa, 12, QString::fromLatin1(recibo)), EErro) << recibo;
    // Still null after the three refusals: the number is rejected before it is written.
    EXPECT_TRUE(Valor(QStringLiteral("select Recibo from LoteEnvioNFE")).isNull());
    // The blanks around the 15 digits are trimmed, and the query below finds the number stored
    // without them.
    EXPECT_EQ(AjustarRecibo(ModuloDados->Empresa, 12, QStringLiteral(" 351000000000099 ")).Painel,
              QStringList{QStringLiteral("Ajuste efetuado com sucesso. Busque o resultado novamente para gerar o ProcNFe")});
    EXPECT_EQ(Valor(QStringLiteral("select Recibo from LoteEnvioNFE")).toString(), QStringLiteral("351000000000099"));

    // "Gerar procNFe": only an authorised record, not the batch, into the model's folder.
    const QString proc = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\n<NFe/>\n</nfeProc>");
    // A null painel means the step says nothing, and an empty arquivo that no file is looked for.
    // The NF-e and NFC-e rows differ in the file's suffix; the row without a folder for authorised
    // files expects the signed folder instead, though PastaDasAutorizadas is filled.
    const struct {
        const char *caso, *sefaz;
        QString xml;
        bool nfce, temAutorizadas;
        QString pasta;
        const char *painel;
        QString arquivo;
    } casos[] = {
        {"204 não faz nada", "204", proc, false, true, autorizadas, nullptr, {}},
        {"vazio não faz nada", "", proc, false, true, autorizadas, nullptr, {}},
        {"NF-e", "100", proc, false, true, autorizadas, "Arquivo XML com procNFe foi gerado com sucesso",
         QDir(autorizadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procNFe.xml"))},
        {"NFC-e com o sufixo do modelo", "100", proc, true, true, autorizadas, "Arquivo XML com procNFe foi gerado com sucesso",
         QDir(autorizadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procNFCe.xml"))},
        {"sem pasta de autorizadas", "100", proc, false, false, autorizadas, "Arquivo XML com procNFe foi gerado com sucesso",
         QDir(assinadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procNFe.xml"))},
        {"pasta que não existe", "100", proc, false, true, tmp.caminho(QStringLiteral("nao/existe")), "O arquivo XML com procNFe não foi gerado", {}},
    };
    // The record is written anew for each row, since the outcome depends on its status and XML.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Registro(c.sefaz, c.xml);
        PedidoDoProcNFe p;
        p.IdDadosNfe = 12;
        p.NFCe = c.nfce;
        p.PastaDasAutorizadas = c.pasta;
        p.PastaDasAssinadas = assinadas;
        p.TemPastaDasAutorizadasNFe = c.temAutorizadas;
        const ResultadoDoPasso r = RefazerProcNFe(ModuloDados->Empresa, p);
        EXPECT_EQ(r.Painel, c.painel ? QStringList{QString::fromUtf8(c.painel)} : QStringList());
        if (!c.arquivo.isEmpty()) {
            QFile f(c.arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The stored XML has bare line feeds; the file must have CR LF on each line, the last
            // included.
            EXPECT_EQ(f.readAll(), QByteArray("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\r\n<NFe/>\r\n</nfeProc>\r\n"));
            f.remove();
        }
    }
    // Status 100 alone is not enough: this record is authorised but still holds the batch sent
    // (enviNFe), which must be refused and not written out as a procNFe.
    Registro("100", QStringLiteral("<enviNFe versao=\"4.00\"><NFe/></enviNFe>"));
    PedidoDoProcNFe p;
    p.IdDadosNfe = 12;
    p.PastaDasAutorizadas = autorizadas;
    // Caught by hand, not with EXPECT_THROW, because the message is compared too; a normal return
    // is reported as a failure.
    try {
        RefazerProcNFe(ModuloDados->Empresa, p);
        ADD_FAILURE() << "refez o lote";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8(kProcNFeDesatualizado));
    }
}

}
