// The months of a works closed and reopened: the month offered, the equipment days spread over
// the month's consumption, and the closing written whole or not at all.
#include "works/boletim/Boletim.h"
#include "works/fechamento/FechamentoObra.h"
#include "works/support/BancoDaObra.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Month arithmetic is checked alone first, then closing and reopening against real rows, by
// function calls and through the dialog. A closing takes the month's equipment lines with their
// days, writes the shares to Consumo and moves the Fechamento mark in Obra; a reopening moves the
// mark and leaves the days. Order matters, because a closing is accepted just for the month that
// follows the mark, so April can be closed here only after March. GanchoDoFechamento is a shared
// hook that makes a closing fail midway.
TEST(MesAFechar, InicioOuMesSeguinte)
{
    struct Caso {
        QDate inicio, fechamento, esperado;
    };
    // With no closing yet the start date itself is offered, otherwise one month after the mark.
    // The day is cut to the month's length: 31 January gives 29 February in 2024 and 28 February
    // in 2023. With neither date the result is an invalid date.
    const Caso casos[] = {
        {QDate(2024, 3, 15), QDate(), QDate(2024, 3, 15)},
        {QDate(2024, 3, 15), QDate(2024, 3, 15), QDate(2024, 4, 15)},
        {QDate(2024, 1, 31), QDate(2024, 1, 31), QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), QDate(2023, 1, 31), QDate(2023, 2, 28)},
        {QDate(), QDate(), QDate()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MesAFecharDaObra(c.inicio, c.fechamento), c.esperado) << c.fechamento.toString(Qt::ISODate).toStdString();
}

// Works 1 starts on 15 March 2024 and has two reports, number 1 for March and number 2 for April,
// which the tests pass to Dias as plain numbers.
class FechamentoDaObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        // Without ModuloDados there is no company connection, so the setup stops before the first
        // statement that would use it.
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo, DataInicio) values (1, 'Escola', 'Obra', '2024-03-15')");
        // Input 13 has the later code and 14 the earlier one, so an order by code can be told from
        // an order by number.
        Insumo(13, "Equipamento", 0, "CODREF", "'EQ-B'");
        Insumo(14, "Equipamento", 0, "CODREF", "'EQ-A'");
        Insumo(10, "Material");
        const int marco = GravarBoletim(ModuloDados->Empresa, 1, 1, QDate(2024, 3, 15), QDate(2024, 3, 31));
        const int abril = GravarBoletim(ModuloDados->Empresa, 2, 1, QDate(2024, 4, 1), QDate(2024, 4, 30));
        // The quantities add up to 10, so the rows weigh 20 %, 30 % and 50 % of the days.
        for (double q : {2.0, 3.0, 5.0})
            Consumo(marco, 13, q);
        // Rows with no quantity give nothing to weigh by; their equipment's days must be split
        // equally.
        for (int i = 0; i < 3; ++i)
            Consumo(marco, 14, {});
        // A material row in the same report must come out of the closing without days.
        Consumo(marco, 10, 4.0);
        Consumo(abril, 13, 9.0);
    }
    void TearDown() override
    {
        // The hook is global, so one left set would break the next test that closes a month.
        GanchoDoFechamento = nullptr;
        BancoDaObra::TearDown();
    }
    void Consumo(int boletim, int insumo, QVariant qtde)
    {
        Executar(QStringLiteral("insert into Consumo (Boletim, Insumo, Qtde) values (%1, %2, %3)")
                     .arg(boletim)
                     .arg(insumo)
                     .arg(qtde.isNull() ? QStringLiteral("null") : QString::number(qtde.toDouble()))
                     .toUtf8()
                     .constData());
    }
    // Joins the days of one input in a report in insertion order, as in "4 6 10". A null shows as
    // "-" and a zero as "0", so untouched rows differ from rows that were given no days.
    QString Dias(int boletim, int insumo)
    {
        QStringList d;
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select Dias from Consumo where Boletim = %1 and Insumo = %2 order by Id_Consumo").arg(boletim).arg(insumo));
        q.open();
        for (; !q.eof(); q.next())
            d << (q.field(0).value().isNull() ? QStringLiteral("-") : QString::number(q.field(0).value().toDouble()));
        return d.join(u' ');
    }
    QDate Fechamento() { return Valor("select Fechamento from Obra where [Número] = 1").toDateTime().date(); }
};

TEST_F(FechamentoDaObra, DiasPorQuantidadeOuIguaisEMarcaDoMes)
{
    auto linhas = EquipamentosDoMes(ModuloDados->Empresa, 1, QDate(2024, 3, 15));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].insumo, 14) << "por código";
    linhas[0].dias = 12;
    linhas[1].dias = 20;
    FecharMesDaObra(ModuloDados->Empresa, 1, QDate(2024, 3, 15), linhas);
    EXPECT_EQ(Dias(1, 13), QStringLiteral("4 6 10"));
    EXPECT_EQ(Dias(1, 14), QStringLiteral("4 4 4"));
    EXPECT_EQ(Dias(1, 10), QStringLiteral("-"));
    EXPECT_EQ(Dias(2, 13), QStringLiteral("-")) << "o mês seguinte fica como estava";
    EXPECT_EQ(Fechamento(), QDate(2024, 3, 15));
    // closing again the same month is refused: April is next
    try {
        FecharMesDaObra(ModuloDados->Empresa, 1, QDate(2024, 3, 15), {});
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "O mês a fechar da obra 1 é 04/2024");
    }
    // April without days typed, then reopened twice: the mark goes back to March, then clears
    FecharMesDaObra(ModuloDados->Empresa, 1, QDate(2024, 4, 15), EquipamentosDoMes(ModuloDados->Empresa, 1, QDate(2024, 4, 15)));
    EXPECT_EQ(Dias(2, 13), QStringLiteral("0"));
    // Returns the mark as it stands after the reopening: March first, then an invalid date once
    // the works' start month itself is reopened.
    EXPECT_EQ(ReabrirMesDaObra(ModuloDados->Empresa, 1), QDate(2024, 3, 15));
    EXPECT_EQ(ReabrirMesDaObra(ModuloDados->Empresa, 1), QDate());
    EXPECT_TRUE(Valor("select Fechamento from Obra where [Número] = 1").isNull());
    EXPECT_EQ(Dias(1, 13), QStringLiteral("4 6 10")) << "reabrir não toca nos dias";
    try {
        // With the mark already cleared, a further reopening is refused instead of moving before
        // the start.
        ReabrirMesDaObra(ModuloDados->Empresa, 1);
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Não há mês a reabrir");
    }
    // without a start the mark moves back a month each time and never clears
    Executar("update Obra set DataInicio = null, Fechamento = '2024-01-31' where [Número] = 1");
    // One month back from 31 January 2024 crosses the year and keeps the last day.
    EXPECT_EQ(ReabrirMesDaObra(ModuloDados->Empresa, 1), QDate(2023, 12, 31));
}

TEST_F(FechamentoDaObra, FalhaNoFechamentoDeixaTudoComoEstava)
{
    auto linhas = EquipamentosDoMes(ModuloDados->Empresa, 1, QDate(2024, 3, 15));
    linhas[0].dias = 12;
    linhas[1].dias = 20;
    // The hook receives an input's number and throws at 13, the second line by code, after 14 in
    // the list. Both inputs and the month's mark must still read as they did before.
    GanchoDoFechamento = [](int insumo) {
        if (insumo == 13)
            throw std::runtime_error("falha no meio do fechamento");
    };
    EXPECT_THROW(FecharMesDaObra(ModuloDados->Empresa, 1, QDate(2024, 3, 15), linhas), std::exception);
    EXPECT_EQ(Dias(1, 14), QStringLiteral("- - -"));
    EXPECT_EQ(Dias(1, 13), QStringLiteral("- - -"));
    EXPECT_TRUE(Valor("select Fechamento from Obra where [Número] = 1").isNull()) << "o mês não fica fechado";
}

// The dialog offers the next month and closes it with the days typed; the reopening shows the mark.
TEST_F(FechamentoDaObra, Janelas)
{
    // The flag chooses the mode: false closes a month, true reopens one.
    TFechamentoObra fechar(nullptr, false);
    EXPECT_EQ(fechar.windowTitle(), QString::fromUtf8("Fechamento mensal de obra"));
    fechar.edtObra->setText(QStringLiteral("1"));
    fechar.AplicarObra();
    EXPECT_EQ(fechar.edtMes->date(), QDate(2024, 3, 15));
    // The month is worked out from the works and cannot be edited, which keeps the closings in
    // sequence.
    EXPECT_FALSE(fechar.edtMes->isEnabled());
    ASSERT_EQ(fechar.grdEquipamentos->rowCount(), 2);
    // Row 1 is input 13, since the grid has the same order by code, and column 3 holds the days.
    // Row 0 is left alone, hence the zeros for input 14.
    fechar.grdEquipamentos->item(1, 3)->setText(QStringLiteral("20"));
    fechar.btnOkClick();
    EXPECT_EQ(Dias(1, 13), QStringLiteral("4 6 10"));
    EXPECT_EQ(Dias(1, 14), QStringLiteral("0 0 0"));
    EXPECT_EQ(Fechamento(), QDate(2024, 3, 15));

    TFechamentoObra reabrir(nullptr, true);
    EXPECT_EQ(reabrir.windowTitle(), QString::fromUtf8("Reabertura mensal de obra"));
    // There is no works 9: applying it throws and leaves the OK disabled, and a valid number
    // afterwards must enable it again.
    reabrir.edtObra->setText(QStringLiteral("9"));
    EXPECT_THROW(reabrir.AplicarObra(), std::exception);
    EXPECT_FALSE(reabrir.btnOk->isEnabled());
    reabrir.edtObra->setText(QStringLiteral("1"));
    reabrir.AplicarObra();
    EXPECT_TRUE(reabrir.btnOk->isEnabled());
    // In reopening mode the date shown is the closed month itself, not the one that would be
    // closed next.
    EXPECT_EQ(reabrir.edtMes->date(), QDate(2024, 3, 15));
    reabrir.btnOkClick();
    EXPECT_TRUE(Valor("select Fechamento from Obra where [Número] = 1").isNull());
}

}
