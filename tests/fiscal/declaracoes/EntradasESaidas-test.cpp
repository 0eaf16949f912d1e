// The analytic and summarised entry and exit reports over a fixture: every entry document with
// no filter, its instalments, cost centres and categories side by side (a document without cost
// centres still prints its categories), the items with their totals in the analytic ones; the
// operator's filter; the text files.
#include "fiscal/declaracoes/EntradasESaidas.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QPlainTextEdit>

using testsupport::textos;

namespace {

// The fixture pairs documents of opposite shape. Document 50 has instalments, more cost centres
// than categories, and two items; document 51 has no instalments, no cost centres and two
// categories. The four reports, entry or exit and analytic or summarised, are built from one class
// with a different member description.
class EntradasESaidas : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Fornecedora Sete', 'MG'), "
                                                            "(8, 'Cliente Oito', 'MG')"),
                                             false, &ModuloDados->Geral));
        // In DOCPAGCC and DOCPAGEV the column NUMDOC holds the document's internal number (50,
        // 51), not the printed one (900, 901) that DOCPAG keeps under the same name. VALOR and
        // VALORLCTO differ on purpose, 100 against 300 in document 50, so a total shows which of
        // them was summed.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, CIDADE, ESTADO) values ('01', 'Matriz', '000191', 'Belo Horizonte', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01')",
                 "insert into REF (Numref, Ident, Unidade) values (1, 'Parafuso', 'UN'), (2, 'Porca', 'CX')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Oficina'), ('20', 'Loja')",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('300', 'Compras'), ('310', 'Fretes')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, DATAINC, VALOR, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC) values "
                 "(50, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 100, 300, 'A', 'NF', 900, '1'), "
                 "(51, 'Entrada', 'E', 7, '001', '01', '2026-03-07 00:00:00', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 0, 50, 'A', 'NF', 901, '1'), "
                 "(52, 'Nota de Serviço', 'E', 7, '001', '01', '2026-03-07 00:00:00', null, null, 0, 80, 'A', 'NFS', 5, null)",
                 "insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, CODDOC, NUMDOC, SERDOC) values "
                 "(50, '2026-04-05 00:00:00', 100, 'A', 'NF', 900, '1'), (50, '2026-05-05 00:00:00', 100, 'A', 'NF', 900, '1')",
                 "insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (50, '10', 200), (50, '20', 100)",
                 "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (50, '300', 300), (51, '300', 40), (51, '310', 10)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (50, 1, 10, 20, 1), (50, 2, 2, 50, 0), (51, 1, 2.5, 20, 0)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, DATAINC, VALOR, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC) values "
                 "(60, 'Saída', 'S', 8, '001', '01', '2026-03-09 00:00:00', '2026-03-10 00:00:00', '2026-03-09 00:00:00', 0, 70, 'A', 'NF', 18, '1')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CUSMED) values (60, 2, 1, 70, 40)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Picks a report by its position: 0 and 1 are the analytic and summarised entries, 2 and 3 the
    // same for exits. The index is not checked, so it must stay within the member list.
    static std::unique_ptr<fiscal::TEntradasESaidas> Janela(int membro)
    {
        return std::make_unique<fiscal::TEntradasESaidas>(nullptr, fiscal::MembrosEntradasESaidas()[size_t(membro)]);
    }
};

TEST_F(EntradasESaidas, CadaDocumentoComParcelasRateiosEItens)
{
    auto janela = Janela(0);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(*janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memTitulo")), QStringList{"Relação de Entrada - Analítico"});
    // Document 52 is a service note without entry date and is expected to stay out, as is the exit
    // 60.
    EXPECT_EQ(textos(r, QStringLiteral("memDocumento")), (QStringList{"Documento: NF 900 1", "Documento: NF 901 1"})) << "entries only, all of them";
    EXPECT_EQ(textos(r, QStringLiteral("DetVencimento")), (QStringList{"05/04/2026", "05/05/2026"}));
    EXPECT_EQ(textos(r, QStringLiteral("CabVencimento")).size(), 1) << "no instalments' head for a document without them";
    // A document takes as many lines as the longer of its two lists, and the shorter one is filled
    // with blanks. Document 50 has two cost centres and one category, document 51 none and two, so
    // each takes two lines and the blanks fall on opposite sides.
    EXPECT_EQ(textos(r, QStringLiteral("DetCentroDeCusto")), (QStringList{"10", "20", "", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("DetDescricaoCC")), (QStringList{"Oficina", "Loja", "", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCategoria")), (QStringList{"300", "", "300", "310"})) << "the categories beside the cost centres";
    EXPECT_EQ(textos(r, QStringLiteral("DetValorEV")), (QStringList{"300,00", "", "40,00", "10,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetProduto")), (QStringList{"Parafuso", "Porca", "Parafuso"}));
    // Quantity times unit value: 10 x 20, 2 x 50 and 2.5 x 20.
    EXPECT_EQ(textos(r, QStringLiteral("DetValorTotal")), (QStringList{"200,00", "100,00", "50,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetIPI")), (QStringList{"1,00", "0,00", "0,00"}));
    // Totals restart with each document: 10 + 2 = 12 for the first, 2.5 for the second.
    EXPECT_EQ(textos(r, QStringLiteral("memQuantidadeItens")), (QStringList{"12,000", "2,500"}));
    EXPECT_EQ(textos(r, QStringLiteral("memValorItens")), (QStringList{"300,00", "50,00"})) << "the items' totals";
    EXPECT_EQ(textos(r, QStringLiteral("memValorGeral")), QStringList{"350,00"}) << "the documents' totals";

    // The filter is a field name, a colon and a value. NUMDOC here is the printed number, so 901
    // selects document 51.
    janela->memFiltro->setPlainText(QStringLiteral("NUMDOC: 901"));
    // The assignment destroys the first view, and r with it; the checks below read from the new
    // one.
    tela = Preparado(*janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memDocumento")), QStringList{"Documento: NF 901 1"});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetVencimento")), QStringList{});
}

TEST_F(EntradasESaidas, ResumidosSemItensEOValorDaEntrada)
{
    auto entradas = Janela(1);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(*entradas);
    ASSERT_TRUE(tela);
    // Both documents have items, so an empty list means that the summarised report does not print
    // them.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetProduto")), QStringList{});
    // VALOR is 100 in document 50 and 0 in document 51. The analytic report's total over the same
    // documents is 350,00.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memValorGeral")), QStringList{"100,00"}) << "the sum of VALOR";

    auto saidas = Janela(2);
    tela = Preparado(*saidas);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memDocumento")), QStringList{"Documento: NF 18 1"});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabData")), QStringList{"Data saída:"});
    // The exit date (DATSAI, 10 March) is printed, not the issue date, which is 9 March.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memData")), QStringList{"10/03/2026"});
    // Document 60 does have an item, so the empty list shows that the exit report prints no IPI.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetIPI")), QStringList{});
}

TEST_F(EntradasESaidas, ArquivosTexto)
{
    // The files stand in the order of the member list, because the loop uses one index for both
    // the report and its file.
    const char *const arquivos[] = {"RelatorioEntradaAnalitico.txt", "RelatorioEntradaResumido.txt", "RelatorioSaidaAnalitico.txt",
                                    "RelatorioSaidaResumido.txt"};
    for (int i = 0; i < 4; ++i) {
        auto janela = Janela(i);
        CompararComOEsperado(*janela, QString::fromUtf8(arquivos[i]));
    }
}

}
