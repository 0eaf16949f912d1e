// The loading orders' undo windows, the two twins as a table, on a real company: a document is
// found only while it carries orders of the window's kind and shows its person and text;
// "Estornar" frees the orders and deletes it; an authorised CT-e is refused with nothing changed.
#include "CTE/frete/estorno/EstornoGeracaoOrdens.h"
#include "CTE/frete/impressao/RelacaoAnexaOrdens.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Sf/consultas/DocFinanceiroConsulta.h"
#include "platform/db/Connection.h"
#include "platform/db/NamedValues.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Checks how a document's code, number and series become one text, then drives the undo window
// against rows written straight into the company's tables. Document 50 is linked from
// OrdCarregamentoCT and 51 from OrdCarregamentoNFS, and a window is built for one of the two
// kinds. Setting the internal number makes it search at once and enable its button when the
// document fits; the button runs the undo. Results are read back by SQL, so the stored state is
// judged along with the window.
TEST(TextoDoDocumento, CodigoNumeroESerie)
{
    // Trailing blanks of the code and series are dropped, while the number is padded to end in a
    // fixed column: eight spaces stand before 123 here, ten before the 7 expected from the window
    // below. A null code also drops the padding before the number.
    const struct {
        QVariant coddoc, numdoc, serdoc;
        const char *texto;
    } casos[] = {
        {QStringLiteral("CTE "), 123, QStringLiteral("1 "), "CTE        123          1"},
        {QStringLiteral("NFS"), QVariant(), QStringLiteral("U"), "NFS           U"},
        {QVariant(), 7, QVariant(), "7          "},
        {QVariant(), QVariant(), QVariant(), ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(frete::TextoDoDocumento(c.coddoc, c.numdoc, c.serdoc).toStdString(), c.texto);
}

class EstornoGeracaoOrdens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so it has to be
        // tested again before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (100, 'Remetente'), (300, 'Cliente da Nota')"));
        // Orders 5 and 6 share document 50 (150 + 50 = 200), so one undo has two links to free;
        // order 7 was never billed.
        for (const char *sql : {
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, REMETENTE, CODDOC, NUMDOC, SERDOC, VALOR, VALORLCTO, SITPGTO) values "
                 "(50, 'Conhecimento de transporte', 300, 100, 'CTE', 7, '1', 200, 200, 'P'), "
                 "(51, 'Nota de serviço', 300, 100, 'NFS', 8, 'U', 150, 150, 'P')",
                 "insert into OrdCarregamentoCT (Numord, Remetente, Valor, Numint) values (5, 100, 150, 50), (6, 100, 50, 50), (7, 100, 10, null)",
                 "insert into OrdCarregamentoNFS (Numord, Remetente, Valor, Numint) values (5, 100, 150, 51)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QString Valor(const QString &sql) { return db::firstRow(ModuloDados->Empresa, sql, {}).value(0).toString(); }
};

TEST_F(EstornoGeracaoOrdens, CadaGemeoEncontraEEstornaOSeu)
{
    // Both documents hold sender 100 and client 300; the transport document must show the sender,
    // the service invoice the client.
    const struct {
        const frete::TipoDoEstorno &tipo;
        const char *numint, *outro, *pessoa, *documento;
    } casos[] = {
        {frete::EstornoDeConhecimento(), "50", "51", "Remetente", "CTE          7          1"},
        {frete::EstornoDeNotaDeServico(), "51", "50", "Cliente da Nota", "NFS          8          U"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo.Tabela);
        TEstornoGeracaoOrdens janela(c.tipo);
        EXPECT_FALSE(janela.btnEstornar->isEnabled());
        // In the first pass 51 does exist in DOCREC, but its order is in the other kind's table,
        // so existence alone must not enable the button.
        for (const char *nada : {c.outro, "abc", " "}) {
            janela.edtNumint->setText(QString::fromLatin1(nada));
            EXPECT_FALSE(janela.btnEstornar->isEnabled()) << nada;
        }
        janela.edtNumint->setText(QString::fromLatin1(c.numint));
        ASSERT_TRUE(janela.btnEstornar->isEnabled());
        EXPECT_EQ(janela.edtNomePessoa->text().toStdString(), c.pessoa);
        EXPECT_EQ(janela.edtDocumento->text().toStdString(), c.documento);
        QTest::mouseClick(janela.btnEstornar, Qt::LeftButton);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where NUMINT = %1").arg(QString::fromLatin1(c.numint))), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where Numint is not null").arg(QString::fromUtf8(c.tipo.Tabela))), QStringLiteral("0"));
        EXPECT_EQ(janela.edtNumint->text(), QStringLiteral(" "));
        EXPECT_FALSE(janela.btnEstornar->isEnabled());
    }
    // The undo clears the link and keeps the order: all three rows are still there.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdCarregamentoCT")), QStringLiteral("3"));
}

TEST_F(EstornoGeracaoOrdens, ConhecimentoAutorizadoNaoEstorna)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (900, '5')"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DADOSNFE20 = 900 where NUMINT = 50"));
    TEstornoGeracaoOrdens janela(frete::EstornoDeConhecimento());
    janela.edtNumint->setText(QStringLiteral("50"));
    // The search accepts an authorised document; the refusal comes when the undo is run.
    ASSERT_TRUE(janela.btnEstornar->isEnabled());
    // The handler is called directly because an exception must not travel through Qt's event
    // delivery, as it would from a simulated click.
    EXPECT_THROW(janela.btnEstornarClick(), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdCarregamentoCT where Numint = 50")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where NUMINT = 50")), QStringLiteral("1"));
}

// The document picked in the receivables lookup comes back as the internal number, and the
// window shows it as if typed: the undo window and the annex list alike.
TEST_F(EstornoGeracaoOrdens, DocumentoEscolhidoNaPesquisaDeReceber)
{
    TEstornoGeracaoOrdens estorno(frete::EstornoDeConhecimento());
    TRelacaoAnexaOrdens anexa(frete::RelacaoAnexaIntermunicipal());
    for (QLineEdit *numint : {estorno.edtNumint, anexa.edtNumint}) {
        // The lookup has to remember the target field while it is being constructed: the global is
        // cleared right after, yet EscolherRegistro still writes to that field.
        ComponenteEditado = numint;
        TDocFinanceiroConsulta pesquisa(nullptr, true, false);
        ComponenteEditado = nullptr;
        ASSERT_TRUE(pesquisa.tblBase.locate(QStringLiteral("NUMINT"), 50));
        pesquisa.EscolherRegistro();
        EXPECT_EQ(numint->text(), QStringLiteral("50"));
    }
    EXPECT_TRUE(estorno.btnEstornar->isEnabled());
    EXPECT_EQ(estorno.edtNomePessoa->text(), QStringLiteral("Remetente"));
    EXPECT_EQ(anexa.edtNomePessoa->text(), QStringLiteral("Remetente"));
}

}
