// The unit cost as the composition builds it, and the hourly wage of labour with its charges.
#include "works/composicao/CustoUnitario.h"
#include "works/support/BancoDaObra.h"

#include <gtest/gtest.h>

namespace {

// Checks the unit cost from the arithmetic up to the window that shows it. The first tests feed
// ValorTotalDoItem, CalcularCustoUnitario and CalcularSalarioHora with plain values and need no
// database. Those on EncargosDaObra store inputs, charges and works rows, then read them back
// through LerEncargosDoInsumo and LerCustoUnitario. The last ones open TEdicaoObraCustoUnitario on
// a works row, edit its datasets and compare labels and tables with the same sums.
TEST(CustoUnitarioDaComposicao, ValorDeCadaLinhaPeloTipo)
{
    struct Caso {
        // Filled in the order type, quantity, value, productive factor and unproductive cost. The
        // last two matter only to equipment.
        TItemDaComposicao item;
        double valor;
    };
    // Equipment mixes both rates by its factor: 2 × (0.7 × 100 + 0.3 × 40) = 164, so factor 1
    // gives the full 100 and factor 0 the idle 40. The other types are quantity × value. Each
    // result is rounded to cents with halves going up: 3 × 12.345 = 37.035 gives 37.04, and 0.005
    // gives 0.01.
    const Caso casos[] = {
        {{QStringLiteral("Equipamento"), 2, 100, 0.7, 40}, 164.00},
        {{QStringLiteral("Equipamento"), 1, 100, 1, 40}, 100.00},
        {{QStringLiteral("Equipamento"), 1, 100, 0, 40}, 40.00},
        {{QString::fromUtf8("Mão de obra"), 3, 12.345, 0, 0}, 37.04},
        {{QStringLiteral("Material"), 0.125, 10, 0, 0}, 1.25},
        {{QStringLiteral("Diversos"), 1, 0.005, 0, 0}, 0.01},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(ValorTotalDoItem(c.item), c.valor) << c.item.tipo.toStdString() << " " << c.item.qtde;
}

TEST(CustoUnitarioDaComposicao, GruposProducaoEPreco)
{
    const std::vector<TItemDaComposicao> itens{{QStringLiteral("Equipamento"), 2, 100, 0.7, 40},
                                               {QString::fromUtf8("Mão de obra"), 2, 18, 0, 0},
                                               {QStringLiteral("Material"), 4, 5, 0, 0},
                                               {QStringLiteral("Diversos"), 1, 10, 0, 0}};
    // A is the equipment and B the labour, both per hour, and D = (164 + 36) ÷ 4 = 50 spreads them
    // over the production. Materials of 20 and sundries of 10 are added undivided, for a direct
    // cost of 80. The factor 1.25 makes the price 100, and ldi is the difference of 20.
    const TCustoUnitario c = CalcularCustoUnitario(itens, 4, 1.25);
    EXPECT_DOUBLE_EQ(c.A, 164);
    EXPECT_DOUBLE_EQ(c.B, 36);
    EXPECT_DOUBLE_EQ(c.D, 50);
    EXPECT_DOUBLE_EQ(c.CustoDireto(), 80);
    EXPECT_DOUBLE_EQ(c.ldi, 20);
    EXPECT_DOUBLE_EQ(c.preco, 100);
    // A production of 0 would divide by zero, so it counts as 1 and D is the whole 200. With
    // factor 1 the price equals the direct cost of 230.
    const TCustoUnitario semProducao = CalcularCustoUnitario(itens, 0, 1);
    EXPECT_DOUBLE_EQ(semProducao.C, 1) << "produção 0 calculada com C = 1";
    EXPECT_DOUBLE_EQ(semProducao.D, 200);
    EXPECT_DOUBLE_EQ(semProducao.ldi, 0) << "fator 1: sem LDI";
    EXPECT_DOUBLE_EQ(semProducao.preco, semProducao.CustoDireto());
}

TEST(CustoUnitarioDaComposicao, SalarioHoraComEncargos)
{
    struct Caso {
        double base, total;
        bool sem;
        double salario;
    };
    // The wage is base × (1 + total ÷ 100), so 10 with 120 % gives 22. The flag set to true leaves
    // the charges out and returns the base of 10, whatever the total.
    const Caso casos[] = {{10, 120, false, 22}, {10, 120, true, 10}, {10, 0, false, 10}, {0, 80, false, 0}, {100, 80, false, 180}};
    for (const Caso &c : casos)
        EXPECT_NEAR(CalcularSalarioHora(c.base, c.total, c.sem), c.salario, 1e-9) << c.base << " " << c.total << " " << c.sem;
}

// Adds nothing to BancoDaObra, so each test on it inserts the inputs, services and work it needs.
// The window tests further down share it.
class EncargosDaObra : public BancoDaObra {};

TEST_F(EncargosDaObra, GruposDaTabelaDoInsumoEComposicaoLida)
{
    Executar("insert into EncargosSociaisObra ([Código], [Descrição]) values ('H', 'Horistas')");
    // Group A has two entries, 20 + 8.5 = 28.5, and with B at 50 and D at 41.5 the total is 120.
    // There is no entry for C, so the list of groups goes from B straight to D. The sums follow
    // the order of the groups, which puts A at index 0.
    Executar("insert into ItensEncargosSociaisObra (Id_EncargosSociaisObra, [Código], Sequencia, Porcentual) values "
             "('H', 'A', 1, 20), ('H', 'A', 2, 8.5), ('H', 'B', 1, 50), ('H', 'D', 1, 41.5)");
    Insumo(2, "Mão de obra", 10, "EncargoSocialObra", "'H'");
    Insumo(3, "Mão de obra", 10);
    const TEncargosDoInsumo e = LerEncargosDoInsumo(ModuloDados->Empresa, 2);
    EXPECT_NEAR(e.total, 120, 1e-9);
    EXPECT_EQ(e.grupos, (QStringList{QString::fromUtf8("A-Encargos Sociais básicos"), QString::fromUtf8("B-Encargos Sociais que recebem as incidências de A"),
                                     QString::fromUtf8("D-Taxas de reincidência")}));
    EXPECT_NEAR(e.somas.at(0), 28.5, 1e-9);
    // An input that names no table of charges yields a total of 0 and no error.
    EXPECT_NEAR(LerEncargosDoInsumo(ModuloDados->Empresa, 3).total, 0, 1e-9) << "sem tabela: sem encargos";

    Executar("insert into Obra ([Número], Nome, Tipo, BDI) values (1, 'Escola', 'Orçamento', 1.5)");
    // Stored with a production of 0, which the reader must also treat as 1: the labour of 2 × 22 =
    // 44 is not divided, and the work's BDI of 1.5 makes it 66.
    const int linha = Linha(1, "1", 10, {}, 0);
    Item(linha, 2, 2, 22.0);
    const TCustoUnitario c = LerCustoUnitario(ModuloDados->Empresa, linha);
    EXPECT_DOUBLE_EQ(c.B, 44);
    EXPECT_DOUBLE_EQ(c.C, 1);
    EXPECT_DOUBLE_EQ(c.preco, 66) << "o BDI da obra";
}

}

#include "works/composicao/EdicaoObraCustoUnitario.h"
#include "works/composicao/ComposicaoObra.h"
#include "platform/db/Transaction.h"

#include <QDoubleSpinBox>
#include <QLabel>

namespace {

TEST_F(EncargosDaObra, JanelaDaComposicaoMostraOsGruposEGravaAProducao)
{
    Insumo(1, "Material", 5);
    Insumo(2, "Mão de obra", 18);
    Insumo(4, "Equipamento", 100, "CustoOpImprodutivo", "40");
    Insumo(5, "Diversos", 0, "[Serviço]", "20");
    Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (10, 'Alvenaria', 'm2'), (20, 'Argamassa', 'm3')");
    // Input 5 stands for service 20, which takes 2 of input 1 at 5, so the auxiliary service is
    // worth 10 in the composition.
    Executar("insert into [ItensServiço] ([Serviço], Material, Qtde, FatorProdutivo) values "
             "(10, 4, 2, 0.7), (10, 2, 2, null), (10, 1, 4, null), (10, 5, 1, null), (20, 1, 2, null)");
    Executar("insert into Obra ([Número], Nome, Tipo, BDI) values (1, 'Escola', 'Orçamento', 1.25)");
    // The last argument is the production of 4 that divides equipment and labour in the window.
    const int linha = Linha(1, "1", 10, 10, 4);
    {
        // The guard lives in a block of its own, so the copy is committed and the transaction over
        // before the window opens and reads the row.
        db::TransactionGuard t(ModuloDados->Empresa);
        TComposicaoObra(ModuloDados->Empresa).CopiarComposicaoDoCatalogo(linha, 10, 1);
        t.commit();
    }
    TEdicaoObraCustoUnitario janela(nullptr, linha, true);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("CUSTO UNITÁRIO: Composição"));
    EXPECT_FALSE(janela.Auxiliar);
    // D is 200 ÷ 4 = 50, the direct cost 50 + 20 + 10 = 80, and the price 80 × 1.25 = 100.
    EXPECT_EQ(janela.lblAB->text(), QStringLiteral("200,00")) << "164,00 do equipamento e 36,00 da mão de obra";
    EXPECT_EQ(janela.lblD->text(), QStringLiteral("50,00"));
    EXPECT_EQ(janela.lblDireto->text(), QStringLiteral("80,00")) << "D + 20,00 de materiais + 10,00 do auxiliar";
    EXPECT_EQ(janela.lblPreco->text(), QStringLiteral("100,00"));
    EXPECT_EQ(janela.diversos.itens.recordCount(), 1);
    janela.edtProducao->setValue(2);
    // Stores the production on the works row, marks the window as modified and works the totals
    // out again: D goes from 200 ÷ 4 to 200 ÷ 2 = 100.
    janela.GravarProducao();
    EXPECT_TRUE(janela.Modificado);
    EXPECT_NEAR(Valor(QStringLiteral("select [Produção] from [ServiçosObra] where Identificador = %1").arg(linha)).toDouble(), 2, 1e-9);
    EXPECT_EQ(janela.lblD->text(), QStringLiteral("100,00"));
}

}

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/ModalResult.h"

#include <QPushButton>
#include <QTest>

namespace {

// The composition edited: an input chosen takes the works' price and the footers and price
// follow; a sundry input that stands for a composition gets its auxiliary row with that
// composition and its cost, cannot then be swapped, and takes the row along when deleted; the
// arrows move to the works' next row.
TEST_F(EncargosDaObra, ComposicaoEditadaComInsumosEServicoAuxiliar)
{
    Insumo(1, "Material", 5);
    Insumo(3, "Material", 2);
    // Input 5 is a sundry that stands for service 20; input 6 is a plain sundry with a price of 1,
    // used below as the swap to be refused.
    Insumo(5, "Diversos", 0, "[Serviço]", "20");
    Insumo(6, "Diversos", 1);
    // Gives each input a code made from its number, such as C1, and a short name equal to its
    // description, so the values looked up in the grid can be told apart.
    Executar("update REF set IDENT = DESCRICAO, CODREF = 'C' + cast(NUMREF as varchar(5))");
    Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (10, 'Alvenaria', 'm2'), (20, 'Argamassa', 'm3')");
    Executar("insert into [ItensServiço] ([Serviço], Material, Qtde) values (20, 3, 4)");
    Executar("insert into Obra ([Número], Nome, Tipo, BDI) values (1, 'Escola', 'Orçamento', 1.25)");
    const int linha = Linha(1, "1", 10, 10, 1);
    // A second row of the same work, left without items, for the arrows to move to.
    const int outra = Linha(1, "2", 5, 10, 1);
    TEdicaoObraCustoUnitario janela(nullptr, linha, true);
    EXPECT_EQ(janela.lblUnidade->text(), QStringLiteral("m2"));
    // A negative result means the grid has no such column: the input's number is kept in the
    // dataset but not shown.
    ASSERT_LT(janela.materiais.grade->datasetModel()->columnOf(QStringLiteral("Material")), 0);
    ASSERT_GE(janela.materiais.grade->datasetModel()->columnOf(QStringLiteral("Unidade")), 0);

    // A reference to the window's own dataset, not a copy. The same object serves after the arrows
    // move, when it holds the items of the other row.
    db::Dataset &materiais = janela.materiais.itens;
    materiais.append();
    materiais.fieldByName(QStringLiteral("Material")).setValue(1);
    // The price arrives as soon as the input is set, before the row is posted.
    EXPECT_DOUBLE_EQ(materiais.fieldByName(QStringLiteral("Valor")).value().toDouble(), 5) << "the input's price";
    materiais.fieldByName(QStringLiteral("Qtde")).setValue(3);
    materiais.post();
    EXPECT_EQ(materiais.fieldByName(QStringLiteral("Ident")).asString(), QStringLiteral("Insumo 1"));
    EXPECT_EQ(materiais.fieldByName(QStringLiteral("Codref")).asString(), QStringLiteral("C1"));
    // The footer shows 3 × 5 = 15, and with the BDI of 1.25 the price becomes 18.75. Posting is
    // enough to refresh both.
    EXPECT_EQ(janela.materiais.lblRodape->text(), QStringLiteral("(E) TOTAL   15,00"));
    EXPECT_EQ(janela.lblPreco->text(), QStringLiteral("18,75"));
    EXPECT_TRUE(janela.Modificado);
    materiais.append();
    EXPECT_THROW(materiais.fieldByName(QStringLiteral("Material")).setValue(5), std::exception) << "a sundry input is no material";
    // Drops the row whose input was refused, so it does not stay pending in the dataset.
    materiais.cancel();

    db::Dataset &diversos = janela.diversos.itens;
    diversos.append();
    diversos.fieldByName(QStringLiteral("Material")).setValue(5);
    diversos.fieldByName(QStringLiteral("Qtde")).setValue(1);
    // Posting the item is what creates its auxiliary row, copies the items of service 20 under it
    // and sets the item's value to the cost found, 4 × 2 = 8.
    diversos.post();
    const int item = diversos.fieldByName(QStringLiteral("Identificador")).value().toInt();
    // This holds the text of a query, not a key. It is run once after the post, expecting 1, and
    // again after the deletion, expecting 0.
    const QString auxiliar = QString::fromUtf8("select count(*) from [ServiçosObra] where [Id_ItensServiçoObra] = %1").arg(item);
    EXPECT_EQ(Valor(auxiliar).toInt(), 1);
    EXPECT_DOUBLE_EQ(diversos.fieldByName(QStringLiteral("Valor")).value().toDouble(), 8) << "4 × 2,00 of the mortar";
    EXPECT_EQ(janela.diversos.lblRodape->text(), QStringLiteral("(F) TOTAL   8,00"));
    diversos.edit();
    try {
        diversos.fieldByName(QStringLiteral("Material")).setValue(6);
        ADD_FAILURE() << "an input with its auxiliary row was swapped";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Serviço auxiliar não pode ser alterado. Caso necessário, exclua este e inclua um novo");
    }
    // Leaves the edit that was refused, so the deletion below starts from the stored row.
    diversos.cancel();
    // Deleting the item must also take its auxiliary row and that row's items; input 3 is used
    // only there, so a count of 0 for it proves the items went.
    diversos.remove();
    EXPECT_EQ(Valor(auxiliar).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from [ItensServiçoObra] where Material = 3")).toInt(), 0) << "nor its items";

    janela.btnProximo->click();
    EXPECT_EQ(janela.Linha(), outra);
    // The next row has no materials; going back finds the one posted earlier, read again for the
    // first row.
    EXPECT_EQ(materiais.recordCount(), 0);
    janela.btnPrimeiro->click();
    EXPECT_EQ(janela.Linha(), linha);
    EXPECT_EQ(materiais.recordCount(), 1);
}

}

namespace {

// Enter on the code of a new row with no input leaves the grid, and the empty row goes.
TEST_F(EncargosDaObra, EnterSemInsumoDeixaAGrade)
{
    Insumo(1, "Material", 5);
    Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (10, 'Alvenaria', 'm2')");
    Executar("insert into Obra ([Número], Nome, Tipo, BDI) values (1, 'Escola', 'Orçamento', 1)");
    const int linha = Linha(1, "1", 10, 10, 1);
    TEdicaoObraCustoUnitario janela(nullptr, linha, true);
    janela.show();
    janela.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the window does not become
    // active; otherwise the focus check below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    TGradeEdicao *grade = janela.materiais.grade;
    grade->setFocus();
    janela.materiais.itens.append();
    // The new row is the only one, hence row 0. Making the cell current puts the key press on the
    // code column.
    grade->setCurrentIndex(grade->datasetModel()->index(0, 1));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_FALSE(grade->hasFocus());
    // Browse with no records shows that the pending insert was given up, not posted as an item
    // without an input.
    EXPECT_EQ(janela.materiais.itens.state(), db::DatasetState::Browse);
    EXPECT_EQ(janela.materiais.itens.recordCount(), 0);
}

}
