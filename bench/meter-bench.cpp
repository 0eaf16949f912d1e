// 10,000 dated meter lookups through the meter service, each on a date of its own so that every
// one asks the database; the floor opens the same function's statement with the same values.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fleet/Veiculo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace {

// PrepararMedidor deletes and recreates every RegMarcV and Veículo row with this number, so no
// other data on the bench server may rely on it.
constexpr int kVeiculoDaBancada = 9001;

// Both benchmarks call this and the first call does the work. The rows left by an earlier run go
// first, the readings before the vehicle they belong to.
void PrepararMedidor()
{
    static bool feito = false;
    if (feito)
        return;
    db::Connection c(QStringLiteral("bench_medidor"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    c.execute(QStringLiteral("delete from RegMarcV where Veículo = %1").arg(kVeiculoDaBancada));
    c.execute(QStringLiteral("delete from Veículo where Veículo = %1").arg(kVeiculoDaBancada));
    c.execute(QStringLiteral("insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (%1, 'Bancada', 'H')").arg(kVeiculoDaBancada));
    c.execute(QStringLiteral("insert into TROCAMARCADOR (CapacidadeMedidor) values (99999.99)"));
    // The opening mark points at the TROCAMARCADOR row inserted just above, found as the highest
    // id, so the two inserts must stay in this order.
    c.execute(QStringLiteral("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                             "select %1, '2020-01-01', 0, 0, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR")
                  .arg(kVeiculoDaBancada));
    // a reading a day for a year
    for (int dia = 1; dia <= 365; ++dia)
        c.execute(QStringLiteral("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) values (%1, '%2', %3, %3, 'Leitura', 'REGMARCV')")
                      .arg(kVeiculoDaBancada)
                      .arg(QDate(2020, 1, 1).addDays(dia).toString(Qt::ISODate))
                      .arg(dia * 10));
    // The flag is set only after the commit, so an exception on the way leaves it false and the
    // next call starts again from the deletes. The last reading stored is 3650, on 2020-12-31.
    t.commit();
    feito = true;
}

// The day wraps after 400 but the seconds keep growing, so no two lookups share a moment: 0 gives
// 2020-01-01 00:00:00 and 400 gives 2020-01-01 00:06:40. Indexes 366 to 399 fall after the last
// reading.
QDateTime DataDaConsulta(int i)
{
    return QDateTime(QDate(2020, 1, 1).addDays(i % 400), QTime(0, 0)).addSecs(i);
}

void pelaClasse(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararMedidor();
    const int quantas = TamanhoDaBancada(10000, 20);
    TVeiculo veiculo;
    veiculo.SelecionarVeiculo(kVeiculoDaBancada);
    for (auto _ : estado) {
        double soma = 0;
        for (int i = 0; i < quantas; ++i)
            soma += veiculo.ObterAcumuladoNaData(DataDaConsulta(i));
        // Later readings are all positive, so a zero sum means nothing was found, and the time of
        // empty lookups must not pass as a result.
        if (soma <= 0)
            estado.SkipWithError("the lookups found no accumulated value");
        benchmark::DoNotOptimize(soma);
    }
}

void pelaFuncao(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararMedidor();
    const int quantas = TamanhoDaBancada(10000, 20);
    db::Dataset consulta;
    consulta.setConnection(&ModuloDados->Empresa);
    consulta.setLockType(db::LockType::ReadOnly);
    consulta.setSql(QStringLiteral("select dbo.ObterAcumuladoVeiculoNaData( :Veículo, :Data ) as Acumulado"));
    for (auto _ : estado) {
        double soma = 0;
        for (int i = 0; i < quantas; ++i) {
            // The dataset is closed before new values are set, so each turn runs the query again.
            consulta.close();
            consulta.paramByName(QStringLiteral("Veículo")).setValue(kVeiculoDaBancada);
            // The time is cut off here, so the database receives midnight of the day.
            consulta.paramByName(QStringLiteral("Data")).setValue(QDateTime(DataDaConsulta(i).date(), QTime(0, 0)));
            consulta.open();
            soma += consulta.field(0).value().toDouble();
        }
        consulta.close();
        benchmark::DoNotOptimize(soma);
    }
}

}

void RegistrarBenchmarksDoMedidor()
{
    RegistrarComPiso("Frota/DezMilConsultasDoMedidor", pelaClasse, pelaFuncao);
}
