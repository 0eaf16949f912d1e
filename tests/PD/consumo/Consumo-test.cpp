// The consumption reports: the variation guarded against a month of 0, five calendar months from
// any start day, the groups' sums and variations; by product every product, the last day whole and
// the place's filter; the window's run.
#include "PD/consumo/Consumo.h"
#include "PD/consumo/RelConsumo.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>

namespace {

// The variation is the change from a to b as a percentage of a, so 4 to 6 gives (6 - 4) / 4 = 50
// and 5 to 0 gives -100. A month of 0 has no base to divide by, and the result is then 0 even when
// consumption follows, as in 0 to 5.
TEST(Consumo, Variacao)
{
    struct Caso {
        // a is the earlier month, b the one after it, v the percentage expected between them.
        double a, b, v;
    };
    for (const Caso &c : {Caso{0, 5, 0}, Caso{5, 0, -100}, Caso{4, 4, 0}, Caso{4, 6, 50}, Caso{0, 0, 0}})
        EXPECT_DOUBLE_EQ(pd::VariacaoDoConsumo(c.a, c.b), c.v) << c.a << " " << c.b;
    // The day plays no part in the label: the 17th gives the same text as any other day of
    // February.
    EXPECT_EQ(pd::MesDoConsumo(QDate(2026, 2, 17)).toStdString(), "Fev/2026");
}

// Each test starts from the same small company: document 201 is worth 2 x 10 = 20 in March, 202 is
// 3 x 4 = 12 in January and 203 is 6 x 2 = 12 in February at place 2. The cancelled 204 carries a
// quantity of 100, so counting it by mistake would show in any January sum. Changing these rows
// changes the totals expected in nearly every test below.
class ConsumoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The order follows the references: places and products first, then the documents, then
        // their items. The texts hold accents, hence fromUtf8 when they are executed.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Depósito', '01'), ('2', 'Oficina', '01')",
                 "insert into TIPREF (TIPREF, DESCTIPO) values ('01', 'Ferragens')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef) values (1, 'A1', 'Parafuso', 'UN', 'G', '01'), "
                 "(2, 'B2', 'Porca', 'UN', 'G', '01'), (3, 'C3', 'Arruela', 'UN', 'G', '01')",
                 // product 1 only in March; product 2 the same in January and February; a cancelled one
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CLIENTE) values "
                 "(201, 'Saída', 'S', '1', '2026-03-05', '2026-03-05 10:00:00.000', 'P', 7), "
                 "(202, 'Saída', 'S', '1', '2026-01-20', '2026-01-31 23:59:00.000', 'P', 7), "
                 "(203, 'Saída', 'S', '2', '2026-02-03', '2026-02-03 10:00:00.000', 'P', 8), "
                 "(204, 'Saída', 'S', '1', '2026-01-21', '2026-01-21 10:00:00.000', 'C', 7)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 2, 10), (202, 2, 3, 4), (203, 2, 6, 2), (204, 2, 100, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // A test that stops early may leave a preview open. Those still alive are deleted before
        // the base TearDown runs; other top-level widgets are left alone.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
};

// The group's variation is worked out from its own sums, not from its products' percentages:
// February 12 to March 20 gives 66,67, although Parafuso shows 0,00 there and Porca -100,00. The
// grand total has no variation fields, so its line is shorter than the header. Arruela, with no
// consumption in the five months, has no line.
TEST_F(ConsumoNoBanco, ComVariacaoMesAMes)
{
    // any day of January starts the five months of January to May
    EXPECT_EQ(pd::TextoDoConsumoComVariacao(pd::LerConsumoComVariacao(ModuloDados->Empresa, QDate(2026, 1, 17), {})).join(u'\n').toStdString(),
              "01 - Ferragens\n"
              "Produto | Jan/2026 | Variação | Fev/2026 | Variação | Mar/2026 | Variação | Abr/2026 | Variação | Mai/2026 | Total\n"
              "1 - Parafuso | 0,00 | 0,00 | 0,00 | 0,00 | 20,00 | -100,00 | 0,00 | 0,00 | 0,00 | 20,00\n"
              "2 - Porca | 12,00 | 0,00 | 12,00 | -100,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 24,00\n"
              "01 - Ferragens | 12,00 | 0,00 | 12,00 | 66,67 | 20,00 | -100,00 | 0,00 | 0,00 | 0,00 | 44,00\n"
              "Total geral | 12,00 | 12,00 | 20,00 | 0,00 | 0,00 | 44,00");
}

TEST_F(ConsumoNoBanco, PorProdutoEPorLocal)
{
    // every product, the exit of the 31st at 23:59 in, the cancelled document out
    EXPECT_EQ(pd::LerConsumoPorProduto(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 1, 31), {}, {}).join(u'\n').toStdString(),
              "Número | Código | Descrição | Fabricante | Grupo | Unidade | Consumo | Valor\n"
              "1 | A1 | Parafuso |  | 01 | UN |  | \n"
              "2 | B2 | Porca |  | 01 | UN | 3 | 12,00\n"
              "3 | C3 | Arruela |  | 01 | UN |  | ");
    // With the header at 0 and a line for each product, index 2 is product 2. Only document 203
    // belongs to place 2, hence 6 and 12,00; without the filter the same period would add the 3 of
    // document 202.
    const QStringList porLocal = pd::LerConsumoPorProduto(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 2, 28), QStringLiteral("2"), {});
    EXPECT_EQ(porLocal.at(2).toStdString(), "2 | B2 | Porca |  | 01 | UN | 6 | 12,00");
}

// The lines come from the limits in Estloc, one for each place and product, so Porca appears twice
// with a separate consumption of 3 and 6. Product 1 has no limits and no line.
TEST_F(ConsumoNoBanco, ResumidoPorLimiteDoLocal)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) values ('1', 2, 1, 2, 9), ('2', 2, 1, 2, 9), ('2', 3, 0, 1, 5)"));
    // each place's own documents; a place's limits without consumption show none
    EXPECT_EQ(pd::LerConsumoResumido(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 2, 28), {}).join(u'\n').toStdString(),
              "Número | Código | Descrição | Unidade | Local | Estoque Mínimo | Ressuprimento | Estoque Máximo | Consumo\n"
              "2 | B2 | Porca | UN | 1 | 1 | 2 | 9 | 3\n"
              "2 | B2 | Porca | UN | 2 | 1 | 2 | 9 | 6\n"
              "3 | C3 | Arruela | UN | 2 | 0 | 1 | 5 | ");
    pd::TConsumo janela(nullptr, pd::TVarianteDoConsumo::Resumido);
    // This variant has no place filter at all: the pointer is null, so code shared between the
    // variants must test it before use.
    EXPECT_FALSE(janela.cbxFiltrarLocal);
}

TEST_F(ConsumoNoBanco, PorProdutoPorLocalComTotais)
{
    // A second price for the same product in document 202 tells a plain mean from a weighted one.
    // Place 1 then has 3 x 4 + 1 x 6 = 18 over 4 units, yet the mean unit value is (4 + 6) / 2 =
    // 5, not 18 / 4 = 4,5. The product's total averages the two places, (5 + 2) / 2 = 3,5, not 30
    // / 10.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (202, 2, 1, 6)"));
    EXPECT_EQ(pd::LerConsumoPorProdutoPorLocal(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 2, 28), {}).join(u'\n').toStdString(),
              "Filial 01 - Matriz\n"
              "Local | Consumo | Valor unitário médio | Valor | Unidade | Descrição | Fabricante | Grupo\n"
              "Local 1 - Depósito | 4 | 5,0000 | 18,00 | UN | 2 - Porca |  | 01\n"
              "Local 2 - Oficina | 6 | 2,0000 | 12,00 | UN | 2 - Porca |  | 01\n"
              "Total do produto 2 - Porca | 10 | 3,5000 | 30,00\n"
              "Total da filial 01 | 30,00");
}

TEST_F(ConsumoNoBanco, AJanelaImprime)
{
    RegistrarRelatorios();
    pd::TConsumo janela(nullptr, pd::TVarianteDoConsumo::PorProduto);
    janela.edtDataini->setDate(QDate(2026, 1, 1));
    janela.edtDatafim->setDate(QDate(2026, 2, 28));
    // The place can only be typed once its filter is checked, so the box is set before the text.
    EXPECT_FALSE(janela.edtLocal->isEnabled());
    janela.cbxFiltrarLocal->setChecked(true);
    janela.edtLocal->setText(QStringLiteral("1"));
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(), "Período de 01/01/2026 até 28/02/2026");
    // The test owns the preview. Being declared after the window, it is destroyed before it.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
    EXPECT_EQ(linhas, pd::LerConsumoPorProduto(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 2, 28), QStringLiteral("1"), {}));
    // Fixed figures besides the comparison with the reader, which alone would pass if both ignored
    // the place: 3 and 12,00 are place 1's, against 9 and 24,00 for both places.
    EXPECT_EQ(linhas.at(2).toStdString(), "2 | B2 | Porca |  | 01 | UN | 3 | 12,00");
    // Preparing again must rebuild the lines, not add to those of the first run.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
}

// By requester: each month exactly the sum of that month's documents (two in April, three in
// May, the last at 23:59 of the 31st), calendar months from any start day, the variations
// guarded against a month of 0; a requester without consumption in the months is left out.
void requisitantes()
{
    // Ana and Bruno give names to clients 7 and 8 of the fixture's documents. Carla has 5 + 7 = 12
    // in April and 1 + 2 + 3 = 6 in May. Davi consumes only in June, just outside a five-month
    // report starting in January.
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Ana'), (8, 'Bruno'), (9, 'Carla'), (10, 'Davi')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CLIENTE) values "
             "(301, 'Saída', 'S', '1', '2026-04-02 00:00:00.000', '2026-04-02', 'P', 9), "
             "(302, 'Saída', 'S', '1', '2026-04-20 00:00:00.000', '2026-04-20', 'P', 9), "
             "(303, 'Saída', 'S', '1', '2026-05-01 00:00:00.000', '2026-05-01', 'P', 9), "
             "(304, 'Saída', 'S', '1', '2026-05-15 00:00:00.000', '2026-05-15', 'P', 9), "
             "(305, 'Saída', 'S', '1', '2026-05-31 23:59:00.000', '2026-05-31 23:59:00.000', 'P', 9), "
             "(306, 'Saída', 'S', '1', '2026-06-01 00:00:00.000', '2026-06-01', 'P', 10)",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (301, 1, 1, 5), (302, 1, 1, 7), (303, 1, 1, 1), (304, 1, 2, 1), (305, 1, 3, 1), "
             "(306, 1, 1, 50)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
}

TEST_F(ConsumoNoBanco, PorRequisitanteMesAMes)
{
    requisitantes();
    // Starting on the 15th still counts whole months. Carla's 12 to 6 gives -50,00, and Davi's
    // June document leaves him out of both the lines and the total of 62,00.
    EXPECT_EQ(pd::LerConsumoPorRequisitante(ModuloDados->Empresa, QDate(2026, 1, 15), 5, {}).join(u'\n').toStdString(),
              "Requisitante | Jan/2026 | Variação | Fev/2026 | Variação | Mar/2026 | Variação | Abr/2026 | Variação | Mai/2026 | Total\n"
              "Ana | 12,00 | -100,00 | 0,00 | 0,00 | 20,00 | -100,00 | 0,00 | 0,00 | 0,00 | 32,00\n"
              "Bruno | 0,00 | 0,00 | 12,00 | -100,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 12,00\n"
              "Carla | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 12,00 | -50,00 | 6,00 | 18,00\n"
              "Total geral | 12,00 | 12,00 | 20,00 | 12,00 | 6,00 | 62,00");
    // Over twelve months the lines carry no variation columns, just the months and the total. June
    // is now inside, so Davi appears: header, four requesters and grand total make the six lines.
    const QStringList doze = pd::LerConsumoPorRequisitante(ModuloDados->Empresa, QDate(2026, 1, 1), 12, {});
    // Fatal, because the at() calls below need these lines to exist.
    ASSERT_EQ(doze.size(), 6);
    EXPECT_TRUE(doze.at(0).endsWith(u"Dez/2026 | Total"));
    EXPECT_EQ(doze.at(3).toStdString(), "Carla | 0,00 | 0,00 | 0,00 | 12,00 | 6,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 18,00");
    EXPECT_EQ(doze.at(4).toStdString(), "Davi | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 50,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 50,00");
}

// By category: only items naming an asset with a cost centre and a category; the months in
// calendar order as columns, the last day whole.
TEST_F(ConsumoNoBanco, PorCategoriaEMes)
{
    // Item 401 shows that IPI is per unit: 2 x (10 + 1) = 22, while a NULL IPI counts as 0. The
    // items of 402 without an asset, or with asset 51, which has no cost centre, must stay out, as
    // must the cancelled 403. The fixture's own items name no asset and add nothing.
    for (const char *sql : {
             "insert into LCBA9 (CONTACC, A09_DESCST) values ('1.01', 'Frota')",
             "insert into BENS (NUMBEM, CONTACC) values (50, '1.01'), (51, NULL)",
             "insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.01', 'Manutenção'), ('3.02', 'Limpeza')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
             "(401, 'Saída', 'S', '1', '2026-01-31 23:59:00.000', '2026-01-31 23:59:00.000', 'P'), "
             "(402, 'Saída', 'S', '1', '2026-02-10 00:00:00.000', '2026-02-10', 'P'), (403, 'Saída', 'S', '1', '2026-02-11 00:00:00.000', '2026-02-11', 'C')",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, BEM, CategoriaIT) values "
             "(401, 1, 2, 10, 1, 50, '3.02'), (402, 2, 1, 5, NULL, 50, '3.01'), (402, 2, 1, 7, NULL, 50, '3.02'), "
             "(402, 3, 1, 9, NULL, NULL, '3.01'), (402, 3, 1, 9, NULL, 51, '3.01'), (403, 3, 1, 9, NULL, 50, '3.01')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    EXPECT_EQ(pd::LerConsumoPorCategoria(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 2, 28)).join(u'\n').toStdString(),
              "Categoria \\ Mês | Jan/2026 | Fev/2026 | Total\n"
              "3.01 - Manutenção | 0,00 | 5,00 | 5,00\n"
              "3.02 - Limpeza | 22,00 | 7,00 | 29,00\n"
              "Totais | 22,00 | 12,00 | 34,00");
    // With January alone the February column goes, and so does category 3.01, which has
    // consumption only in February.
    EXPECT_EQ(pd::LerConsumoPorCategoria(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 1, 31)).join(u'\n').toStdString(),
              "Categoria \\ Mês | Jan/2026 | Total\n"
              "3.02 - Limpeza | 22,00 | 22,00\n"
              "Totais | 22,00 | 22,00");
    RegistrarRelatorios();
    pd::TConsumo janela(nullptr, pd::TVarianteDoConsumo::PorCategoria);
    janela.edtDataini->setDate(QDate(2026, 1, 1));
    janela.edtDatafim->setDate(QDate(2026, 2, 28));
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(), "Período de: 01/01/2026 até: 28/02/2026");
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")),
              pd::LerConsumoPorCategoria(ModuloDados->Empresa, QDate(2026, 1, 1), QDate(2026, 2, 28)));
}

TEST_F(ConsumoNoBanco, AJanelaPorRequisitanteImprime)
{
    requisitantes();
    RegistrarRelatorios();
    pd::TConsumo janela(nullptr, pd::TVarianteDoConsumo::PorRequisitanteVariacao);
    // Only the start is set here; the end shown in the description, Mai/2026, follows from the
    // five months counted from January.
    janela.edtDataini->setDate(QDate(2026, 1, 15));
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(), "Período de Jan/2026 até Mai/2026");
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const QStringList linhas = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
    EXPECT_EQ(linhas, pd::LerConsumoPorRequisitante(ModuloDados->Empresa, QDate(2026, 1, 15), 5, {}));
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), linhas);
    report::TextExportOptions opcoes;
    // Encoding, line ends and page breaks are fixed so that the exported bytes can be compared
    // with the stored file.
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    // The path starts at the source directory given by the environment. If the variable is unset
    // the open is expected to fail, and the assertion prints the path tried.
    QFile golden(QStringLiteral("%1/tests/PD/golden/ConsumoPorRequisitante.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(report::TextExporter(opcoes).toBytes(tela->Preparado()).toStdString(), golden.readAll().toStdString());
}

}
