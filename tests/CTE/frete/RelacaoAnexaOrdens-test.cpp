// The annex lists of the orders billed on one document, both kinds as a table: the internal
// number shows the document and its person; the PDF text is stored, the intermunicipal list
// totalling each recipient city and the whole, the municipal one a subtotal and a total; a
// number that bills no orders of the kind prints nothing.
#include "CTE/frete/impressao/RelacaoAnexaOrdens.h"
#include "platform/db/Connection.h"
#include "platform/report/Prepared.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModeloGuardado.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include <QLineEdit>

namespace {

// Two persons and two documents stand behind each test: document 70 is given orders by the tests,
// while 71 never has one. SetUp runs once per test, not once per pass of a test's loop, so each
// pass has to undo its own changes.
class RelacaoAnexaOrdens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A plain return does not stop the test, which is why the test bodies check ModuloDados
        // again before using it.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // Client 100 and recipient 103 are both in Contagem and recipient 101 is in Betim, so the
        // orders reach two cities. Only client 100 has a complement and a CGCCPF; the recipients
        // hold empty strings there.
        ModuloDados->Geral.execute(QString::fromUtf8(
            "insert into CADASTRO (NUMCAD, NOMECAD, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, CEP, CGCCPF) values "
            "(100, 'Cliente Pagador', 'Rua A', '10', 'Sala 2', 'Centro', 'Contagem', 'MG', '32000000', '11222333000181'), "
            "(101, 'Destino Betim', 'Av. B', '20', '', 'Industrial', 'Betim', 'MG', '32600000', ''), "
            "(103, 'Destino Contagem', 'Rua C', '30', '', 'Eldorado', 'Contagem', 'MG', '32300000', '')"));
        ModuloDados->Empresa.execute(QStringLiteral(
            "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, SERDOC, DATAEMI, CLIENTE, REMETENTE, VALOR, VALORLCTO, SITPGTO) values "
            "(70, 'Venda', 'CT', 555, 'U', '2026-03-05 00:00:00', 100, 100, 60, 60, 'P'), "
            "(71, 'Venda', 'CT', 556, 'U', '2026-03-05 00:00:00', 100, 100, 1, 1, 'P')"));
    }
};

TEST_F(RelacaoAnexaOrdens, ListaDoDocumento)
{
    if (!ModuloDados)
        return;
    const struct {
        const frete::TipoDaRelacaoAnexa &tipo;
        const char *esperado;
    } casos[] = {{frete::RelacaoAnexaIntermunicipal(), "CTE/frete/esperados/relacao-anexa-intermunicipal.txt"},
                 {frete::RelacaoAnexaMunicipal(), "CTE/frete/esperados/relacao-anexa-municipal.txt"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        // Orders 1 to 3 bill document 70 and add up to its value: 10 + 20 + 30 = 60. By recipient
        // that is 10 + 30 = 40 for Betim and 20 for Contagem, with Betim's two orders apart in
        // number. Order 4 has a null Numint, so its 99 must stay out of the list and its totals.
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into %1 (Numord, Remetente, [Destinatário], [Emissão], Valor, Numint) values "
                                                       "(1, 100, 101, '2026-03-02 00:00:00', 10, 70), (2, 100, 103, '2026-03-02 00:00:00', 20, 70), "
                                                       "(3, 100, 101, '2026-03-03 00:00:00', 30, 70), (4, 100, 101, '2026-03-03 00:00:00', 99, null)")
                                         .arg(QLatin1String(c.tipo.Tabela)));
        TRelacaoAnexaOrdens janela(c.tipo);
        // Setting the text is all the test does before it reads the document and the person, so
        // the window must fill them in from this change alone.
        janela.edtNumint->setText(QStringLiteral("70"));
        // The window's field has ten blanks between the number and the series, where the stored
        // model of the other test has three.
        EXPECT_EQ(janela.edtDocumento->text(), QStringLiteral("CT        555          U")) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(janela.edtPessoa->text(), QStringLiteral("100"));
        EXPECT_EQ(janela.edtNomePessoa->text(), QStringLiteral("Cliente Pagador"));
        QTemporaryDir saida;
        const QString texto = testsupport::TextoDoPdfExportado(janela, saida.filePath(QStringLiteral("relacao.pdf")));
        EXPECT_FALSE(presenter.texts().join(u'\n').contains(QStringLiteral("Erro"))) << presenter.texts().join(u'\n').toStdString();
        testsupport::CompararComOEsperado(texto.toUtf8(), QString::fromLatin1(c.esperado));

        // a client with a CPF has it under the CPF's mask
        ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set CGCCPF = '12345678901' where NUMCAD = 100"));
        // The same row now holds eleven digits instead of fourteen, and the expected text changes
        // from the CNPJ's mask to the CPF's.
        TRelacaoAnexaOrdens cpf(c.tipo);
        cpf.edtNumint->setText(QStringLiteral("70"));
        EXPECT_TRUE(testsupport::TextoDoPdfExportado(cpf, saida.filePath(QStringLiteral("cpf.pdf"))).contains(QStringLiteral("CNPJ / CPF: 123.456.789-01")));
        // The next kind is compared with a stored text made from the fixture's row, so the
        // fourteen digits have to be back before the loop goes on.
        ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set CGCCPF = '11222333000181' where NUMCAD = 100"));

        // a document with no orders of the kind
        TRelacaoAnexaOrdens outra(c.tipo);
        // Document 71 exists in DOCREC, so this is a found document with an empty list, not an
        // unknown number.
        outra.edtNumint->setText(QStringLiteral("71"));
        EXPECT_FALSE(testsupport::TextoDoPdfExportado(outra, saida.filePath(QStringLiteral("vazia.pdf"))).contains(QStringLiteral("Total")));
        ModuloDados->Empresa.execute(QStringLiteral("delete from %1").arg(QLatin1String(c.tipo.Tabela)));
    }
}

// A stored model reads the document as the header prints it: the number right-aligned in ten
// places and three blanks before the series.
class TRelacaoComModelo : public TRelacaoAnexaOrdens {
public:
    using TRelacaoAnexaOrdens::TRelacaoAnexaOrdens;
    // The expressions are read back by position: Documento as mdlCampo0 and Interno as mdlCampo1.
    // The initializer stands here because the inherited constructors take no argument for it.
    testsupport::TPaginaDoModelo Modelo{QStringLiteral("frpDocrec"), {QStringLiteral("Documento"), QStringLiteral("Interno")}};
    void AbrirDataSets() override
    {
        // The base opens its data first; the model's page is then added to the report of the
        // preview screen.
        TRelacaoAnexaOrdens::AbrirDataSets();
        testsupport::AcrescentarPaginaDoModelo(ObterTelaDeVisualizacao()->Relatorio, Modelo);
    }
};

TEST_F(RelacaoAnexaOrdens, ModeloLeODocumento)
{
    if (!ModuloDados)
        return;
    // An initializer list cannot hold references, hence the pointers to the two kinds.
    for (const frete::TipoDaRelacaoAnexa *tipo : {&frete::RelacaoAnexaIntermunicipal(), &frete::RelacaoAnexaMunicipal()}) {
        SCOPED_TRACE(tipo->Tabela);
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into %1 (Numord, Remetente, [Destinatário], [Emissão], Valor, Numint) values "
                                                       "(1, 100, 101, '2026-03-02 00:00:00', 10, 70)")
                                         .arg(QLatin1String(tipo->Tabela)));
        TRelacaoComModelo janela(*tipo);
        janela.edtNumint->setText(QStringLiteral("70"));
        // The test owns the returned screen. Declared after janela, it is destroyed before it.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        // One blank and then 555 in ten places gives eight blanks after CT. The one-element list
        // also requires that the field be printed exactly once.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdlCampo0")), QStringList{QStringLiteral("CT        555   U")});
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdlCampo1")), QStringList{QStringLiteral("70")});
        ModuloDados->Empresa.execute(QStringLiteral("delete from %1").arg(QLatin1String(tipo->Tabela)));
    }
}

}
