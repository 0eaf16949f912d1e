// The trial balance and the general ledger of a year of 1,000,000 journal lines (500,000 entries
// of a debit and a credit over 100 accounts), each worked out as its report's data form reads it
// (`CalcularBalancete`: the opening balances and the sums by account and level on the run's work
// table; `CalcularRazao`: every line with its counterpart and running balance). The floor is the
// raw grouped sum of the same lines by account and side over the same period.
#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/Balancete.h"
#include "Cb/relatorios/Razao.h"
#include "Repositorio/core/Mascaras.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <cmath>
#include <string>

namespace {

// A server folder of its own: a million lines would weigh on the other figures' statements.
struct TBancoDosRelatoriosContabeis {
    // Declared first because the constructor body connects through its `conexao`. The server lives
    // as long as this object, which banco() keeps until the process ends.
    bench_documento::TServidorDoDocumento servidor;
    // Counts lines, not entries: an entry has two of them. The larger size therefore means 500,000
    // entries and the smaller one 100.
    int linhas = TamanhoDaBancada(1000000, 200);
    // Sum of the debits, which equals the sum of the credits since both lines of an entry carry
    // the same value. Conferir measures each result against it.
    double total = 0;
    TBancoDosRelatoriosContabeis()
    {
        // Used for the filling alone and closed at the end of the constructor; the benchmarks read
        // through ModuloDados.
        db::Connection c(QStringLiteral("bench_relatorios_contabeis"));
        c.setConnectionString(servidor.conexao);
        c.open();
        // The company and the plan below get the same mask. Its three groups match the account
        // codes: 1, then 11, then 1101.
        c.executeNative(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XX'"));
        c.executeNative(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2025-01-01 00:00:00', 'X.X.XX')"));
        // The two upper levels of each side are marked 'S' and get no opening balance; the
        // balances sit on the accounts beneath them.
        c.executeNative(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                       "(1, '1', 'Ativo', 'S', 'D'), (1, '11', 'Circulante', 'S', 'D'), "
                                       "(1, '2', 'Passivo', 'S', 'C'), (1, '21', 'Exigível', 'S', 'C')"));
        // Fifty accounts on each side, 1101 to 1150 and 2101 to 2150. Credit balances are
        // negative, so the opening balances cancel out: 50 x 1000 - 50 x 1000 = 0.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 50) "
                                       "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, A01_SDOINI) "
                                       "select 1, '11' || printf('%02d', i), 'Ativo ' || i, 'A', 'D', 1000 from n union all "
                                       "select 1, '21' || printf('%02d', i), 'Passivo ' || i, 'A', 'C', -1000 from n"));
        // The debit account changes with each entry and the credit account after every fifty,
        // which varies the counterparts. Entry 49 debits 1150 and credits 2101; entry 51 debits
        // 1102 and credits 2102.
        const int lancamentos = linhas / 2;
        // The offset runs from 0 to 364 days, so the dates stay within 2026: entry 364 falls on 31
        // December and entry 365 is back on 1 January. No entry lies outside the period the
        // reports ask for.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                       "insert into LCBA2Hdr (NUMLCT, Data, Filial, Tipo) "
                                       "select i, date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', '001', 'Comum' from n")
                            .arg(lancamentos));
        // a debit on an asset against a credit on a liability, the value of cents apart
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                       "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, A02_HISTOR) "
                                       "select i, '11' || printf('%02d', 1 + i % 50), 'D', 1 + (i % 997) / 100.0, 1, 'Lançamento ' || i from n "
                                       "union all "
                                       "select i, '21' || printf('%02d', 1 + (i / 50) % 50), 'C', 1 + (i % 997) / 100.0, 1, 'Lançamento ' || i from n")
                            .arg(lancamentos));
        // Repeats in C++ the value formula of the insert above, so the two must change together.
        // Entry 1 is worth 1.01, entry 996 is worth 10.96 and entry 997 is back at 1.00.
        for (int i = 1; i <= lancamentos; ++i)
            total += 1 + (i % 997) / 100.0;
    }
};

// The database is filled on the first call and shared by the three benchmarks, which only read the
// journal, so the million lines are inserted once.
TBancoDosRelatoriosContabeis &banco()
{
    static TBancoDosRelatoriosContabeis b;
    return b;
}

// The data module on the figure's server, the company's plan in force.
struct TModuloDosRelatorios : bench_documento::TConexaoDoDocumento {
    // Calling banco() in the initialiser makes sure the server is up and filled before the base
    // class connects to it.
    TModuloDosRelatorios() : TConexaoDoDocumento(banco().servidor.conexao)
    {
        // The object is built anew by each benchmark, and a plan registered earlier in the process
        // is kept.
        if (!::PlanoDeContas())
            RegistrarPlanoDeContas();
    }
};

// `Fim` names the last day itself, whereas the raw statement in somaAgrupada uses the following
// day as an exclusive limit. Both describe the same year.
TOpcoesContabeis Ano()
{
    TOpcoesContabeis o;
    o.Inicio = QDate(2026, 1, 1);
    o.Fim = QDate(2026, 12, 31);
    return o;
}

// Called inside the timed loops, where its cost is two comparisons. Half a cent of tolerance
// absorbs the rounding of up to a million additions in floating point while still catching an
// entry that is missing, since the smallest is worth 1.00.
void Conferir(benchmark::State &estado, const char *oque, double debitos, double creditos)
{
    const double total = banco().total;
    if (std::fabs(debitos - total) > 0.005 || std::fabs(creditos - total) > 0.005) {
        // Static, so the text outlives this call and the pointer given to SkipWithError stays
        // valid.
        static std::string mensagem;
        mensagem = QStringLiteral("%1: debits %2 and credits %3, not %4").arg(QLatin1String(oque)).arg(debitos, 0, 'f', 2).arg(creditos, 0, 'f', 2).arg(total, 0, 'f', 2).toStdString();
        estado.SkipWithError(mensagem.c_str());
    }
}

void balancete(benchmark::State &estado)
{
    // Fills the database before the timed loop, so the first iteration does not pay for it.
    banco();
    TModuloDosRelatorios modulo;
    const TOpcoesContabeis o = Ano();
    for (auto _ : estado) {
        const TPeriodoContabil periodo = PeriodoContabil(o.Inicio, o.Fim);
        double debitos = 0, creditos = 0;
        // Lines of the upper levels repeat the sums of the accounts below them. Adding them too
        // would count an entry once per level, so they are left out of the check.
        for (const TLinhaDoBalancete &l : CalcularBalancete(ModuloDados->Empresa, periodo, o))
            if (!l.Sintetica) {
                debitos += l.Debitos;
                creditos += l.Creditos;
            }
        Conferir(estado, "trial balance", debitos, creditos);
    }
}

void razao(benchmark::State &estado)
{
    banco();
    TModuloDosRelatorios modulo;
    const TOpcoesContabeis o = Ano();
    for (auto _ : estado) {
        const TPeriodoContabil periodo = PeriodoContabil(o.Inicio, o.Fim);
        double debitos = 0, creditos = 0;
        qint64 linhas = 0;
        // The ledger has one element per account, holding its own totals and its lines, so no
        // filter by level is applied here.
        for (const TContaDoRazao &c : CalcularRazao(ModuloDados->Empresa, periodo, o)) {
            debitos += c.Debitos;
            creditos += c.Creditos;
            linhas += qint64(c.Linhas.size());
        }
        Conferir(estado, "ledger", debitos, creditos);
        // Assigned rather than added to, so the counter shows the lines of the last iteration. It
        // is reported but not checked.
        estado.counters["linhas"] = double(linhas);
    }
}

// Floor for both reports: a single pass over the same lines, without opening balances, levels,
// counterparts or running balances.
void somaAgrupada(benchmark::State &estado)
{
    banco();
    TModuloDosRelatorios modulo;
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // The two conditional sums split the sides into columns, so one row per account carries
        // both. The join is needed because the date is on the entry's header and not on its lines.
        q.setSql(QStringLiteral("select l.A02_CODCTA, sum(case when l.A02_D_C = 'D' then l.A02_VALOR else 0 end) as Debitos,\n"
                                "  sum(case when l.A02_D_C = 'C' then l.A02_VALOR else 0 end) as Creditos\n"
                                "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                "where l.NUMPLC = 1 and h.Data >= :Ini and h.Data < :Fim\n"
                                "group by l.A02_CODCTA"));
        q.paramByName(QStringLiteral("Ini")).setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        q.paramByName(QStringLiteral("Fim")).setValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        q.open();
        double debitos = 0, creditos = 0;
        // The fields are looked up by name once. The references follow the cursor, so after each
        // next() they give the values of the current row.
        const db::Field &d = q.fieldByName(QStringLiteral("Debitos")), &c = q.fieldByName(QStringLiteral("Creditos"));
        for (; !q.eof(); q.next()) {
            debitos += d.asFloat();
            creditos += c.asFloat();
        }
        Conferir(estado, "grouped sum", debitos, creditos);
    }
}

}

void RegistrarBenchmarksDosRelatoriosContabeis()
{
    // Both reports share one floor, so their distances from it can be compared with each other.
    RegistrarComPiso("Contabilidade/BalanceteDeUmMilhaoDeLinhas", balancete, somaAgrupada);
    RegistrarComPiso("Contabilidade/RazaoDeUmMilhaoDeLinhas", razao, somaAgrupada);
}
