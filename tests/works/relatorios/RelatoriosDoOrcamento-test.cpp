// The budget reports of one works over a real company (SQLite, and PostgreSQL in the _postgres
// run): the input list through the auxiliary rows, the spreadsheet under its titles, the ABC
// curves and the indirect costs, read back from their previews.
#include "Repositorio/core/Excecoes.h"
#include "works/relatorios/DadosDoOrcamento.h"
#include "works/relatorios/RelatoriosDoOrcamento.h"
#include "works/support/BancoDaObra.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

// Fixture whose one works, number 1, has a title row 01, rows 0101 and 0102 under it, and an
// auxiliary row that details one item of 0101. Each test gets this data anew from SetUp, so one
// may change the works, as the mask update does, without disturbing the others.
class RelatoriosDoOrcamento : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        // The return leaves only SetUp: GoogleTest still runs the test body unless the setup
        // skipped or failed fatally, and the bodies dereference ModuloDados.
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo, BDI) values (1, 'Escola', 'Orçamento', 1.25)");
        Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (10, 'Concreto', 'm3')");
        Insumo(1, "Material", 0, "CODREF", "'CIM'");
        Insumo(2, "Mão de obra", 0, "CODREF", "'PED'");
        Insumo(3, "Equipamento", 0, "CODREF", "'BET'");
        Insumo(4, "Diversos", 0, "CODREF", "'AUX'");
        Executar("update REF set IDENT = 'Cimento', Unidade = 'kg' where NUMREF = 1");
        Executar("update REF set IDENT = 'Pedreiro', Unidade = 'h' where NUMREF = 2");
        Executar("update REF set IDENT = 'Argamassa pronta' where NUMREF = 4");
        // The title row has a code and a Titulo but no service or items of its own; its 01 is the
        // prefix of 0101 and 0102, whose totals it shows in the spreadsheet.
        Executar(QString::fromUtf8("insert into [ServiçosObra] (Obra, [Código], Titulo) values (1, '01', 'Estrutura')").toUtf8().constData());
        // 0101: 40 of concrete at a production of 8, its sundry item an auxiliary composition
        const int s1 = Linha(1, "0101", 40, 10, 8);
        Item(s1, 2, 2, 10.0);
        // Inserted by hand to give the item a date, which the input list is later expected to
        // return with the value 5.
        Executar(QStringLiteral("insert into [ItensServiçoObra] ([Id_ServiçosObra], Material, Qtde, Valor, Data) values (%1, 1, 1, 5, '2024-01-01')")
                     .arg(s1)
                     .toUtf8()
                     .constData());
        // Must stay the last item inserted before the auxiliary row is linked, because the link
        // takes the highest Identificador in the items table.
        Item(s1, 4, 3, 3.0);
        // An empty code and a quantity of 0: the row counts only through the item it details, and
        // the spreadsheet does not list it.
        const int aux = Linha(1, "", 0);
        Executar(QString::fromUtf8("update [ServiçosObra] set [Id_ItensServiçoObra] = (select max(Identificador) from [ItensServiçoObra]) "
                                   "where Identificador = %1")
                     .arg(aux)
                     .toUtf8()
                     .constData());
        // 0,5 × 6 = 3, the same as the value of the sundry item this row details, so that item
        // adds 3 × 3 = 9 to 0101 whether priced by its own value or by its composition.
        Item(aux, 1, 0.5, 6.0);
        // Same service as 0101, so a report that merged rows by service would show one line where
        // the tests expect two.
        const int s2 = Linha(1, "0102", 10, 10, 1);
        Item(s2, 1, 2, 7.0);
    }
};

TEST_F(RelatoriosDoOrcamento, ListaDeInsumosPelasLinhasAuxiliares)
{
    // All four kinds are asked for and only two lines come back: no row uses the equipment, and
    // the sundry item is replaced by the cement of its auxiliary row.
    const std::vector<TInsumoDaLista> todos =
        ListaDeInsumosDaObra(ModuloDados->Empresa, 1, {QStringLiteral("Material"), QString::fromUtf8("Mão de obra"), QStringLiteral("Diversos"), QStringLiteral("Equipamento")});
    ASSERT_EQ(todos.size(), 2u) << "o item detalhado entra pelos itens da sua linha auxiliar";
    // 40 × 1 + 40 × 3 × 0,5 + 10 × 2 of cement, with the first item's value and date
    EXPECT_EQ(todos[0].codigo, QStringLiteral("CIM"));
    EXPECT_NEAR(todos[0].qtde, 120, 1e-9);
    EXPECT_NEAR(todos[0].valor.toDouble(), 5, 1e-9);
    EXPECT_EQ(todos[0].data.toDate(), QDate(2024, 1, 1));
    // 40 × 2 ÷ 8 hours of labour
    EXPECT_EQ(todos[1].codigo, QStringLiteral("PED"));
    EXPECT_NEAR(todos[1].qtde, 10, 1e-9);
    const std::vector<TInsumoDaLista> mao = ListaDeInsumosDaObra(ModuloDados->Empresa, 1, {QString::fromUtf8("Mão de obra")});
    ASSERT_EQ(mao.size(), 1u);
    EXPECT_EQ(mao[0].numero, 2);

    TRelatorioListaInsumo janela;
    EXPECT_TRUE(janela.chkMaterial->isChecked()) << "material marcado de início";
    janela.edtObra->setText(QStringLiteral("1"));
    // Only material starts ticked, yet labour is printed below: this box overrides the individual
    // kinds and disables their group.
    janela.chkTodos->setChecked(true);
    EXPECT_FALSE(janela.grpTipos->isEnabled());
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), (QStringList{QStringLiteral("CIM"), QStringLiteral("PED")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetQtde")), (QStringList{QStringLiteral("120,0000"), QStringLiteral("10,0000")}));
}

TEST_F(RelatoriosDoOrcamento, PlanilhaComOsTitulosSomados)
{
    const std::vector<TLinhaDaPlanilha> p = PlanilhaDaObra(ModuloDados->Empresa, 1);
    ASSERT_EQ(p.size(), 3u);
    // 0101 costs 2 × 10 ÷ 8 + 5 + 3 × 3 = 16,50, 0102 costs 14; the works' BDI 1,25
    EXPECT_TRUE(p[0].grupo);
    EXPECT_EQ(p[0].codigo, QStringLiteral("01"));
    EXPECT_EQ(p[0].descricao, QStringLiteral("Estrutura"));
    // A title carries totals, 660 + 140 = 800, and 800 × 1,25 = 1000 with BDI; the rows under it
    // carry unit figures, such as 16,50 and 20,625.
    EXPECT_NEAR(p[0].custo, 40 * 16.5 + 10 * 14, 1e-6);
    EXPECT_NEAR(p[0].valor, 1000, 1e-6);
    EXPECT_NEAR(p[0].custoComBDI, 1000, 1e-6);
    EXPECT_EQ(p[1].codigo, QStringLiteral("0101"));
    EXPECT_FALSE(p[1].grupo);
    EXPECT_NEAR(p[1].custo, 16.5, 1e-6);
    EXPECT_NEAR(p[1].valor, 20.625, 1e-6);
    EXPECT_EQ(p[1].descricao, QStringLiteral("Concreto"));
    EXPECT_EQ(p[2].codigo, QStringLiteral("0102"));

    // The mask only affects the printed codes: 0101 becomes 01.01, while the title's 01 fills just
    // the first group and gets no separator.
    Executar("update Obra set Mascara = 'XX.XX' where [Número] = 1");
    TRelatorioPlanilhaQuantidadePrecoUnitario janela;
    janela.edtObra->setText(QStringLiteral("1"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), (QStringList{QStringLiteral("01"), QStringLiteral("01.01"), QStringLiteral("01.02")}));
    // The unit price 20,625 is rounded to 20,63 only when printed.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValor")), (QStringList{QStringLiteral("1.000,00"), QStringLiteral("20,63"), QStringLiteral("17,50")}));
}

TEST_F(RelatoriosDoOrcamento, CurvasABC)
{
    struct Caso {
        std::vector<double> valores;
        QStringList classes;
    };
    // The first case accumulates 50, 80, 95 and 100%. A single value is A even though it reaches
    // 100% at once, values that sum to zero are all A with no share to divide, and an empty list
    // gives no classes.
    for (const Caso &c : {Caso{{50, 30, 15, 5}, {"A", "A", "B", "C"}}, Caso{{100}, {"A"}}, Caso{{0, 0}, {"A", "A"}}, Caso{{}, {}}}) {
        QStringList r;
        for (const TClasseABC &k : ClassesABC(c.valores))
            r << k.classe;
        EXPECT_EQ(r, c.classes);
    }
    EXPECT_NEAR(ClassesABC({50, 30, 20})[1].acumulado, 80, 1e-9);

    TCurvaABCDeInsumos insumos;
    insumos.edtObra->setText(QStringLiteral("1"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(insumos.Visualizar());
    // cement 1 × 5 + 3 × 0,5 × 6 + 2 × 7 = 28 in 4,5, labour 2 × 10 = 20; the sundry item that
    // carries the auxiliary composition is not counted itself
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), (QStringList{QStringLiteral("CIM"), QStringLiteral("PED")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValorTotal")), (QStringList{QStringLiteral("28,00"), QStringLiteral("20,00")}));
    // Quantities here are per unit of service: neither the rows' 40 and 10 nor the production of 8
    // enters, so cement is 1 + 1,5 + 2 = 4,5 and not the input list's 120.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetQtde")), (QStringList{QStringLiteral("4,5000"), QStringLiteral("2,0000")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotValorTotal")), QStringList{QStringLiteral("48,00")});

    TCurvaABCDeServicos servicos;
    servicos.edtObra->setText(QStringLiteral("1"));
    tela.reset(servicos.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), (QStringList{QStringLiteral("0101"), QStringLiteral("0102")}));
    // Row quantity times unrounded price: 40 × 20,625 = 825, where the printed 20,63 would give
    // 825,20. With 10 × 17,50 it adds up to the title's 1000.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValorTotal")), (QStringList{QStringLiteral("825,00"), QStringLiteral("175,00")}));
}

TEST_F(RelatoriosDoOrcamento, CustoIndiretoEObraPedida)
{
    Executar(QString::fromUtf8("insert into DespesaCls ([Código], [Descrição], Tipo) values ('CI1', 'Canteiro', 'Custo indireto')").toUtf8().constData());
    Executar(QString::fromUtf8("insert into ItensCustoIndireto (Obra, DespesaCls, [Descrição], Qtde, Valor) values (1, 'CI1', 'Barracão', 2, 150)")
                 .toUtf8()
                 .constData());
    Executar(QString::fromUtf8("insert into ItensCustoIndireto (Obra, DespesaCls, [Descrição], Qtde, Valor) values (1, 'CI1', 'Vigia', 1, 700)")
                 .toUtf8()
                 .constData());
    TRelatorioCustoIndireto janela;
    ASSERT_NE(janela.chkAgrupar, nullptr);
    // The works number has to be a whole number: empty text, a decimal and a word each raise
    // EErro.
    for (const char *errado : {"", "1,5", "um"}) {
        janela.edtObra->setText(QString::fromUtf8(errado));
        EXPECT_THROW(janela.NumeroDaObra(), EErro) << errado;
    }
    janela.edtObra->setText(QStringLiteral("1"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // With chkAgrupar left as the window opens it, two items of the same class keep a line each, 2
    // × 150 = 300 and 1 × 700, and the class description repeats.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDespesa")), (QStringList{QStringLiteral("Canteiro"), QStringLiteral("Canteiro")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetTotal")), (QStringList{QStringLiteral("300,00"), QStringLiteral("700,00")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotTotal")), QStringList{QStringLiteral("1.000,00")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memObra")), QStringList{QStringLiteral("Obra: 1 - Escola")});
}

}
