// The annual withholding statement over a fixture: a supplier paid in two months of the year has
// one statement with a line per month and code; a withholding whose origin is not settled, or
// was paid in another year, is left out; a year that is no number is refused; the text file byte
// for byte.
#include "fiscal/federais/ComprovanteAnualDeRetencao.h"

#include "Repositorio/core/Excecoes.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using testsupport::textos;

namespace {

// Fills a company with service notes and the withholdings taken from them, then prints the
// statements for 2026 and checks grouping, codes, amounts and page layout. A withholding is a
// DOCPAG row of its own whose DespesaPag holds the NUMINT of its note; the supplier, the payment
// date and the amount paid come from that note, and the amount withheld from the withholding row.
// Two tests settle note 120 before opening the window to obtain a second supplier.
class ComprovanteAnual : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // The names and tax numbers go into the Geral database, stored as bare digits; the
        // punctuation is added when the statement is printed.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values "
                                                               "(10, 'Serviços Dez Ltda', '11111111000191'), (11, 'Carlos Prestador', '22233344405')"),
                                             false, &ModuloDados->Geral));
        // The withholding rows have no supplier and no payment date, so they can be placed only
        // through their note. Note 100 was paid net, 1,000.00 - 46.50 = 953.50, while its TOTITENS
        // keeps the gross amount.
        for (const char *sql : {
                 "update PEMPRESA set CGC = '11222333000181', RAZAO_SOC = 'Empresa Pagadora'",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAPGTO, SITPGTO, TOTITENS, VALORLCTO, DespesaPag) values "
                 "(100, 'Nota de serviço', 10, '2026-03-01 00:00:00', '2026-03-20 00:00:00', 'Q', 1000, 953.50, null), "
                 "(101, 'RetençãoCSLL_COFINS_PIS', null, '2026-03-01 00:00:00', null, 'A', 46.50, 46.50, 100), "
                 "(110, 'Nota de serviço', 10, '2026-05-01 00:00:00', '2026-05-10 00:00:00', 'Q', null, 2000, null), "
                 "(111, 'RetençãoCSLL', null, '2026-05-01 00:00:00', null, 'A', 20, 20, 110), "
                 "(112, 'RetençãoCOFINS', null, '2026-05-01 00:00:00', null, 'A', 60, 60, 110), "
                 // not settled; paid in another year
                 "(120, 'Nota de serviço', 11, '2026-06-01 00:00:00', null, 'A', 500, 500, null), "
                 "(121, 'RetençãoPIS', null, '2026-06-01 00:00:00', null, 'A', 3.25, 3.25, 120), "
                 "(130, 'Nota de serviço', 11, '2025-12-01 00:00:00', '2025-12-28 00:00:00', 'Q', 500, 500, null), "
                 "(131, 'RetençãoPIS', null, '2025-12-01 00:00:00', null, 'A', 3.25, 3.25, 130)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Fills in the year, the name and the remarks. The brackets and the apostrophe in the name are
    // deliberate test input: they must reach the paper unchanged.
    static void Opcoes(fiscal::federais::TComprovanteAnualDeRetencao &j)
    {
        j.edtAno->setText(QStringLiteral("2026"));
        j.edtNome->setText(QString::fromUtf8("Ana [1] D'Ávila"));
        j.edtObservacoes->setPlainText(QString::fromUtf8("Retenções pagas no ano."));
    }
};

// Needs no database, hence a plain TEST. The length chooses the mask: 14 digits are punctuated as
// a CNPJ, 11 as a CPF.
TEST(DocumentosDoComprovante, Pontuados)
{
    EXPECT_EQ(fiscal::federais::DocumentoPontuado(QStringLiteral("11111111000191")), QStringLiteral("11.111.111/0001-91"));
    EXPECT_EQ(fiscal::federais::DocumentoPontuado(QStringLiteral("22233344405")), QStringLiteral("222.333.444-05"));
    EXPECT_EQ(fiscal::federais::DocumentoPontuado(QString()), QString());
}

TEST_F(ComprovanteAnual, UmComprovantePorFornecedorEUmaLinhaPorMesECodigo)
{
    fiscal::federais::TComprovanteAnualDeRetencao janela(nullptr);
    Opcoes(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Supplier 10 alone: note 120 of supplier 11 is still open, and note 130 was paid in December
    // 2025.
    EXPECT_EQ(textos(r, QStringLiteral("memFornecedor")), QStringList{QString::fromUtf8("Serviços Dez Ltda")})
        << "an origin not settled or paid in another year is left out";
    EXPECT_EQ(textos(r, QStringLiteral("memDocumento")), QStringList{"11.111.111/0001-91"});
    // The month is that of the note's payment. May has two lines because note 110 has two
    // withholdings with different codes.
    EXPECT_EQ(textos(r, QStringLiteral("DetMes")), (QStringList{"03/2026", "05/2026", "05/2026"}));
    // The combined withholding prints 5952, COFINS alone 5960 and CSLL alone 5987. Inside May the
    // lines follow the code, not the order of the rows: CSLL was inserted first and comes last.
    EXPECT_EQ(textos(r, QStringLiteral("DetCodigo")), (QStringList{"5952", "5960", "5987"}));
    // Note 100 shows its gross 1,000.00, not the 953.50 paid. Note 110 repeats its 2,000.00 on
    // both of its lines, so adding up this column would count it twice.
    EXPECT_EQ(textos(r, QStringLiteral("DetPago")), (QStringList{"1.000,00", "2.000,00", "2.000,00"})) << "the value when the items' total is empty";
    // In the order of the codes: the 60.00 of COFINS comes before the 20.00 of CSLL.
    EXPECT_EQ(textos(r, QStringLiteral("DetRetido")), (QStringList{"46,50", "60,00", "20,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")), QStringList{"11.222.333/0001-81"});
    EXPECT_EQ(textos(r, QStringLiteral("memNome")), QStringList{QString::fromUtf8("Ana [1] D'Ávila")}) << "typed as typed";
}

// Each supplier's statement on its own sheet, its footer closing that sheet low on the form,
// its top 230 above the page's foot however few the lines.
TEST_F(ComprovanteAnual, UmaFolhaPorFornecedor)
{
    // Settling note 120 within the year brings in its PIS withholding, row 121, and with it a
    // statement for supplier 11.
    ModuloDados->Empresa.execute(QString::fromUtf8("update DOCPAG set DATAPGTO = '2026-06-15 00:00:00', SITPGTO = 'Q' where NUMINT = 120"));
    fiscal::federais::TComprovanteAnualDeRetencao janela(nullptr);
    Opcoes(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // An assertion rather than an expectation, since the loop below indexes both pages.
    ASSERT_EQ(r.pages.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(textos(r.pages[i], QStringLiteral("memFornecedor")).size(), 1) << i;
        EXPECT_EQ(textos(r.pages[i], QStringLiteral("memAprovado")).size(), 1) << i;
        const report::PreparedItem *secao4 = r.pages[i].findItem(QStringLiteral("memSecao4"));
        ASSERT_NE(secao4, nullptr) << i;
        // The 230 is measured from the bottom margin up to the top of the footer; the item checked
        // sits 4 below that top. A supplier with three lines and one with a single line must give
        // the same position.
        EXPECT_DOUBLE_EQ(secao4->rect.top(), r.pages[i].size.height() - r.pages[i].margins.bottom() - 230 + 4) << i;
    }
    QStringList fornecedores = textos(r, QStringLiteral("memFornecedor"));
    // Sorted before comparing, so this test doesn't fix which supplier is printed first.
    fornecedores.sort();
    EXPECT_EQ(fornecedores, (QStringList{"Carlos Prestador", QString::fromUtf8("Serviços Dez Ltda")}));
}

// The pages as laid out: each supplier's sheet with its footer at the same height near the foot.
TEST_F(ComprovanteAnual, PaginasComORodapeAoPe)
{
    // The same second supplier as in the test above, here to compare whole pages instead of chosen
    // items.
    ModuloDados->Empresa.execute(QString::fromUtf8("update DOCPAG set DATAPGTO = '2026-06-15 00:00:00', SITPGTO = 'Q' where NUMINT = 120"));
    fiscal::federais::TComprovanteAnualDeRetencao janela(nullptr);
    Opcoes(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    QByteArray paginas = testsupport::PaginasDescritas(tela->Preparado());
    // The pages carry the day of printing; it is replaced by a fixed mark so that the stored file
    // matches on any day.
    paginas.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1(), QByteArray("<HOJE>"));
    testsupport::CompararComOEsperado(paginas, QStringLiteral("fiscal/golden/ComprovanteAnualDeRetencao.paginas.txt"));
}

TEST_F(ComprovanteAnual, AnoQueNaoENumeroRecusado)
{
    fiscal::federais::TComprovanteAnualDeRetencao janela(nullptr);
    janela.edtAno->setText(QStringLiteral("dois mil"));
    // Ano is called directly, with no report prepared: the refusal comes from reading the typed
    // year, before any query is needed.
    EXPECT_THROW(janela.Ano(), EErro);
}

TEST_F(ComprovanteAnual, ArquivoTexto)
{
    fiscal::federais::TComprovanteAnualDeRetencao janela(nullptr);
    Opcoes(janela);
    // This helper takes the window itself and returns the exported bytes, so no preview is handled
    // here.
    QByteArray texto = testsupport::ExportarTexto(janela);
    // the date of printing
    texto.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1(), QByteArray("<HOJE>"));
    testsupport::CompararComOEsperado(texto, QStringLiteral("fiscal/golden/ComprovanteAnualDeRetencao.txt"));
}

}
