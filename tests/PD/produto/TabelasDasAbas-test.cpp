// What the product's tabs and the product lookup decide by table: the tax code lists, the
// works columns each input type loses, the detail grids, the lookup's tabs and the group
// prefixes the characteristics come from.
#include "PD/produto/AbasDoProdutoRegistradas.h"
#include "PD/produto/RegrasDoProduto.h"
#include "PD/produto/TabelasDasAbas.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the table twice: its raw codes in order, and the display list built from it as code, dash
// and description.
TEST(TabelasDasAbas, CSOSNDoSimplesNacional)
{
    const QStringList itens = pd::ItensDoCSOSN();
    // The positions read below, up to index 6, need the full list to be there.
    ASSERT_EQ(itens.size(), 10);
    QStringList codigos;
    // Takes the codes from the table and not from the display texts, so a fault in the formatting
    // cannot hide a missing or misplaced code.
    for (const pd::TCodigoFiscal &c : pd::CSOSNs())
        codigos << QString::fromLatin1(c.codigo);
    EXPECT_EQ(codigos, (QStringList{"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"}));
    EXPECT_EQ(itens.first(), QString::fromUtf8("101 - Com permissão de crédito"));
    EXPECT_EQ(itens[6], QStringLiteral("300 - Imune"));
    EXPECT_EQ(itens.last(), QStringLiteral("900 - Outros"));
}

// The hint is a single text with one line for each code, so the test checks the codes in the table
// and then the lines they produce.
TEST(TabelasDasAbas, DicaDosCSTsDeEntradaDoPISEDaCOFINS)
{
    QStringList esperados;
    // The codes are not continuous: 57 to 59, 68 to 69 and 76 to 97 do not exist in this list. The
    // groups of 7, 8, 6 and 2 codes add up to the 23 lines expected below.
    for (int c : {50, 51, 52, 53, 54, 55, 56, 60, 61, 62, 63, 64, 65, 66, 67, 70, 71, 72, 73, 74, 75, 98, 99})
        esperados << QString::number(c);
    QStringList codigos;
    for (const pd::TCodigoFiscal &c : pd::CSTsDeEntradaPISCOFINS())
        codigos << QString::fromLatin1(c.codigo);
    EXPECT_EQ(codigos, esperados);
    // Splitting on the line break also checks the end of the text: a trailing break would add an
    // empty 24th piece and fail the count.
    const QStringList linhas = pd::DicaDosCSTsDeEntrada().split(u'\n');
    ASSERT_EQ(linhas.size(), 23);
    EXPECT_EQ(linhas.first(), QString::fromUtf8("50 - Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"));
    EXPECT_EQ(linhas.last(), QString::fromUtf8("99 - Outras Operações"));
}

// Both conditions must hold: the tax code has to be one of the four and the product must not be of
// type A or S.
TEST(TabelasDasAbas, MVASoParaQuatroCSTsEForaDeBensEServicos)
{
    // A code with a leading blank, " 60", still counts as 60. The pairs 60 with 'A' and 10 with
    // 'S' have a code that qualifies and are refused by the type alone, while 00, 20 and an empty
    // code are refused with a type that is accepted.
    const struct {
        const char *cst, *tipo;
        bool mva;
    } casos[] = {
        {"10", "G", true}, {"30", "G", true}, {"60", "G", true}, {"70", "C", true}, {" 60", "G", true},
        {"00", "G", false}, {"20", "G", false}, {"", "G", false}, {"60", "A", false}, {"10", "S", false},
    };
    // Fixes the size of the list, because the cases below probe only some of the other codes and
    // would not notice a fifth entry.
    EXPECT_EQ(pd::CSTsComMVA().size(), 4u);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cst) + "/" + c.tipo);
        EXPECT_EQ(pd::MVAHabilitadoParaOProduto(QString::fromLatin1(c.cst), QString::fromLatin1(c.tipo)), c.mva);
    }
}

// The function returns the columns to clear for a type, not those it keeps. The comparison
// includes their order.
TEST(TabelasDasAbas, InsumoPerdeAsColunasQueNaoSaoDoSeuTipo)
{
    ASSERT_EQ(pd::LimpezasDosInsumos().size(), 4u);
    // Equipamento keeps Produção, CustoOpImprodutivo and Depreciação; Mão de obra keeps Produção
    // and EncargoSocialObra; Diversos keeps only Serviço. An empty type and Material keep none of
    // the five, so a type without columns of its own loses them all.
    const struct {
        const char *tipo;
        QStringList limpas;
    } casos[] = {
        {"Equipamento", {"EncargoSocialObra", QString::fromUtf8("Serviço")}},
        {"Mão de obra", {"CustoOpImprodutivo", QString::fromUtf8("Depreciação"), QString::fromUtf8("Serviço")}},
        {"Diversos", {QString::fromUtf8("Produção"), "CustoOpImprodutivo", "EncargoSocialObra", QString::fromUtf8("Depreciação")}},
        {"", {QString::fromUtf8("Produção"), "CustoOpImprodutivo", "EncargoSocialObra", QString::fromUtf8("Depreciação"),
              QString::fromUtf8("Serviço")}},
        {"Material", {QString::fromUtf8("Produção"), "CustoOpImprodutivo", "EncargoSocialObra", QString::fromUtf8("Depreciação"),
                      QString::fromUtf8("Serviço")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(pd::ColunasLimpasDoInsumo(QString::fromUtf8(c.tipo)), c.limpas);
    }
}

TEST(TabelasDasAbas, SeteGradesDeDetalhesDoProduto)
{
    // The dataset names of the product's details, used below to make sure each grid shows a detail
    // that really exists under that exact name.
    QSet<QString> detalhes;
    for (const pd::TDetalheDoProduto &d : pd::DetalhesDoProduto())
        detalhes.insert(QString::fromLatin1(d.dataset));
    // A column is one string of three parts separated by tabs, with the field first and the title
    // last. The table pins the first column whole and only the number of the others.
    const struct {
        const char *dataset;
        QString primeira;
        int colunas;
    } esperadas[] = {
        {"qryFornecedores", QString::fromUtf8("FORNECEDOR\t7\tNúmero"), 5},
        {"qryEstloc", QStringLiteral("LOCAL\t5\tLocal"), 5},
        {"qryCorProd", QStringLiteral("Inativo\t7\tInativa"), 4},
        {"qryComposicao", QStringLiteral("PRODUTO\t10\tComponente"), 4},
        {"qryREFESP", QStringLiteral("CLIENTE\t10\tCliente"), 3},
        {"qryProdutosAcabados", QStringLiteral("ProdutoAcabado\t10\tProduto acabado"), 3},
        {"qryProdutosAuxiliares", QStringLiteral("Auxiliar\t10\tProduto"), 2},
    };
    ASSERT_EQ(pd::GradesDoProduto().size(), std::size(esperadas));
    for (size_t i = 0; i < std::size(esperadas); ++i) {
        const pd::TGradeDoProduto &g = pd::GradesDoProduto()[i];
        SCOPED_TRACE(g.dataset);
        EXPECT_STREQ(g.dataset, esperadas[i].dataset);
        EXPECT_TRUE(detalhes.contains(QString::fromLatin1(g.dataset)));
        // Reads the first column with value(0), which gives an empty string for a grid without
        // columns, so the mismatch is reported instead of the list being read out of range.
        EXPECT_EQ(g.colunas.value(0), esperadas[i].primeira);
        EXPECT_EQ(g.colunas.size(), esperadas[i].colunas);
        // Two tabs mean exactly three parts. A title containing a tab or a missing part would be
        // caught here for each column, including those the table does not spell out.
        for (const QString &c : g.colunas)
            EXPECT_EQ(c.count(u'\t'), 2) << c.toStdString();
    }
}

TEST(TabelasDasAbas, DezAbasDaConsultaComSeusDatasets)
{
    // An empty list is a valid entry: Principal and Caracteristicas have no dataset of their own.
    // Where a tab has several, as Estoque has three, their order is part of what is compared.
    const struct {
        const char *aba;
        std::vector<const char *> datasets;
    } esperadas[] = {
        {"Principal", {}},
        {"Histórico", {"qryHistorico"}},
        {"Estoque", {"qryEstoquePorFilial", "qrySomaEstoque", "qryEstoque"}},
        {"Fornecedores", {"qryFornecedores"}},
        {"Ressuprimento", {"qryEstloc"}},
        {"Bem", {"qryBens", "qryTxDepBem"}},
        {"Composição", {"qryComposicao"}},
        {"Pedidos", {"qryPedidos"}},
        {"Caracteristicas", {}},
        {"Cores disponíveis", {"qryCorprod"}},
    };
    ASSERT_EQ(pd::AbasDaConsultaProduto().size(), std::size(esperadas));
    for (size_t i = 0; i < std::size(esperadas); ++i) {
        const pd::TAbaDaConsulta &a = pd::AbasDaConsultaProduto()[i];
        SCOPED_TRACE(a.aba);
        EXPECT_STREQ(a.aba, esperadas[i].aba);
        // The sizes must agree before the inner loop reads both lists with the same index.
        ASSERT_EQ(a.datasets.size(), esperadas[i].datasets.size());
        for (size_t k = 0; k < a.datasets.size(); ++k)
            EXPECT_STREQ(a.datasets[k], esperadas[i].datasets[k]);
    }
}

// The prefixes run from the shortest to the whole code: 0102 gives 0, 01, 010 and 0102. Blanks
// around the code are removed first, so " 101 " gives three prefixes and a code of blanks gives
// none.
TEST(TabelasDasAbas, PrefixosDoGrupoSaoSeusComecos)
{
    EXPECT_EQ(pd::PrefixosDoGrupo(QStringLiteral("0102")), (QStringList{"0", "01", "010", "0102"}));
    EXPECT_EQ(pd::PrefixosDoGrupo(QStringLiteral(" 101 ")), (QStringList{"1", "10", "101"}));
    EXPECT_TRUE(pd::PrefixosDoGrupo(QStringLiteral("   ")).isEmpty());
}

// The code and the reason exclude each other. Leaving a filled code disables and clears the
// reason; leaving a filled reason does the same to the code. Leaving an empty code enables the
// reason again but does not clear it, so a reason already typed survives.
TEST(TabelasDasAbas, ParANVISATemOCodigoOuOMotivo)
{
    const pd::TParANVISA codigo = pd::AoSairDoCodigoANVISA(QStringLiteral("1234567890123"));
    EXPECT_FALSE(codigo.motivoHabilitado);
    EXPECT_TRUE(codigo.limparMotivo);
    EXPECT_TRUE(codigo.codigoHabilitado);
    const pd::TParANVISA semCodigo = pd::AoSairDoCodigoANVISA(QString());
    EXPECT_TRUE(semCodigo.motivoHabilitado);
    EXPECT_FALSE(semCodigo.limparMotivo);
    const pd::TParANVISA motivo = pd::AoSairDoMotivoANVISA(QStringLiteral("Isento"));
    EXPECT_FALSE(motivo.codigoHabilitado);
    EXPECT_TRUE(motivo.limparCodigo);
}

}

namespace {

// One parameter set to S is enough to enable the withholding, in whatever position it stands.
TEST(TabelasDasAbas, RetencaoELegendaDaEntradaComoServico)
{
    EXPECT_EQ(pd::LegendaDaEntradaComoServico(true),
              QString::fromUtf8("Válido para entrada via contratação de serviço, COM movimentação de estoque"));
    EXPECT_EQ(pd::LegendaDaEntradaComoServico(false),
              QString::fromUtf8("Válido para entrada via contratação de serviço, SEM movimentação de estoque"));
    // The values are compared without regard to case or surrounding blanks, so "s" and " S" both
    // count as yes. Empty values count as no, and an empty list gives disabled.
    const struct {
        QStringList parametros;
        bool habilitada;
    } casos[] = {
        {{"N", "N", "N", "N"}, false}, {{"", "", "", ""}, false}, {{"N", "s", "N", "N"}, true},
        {{"N", "N", "N", " S"}, true}, {{}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.parametros.join(u',').toStdString());
        EXPECT_EQ(pd::RetencaoHabilitada(c.parametros), c.habilitada);
    }
}

}

namespace {

// The tax grids are in a table of their own, apart from the seven detail grids, though both use
// the same type and the same column format.
TEST(TabelasDasAbas, TresGradesFiscais)
{
    const struct {
        const char *dataset;
        int colunas;
        const char *primeira;
    } esperadas[] = {{"qryExcecaoICMS", 13, "UFOrigem"}, {"qryREFExcecoesCFOP", 5, "CFOP"}, {"qryISSRefMunicipio", 4, "UF"}};
    ASSERT_EQ(pd::GradesFiscaisDoProduto().size(), std::size(esperadas));
    for (size_t i = 0; i < std::size(esperadas); ++i) {
        const pd::TGradeDoProduto &g = pd::GradesFiscaisDoProduto()[i];
        SCOPED_TRACE(g.dataset);
        EXPECT_STREQ(g.dataset, esperadas[i].dataset);
        EXPECT_EQ(g.colunas.size(), esperadas[i].colunas);
        // Takes only the part before the first tab, the field; the rest of the column is not
        // pinned here.
        EXPECT_EQ(g.colunas.value(0).section(u'\t', 0, 0), QString::fromLatin1(esperadas[i].primeira));
    }
}

}
