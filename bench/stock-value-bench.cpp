// The summarised stock value by place over 20,000 stock rows (2,000 products in 10 places of its
// own, "VE0" to "VE9", a movement each), as the report reads it; the floor is one grouped
// statement summing the same rows' movements before the date.
#include "PD/valor/ValorResumido.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"

namespace {

// Fills ten places with the same products, then times two readings of that stock: the program's
// LerResumido and a grouped SQL statement. Both measures call PrepararEstoque with the same size
// before their loop, so the first to run pays for the fill, outside the timing, and the other
// finds it done. The fill commits through a connection of its own, while the readings go through
// ModuloDados->Empresa.
constexpr int kLocais = 10;

void PrepararEstoque(int produtos)
{
    // Holds the size last filled in this process; -1 stands for no fill yet.
    static int feitos = -1;
    if (feitos == produtos)
        return;
    db::Connection c(QStringLiteral("bench_estoque"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    // Items go before their documents, and products after the rows that name them. The ranges are
    // wider than the fill, so a smaller fill after a larger one leaves no old rows behind.
    for (const char *sql : {"delete from ESTOQUE where NUMREF between 500001 and 600000", "delete from DOCPAGIT where NUMINT between 900001 and 900100",
                            "delete from DOCPAG where NUMINT between 900001 and 900100", "delete from REF where Numref between 500001 and 600000"})
        c.execute(QString::fromLatin1(sql));
    for (int l = 0; l < kLocais; ++l) {
        // The places are not among the deletions above, so each is inserted only where it is
        // missing.
        c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select 'VE%1', 'Local %1', '01' where not exists "
                                 "(select 1 from LOCAL where LOCAL = 'VE%1')").arg(l));
        c.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                                 "(%1, 'Entrada', 'E', 'VE%2', '2026-01-10', '2026-01-10 10:00:00.000', 'P')").arg(900001 + l).arg(l));
    }
    for (int p = 0; p < produtos; ++p) {
        c.execute(QStringLiteral("insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef) values (%1, 'B%1', 'Produto %1', 'UN', 'G', '01')")
                      .arg(500001 + p));
        for (int l = 0; l < kLocais; ++l) {
            // The stock row and the item below get the same quantity, from 1 to 7: p = 9 gives 1 +
            // 2 = 3.
            c.execute(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('VE%1', %2, '', %3)").arg(l).arg(500001 + p).arg(1 + p % 7));
            c.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (%1, %2, %3, 5, 0)")
                          .arg(900001 + l).arg(500001 + p).arg(1 + p % 7));
        }
    }
    t.commit();
    // Set only after the commit, so a fill that throws is tried again by the next call.
    feitos = produtos;
}

void valorPorLocal(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararEstoque(TamanhoDaBancada(2000, 5));
    pd::TOpcoesDoResumido o;
    o.Data = QDate(2026, 1, 31);
    for (auto _ : estado) {
        const auto linhas = pd::LerResumido(ModuloDados->Empresa, pd::TVarianteDoResumido::PorLocal, o, {});
        if (linhas.empty())
            estado.SkipWithError("no pages");
        benchmark::DoNotOptimize(linhas.size());
    }
}

void agrupadoPorLocal(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararEstoque(TamanhoDaBancada(2000, 5));
    // Midnight of 1 February with the strict < below takes in the whole of 31 January, the date
    // given to the report.
    const QDateTime data(QDate(2026, 2, 1), QTime(0, 0));
    // Answers the same date whatever name is asked, which is enough because :D is the statement's
    // one parameter.
    const db::ParamLookup p = [&](const QString &) { return QVariant(data); };
    for (auto _ : estado) {
        const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral(
            "select e.LOCAL, sum(coalesce(m.Q, 0)) from ESTOQUE e left outer join\n"
            "  (select Local, Produto, sum(Qtde) as Q from MovEstoque where Data < :D group by Local, Produto) m\n"
            "  on m.Local = e.LOCAL and m.Produto = e.NUMREF group by e.LOCAL"), p, 0);
        benchmark::DoNotOptimize(r.rows.size());
    }
}

}

void RegistrarBenchmarksDoValorDoEstoque()
{
    RegistrarComPiso("Estoque/ValorResumidoPorLocal20000Linhas", valorPorLocal, agrupadoPorLocal);
}
