// The purchase suggestion by consumption period: what lies strictly below the replenishment
// point, and the shortfall the places' shares of consumption leave over.
#include "CM/reposicao/RelatorioSugestaoDeCompra.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QDateEdit>

using testsupport::textos;

namespace {

// The remainder is what is left of D - P after each place takes its share of it, (D - P) x
// consumption / T, rounded down. A positive result is a shortfall that no place's share covers. A
// negative one means the shares together exceed what is needed.
TEST(DiferencaDaSugestao, PartesDosLocaisArredondadasParaBaixo)
{
    struct Caso {
        // D is the shortfall, P what is already on order and T the total of exits that the shares
        // are divided by.
        double d, p, t;
        // Consumption of each place, sales included, so the sum may exceed T and the shares may
        // add up to more than D - P.
        std::vector<double> consumos;
        double diferenca;
    };
    // In the last row 4 x 23 / 4 gives 23 and 2 x 23 / 4 = 11.5 is cut to 11, so 23 - 34 leaves
    // -11.
    const Caso casos[] = {
        {10, 0, 3, {1, 1, 1}, 1},     // three places of 3.33 each keep 3
        {10, 4, 0, {}, 6},            // no consumption: D - P
        {10, 0, 0, {2}, -10},         // sales without exits: T counts 1, the place takes 2 x 10
        {23, 0, 4, {4, 2}, -11},      // sales beside the exits take their share too
    };
    // Exact comparison of doubles holds here because the shares are cut to whole numbers before
    // they are subtracted.
    for (const Caso &c : casos)
        EXPECT_EQ(cm::DiferencaDaSugestao(c.d, c.p, c.t, c.consumos), c.diferenca) << c.d << " " << c.p << " " << c.t;
}

// A branch with two places and two products whose limits are set at place 001. Product 1 has no
// movement and product 2 sits exactly on its point, so a list of what lies strictly below holds
// product 1 alone.
class RelatorioSugestaoDeCompra : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only, so it has
        // to be tested again here before the company is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        // For product 1 the stock is 0 against RESSUP 10, and the shortfall is measured up to
        // ESTMAX: 20 - 0 = 20. For product 2 the entry of 10 equals RESSUP.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '01')",
                 "insert into REF (NUMREF, CODREF, IDENT, UNIDADE) values (1, 'CIM', 'Cimento', 'SC'), (2, 'ARE', 'Areia', 'M3')",
                 "insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) values ('001', 1, 5, 10, 20), ('001', 2, 5, 10, 20)",
                 // product 2 holds exactly its replenishment point
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (50, 'Entrada', 'E', '001', '2026-01-01 00:00:00', '2026-01-01 00:00:00', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (50, 2, 10, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // A preview left open by a test that stopped early is deleted here, before the base class
        // takes down what it had set up.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
};

TEST_F(RelatorioSugestaoDeCompra, EstritamenteAbaixoDoRessuprimento)
{
    TRelatorioSugestaoDeCompra janela(nullptr);
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Período de consumo de 01/03/2026 até 31/03/2026"));
    // The caller owns the preview returned, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // Without a preview the test stops here and prints the messages the window showed, which tell
    // why.
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // Preparar has to succeed before Preparado is read below.
    ASSERT_TRUE(tela->Preparar());
    // D = 20 and nothing consumed or ordered: all of it is left over
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memProduto")), QStringList{"1 - Cimento 20"});
    // The detail shows the gross shortfall D, while the product line shows what remains after
    // orders and shares.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDefasagem")), QStringList{"20"});
}

TEST_F(RelatorioSugestaoDeCompra, VendasNosLocaisSaidasNoTotal)
{
    // Two kinds of outgoing document: an exit of 4 at 001 and a sale of 2 at 002 that leaves at
    // 15:00 on the period's last day and still counts. The open order of 3 at 001 supplies P.
    for (const char *sql : {
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
             "(60, 'Saída', 'S', '001', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 'P'), (61, 'Venda', 'S', '002', '2026-03-31 00:00:00', '2026-03-31 15:00:00', 'P')",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (60, 1, 4, 1), (61, 1, 2, 1)",
             "insert into PEDIDO (NUMPED, LOCAL, DATAEMI, SITPED, Tipo) values (1, '001', '2026-03-01 00:00:00', 'A', 'Estoque')",
             "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 1, 3, 1)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TRelatorioSugestaoDeCompra janela(nullptr);
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    // stock -6, D = 26, P = 3, T = 4 (the exit only): 001 takes 23 and 002's sales 11 of the 23
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDefasagem")), QStringList{"26"});
    // The product line nets it out: 26 - 3 = 23, less 23 for 001 and 11 for 002, gives -11.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memProduto")), QStringList{"1 - Cimento -11"});
}

}
