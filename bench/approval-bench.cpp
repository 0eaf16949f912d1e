// A quote of 200 items approved into a sales order through the order editor and saved, beside
// the same order rows inserted by the engine in one transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/tsql/Functions.h"
#include "sales/AprovacaoOrcamento.h"
#include "sales/EdicaoPedVenda.h"

#include "platform/db/Field.h"

#include <QFile>

#include <sqlite3.h>

namespace aprovacaobench {

using namespace bench_documento;

constexpr int kOrcamento = 7001;

void executar(const QString &sql)
{
    // Works on whatever module the global ModuloDados points to, so a TConexaoDoDocumento must be
    // alive when this is called.
    ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa);
}

// The quote under analysis again, with its items written once; its products and their
// category made again at every call, since a figure run in between may have changed them.
void prepararOrcamento(int itens)
{
    // Static because the server folder is also one for the whole process: the benchmark function
    // may be entered several times, and a second pass would insert customer 70 and quote 7001
    // again.
    static bool feito = false;
    if (!feito) {
        ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (70, 'Cliente da bancada')"), false,
                                 &ModuloDados->Geral);
        // Each item is 2 units at 3, so the header's totals are 6 times the items: 200 items give
        // 1200, the value the floor's statements carry.
        executar(QStringLiteral("insert into [Orçamento] (NUMORC, CLIENTE, OPERACAO, LOCAL, DATAEMI, SITORC, BASEVENC, TOTITENS, "
                                "VALORLCTO, VALOR, DATAVENC) values (%1, 70, 'V1', '001', getdate(), 'E', '1', %2, %2, %2, getdate())")
                     .arg(kOrcamento)
                     .arg(6.0 * itens));
        for (int i = 0; i < itens; ++i)
            executar(QStringLiteral("insert into [Orçamentoit] (NUMORC, NUMREF, QTDE, VALORVENDA) values (%1, %2, 2, 3)")
                         .arg(kOrcamento)
                         .arg(i + 1));
        feito = true;
    }
    // the order takes each product's category, as the approval does
    executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) select 'X', 'Vendas da bancada' "
                            "where not exists (select 1 from EVENTO where CONTAEV = 'X')"));
    for (int i = 0; i < itens; ++i) {
        executar(QStringLiteral("insert into REF (NUMREF, IDENT, CONTAEV) select %1, 'Produto %1', 'X' "
                                "where not exists (select 1 from REF where NUMREF = %1)")
                     .arg(i + 1));
        // The insert above skips a product that already exists, which may hold another category,
        // so the category is set here in either case.
        executar(QStringLiteral("update REF set CONTAEV = 'X' where NUMREF = %1").arg(i + 1));
    }
    // Every approval has to start from the same state; the floor, too, leaves this row at 'A'.
    executar(QStringLiteral("update [Orçamento] set SITORC='E' where NUMORC=%1").arg(kOrcamento));
}

// Times filling the order from the quote and saving it. Putting the quote back and reopening the
// list happen with the clock stopped.
void medidaDaAprovacao(benchmark::State &estado)
{
    const int itens = TamanhoDaBancada(200, 2);
    // Declared first, so it is destroyed last: the editor and the list below use the module it
    // creates and must be gone before that module is deleted.
    TConexaoDoDocumento conexao;
    prepararOrcamento(itens);
    TEdicaoPedVenda e(nullptr);
    e.Aprovacao = true;
    db::Dataset lista(QStringLiteral("qryOrcamento"));
    lista.setConnection(&ModuloDados->Empresa);
    lista.setLockType(db::LockType::ReadOnly);
    lista.beforeOpen.set([](db::Dataset &x) { ModuloDados->DoBeforeOpen(x); });
    lista.setSql(sales::SqlDaAprovacaoDeOrcamentos(QStringLiteral("[Orçamento] = %1").arg(kOrcamento), QString(), false));
    const QDate hoje = ModuloDados->ObterDataServidor();
    for (auto _ : estado) {
        estado.PauseTiming();
        prepararOrcamento(itens);
        // Closed and opened again so that each round reads the quote as just restored, not the
        // rows of the round before.
        lista.close();
        // The quote is dated with the server's clock when first inserted. A day either side (the
        // 9th to the 11th for a quote of the 10th) still finds it if midnight passes in between.
        lista.paramByName(QStringLiteral("DATAINI")).setValue(hoje.addDays(-1));
        lista.paramByName(QStringLiteral("DATAFIN")).setValue(hoje.addDays(1));
        lista.open();
        estado.ResumeTiming();
        sales::PreencherPedidoDoOrcamento(e, lista, hoje);
        // One cost row carries the order's whole value, 6 x 200 = 1200, matching the floor's
        // single PEDVENDACC row.
        e.qryPedvendaCC.append();
        e.qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("1"));
        e.qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).setValue(6.0 * itens);
        e.qryPedvendaCC.post();
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        // The save reports through `mensagem`: any text ends the figure as an error, so that a
        // refused save is not read as a quick one.
        if (!mensagem.isEmpty()) {
            estado.SkipWithError(mensagem.toStdString().c_str());
            break;
        }
    }
}

// The same order rows by the engine: one transaction, the statements prepared once.
void pisoDaAprovacao(benchmark::State &estado)
{
    // The same count as the measured side, or the ratio between the two would compare different
    // work.
    const int itens = TamanhoDaBancada(200, 2);
    // The same static server the measured side uses, so the tables and quote 7001 are in this
    // file.
    const TServidorDoDocumento &s = servidorDoDocumento();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(s.arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // the engine as the program's connections have it: the text collation, and the login the
    // change log's triggers stamp each row with
    db::tsql::installFunctions(db);
    // The name returned is the login used in the server's connection string. SQLITE_STATIC is
    // enough, as the literal outlives the call.
    sqlite3_create_function(
        db, "suser_sname", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context *c, int, sqlite3_value **) { sqlite3_result_text(c, "admin", -1, SQLITE_STATIC); }, nullptr, nullptr);
    sqlite3_stmt *pedido = nullptr, *item = nullptr, *categoria = nullptr, *centro = nullptr, *orcamento = nullptr;
    // The aggregate yields one row even over an empty table, so the first order gets 0 + 1 = 1,
    // and with 41 as the largest number the next gets 42.
    sqlite3_prepare_v2(db, "INSERT INTO PEDVENDA (NUMPED, CLIENTE, DATAEMI, LOCAL, OPERACAO, TOTITENS, VALORLCTO, VALOR, SITPED, Tipo) "
                           "SELECT coalesce(max(NUMPED), 0) + 1, 70, '2026-05-10', '001', 'V1', 1200, 1200, 1200, 'A', 'Comum' FROM PEDVENDA",
                       -1, &pedido, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA, NUMORC, ENTREGA) VALUES (?, ?, 2, 3, 7001, '2026-05-10')",
                       -1, &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO PEDVENDAEV (NUMPED, CONTAEV, VALOR) VALUES (?, 'X', 1200)", -1, &categoria, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO PEDVENDACC (NUMPED, CONTACC, VALOR) VALUES (?, '1', 1200)", -1, &centro, nullptr);
    sqlite3_prepare_v2(db, "UPDATE \"Orçamento\" SET SITORC = 'A' WHERE NUMORC = 7001", -1, &orcamento, nullptr);
    for (auto _ : estado) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_step(pedido);
        sqlite3_reset(pedido);
        sqlite3_stmt *numero = nullptr;
        // Read inside the transaction, after the insert has taken the write lock: no other
        // connection can add an order in between, so the maximum is the order just written.
        sqlite3_prepare_v2(db, "SELECT max(NUMPED) FROM PEDVENDA", -1, &numero, nullptr);
        sqlite3_step(numero);
        const qint64 numped = sqlite3_column_int64(numero, 0);
        sqlite3_finalize(numero);
        for (int i = 0; i < itens; ++i) {
            sqlite3_bind_int64(item, 1, numped);
            sqlite3_bind_int(item, 2, i + 1);
            sqlite3_step(item);
            // SQLite refuses new bindings on a statement that was stepped and not reset, so the
            // reset must come before the next item's binds.
            sqlite3_reset(item);
        }
        // Both statements take the order number as their only parameter, so one loop serves the
        // two.
        for (sqlite3_stmt *d : {categoria, centro}) {
            sqlite3_bind_int64(d, 1, numped);
            sqlite3_step(d);
            sqlite3_reset(d);
        }
        sqlite3_step(orcamento);
        sqlite3_reset(orcamento);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Finalized before the close: sqlite3_close fails and leaves the connection open while a
    // prepared statement remains.
    for (sqlite3_stmt *x : {pedido, item, categoria, centro, orcamento})
        sqlite3_finalize(x);
    sqlite3_close(db);
}

} // namespace aprovacaobench

void RegistrarBenchmarksDaAprovacaoDoOrcamento()
{
    using namespace aprovacaobench;
    // The name stays the same in a tiny run, where both sides take 2 items.
    RegistrarComPiso("AprovacaoOrcamento/Com200Itens", medidaDaAprovacao, pisoDaAprovacao);
}
