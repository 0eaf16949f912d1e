// The CIAP apuração of a branch with 10,000 assets in the CIAP, each with an entry document:
// its calculation, which prepares the period's rows, sums them and counts one parcel on each
// asset. The floor updates the same assets' parcels and the apuração's totals raw, in one
// transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fiscal/apuracao/CalculoCIAP.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace {

// Everything of the figure is its own: branch and place "BC3", assets 99310000 on, apuração 990303.
constexpr qint64 kPrimeiroBem = 99310000;
constexpr int kApuracao = 990303;

int Bens()
{
    // Setup, reset, checks and both figures take the number of assets from here, so they agree on
    // the range.
    return TamanhoDaBancada(10000, 20);
}

QString Ultimo()
{
    // The last asset, included in the range: 10,000 assets end at 99319999.
    return QString::number(kPrimeiroBem + Bens() - 1);
}

void PrepararBens(int bens)
{
    db::Connection c(QStringLiteral("bench_ciap"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    // A hundred thousand numbers, wider than the assets made, so that rows left by a run of a
    // larger size are counted and cleared too.
    const QString faixa = QStringLiteral(" between %1 and %2").arg(kPrimeiroBem).arg(kPrimeiroBem + 99999);
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) from BENS where NUMBEM") + faixa);
        q.open();
        // The assets are kept from one run to the next, as making them is slow beside the check.
        // Only their number is compared: after a change to the inserts below, rows already there
        // stay as they were until they are deleted or the size changes.
        if (q.field(0).asInteger() == bens)
            return;
    }
    // The entry documents go before their assets, and the place before the branch it names.
    c.executeNative(QStringLiteral("delete from DocEntradaCIAP where Bem") + faixa);
    c.executeNative(QStringLiteral("delete from BENS where NUMBEM") + faixa);
    c.executeNative(QString::fromUtf8("delete from \"ApuraçãoCIAPEFD\" where \"NumApuração\" = ") + QString::number(kApuracao));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BC3'"));
    c.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BC3'"));
    c.executeNative(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('BC3', 'Filial do CIAP', 'MG')"));
    c.executeNative(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('BC3', 'Local do CIAP', 'BC3')"));
    c.executeNative(QString::fromUtf8("insert into \"ApuraçãoCIAPEFD\" (\"NumApuração\", Filial, DataInicial, DataFinal) values (")
                    + QString::number(kApuracao) + QStringLiteral(", 'BC3', '2026-03-01 00:00:00', '2026-03-31 00:00:00')"));
    // The recursion yields 0 to bens - 1, so 10,000 assets get the numbers 99310000 to 99319999,
    // the same end as `Ultimo`. Each has 48 parcels, none counted yet.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ") + QString::number(bens - 1)
                    + QString::fromUtf8(") insert into BENS (NUMBEM, LOCAL, Tipo_CIAP, DataEntradaCIAP, NR_PARC, ParcelasApuradas) select ")
                    + QString::number(kPrimeiroBem) + QStringLiteral(" + i, 'BC3', 'B', '2025-01-10 00:00:00', 48, 0 from n"));
    // Reads the assets just inserted, so it must follow them. The amounts of a document add up to
    // 960 + 48 = 1008, which over 48 parcels is 21 a month; `calcular` checks its total against
    // that.
    c.executeNative(QStringLiteral("insert into DocEntradaCIAP (Bem, ItemSequencial, ICMS_OP, ICMS_ST, ICMS_FRT, ICMS_DIF) "
                                   "select NUMBEM, 1, 960, 0, 48, 0 from BENS where NUMBEM") + faixa);
}

// Back to before the period's calculation, outside the time.
void Desfazer()
{
    // Needed before every run: `Contadas` looks for exactly one parcel, and a second run on top of
    // the first would leave the floor's assets at two.
    ModuloDados->Empresa.execute(QString::fromUtf8("update BENS set ParcelasApuradas = 0, [DataÚltimaApuração] = null where NUMBEM between ")
                                 + QString::number(kPrimeiroBem) + QStringLiteral(" and ") + Ultimo());
}

int Contadas()
{
    // Counts the assets with exactly one parcel, so one left out and one counted twice both show
    // as missing.
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select count(*) from BENS where ParcelasApuradas = 1 and NUMBEM between ") + QString::number(kPrimeiroBem)
             + QStringLiteral(" and ") + Ultimo());
    q.open();
    return q.field(0).asInteger();
}

void calcular(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    // Comes before the loop, so making the assets is never timed.
    PrepararBens(Bens());
    for (auto _ : estado) {
        estado.PauseTiming();
        Desfazer();
        estado.ResumeTiming();
        const fiscal::TTotaisCIAP t = fiscal::CalcularApuracaoCIAP(ModuloDados->Empresa, kApuracao, QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
        benchmark::DoNotOptimize(t.SOM_PARC);
        estado.PauseTiming();
        // Each asset brings 21 to the sum, so 10,000 must reach 210,000; the 0.01 allows for
        // rounding in the floating-point total. The check runs with the clock stopped.
        if (Contadas() != Bens() || t.SOM_PARC < Bens() * 21.0 - 0.01)
            estado.SkipWithError("the calculation did not count every asset");
        estado.ResumeTiming();
    }
}

void atualizar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararBens(Bens());
    for (auto _ : estado) {
        estado.PauseTiming();
        Desfazer();
        estado.ResumeTiming();
        db::Connection &c = ModuloDados->Empresa;
        // Both updates share one transaction, and its commit is timed with them.
        c.beginTransaction();
        c.execute(QString::fromUtf8("update BENS set ParcelasApuradas = ParcelasApuradas + 1, [DataÚltimaApuração] = '2026-03-01 00:00:00' "
                                    "where NUMBEM between ")
                  + QString::number(kPrimeiroBem) + QStringLiteral(" and ") + Ultimo());
        // The total is a fixed 1, not a sum: the floor pays for writing the row, not for working
        // the value out.
        c.execute(QString::fromUtf8("update [ApuraçãoCIAPEFD] set SOM_PARC = 1, [ÚltimaAtualização] = '2026-04-01 08:00:00' "
                                    "where [NumApuração] = ")
                  + QString::number(kApuracao));
        c.commit();
        estado.PauseTiming();
        // Shows that the range of the update matched the assets made, as an update that hits no
        // row raises no error.
        if (Contadas() != Bens())
            estado.SkipWithError("the floor did not count every asset");
        estado.ResumeTiming();
    }
}

}

void RegistrarBenchmarksDoCIAP()
{
    RegistrarComPiso("Fiscal/CIAPDe10MilBens", calcular, atualizar);
}
