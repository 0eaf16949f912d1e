// The federal-tax listing over a fixture: each withheld-tax payable with the service notes its
// settlement collected, a payable whose settlement collected none with its block alone, and the
// text file byte for byte.
#include "fiscal/federais/ListagemDeTributosFederais.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QListWidget>

using testsupport::textos;

namespace {

// Runs the federal-tax listing against real database rows. Preencher puts the suppliers in the
// general database and the documents in the company's; the tests then open the window on that data
// and either read the prepared report's texts by object name or hand the window over for
// comparison with a stored file. The expected strings follow from the inserted numbers, so a
// changed row means changed expectations in the tests and in the stored text.
class ListagemDeTributosFederais : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (10, 'Serviços Dez'), (11, 'Onze Prestadora')"),
                                             false, &ModuloDados->Geral));
        // Payable 310 carries DespesaPag 300, and notes 300 and 301 both carry DocumentoRetentorTF
        // 300, so its block lists the two. Payable 320 points at 399, which no note bears: that is
        // the empty case.
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, SERDOC, DATAEMI, DATAVENC, DATAPGTO, VALOR, VALORLCTO, DespesaPag, "
            "DocumentoRetentorTF) values "
            "(300, 'Nota de serviço', 10, 'NFS', 30, '1', '2026-03-01 00:00:00', null, '2026-03-15 00:00:00', 1000, 1000, null, 300), "
            "(301, 'Nota de serviço', 11, 'NFS', 31, 'A', '2026-03-02 00:00:00', null, '2026-03-10 00:00:00', 500, 500, null, 300), "
            "(310, 'RetençãoCSLL_COFINS_PIS', null, 'GPS', 5952, null, '2026-03-15 00:00:00', '2026-04-20 00:00:00', null, 69.75, 69.75, 300, null), "
            "(320, 'RetençãoPIS', null, 'GPS', 5979, null, '2026-03-18 00:00:00', '2026-04-20 00:00:00', null, 3.25, 3.25, 399, null)"));
    }
};

TEST_F(ListagemDeTributosFederais, TributosComAsNotasQueRecolheram)
{
    fiscal::federais::TListagemDeTributosFederais janela(nullptr);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The parentheses around a list of several strings are needed: without them the preprocessor
    // would split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(textos(r, QStringLiteral("TribDocumento")), (QStringList{"GPS 5952", "GPS 5979"}));
    EXPECT_EQ(textos(r, QStringLiteral("TribVencimento")), (QStringList{"20/04/2026", "20/04/2026"}));
    EXPECT_EQ(textos(r, QStringLiteral("TribValor")), (QStringList{"69,75", "3,25"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetDocumento")), (QStringList{"NFS 30 1", "NFS 31 A", ""})) << "the last payable collected no note";
    EXPECT_EQ(textos(r, QStringLiteral("DetFornecedor")), (QStringList{QString::fromUtf8("10 - Serviços Dez"), "11 - Onze Prestadora", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("DetPagamento")), (QStringList{"15/03/2026", "10/03/2026", ""}));
}

TEST_F(ListagemDeTributosFederais, ArquivoTexto)
{
    fiscal::federais::TListagemDeTributosFederais janela(nullptr);
    CompararComOEsperado(janela, QStringLiteral("ListagemDeTributosFederais.txt"));
}

// The order the operator ticks, then the internal number.
TEST_F(ListagemDeTributosFederais, OrdemEscolhida)
{
    fiscal::federais::TListagemDeTributosFederais janela(nullptr);
    // Taking the label from the field keeps the search below working when the label is reworded.
    const QString valor = janela.Campos.fieldByName(QStringLiteral("VALOR")).displayLabel();
    bool marcado = false;
    for (int i = 0; i < janela.clbCampos->count(); ++i)
        if (janela.clbCampos->item(i)->text() == valor) {
            janela.clbCampos->item(i)->setCheckState(Qt::Checked);
            marcado = true;
        }
    // With nothing ticked the rows would come in their default order, and the last check would
    // fail without telling why.
    ASSERT_TRUE(marcado) << valor.toStdString();
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // Both payables fall due on the same day; by value 3,25 precedes 69,75, the reverse of the
    // unticked order.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TribValor")), (QStringList{"3,25", "69,75"}));
}

}
