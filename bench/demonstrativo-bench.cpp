// The accounting book's J150 of a quarterly period: a statement of 80 lines (70 account lines, each
// a range of its own accounts, and 10 formula lines over them) computed by the statements' engine
// over 2,000 result accounts and their year of journal lines, the register rows written and read
// back into the book's table; and the same statement month by month, 80 lines in 14 columns. The floor
// of each is one raw grouped balance select of the same accounts (by month for the monthly one).
#include "Cb/demonstrativos/Calculo.h"
#include "Cb/demonstrativos/MotorDemonstrativo.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>

#include <string>

namespace {

// A server folder of its own: its journal would weigh on the other figures' statements.
struct TBancoDoDemonstrativo {
    // Declared before the constructor's body needs it: the connection string used there comes from
    // this folder.
    bench_documento::TServidorDoDocumento servidor;
    // Counts journal lines, not entries. Each entry has two lines, so 100000 make 50000 entries
    // and the small size of 400 makes 200.
    int linhas = TamanhoDaBancada(100000, 400);
    TBancoDoDemonstrativo()
    {
        db::Connection c(QStringLiteral("bench_demonstrativo"));
        c.setConnectionString(servidor.conexao);
        c.open();
        // The mask has one digit and then four, so an analytic account is its parent's digit
        // followed by a four-digit number, as 10001 under 1.
        c.executeNative(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2026-01-01 00:00:00', 'X.XXXX')"));
        c.executeNative(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, NaturezaSPED) values "
                                       "(1, '1', 'Ativo', 'S', 'D', '01'), (1, '10001', 'Caixa', 'A', 'D', '01'), (1, '3', 'Resultado', 'S', 'C', '04')"));
        // The padding gives all codes five characters, from 30001 to 32000, so that comparing them
        // as text follows their numeric order and the ranges of the statement's lines work.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                       "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, NaturezaSPED) "
                                       "select 1, '3' || printf('%04d', i), 'Resultado ' || i, 'A', 'C', '04' from n"));
        const int lancamentos = linhas / 2;
        // The remainder by 365 keeps the entries inside 2026: entry 364 falls on December 31 and
        // entry 365 returns to January 1. The small size, with 200 entries, ends in July.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                       "insert into LCBA2Hdr (NUMLCT, Data, Tipo, Fechamento) "
                                       "select i, date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', 'Comum', 'N' from n")
                            .arg(lancamentos));
        // Both halves of the union give an entry the same value on opposite sides, so each entry
        // balances. Entry 3 debits 30004 and credits 10001 by 1.03; entry 4 credits 30005 and
        // debits 10001 by 1.04. Values run from 1.00 to 10.96, and at full size each result
        // account receives 25 lines.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                       "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) "
                                       "select i, '3' || printf('%04d', 1 + i % 2000), case when i % 3 = 0 then 'D' else 'C' end, "
                                       "1 + (i % 997) / 100.0, 1 from n union all "
                                       "select i, '10001', case when i % 3 = 0 then 'C' else 'D' end, 1 + (i % 997) / 100.0, 1 from n")
                            .arg(lancamentos));
        // Created after the load, so the inserts do not have to maintain it. It serves searches by
        // chart and account, which is how the ranges of the statement's lines select.
        c.executeNative(QStringLiteral("create index if not exists LCBA2_Bancada_Conta on LCBA2 (NUMPLC, A02_CODCTA)"));
        // 70 account lines of about 29 accounts each, then 10 formulas of seven lines each
        c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 70) "
                                       "insert into DEMONSTRATIVO (Titulo, Nome, \"Descrição\", Tipo, IND_VL, \"Expressão\", NIVEL) "
                                       "select 'Bancada', 'L' || printf('%02d', i), 'Linha ' || i, 'S', 'R', "
                                       "'3' || printf('%04d', 1 + (i - 1) * 29) || ':3' || printf('%04d', i * 29), 2 from n"));
        // Formula i adds lines i * 7 + 1 to i * 7 + 7: T00 adds L01 to L07 and T09 adds L64 to
        // L70, so each account line enters exactly one total. With the 70 above this makes the 80
        // lines that the measures check for.
        c.executeNative(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < 9) "
                                       "insert into DEMONSTRATIVO (Titulo, Nome, \"Descrição\", Tipo, IND_VL, \"Expressão\", NIVEL) "
                                       "select 'Bancada', 'T' || printf('%02d', i), 'Total ' || i, 'F', 'S', "
                                       "'L' || printf('%02d', i * 7 + 1) || '+L' || printf('%02d', i * 7 + 2) || '+L' || printf('%02d', i * 7 + 3) || "
                                       "'+L' || printf('%02d', i * 7 + 4) || '+L' || printf('%02d', i * 7 + 5) || '+L' || printf('%02d', i * 7 + 6) || "
                                       "'+L' || printf('%02d', i * 7 + 7), 1 from n"));
    }
};

TBancoDoDemonstrativo &banco()
{
    // One database serves all the measures of this file, built at the first call; they must leave
    // its tables as they found them.
    static TBancoDoDemonstrativo b;
    return b;
}

// Calling banco() in the initializer makes sure the data exists before the connection opens. The
// measures use ModuloDados only after creating one of these.
struct TModuloDoDemonstrativo : bench_documento::TConexaoDoDocumento {
    TModuloDoDemonstrativo() : TConexaoDoDocumento(banco().servidor.conexao) {}
};

void FalharDemonstrativo(benchmark::State &estado, const QString &texto)
{
    // Static, so the characters handed to SkipWithError stay valid after this function returns,
    // until the next failure replaces them.
    static std::string mensagem;
    mensagem = texto.toStdString();
    estado.SkipWithError(mensagem.c_str());
}

void trimestral(benchmark::State &estado)
{
    // Builds the data before the loop, so that its cost stays out of the first turn's time.
    banco();
    TModuloDoDemonstrativo modulo;
    demonstrativo::TPedidoDoDemonstrativo p;
    p.Fim = QDate(2026, 12, 31);
    p.Titulo = QStringLiteral("Bancada");
    p.Apuracao = 1;
    p.Positivo = true;
    db::Connection &c = ModuloDados->EmpresaAdm;
    for (auto _ : estado) {
        try {
            // The table is created and dropped in each turn, because the next create needs the
            // name free. Both statements, and the count, are part of the measured time. The text
            // goes through fromUtf8 for its accented column names.
            c.execute(QString::fromUtf8("create table #RegJ150Bancada (Data datetime, Nome varchar(30), [Nível] int, [Descrição] varchar(2000), "
                                        "Valor numeric(16,2), Sit varchar(1), Ind varchar(1), IND_GRP varchar(1), IND_COD_AGL varchar(1), "
                                        "PAI varchar(30), ValorAnterior numeric(16,2), IndAnterior varchar(1))"));
            // It receives the table by name and fills it through the same connection that created
            // it.
            demonstrativo::GerarDemonstrativoECD(c, QStringLiteral("#RegJ150Bancada"), p);
            db::Dataset n;
            n.setConnection(&c);
            n.setSql(QStringLiteral("select count(*) from #RegJ150Bancada"));
            n.open();
            const int linhas = n.field(0).asInteger();
            // Closed before the drop, since SQLite refuses to drop a table that a statement is
            // still reading.
            n.close();
            c.execute(QStringLiteral("drop table #RegJ150Bancada"));
            // One row for each line and quarter: 80 * 4 = 320. Changing the number of lines in the
            // constructor, or the period asked for, changes this number too.
            if (linhas != 320) {
                FalharDemonstrativo(estado, QStringLiteral("%1 register rows for 80 lines and 4 quarters").arg(linhas));
                // SkipWithError does not leave the loop by itself, so the break is needed.
                break;
            }
        } catch (const std::exception &e) {
            // The exception becomes this figure's error, and the other figures can still run.
            FalharDemonstrativo(estado, QString::fromUtf8(e.what()));
            break;
        }
    }
}

// The balances of the same accounts by one raw grouped select of the year.
void saldosAgrupados(benchmark::State &estado)
{
    banco();
    TModuloDoDemonstrativo modulo;
    for (auto _ : estado) {
        // Made anew in each turn, so preparing the statement and binding its dates count in the
        // floor along with the fetch.
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        // Debits add and credits subtract, so an account with a credit of 1.04 and a debit of 1.03
        // gives -0.01. The join keeps analytic accounts of nature 04, which leaves out the cash
        // side: half of the journal's lines, in at most 2000 groups.
        q.setSql(QStringLiteral("select l.A02_CODCTA, sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end) as Saldo "
                                "from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT join LCBA1 a on a.NUMPLC = l.NUMPLC "
                                "and a.A01_CODCTA = l.A02_CODCTA and a.A01_TIPCTA = 'A' and a.NaturezaSPED = '04' "
                                "where l.NUMPLC = 1 and h.Data >= :Ini and h.Data < :Fim group by l.A02_CODCTA"));
        // The end is exclusive, so the first instant of 2027 takes in the whole of December 31
        // whatever the hour stored.
        q.paramByName(QStringLiteral("Ini")).setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        q.paramByName(QStringLiteral("Fim")).setValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        q.open();
        double soma = 0;
        // Reading the balance of each row makes the floor pay for the values as well as for the
        // grouping.
        for (; !q.eof(); q.next())
            soma += q.field(1).asFloat();
        benchmark::DoNotOptimize(soma);
    }
}

// The year's statement month by month: 80 lines in 14 columns.
void mensal(benchmark::State &estado)
{
    banco();
    TModuloDoDemonstrativo modulo;
    demonstrativo::TOpcoesDoDemonstrativo o;
    o.Titulo = QStringLiteral("Bancada");
    // A date in the middle of the year; the check below still expects the full set of columns.
    o.Data = QDate(2026, 6, 30);
    for (auto _ : estado) {
        try {
            const demonstrativo::TDemonstrativoCalculado r = demonstrativo::CalcularDemonstrativoMensal(ModuloDados->EmpresaAdm, o);
            // The result is one flat list with an entry for each line and column: 80 * 14 = 1120.
            // The unsigned constant matches the type of size().
            if (r.Linhas.size() != 80u * 14) {
                FalharDemonstrativo(estado, QStringLiteral("%1 rows for 80 lines and 14 columns").arg(r.Linhas.size()));
                break;
            }
        } catch (const std::exception &e) {
            FalharDemonstrativo(estado, QString::fromUtf8(e.what()));
            break;
        }
    }
}

void saldosPorMes(benchmark::State &estado)
{
    banco();
    TModuloDoDemonstrativo modulo;
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        // Grouping by month as well gives up to twelve rows for an account. The join asks only for
        // analytic accounts, with no condition on nature, so cash account 10001 is grouped here
        // too.
        q.setSql(QStringLiteral("select l.A02_CODCTA, month(h.Data) as Mes, sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end) as Saldo "
                                "from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT join LCBA1 a on a.NUMPLC = l.NUMPLC "
                                "and a.A01_CODCTA = l.A02_CODCTA and a.A01_TIPCTA = 'A' "
                                "where l.NUMPLC = 1 and h.Data >= :Ini and h.Data < :Fim group by l.A02_CODCTA, month(h.Data)"));
        q.paramByName(QStringLiteral("Ini")).setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        q.paramByName(QStringLiteral("Fim")).setValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        q.open();
        double soma = 0;
        // The balance is the third column here, after the account and the month, hence index 2.
        for (; !q.eof(); q.next())
            soma += q.field(2).asFloat();
        benchmark::DoNotOptimize(soma);
    }
}

}

// Registering builds no data; the database is made when the first of these measures runs. Each
// figure is paired with the select of its own grain: by account for the quarterly one, by account
// and month for the monthly one.
void RegistrarBenchmarksDoDemonstrativo()
{
    RegistrarComPiso("Demonstrativo/J150TrimestralDe2000ContasE80Linhas", trimestral, saldosAgrupados);
    RegistrarComPiso("Demonstrativo/MensalDe80LinhasEm14Colunas", mensal, saldosPorMes);
}
