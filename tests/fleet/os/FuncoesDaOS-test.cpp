// The database functions the generation and the oil analyses ask of the service orders, on the
// engine of the run.
#include "fleet/os/FrotaDaOS.h"
#include "fleet/os/GeracaoPorSequencias.h"

#include <gtest/gtest.h>

namespace {

using FuncoesDaOS = FrotaDaOS;

// The last realisation under an interval at least as long, the part run past its due point, and
// the meter now; null compartments match each other.
TEST_F(FuncoesDaOS, UltimaIntervencao)
{
    // The later reading, 1320, is the meter value each result below must show.
    Maquina(QStringLiteral("E1"), 1, {500, 1320});
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOSV, EQUIPAMENTO) values ('VELHA', 'P', 'E1')"));
    const int os = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    // ACUMINT is where the service was due and MARCREAL where it was done: the 500 hour one 10
    // late, the 250 hour one 10 early, the 1000 hour one still pending.
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPOITEMOS, HORAS, STATUS, ACUMINT, MARCREAL) values "
                       "(%1, 'LB01', 'L', 500, 'R', 1000, 1010), (%1, 'LB01', 'L', 250, 'R', 1250, 1240), (%1, 'LB01', 'L', 1000, 'P', 1000, null)")
            .arg(os));
    // Joins interval, meter now, hours run past and last realisation with slashes. The compartment
    // goes in as SQL text, so "null" is the keyword and "'MOT'" a quoted string.
    const auto ultima = [&](int horas, const char *compartimento) {
        return Valor(QStringLiteral("select cast(Horas as varchar(10)) + '/' + cast(Acumulado as varchar(10)) + '/' + cast(HorasAcumNaSeq as varchar(10)) "
                                    "+ '/' + cast(AcumUltRealizacao as varchar(10)) from dbo.ObterUltimaIntervencao('E1', 'L', %1, 'LB01', %2) u")
                         .arg(horas)
                         .arg(QString::fromLatin1(compartimento)))
            .toString();
    };
    // Both done items count for 250, and the later mark wins: 1240 - 1250 is negative and shows as
    // 0.
    EXPECT_EQ(ultima(250, "null"), QStringLiteral("250/1320/0/1240")) << "done early: nothing run past";
    // Here 1010 - 1000 leaves 10 run past the due point.
    EXPECT_EQ(ultima(500, "null"), QStringLiteral("500/1320/10/1010")) << "the 250 one does not count for 500";
    EXPECT_EQ(ultima(1000, "null"), QStringLiteral("1000/1320/0/0")) << "a pending item is no realisation";
    EXPECT_EQ(ultima(250, "'MOT'"), QStringLiteral("250/1320/0/0")) << "another compartment";
}

// The accumulated value at the last oil change of a compartment, and a subassembly's mark on the
// day of its last one; 0 without one, and only through the day asked.
TEST_F(FuncoesDaOS, AcumuladoDaUltimaTrocaDeOleo)
{
    Maquina(QStringLiteral("E1"), 1, {1000});
    // Marks LB01 as an oil change. LB02 stays unmarked, so its later item at 990 must not be
    // returned for MOT.
    Sql(QStringLiteral("update TABSER set eTrocaDeOleo = 'S' where CODIGO = 'LB01'"));
    Sql(QStringLiteral("insert into SUBCONJSM (CODIGO, EQUIPAMENTO) values ('SC1', 'E1')"));
    const int sub = Valor(QStringLiteral("select max(ID_SUBCONJ) from SUBCONJSM")).toInt();
    // The change of the subassembly on 2 February takes 300, the reading of the day before; 420
    // comes later, and the item's own mark of 10 is not what is returned.
    Sql(QStringLiteral("insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('SC1', 'S', '2026-02-01', 300), ('SC1', 'S', '2026-03-10', 420)"));
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOSV, EQUIPAMENTO) values ('VELHA', 'P', 'E1')"));
    const int os = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, COMPARTIMENTO, SUBCONJUNTO, STATUS, MARCREAL, DATAREAL) values "
                       "(%1, 'LB01', 'MOT', null, 'R', 800, '2026-02-15'), (%1, 'LB01', 'MOT', null, 'R', 950, '2026-03-20'), "
                       "(%1, 'LB02', 'MOT', null, 'R', 990, '2026-03-25'), (%1, 'LB01', null, %2, 'R', 10, '2026-02-02 10:00:00')")
            .arg(os)
            .arg(sub));
    // The date asked cuts off later changes: by 1 March only the one at 800 has happened, by 31
    // March also the one at 950. For the subassembly, asking for 1 February gives 0, since its
    // change came a day later.
    const struct {
        const char *sql;
        double esperado;
    } casos[] = {
        {"select dbo.ObterAcumuladoUltimaTroca('E1', 'MOT', '2026-03-31')", 950},
        {"select dbo.ObterAcumuladoUltimaTroca('E1', 'MOT', '2026-03-01')", 800},
        {"select dbo.ObterAcumuladoUltimaTroca('E1', 'MOT', '2026-01-01')", 0},
        {"select dbo.ObterAcumuladoUltimaTroca('E1', 'CAB', '2026-03-31')", 0},
        {"select dbo.ObterAcumuladoSubconjuntoUltimaTroca(%1, '2026-03-31')", 300},
        {"select dbo.ObterAcumuladoSubconjuntoUltimaTroca(%1, '2026-02-01')", 0},
    };
    for (const auto &c : casos)
    {
        QString sql = QString::fromLatin1(c.sql);
        // replace leaves the statements without %1 as they are, so one loop serves both functions.
        sql.replace(QStringLiteral("%1"), QString::number(sub));
        EXPECT_DOUBLE_EQ(Valor(sql).toDouble(), c.esperado) << c.sql;
    }
}

TEST(UnidadesDaSequencia, NomeDaUnidade)
{
    const struct {
        const char *unidade, *nome;
    } casos[] = {{"H", "Hora"}, {"K", "Km"}, {"D", "Dias"}, {"h", "Hora"}, {"S", "S"}, {"X", "X"}};
    // H, K and D are named, in either letter case as "h" shows; an unlisted unit such as "S" comes
    // back unchanged.
    for (const auto &c : casos)
        EXPECT_EQ(TOSVond::NomeDaUnidade(QString::fromLatin1(c.unidade)), QString::fromLatin1(c.nome)) << c.unidade;
}

}
