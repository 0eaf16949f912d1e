// The database's functions the schedule and follow-up reports read, on the engine in use: the
// first and last day of a schedule row's period, the bar drawn for it, and the works' receivables.
#include "database/procedures/Obras.h"
#include "works/support/BancoDaObra.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(BarraDoCronograma, UmCaractereAoDia)
{
    struct Caso {
        QDate inicio, final;
        int primeiro, ultimo;  // 0: no '#'
    };
    // The bar covers only the month of the start: a period from 1 February to 5 March is marked up
    // to position 29. An end before the start marks nothing.
    const Caso casos[] = {
        {QDate(2024, 3, 15), QDate(2024, 3, 31), 15, 31},
        {QDate(2024, 2, 1), QDate(2024, 3, 5), 1, 29},
        {QDate(2024, 4, 10), QDate(2024, 4, 10), 10, 10},
        {QDate(2024, 4, 10), QDate(2024, 4, 9), 0, 0},
    };
    for (const Caso &c : casos) {
        const QString b = database::BarraDoCronograma(c.inicio, c.final);
        ASSERT_EQ(b.size(), 31);
        // indexOf counts from 0 and gives -1 when there is no mark, so adding 1 yields the day of
        // the month, or 0 for an empty bar.
        EXPECT_EQ(b.indexOf(u'#') + 1, c.primeiro) << c.inicio.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(b.lastIndexOf(u'#') + 1, c.ultimo) << c.inicio.toString(Qt::ISODate).toStdString();
    }
    EXPECT_TRUE(database::BarraDoCronograma(QDate(), QDate(2024, 1, 1)).isEmpty());
}

class FuncoesDoCronograma : public BancoDaObra {};

TEST_F(FuncoesDoCronograma, PeriodoBarraEFaturamentoDaObra)
{
    // The start on the 31st makes the month arithmetic matter: month 1 must still be February, not
    // March.
    Executar("insert into Obra ([Número], Nome, Tipo, DataInicio) values (1, 'Escola', 'Obra', '2024-01-31')");
    const int linha = Linha(1, "01", 10);
    struct Caso {
        int mes, inicio, final;
        QDate primeiro, ultimo;
    };
    // Days of 0 stand for the whole calendar month, so month 0 begins on 1 January even though the
    // works start on the 31st.
    const Caso casos[] = {
        {0, 0, 0, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {1, 10, 31, QDate(2024, 2, 10), QDate(2024, 2, 29)},  // a day the month lacks: its last
        {2, 5, 20, QDate(2024, 3, 5), QDate(2024, 3, 20)},
    };
    for (const Caso &c : casos) {
        Executar(QString::fromUtf8("insert into [CronogramaServiçoObra] ([Id_ServiçosObra], [Programação], [Mês], Porcentual, Inicio, Final) "
                                   "values (%1, 1, %2, 10, %3, %4)")
                     .arg(linha)
                     .arg(c.mes)
                     .arg(c.inicio)
                     .arg(c.final)
                     .toUtf8()
                     .constData());
        // The highest identifier is the row just inserted, as the loop adds one at a time.
        const int id = Valor(QString::fromUtf8("select max(Identificador) from [CronogramaServiçoObra]")).toInt();
        EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterDataInicialCronogramaObra(%1)").arg(id)).toDateTime().date(), c.primeiro) << c.mes;
        EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterDataFinalCronogramaObra(%1)").arg(id)).toDateTime().date(), c.ultimo) << c.mes;
        // The bar exists both as a database function and in C++; comparing the two over the same
        // dates keeps them from drifting apart.
        EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterBarra(dbo.ObterDataInicialCronogramaObra(%1), dbo.ObterDataFinalCronogramaObra(%1))").arg(id)).toString(),
                  database::BarraDoCronograma(c.primeiro, c.ultimo))
            << c.mes;
    }
    // An identifier with no row gives null and not an error.
    EXPECT_TRUE(Valor("select dbo.ObterDataInicialCronogramaObra(999999)").isNull());

    // Of the two documents only the first names a works, so the view must leave the second out.
    // Its two amounts, 100 and 110, come through separately and add up to 210.
    Executar("insert into DOCREC (NUMINT, Obra, DATAEMI, Tipo, TOTITENS, VALORLCTO) values (8001, 1, '2024-02-10', 'Venda', 100, 110)");
    Executar("insert into DOCREC (NUMINT, DATAEMI, Tipo, VALORLCTO) values (8002, '2024-02-10', 'Comum', 50)");
    EXPECT_EQ(Contar("vDocrecObra"), 1) << "only the works' documents";
    EXPECT_EQ(Valor("select Totitens + Valorlcto from vDocrecObra where Obra = 1").toDouble(), 210);
}

}
