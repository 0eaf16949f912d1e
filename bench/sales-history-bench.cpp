// The change history of a sales order with 1,000 logged changes of its items, prepared as the
// history window lists it (`HistoricoDoDocumento`); the floor reads the same log rows raw.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "sales/HistoricoDeVendas.h"

namespace {

// Links the order, its items and the log rows of those items. Both bodies read by it, so
// preparation and reading must use the same number.
constexpr int kPedidoDoHistorico = 9901;

// Ten items, each changed in turn; made again whenever another figure left the order otherwise.
int PrepararHistorico(int alteracoes)
{
    db::Connection c(QStringLiteral("bench_historico"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    // Counts the logged updates of the items the order has now. It is used twice: first to see
    // whether the order can be reused, then to tell the caller what was really logged.
    const auto contar = [&c] {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) from RegTab where Tabela = 'PEDVENDAIT' and Operacao = 'U' and idTabela in "
                                "(select Id_item from PEDVENDAIT where NUMPED = %1)")
                     .arg(kPedidoDoHistorico));
        q.open();
        return q.field(0).asInteger();
    };
    // A log that already has the right number of updates is kept; any other number leads to a
    // rebuild.
    if (contar() == alteracoes)
        return alteracoes;
    // Items, then the order, then the log. The log is cleared last so that whatever the two
    // deletes record goes as well.
    c.execute(QStringLiteral("delete from PEDVENDAIT where NUMPED = %1").arg(kPedidoDoHistorico));
    c.execute(QStringLiteral("delete from PEDVENDA where NUMPED = %1").arg(kPedidoDoHistorico));
    c.execute(QStringLiteral("delete from RegTab where Tabela in ('PEDVENDA', 'PEDVENDAIT')"));
    db::TransactionGuard t(c);
    c.execute(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (%1, 1, 'A')").arg(kPedidoDoHistorico));
    // The items start with a quantity of 1 and are inserted in a row, so their keys follow one
    // another. The updates below rely on that.
    for (int i = 0; i < 10; ++i)
        c.execute(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (%1, %2, 1)").arg(kPedidoDoHistorico).arg(i + 1));
    // Nothing here inserts into RegTab; the log rows must come from these updates. The quantity i
    // + 2 differs from the previous one each time: the first item goes from 1 to 2, then 12, then
    // 22. For i = 13 the fourth item is set to 15.
    for (int i = 0; i < alteracoes; ++i)
        c.execute(QStringLiteral("update PEDVENDAIT set QTDE = %1 where Id_item = (select min(Id_item) + %2 from PEDVENDAIT where NUMPED = %3)")
                      .arg(i + 2)
                      .arg(i % 10)
                      .arg(kPedidoDoHistorico));
    t.commit();
    // a second apart per round of the ten items, as an operator's changes come
    c.execute(QStringLiteral("update RegTab set Data = DATEADD(second, ID, '2026-01-01') where Tabela in ('PEDVENDA', 'PEDVENDAIT')"));
    // Counted again rather than assumed, so updates that left no log row show up in the caller's
    // comparison.
    return contar();
}

void historico(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int alteracoes = TamanhoDaBancada(1000, 10);
    // Checked before the loop, so a database that logs nothing is reported as such and not as a
    // fault of the listing.
    if (PrepararHistorico(alteracoes) != alteracoes) {
        estado.SkipWithError("the order's changes were not logged");
        return;
    }
    for (auto _ : estado) {
        const auto h = sales::HistoricoDoDocumento(sales::TabelasDoHistoricoDoPedVenda(), kPedidoDoHistorico);
        // A minimum and not an exact count, because the history may also list other changes, such
        // as the insertion of the order and its items.
        if (int(h.size()) < alteracoes)
            estado.SkipWithError("the history did not list every change");
    }
}

void lerRegistros(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int alteracoes = TamanhoDaBancada(1000, 10);
    // The returned count is not looked at here; the row check inside the loop covers a short log.
    PrepararHistorico(alteracoes);
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        // The items' inserts are not filtered out by operation, so more rows than updates may come
        // back. The coalesce takes whichever of the two text columns is filled.
        q.setSql(QStringLiteral("select ID, Data, Operador, Operacao, Campo, idTabela, coalesce(ValorEmString, ValorEmTexto), ValorEmBinario "
                                "from RegTab where Tabela = 'PEDVENDAIT' and idTabela in (select Id_item from PEDVENDAIT where NUMPED = %1) "
                                "order by ID")
                     .arg(kPedidoDoHistorico));
        q.open();
        int linhas = 0;
        QVariantList valores;
        // Keeping the value of each column makes the floor fetch whole rows, not merely step over
        // them.
        for (; !q.eof(); q.next(), ++linhas)
            for (int i = 0; i < q.fieldCount(); ++i)
                valores << q.field(i).value();
        if (linhas < alteracoes)
            estado.SkipWithError("the floor did not read the log");
        benchmark::DoNotOptimize(valores);
    }
}

}

void RegistrarBenchmarksDoHistoricoDeVendas()
{
    // The listing and its floor share the order and the log, so either can run first.
    RegistrarComPiso("Vendas/HistoricoDeUmPedidoComMilAlteracoes", historico, lerRegistros);
}
