// The DIRF from 2013 of 10,000 persons with an RPA, its INSS and its IRRF in each of 12 months:
// the gathering summed in exact cents and the records written to the file; the floor reads the
// same gathering statement alone.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fiscal/dirf/ArquivoDirf.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace {

// The figure's own: branch 'BDI', registrations and suppliers from 9,200,001, its documents by
// that branch, in 2039, a year no other figure writes (the check before the file reads every branch).
constexpr qint64 kPrimeiroCadastro = 9200000;

int Pessoas()
{
    // A full run takes 10,000 persons and a tiny one 20; the row counts checked below all derive
    // from this number.
    return TamanhoDaBancada(10000, 20);
}

// Both the measure and its floor call this, so it keeps rows that already fit and otherwise
// rebuilds them all.
void PrepararRPAs(int pessoas)
{
    {
        // The inner scope destroys this query before the deletes run on the same connection.
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select count(*) from DOCPAG where FILIAL = 'BDI' and Tipo = 'RPA'"));
        q.open();
        // Twelve RPAs a person, so 240 for 20 persons. Only their number is compared: new amounts
        // or dates below take effect only once the stored rows are gone.
        if (q.field(0).asInteger() == pessoas * 12)
            return;
    }
    db::Connection &e = ModuloDados->Empresa;
    db::Connection &g = ModuloDados->Geral;
    e.executeNative(QStringLiteral("delete from DOCPAG where FILIAL = 'BDI'"));
    // The range spans 100,000 registrations, so rows left by a larger run go too; more persons
    // than that would need a wider range here and in CADASTRO.
    e.executeNative(QStringLiteral("delete from FORNEC where FORNECEDOR > %1 and FORNECEDOR <= %2").arg(kPrimeiroCadastro).arg(kPrimeiroCadastro + 100000));
    g.executeNative(QStringLiteral("delete from CADASTRO where NUMCAD > %1 and NUMCAD <= %2").arg(kPrimeiroCadastro).arg(kPrimeiroCadastro + 100000));
    // Here i runs from 1 to pessoas, so the first registration is 9,200,001.
    const QString n = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(pessoas);
    // The last 11 characters of the padded number give each person a distinct CGCCPF: 42 becomes
    // 00000000042.
    g.executeNative(n + QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) select %1 + i, 'Autônomo ' || i, "
                                       "substr('00000000000' || i, -11) from n")
                            .arg(kPrimeiroCadastro));
    e.executeNative(n + QStringLiteral("insert into FORNEC (FORNECEDOR, \"CódigoRetençãoIRRF\") select %1 + i, '0588' from n").arg(kPrimeiroCadastro));
    db::Dataset q;
    q.setConnection(&e);
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCPAG"));
    q.open();
    // Read after the deletes, so new keys start above whatever DOCPAG still holds, or at 1 when it
    // is empty.
    const qint64 base = q.field(0).asLargeInt();
    // the RPA of person i in month m is base + 3 × (12 i + m) + 1, its INSS + 2, its IRRF + 3
    const QString meses = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1), "
                                         "m(m) as (select 0 union all select m + 1 from m where m < 11) ")
                              .arg(pessoas - 1);
    // Person 2 in month 3 gets base + 81, hence keys base + 82 to 84; month 4 starts at base + 85,
    // so no two overlap.
    const QString numint = QStringLiteral("%1 + 3 * (12 * i + m)").arg(base);
    // Month 0 gives 2039-01-10 and month 11 gives 2039-12-10.
    const QString data = QStringLiteral("'2039-' || substr('0' || (m + 1), -2) || '-10 00:00:00'");
    // Here i starts at 0, hence the extra 1 in FORNECEDOR to match the rows above. Amounts vary by
    // person: i = 100 gives 1003.
    e.executeNative(meses + QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FILIAL, FORNECEDOR, DATAEMI, DATAVENC, DATAPGTO, TOTITENS, VALORLCTO) "
                                           "select %1 + 1, 'RPA', 'BDI', %2 + 1 + i, %3, %3, %3, 1000 + i % 97, 1000 + i % 97 from n, m")
                                .arg(numint)
                                .arg(kPrimeiroCadastro)
                                .arg(data));
    // This row has no FORNECEDOR; DespesaPag holds the key of the RPA of the same person and
    // month, and ties it to the payee.
    e.executeNative(meses + QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FILIAL, DATAEMI, TOTITENS, VALORLCTO, DespesaPag) "
                                           "select %1 + 2, 'INSSRPA', 'BDI', %2, 110, 110, %1 + 1 from n, m")
                                .arg(numint, data));
    // As a double, 0.29 times 100 falls just under 29 and would truncate to 28 cents; twelve
    // months must sum to 3.48.
    e.executeNative(meses + QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FILIAL, DATAEMI, TOTITENS, VALORLCTO, DespesaPag) "
                                           "select %1 + 3, 'IRRF', 'BDI', %2, 0.29, 0.29, %1 + 1 from n, m")
                                .arg(numint, data));
}

// Branch and period must match the parameters coletar binds, or measure and floor would read
// different rows.
fiscal::dirf::TOpcoesDaDirf Opcoes()
{
    fiscal::dirf::TOpcoesDaDirf o;
    o.Filial = QStringLiteral("BDI");
    o.DataInicial = QDate(2039, 1, 1);
    o.DataFinal = QDate(2039, 12, 31);
    o.AnoReferencia = 2040;
    o.Responsavel = kPrimeiroCadastro + 1;
    return o;
}

void gerar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    // Runs before the loop, so filling the tables is not timed.
    PrepararRPAs(Pessoas());
    QTemporaryDir pasta;
    for (auto _ : estado) {
        // Both building the lines and writing them are timed; 20 persons must give 85 lines.
        const QStringList linhas = fiscal::dirf::LinhasDaDirf(ModuloDados->Empresa, fiscal::dirf::TGeracaoDirf::De2013, Opcoes());
        fiscal::dirf::GravarDirf(linhas, pasta.filePath(QStringLiteral("DIRF.TXT")));
        // the title records, then per person BPFDEC and three value records, one IDREC and FIMDirf
        if (linhas.size() != 3 + 1 + 4 * Pessoas() + 1)
            estado.SkipWithError("the file does not declare every person");
    }
}

void coletar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararRPAs(Pessoas());
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(fiscal::dirf::ComandoDaColeta(fiscal::dirf::TGeracaoDirf::De2013, true));
        q.paramByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2039, 1, 1), QTime(0, 0)));
        // The first day after the DataFinal of Opcoes.
        q.paramByName(QStringLiteral("DataSeguinte")).setValue(QDateTime(QDate(2040, 1, 1), QTime(0, 0)));
        q.paramByName(QStringLiteral("Filial")).setValue(QStringLiteral("BDI"));
        q.open();
        int n = 0;
        for (; !q.eof(); q.next()) {
            // Reading every column as text makes the floor pay for fetching the values, not just
            // for stepping through rows.
            for (int k = 0; k < q.fieldCount(); ++k)
                benchmark::DoNotOptimize(q.field(k).asString());
            ++n;
        }
        // Twelve months of three documents each: 720 rows for 20 persons.
        if (n != 36 * Pessoas())
            estado.SkipWithError("the floor did not read every row");
    }
}

}

void RegistrarBenchmarksDaDirf()
{
    RegistrarComPiso("Fiscal/Dirf2013De10MilPessoasEm12Meses", gerar, coletar);
}
