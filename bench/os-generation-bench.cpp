// The preventive orders of 2,000 machines whose model has a plan of 50 services all due, each
// machine in its own transaction through the plan generator; the floor inserts the same headers
// and services raw, one transaction a machine.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fleet/os/GeracaoPreventiva.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

// The floor writes this many items per order and the plan is filled from the same constant, so the
// two sides keep the same amount of work.
constexpr int kItensDoPlano = 50;
// Vehicle numbers run up from here and the prefix is B plus the number, so 2,000 machines give
// B20000 to B21999. Limpar matches B2%, which ends at B29999, so a fleet has to stay within 10,000
// machines to be cleared whole.
constexpr int kPrimeiroVeiculo = 20000;

// TESSELA_BENCH_MAQUINAS=n runs a smaller fleet (for a profiler)
int Maquinas()
{
    // An unset or non-numeric variable reads as 0, so zero, negative and unreadable values all
    // fall to the usual size.
    const int pedidas = qEnvironmentVariableIntValue("TESSELA_BENCH_MAQUINAS");
    return pedidas > 0 ? pedidas : TamanhoDaBancada(2000, 5);
}

// Runs once per process, on a connection of its own, for whichever of the two benchmarks comes
// first.
void PrepararFrota()
{
    static bool feito = false;
    if (feito)
        return;
    db::Connection c(QStringLiteral("bench_os"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('BPA', 'Pátio', 'B1', 'N'), ('BOF', 'Oficina', 'B1', 'S')"));
    c.execute(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('BENCH', 'Modelo da bancada', 'S', 'Hora')"));
    c.execute(QString::fromUtf8("insert into IntMan (Ordem, Descrição, Tipo, Parada) values ('B', 'Revisão da bancada', 'Revisão', 'S')"));
    for (int i = 1; i <= kItensDoPlano; ++i) {
        c.execute(QStringLiteral("insert into TABSER (CODIGO, DESCRICAO) values ('BS%1', 'Serviço %1')").arg(i));
        // The interval is 250 hours and the machines below are inserted at 300 with no AcRef,
        // which is what makes every service due at the first generation.
        c.execute(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, SERVICO, HORAS) values ('BENCH', 'B', 'BS%1', 250)").arg(i));
    }
    for (int m = 0; m < Maquinas(); ++m) {
        const int v = kPrimeiroVeiculo + m;
        c.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                                    "(%1, 'Máquina %1', 'BENCH', 'H', 'BPA', 'Ativo')").arg(v));
        c.execute(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (%1, 'B%1', 'BENCH')").arg(v));
        c.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (%1, '2026-03-01', 300, 300, 'Leitura')").arg(v));
    }
    t.commit();
    // Set only after the commit, so an exception on the way leaves the next call to prepare the
    // fleet again.
    feito = true;
}

// Brings the fleet back to the state PrepararFrota left, so each iteration finds the same work to
// do.
void Limpar()
{
    db::Connection &c = ModuloDados->Empresa;
    db::TransactionGuard t(c);
    // Items go before their headers, because the subquery finds them through the header rows.
    c.execute(QStringLiteral("delete from ITOSINTERNASM where NUMOS in (select NUMOS from OSINTERNASM where EQUIPAMENTO like 'B2%')"));
    c.execute(QStringLiteral("delete from OSINTERNASM where EQUIPAMENTO like 'B2%'"));
    // This empties the whole counter table, not just what this fleet has used.
    c.execute(QStringLiteral("delete from ContadorOS"));
    // The floor leaves AcRef at 300, the machine's own reading; null restores the value the row
    // was inserted with.
    c.execute(QStringLiteral("update EQUIPSM set AcRef = null where PREFIXO like 'B2%'"));
    t.commit();
}

void pelaGeracao(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararFrota();
    for (auto _ : estado) {
        estado.PauseTiming();
        Limpar();
        estado.ResumeTiming();
        TOS os;
        int geradas = 0;
        for (int m = 0; m < Maquinas(); ++m) {
            // The guard lives for one pass of the loop, so each machine commits on its own and the
            // cost of 2,000 commits is part of the figure, as in the floor.
            db::TransactionGuard t(ModuloDados->Empresa);
            if (os.GerarOS(QStringLiteral("B%1").arg(kPrimeiroVeiculo + m)) > 0)
                ++geradas;
            t.commit();
        }
        // One machine without an order means less work was timed than the floor does, so the
        // figure is rejected.
        if (geradas != Maquinas())
            estado.SkipWithError("a machine got no order");
    }
}

void peloInsertDireto(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararFrota();
    db::Connection &c = ModuloDados->Empresa;
    for (auto _ : estado) {
        estado.PauseTiming();
        Limpar();
        estado.ResumeTiming();
        for (int m = 0; m < Maquinas(); ++m) {
            db::TransactionGuard t(c);
            const QString prefixo = QStringLiteral("B%1").arg(kPrimeiroVeiculo + m);
            // The sequence is padded to five digits: m = 0 gives 2026BOF00001P and m = 1999 gives
            // 2026BOF02000P.
            c.execute(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, MARCSOLIC, DATASOLIC, Local) values "
                                     "('2026BOF%1P', 'A', 'P', '%2', 300, '2026-03-01', 'BOF')")
                          .arg(m + 1, 5, 10, QLatin1Char('0'))
                          .arg(prefixo));
            db::Dataset ultimo;
            ultimo.setConnection(&c);
            // The highest NUMOS is the header just inserted, provided nothing else writes orders
            // meanwhile and the numbers keep growing.
            ultimo.setSql(QStringLiteral("select max(NUMOS) from OSINTERNASM"));
            ultimo.open();
            const int numos = ultimo.field(0).asInteger();
            for (int i = 1; i <= kItensDoPlano; ++i)
                c.execute(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, HORAS, ACUMINT, TIPOITEMOS) values "
                                         "(%1, 'BS%2', 'P', 250, 250, 'B')")
                              .arg(numos)
                              .arg(i));
            c.execute(QStringLiteral("update EQUIPSM set AcRef = 300 where PREFIXO = '%1'").arg(prefixo));
            t.commit();
        }
    }
}

}

void RegistrarBenchmarksDaGeracaoDeOS()
{
    RegistrarComPiso("Frota/GeracaoDeOSDeDuasMilMaquinas", pelaGeracao, peloInsertDireto);
}
