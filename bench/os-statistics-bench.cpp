// The corrective statistics ("Período Geral") over 50,000 corrective orders of one branch, each
// with one realised item: the work rows built and read back by month; the floor counts the same
// orders by request month in one grouped statement.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fleet/relatorios/OSCorretivas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

namespace {

// Both the figure and its floor depend on the rows made from this count, so it is read in one
// place.
int Ordens() { return TamanhoDaBancada(50000, 20); }

// Fills the orders once per process in a single transaction; the flag is set after the commit, so
// a failed attempt is made again by the next caller.
void PrepararOrdens()
{
    static bool feito = false;
    if (feito)
        return;
    db::Connection c(QStringLiteral("bench_estatisticas"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    // The branch T1 belongs to this place, and both sides reach the orders through it: the
    // statistics by their last argument, the floor by its join.
    c.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('TPA', 'Pátio', 'T1', 'N')"));
    c.execute(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo) values ('ESTB', 'Modelo', 'S')"));
    c.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                                "(31000, 'Máquina', 'ESTB', 'H', 'TPA', 'Ativo')"));
    c.execute(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (31000, 'T31000', 'ESTB')"));
    for (int i = 0; i < Ordens(); ++i) {
        // The dates cycle through 2025: i = 0 is 1 January, i = 364 is 31 December and i = 365 is
        // 1 January again. With 50,000 orders each day gets 136 or 137.
        const QDate pedida = QDate(2025, 1, 1).addDays(i % 365);
        // Every third order stays open, starting with i = 0, so the statistics meet both finished
        // and pending orders.
        const bool fechada = i % 3 != 0;
        // The quotes come with the closing date and not with the statement, so that an open order
        // can put a bare null in the same place.
        c.execute(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, Local, DATASOLIC, DATAFIM) values "
                                 "('T%1', 'M', 'C', 'T31000', 'TPA', '%2', %3)")
                      .arg(i)
                      .arg(pedida.toString(Qt::ISODate), fechada ? QStringLiteral("'%1'").arg(pedida.addDays(20).toString(Qt::ISODate)) : QStringLiteral("null")));
        // The item attaches to the highest NUMOS, the header inserted just before, so the two
        // statements must stay together. A closed order has its item realised on day 19 and ends
        // on day 20.
        c.execute(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, DATAREAL) select max(NUMOS), 'S1', 'C', %1 from OSINTERNASM")
                      .arg(fechada ? QStringLiteral("'%1'").arg(pedida.addDays(19).toString(Qt::ISODate)) : QStringLiteral("null")));
    }
    t.commit();
    feito = true;
}

void pelasEstatisticas(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararOrdens();
    TTiposCorretivos normal;
    normal.Normal = true;
    for (auto _ : estado) {
        // Building the work rows and reading them back are both timed, since nothing pauses the
        // clock here.
        MontarTabelaDeEstatisticas(ModuloDados->Empresa, TTipoDeEstatistica::PeriodoGeral, normal, QDate(2025, 1, 1), QDate(2025, 12, 31),
                                   QStringLiteral("T1"));
        const auto linhas = LerEstatisticas(ModuloDados->Empresa, TTipoDeEstatistica::PeriodoGeral, QDate(2025, 12, 31));
        // The test for an empty result comes first, because back() on an empty container is
        // undefined.
        if (linhas.empty() || linhas.back().Val < 0)
            estado.SkipWithError("no statistics");
    }
}

void pelaContagemAgrupada(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararOrdens();
    for (auto _ : estado) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        // The branch is a column of LOCAL and not of the order, hence the join. All the prepared
        // dates fall in 2025, so no date filter is needed to count the same orders.
        d.setSql(QString::fromUtf8("select dbo.FPrimeiroDiaDoMês(o.DATASOLIC), count(*) from OSINTERNASM o "
                                   "inner join LOCAL l on l.LOCAL = o.[Local] where o.TIPOSV = 'C' and l.FILIAL = 'T1' "
                                   "group by dbo.FPrimeiroDiaDoMês(o.DATASOLIC)"));
        d.open();
        if (d.eof())
            estado.SkipWithError("no orders");
    }
}

}

void RegistrarBenchmarksDasEstatisticasDeOSC()
{
    RegistrarComPiso("Frota/EstatisticasDeOSCDeCinquentaMilOrdens", pelasEstatisticas, pelaContagemAgrupada);
}
