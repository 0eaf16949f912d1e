// The schedule of a works row: the works' months and end, the distribution, the checks and the
// rewrite in one transaction.
#include "works/cronograma/Cronograma.h"
#include "works/cronograma/MontarCronogramaDoServico.h"
#include "works/support/BancoDaObra.h"

#include <QPushButton>
#include <QTableWidget>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CronogramaDaObra, FimEMesesDaObra)
{
    struct Caso {
        QDate inicio;
        double duracao;
        QDate fim;
        int meses;
    };
    // The end is inclusive and the months are the calendar months touched. Three months from 15
    // March reach 15 June, so the last day is 14 June and four months are counted. One month from
    // 31 January lands on 29 February, clamped to the month's length, and the day before is the
    // 28th.
    const Caso casos[] = {
        {QDate(2024, 3, 15), 3, QDate(2024, 6, 14), 4},
        {QDate(2024, 3, 1), 2.5, QDate(2024, 5, 15), 3},
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 28), 2},
        {QDate(2024, 3, 1), 1, QDate(2024, 3, 31), 1},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(DataFinalDaObra(c.inicio, c.duracao), c.fim) << c.inicio.toString(Qt::ISODate).toStdString() << " " << c.duracao;
        EXPECT_EQ(MesesDaObra(c.inicio, c.duracao), c.meses) << c.inicio.toString(Qt::ISODate).toStdString() << " " << c.duracao;
    }
    // The same clamping on its own: February 2024 has no 31st, so the date stays in February
    // instead of spilling into March.
    EXPECT_EQ(DataDoMesDaObra(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
}

TEST(CronogramaDaObra, Distribuicao)
{
    // Each month gets 100 divided by the count in whole numbers and the last also takes the
    // remainder, which keeps the sum at 100: for 7 months, six of 14 make 84 and the last has 16.
    EXPECT_EQ(DistribuirPorcentuais(3), (std::vector<int>{33, 33, 34}));
    EXPECT_EQ(DistribuirPorcentuais(7), (std::vector<int>{14, 14, 14, 14, 14, 14, 16}));
    EXPECT_EQ(DistribuirPorcentuais(100), std::vector<int>(100, 1));
    // Just outside both ends of the range: 0 months leave nothing to divide by, and with 101 the
    // whole-number share would fall to 0.
    for (const auto &[meses, mensagem] : {std::pair{0, "Não há nenhum mês selecionado"}, std::pair{101, "A distribuição só é possível por até 100 meses"}}) {
        try {
            DistribuirPorcentuais(meses);
            ADD_FAILURE() << meses;
        } catch (const std::exception &e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
    }
}

TEST(CronogramaDaObra, Conferencia)
{
    const QDate inicio(2024, 3, 15);
    struct Caso {
        std::vector<TMesDoCronograma> meses;
        const char *mensagem;
    };
    // A row is the month's offset from the start, its percentage, and its first and last day, 0
    // for a day left out. Day 1 of month 0 is refused because the works begin on the 15th. The
    // last case has that same period but 0%, and passes: a month without work does not have its
    // period checked.
    const Caso casos[] = {
        {{{0, 50, 20, 31}, {1, 50, 0, 0}}, ""},
        {{{0, 50, 20, 16}, {1, 50, 0, 0}}, "Dia final deve ser igual ou maior que o inicial"},
        {{{0, 50, 0, 0}, {1, 40, 0, 0}}, "Total dos porcentuais não é 100%, a diferença é 10%"},
        {{{0, 50, 0, 0}, {1, 50, 1, 31}}, "Período definido no mês abril/2024 contém data inválida"},
        {{{0, 50, 1, 31}, {1, 50, 0, 0}}, "Período definido no mês março/2024 está fora dos limites da obra"},
        {{{0, 0, 1, 31}, {1, 100, 0, 0}}, ""},
    };
    for (const Caso &c : casos) {
        // Stays empty when the check accepts the rows, so the valid cases expect an empty message.
        QString achado;
        try {
            ConferirCronograma(c.meses, inicio, 3);
        } catch (const std::exception &e) {
            achado = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(achado, QString::fromUtf8(c.mensagem));
    }
}

class GravacaoDoCronograma : public BancoDaObra {
protected:
    void TearDown() override
    {
        // The hook is global: left set by a test that stopped early, it would throw inside the
        // next test's saves.
        GanchoDaGravacaoDoCronograma = nullptr;
        BancoDaObra::TearDown();
    }
};

TEST_F(GravacaoDoCronograma, FalhaNaRedistribuicaoDeixaTudoComoEstava)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
    const int linha = Linha(1, "1", 10);
    GravarCronograma(ModuloDados->Empresa, linha, 1, {{0, 60, 15, 31}, {1, 40, 0, 0}});
    EXPECT_EQ(Contar("CronogramaServiçoObra"), 2);
    // The hook receives the month being written, so throwing at month 1 interrupts the rewrite
    // part way.
    GanchoDaGravacaoDoCronograma = [](int mes) {
        if (mes == 1)
            throw std::runtime_error("falha no meio da gravação");
    };
    EXPECT_THROW(GravarCronograma(ModuloDados->Empresa, linha, 1, {{0, 33, 0, 0}, {1, 33, 0, 0}, {2, 34, 0, 0}}), std::exception);
    EXPECT_EQ(Contar("CronogramaServiçoObra"), 2);
    // The old values are checked besides the count, since a half-done rewrite could also leave two
    // rows.
    EXPECT_EQ(Contar("CronogramaServiçoObra", QString::fromUtf8("[Mês] = 0 and Porcentual = 60 and Inicio = 15")), 1);
    GanchoDaGravacaoDoCronograma = nullptr;
    GravarCronograma(ModuloDados->Empresa, linha, 1, {{0, 33, 0, 0}, {1, 33, 0, 0}, {2, 34, 0, 0}, {3, 0, 0, 0}});
    EXPECT_EQ(Contar("CronogramaServiçoObra"), 3) << "um mês sem trabalho não tem linha";
    // A day 0 is stored as null. Month 0 had day 15 before, so this also shows that the earlier
    // period was replaced.
    EXPECT_TRUE(Valor("select Inicio from [CronogramaServiçoObra] where [Mês] = 0").isNull());
}

// The window: the works' months, all selected for a new schedule; 3 chosen take 33/33/34 and OK
// writes them; reopened it shows them and selects nothing; a failure at OK leaves the stored rows.
TEST_F(GravacaoDoCronograma, JanelaDistribuiGravaEReabre)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
    const int linha = Linha(1, "1", 10);
    TMontarCronogramaDoServico janela(nullptr);
    janela.Montar(linha, QDate(2024, 3, 15), 3, true);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Cronograma número 1"));
    ASSERT_EQ(janela.grdMeses->rowCount(), 4);
    EXPECT_EQ(janela.grdMeses->item(0, 0)->text(), QString::fromUtf8("março/2024"));
    EXPECT_EQ(janela.grdMeses->item(3, 0)->text(), QString::fromUtf8("junho/2024"));
    EXPECT_EQ(janela.grdMeses->selectionModel()->selectedRows().size(), 4);
    janela.btnLimpar->click();
    // Picked out of order so that the last choice is row 1, not the lowest row: the 34 must follow
    // the order of choice. Row 3 stays blank, hence the trailing comma in the joined text.
    for (int r : {2, 0, 1})
        janela.grdMeses->selectRow(r);
    janela.btnDistribuir->click();
    QStringList p;
    for (int r = 0; r < 4; ++r)
        p << janela.grdMeses->item(r, 1)->text();
    EXPECT_EQ(p.join(u','), QStringLiteral("33,34,33,")) << "o resto vai ao último escolhido";
    janela.btnOkClick();
    EXPECT_EQ(Contar("CronogramaServiçoObra"), 3);
    EXPECT_EQ(Contar("CronogramaServiçoObra", QString::fromUtf8("[Mês] = 1 and Porcentual = 34")), 1);

    TMontarCronogramaDoServico outra(nullptr);
    outra.Montar(linha, QDate(2024, 3, 15), 4, true);
    ASSERT_EQ(outra.grdMeses->rowCount(), 5) << "um mês a mais na duração aparece vazio";
    EXPECT_EQ(outra.grdMeses->selectionModel()->selectedRows().size(), 0);
    EXPECT_EQ(outra.grdMeses->item(1, 1)->text(), QStringLiteral("34"));
    EXPECT_EQ(outra.grdMeses->item(4, 1)->text(), QString());
    // The percentages still add up to 100 (23 + 34 + 33 + 10), so the check of the total passes
    // and the failure below comes from the hook, during the writing.
    outra.grdMeses->item(0, 1)->setText(QStringLiteral("23"));
    outra.grdMeses->item(4, 1)->setText(QStringLiteral("10"));
    GanchoDaGravacaoDoCronograma = [](int mes) {
        if (mes == 2)
            throw std::runtime_error("falha no meio da gravação");
    };
    // Called directly and not through click(), because Qt does not support exceptions thrown
    // across its signal delivery.
    EXPECT_THROW(outra.btnOkClick(), std::exception);
    EXPECT_EQ(Contar("CronogramaServiçoObra"), 3);
    EXPECT_EQ(Contar("CronogramaServiçoObra", QString::fromUtf8("[Mês] = 0 and Porcentual = 33")), 1);
    EXPECT_EQ(Contar("CronogramaServiçoObra", QString::fromUtf8("[Mês] = 4")), 0);
    // a new schedule number beside the stored one
    GanchoDaGravacaoDoCronograma = nullptr;
    // The cells keep the edits that failed to save, so number 2 gets four rows while the three of
    // number 1 remain.
    outra.btnReprogramar->click();
    EXPECT_EQ(outra.windowTitle(), QString::fromUtf8("Cronograma número 2"));
    outra.btnOkClick();
    EXPECT_EQ(Contar("CronogramaServiçoObra", QString::fromUtf8("[Programação] = 1")), 3);
    EXPECT_EQ(Contar("CronogramaServiçoObra", QString::fromUtf8("[Programação] = 2")), 4);

    TMontarCronogramaDoServico leitura(nullptr);
    leitura.Montar(linha, QDate(2024, 3, 15), 4, false);
    EXPECT_EQ(leitura.windowTitle(), QString::fromUtf8("Cronograma número 2"));
    // This window is never shown, so isVisible() would be false for any child; isHidden() tells
    // that the button itself was hidden.
    EXPECT_TRUE(leitura.btnOk->isHidden());
    EXPECT_EQ(leitura.btnCancelar->text(), QStringLiteral("Fechar"));
}

// The days of a month are spun from 1 to 31, the blank below 1 leaving the day out; a day 0 that
// reached the cell otherwise is refused at OK.
TEST_F(GravacaoDoCronograma, DiasDoMesPorCaixaGiratoria)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
    const int linha = Linha(1, "1", 10);
    TMontarCronogramaDoServico janela(nullptr);
    janela.Montar(linha, QDate(2024, 3, 15), 1, true);
    janela.show();
    QTableWidget *grade = janela.grdMeses;
    grade->setCurrentCell(0, 2);
    grade->editItem(grade->item(0, 2));
    // The cell's editor is created below the grid's viewport; findChild searches the whole tree
    // under the grid.
    auto *dia = grade->findChild<QSpinBox *>();
    ASSERT_NE(dia, nullptr);
    EXPECT_EQ(dia->maximum(), 31);
    dia->setValue(40);
    EXPECT_EQ(dia->value(), 31);
    dia->setValue(12);
    QTest::keyClick(dia, Qt::Key_Tab);
    EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("12"));
    grade->setCurrentCell(0, 2);
    grade->editItem(grade->item(0, 2));
    // the cell's own box, the one the first edit left waiting for its deletion aside
    dia = nullptr;
    for (QSpinBox *caixa : grade->findChildren<QSpinBox *>())
        if (caixa->isVisible())
            dia = caixa;
    ASSERT_NE(dia, nullptr);
    // 0 is the blank below the first day, so committing it must empty the cell and not write a
    // zero.
    dia->setValue(0);
    QTest::keyClick(dia, Qt::Key_Tab);
    EXPECT_EQ(grade->item(0, 2)->text(), QString());
    grade->item(0, 3)->setText(QStringLiteral("0"));
    EXPECT_THROW(janela.btnOkClick(), std::exception);
}

}
