// The fixed assets' monthly calculation of 2,000 assets over 12 months, one transaction an
// asset and month, beside the same balances and lines written raw in as many transactions.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "assets/calculo/CalculoDoAtivo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QDateTime>

namespace calculoativobench {

using namespace bench_documento;

// Assets are numbered from here, asset i being 100000 + i; the clearing in `preparar` takes every
// NUMBEM from this number up, with no upper bound.
constexpr int kPrimeiro = 100000;
// The months run from January 2026 to this one, so the index rows, the calculation's final month
// and the floor's loop all follow a change here, but every date is built in 2026 and a value above
// 12 would give invalid dates.
constexpr int kMeses = 12;
int quantos() { return TamanhoDaBancada(2000, 3); }

QVariant Dia(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0)); }
// Valid only for months 1 to 12 of 2026: month 2 gives 28 February at midnight.
QVariant FimDoMes(int mes) { return Dia(2026, mes, QDate(2026, mes, 1).daysInMonth()); }

// The assets with their opening balances at the end of 2025 and the index of every month,
// made once; each run clears what the calculation wrote and moves the mark back.
void preparar(db::Connection &empresa, db::Connection &geral)
{
    // Kept for the life of the process, so whichever figure runs first makes the assets and the
    // other finds them there.
    static bool feitos = false;
    if (!feitos) {
        empresa.beginTransaction();
        for (int i = 0; i < quantos(); ++i) {
            db::Params p;
            p.add(db::Param(QStringLiteral("N"))).setValue(kPrimeiro + i);
            p.add(db::Param(QStringLiteral("B"))).setValue(Dia(2025, 12, 1));
            empresa.execute(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTABSE, TAXADEP, SITBEM) values (:N, 'Bem', :B, 10, 'A')"), p);
            db::Params s;
            s.add(db::Param(QStringLiteral("N"))).setValue(kPrimeiro + i);
            // The opening value differs by asset: i = 5 gives asset 100005 a value of 12005 with
            // 1000 already depreciated. The floor writes the same two numbers as its opening
            // balance.
            s.add(db::Param(QStringLiteral("V"))).setValue(12000.0 + i);
            empresa.execute(QStringLiteral("insert into BSEBEM (NUMBEM, GRUPO, VALBEM, VALDEP) values (:N, '0', :V, 1000)"), s);
        }
        empresa.commit();
        // Fourteen rows, one month past each end of the year: mes = 0 is 1 December 2025 at 1.00
        // and mes = 13 is 1 January 2027 at 1.13.
        for (int mes = 0; mes <= kMeses + 1; ++mes) {
            db::Params p;
            p.add(db::Param(QStringLiteral("D"))).setValue(QDateTime(QDate(2025, 12, 1).addMonths(mes), QTime(0, 0)));
            p.add(db::Param(QStringLiteral("V"))).setValue(1.0 + mes * 0.01);
            geral.execute(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('BNCH', :D, :V)"), p);
        }
        feitos = true;
    }
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(kPrimeiro);
    empresa.execute(QStringLiteral("delete from LCTBEM where NUMBEM >= :N"), p);
    empresa.execute(QStringLiteral("delete from SDOBEM where NUMBEM >= :N"), p);
    db::Params m;
    m.add(db::Param(QStringLiteral("D"))).setValue(Dia(2025, 12, 31));
    // The mark is the last day before the first month to calculate, and 'BNCH' must stay the code
    // given to the index rows above. The update has no condition, so it touches every row of
    // PEMPRESA.
    empresa.execute(QStringLiteral("update PEMPRESA set DataSaldoAtivo = :D, IndiceCorrecaoAtivo = 'BNCH'"), m);
}

void calcular(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &empresa = ModuloDados->Empresa;
    for (auto _ : estado) {
        estado.PauseTiming();
        preparar(empresa, ModuloDados->Geral);
        estado.ResumeTiming();
        // Built inside the timed part, so its construction counts in the figure.
        assets::TCalculoDoAtivo calculo(empresa, ModuloDados->Geral, QDate(2027, 1, 15), QStringLiteral("bench"));
        calculo.Executar(QDate(2026, kMeses, 1), false);
        // A run that stops on an error or updates too few assets would look fast, so it is
        // reported as failed instead of giving a time.
        if (!calculo.Erros().empty() || calculo.BensAtualizados() < quantos()) {
            // The text from `qPrintable` lives only until the end of this statement, so it is
            // passed on directly and not kept in a variable.
            estado.SkipWithError(calculo.Erros().empty() ? "bens não calculados" : qPrintable(calculo.Erros().front().Mensagem));
            break;
        }
    }
}

// The floor: the rows the calculation writes (the opening balance, then a line and a balance
// an asset and month), inserted with the values given, one transaction an asset and month.
void gravar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &empresa = ModuloDados->Empresa;
    const QString lancamento = QStringLiteral("insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, NUMOCO, VALORDP, VALORCB, VALORCD) "
                                              "values (:NUMBEM, '0', :DATALCT, '1', NULL, :VALORDP, :VALORCB, :VALORCD)");
    const QString saldo = QStringLiteral("insert into SDOBEM (NUMBEM, GRUPO, DATASDO, VALBEM, VALDEP) values (:NUMBEM, '0', :DATASDO, "
                                         ":VALBEM, :VALDEP)");
    for (auto _ : estado) {
        estado.PauseTiming();
        preparar(empresa, ModuloDados->Geral);
        estado.ResumeTiming();
        // With 2,000 assets this makes 24,000 transactions and 50,000 rows: for each asset 12
        // lines, 12 balances and the opening one.
        for (int i = 0; i < quantos(); ++i)
            for (int mes = 1; mes <= kMeses; ++mes) {
                empresa.beginTransaction();
                // The opening balance shares the first month's transaction, so that month has
                // three inserts and the others two, and the count of transactions stays at 12 an
                // asset.
                if (mes == 1) {
                    db::Params b;
                    b.add(db::Param(QStringLiteral("NUMBEM"))).setValue(kPrimeiro + i);
                    b.add(db::Param(QStringLiteral("DATASDO"))).setValue(Dia(2025, 12, 31));
                    b.add(db::Param(QStringLiteral("VALBEM"))).setValue(12000.0 + i);
                    b.add(db::Param(QStringLiteral("VALDEP"))).setValue(1000.0);
                    empresa.execute(saldo, b);
                }
                db::Params l;
                l.add(db::Param(QStringLiteral("NUMBEM"))).setValue(kPrimeiro + i);
                l.add(db::Param(QStringLiteral("DATALCT"))).setValue(FimDoMes(mes));
                l.add(db::Param(QStringLiteral("VALORDP"))).setValue(100.0);
                l.add(db::Param(QStringLiteral("VALORCB"))).setValue(120.0);
                l.add(db::Param(QStringLiteral("VALORCD"))).setValue(11.0);
                empresa.execute(lancamento, l);
                db::Params s;
                s.add(db::Param(QStringLiteral("NUMBEM"))).setValue(kPrimeiro + i);
                s.add(db::Param(QStringLiteral("DATASDO"))).setValue(FimDoMes(mes));
                // The amounts only need to be plausible and to vary: asset i = 5 in month 3 gets
                // 12008 and 1003. Nothing reads them back.
                s.add(db::Param(QStringLiteral("VALBEM"))).setValue(12000.0 + i + mes);
                s.add(db::Param(QStringLiteral("VALDEP"))).setValue(1000.0 + mes);
                empresa.execute(saldo, s);
                empresa.commit();
            }
    }
}

} // namespace calculoativobench

void RegistrarBenchmarksDoCalculoDoAtivo()
{
    RegistrarComPiso("Ativo/Calculo2000BensE12Meses", calculoativobench::calcular, calculoativobench::gravar);
}
