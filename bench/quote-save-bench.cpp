// Saving a sales quote of 200 items, 12 instalments and 3 sellers through the quote editor,
// beside the same rows inserted by the engine in one transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/tsql/Functions.h"
#include "sales/EdicaoOrcamento.h"

#include <QFile>

#include <string>
#include <sqlite3.h>

namespace gravacaodoorcamentobench {

// Saves equal quotes by two routes: items of 2 units at 3.00, instalments a month apart and
// sellers numbered from 1. medidaDoOrcamento fills one editor, reused across turns, with the clock
// paused and times GravarRegistro alone. pisoDoOrcamento writes through its own SQLite handle: the
// head first, then its number read back, then the child rows that carry it. kParcelas includes the
// instalment held in the head, so both routes add kParcelas - 1 child rows.
constexpr int kParcelas = 12;
constexpr int kVendedores = 3;

using namespace bench_documento;

// The figure is the transaction: the checks before it, which ask the operator about the
// customer's credit, are left out as the floor has none.
class TOrcamentoDaBancada : public TEdicaoOrcamento {
public:
    TOrcamentoDaBancada() : TEdicaoOrcamento(nullptr, QStringLiteral("Atendimento"), sales::ModoEdicao) {}
    // The qualified call passes over TEdicaoOrcamento's version and still runs TEdicaoBase's, so
    // whatever the base does at this point remains in the figure.
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

void medidaDoOrcamento(benchmark::State &estado)
{
    const int itens = TamanhoDaBancada(200, 2);
    TConexaoDoDocumento conexao;
    // Declared after the connection, so it is destroyed while the connection still exists.
    TOrcamentoDaBancada e;
    const QDateTime emissao(QDate(2026, 5, 10), QTime(0, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        e.AbrirNovoregistro();
        // Stays in force while the rows are appended and is undone by ReabilitarAgregados before
        // the clock restarts; the totals are set by hand below.
        e.DesabilitarAgregados();
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(emissao);
        e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        e.TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).setValue(QStringLiteral("V1"));
        // Each item is worth 2 × 3.00 = 6, so 200 items make 1,200.
        e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(6.0 * itens);
        e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).setValue(6.0 * itens);
        // The head carries the first instalment only: 1,200 / 12 = 100.
        e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(6.0 * itens / kParcelas);
        for (int i = 0; i < itens; ++i) {
            e.qryItens.append();
            e.qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(i + 1);
            e.qryItens.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
            e.qryItens.fieldByName(QStringLiteral("VALORVENDA")).setValue(3.0);
            e.qryItens.post();
        }
        // Starts at 1 because the head already holds instalment one. The eleven rows fall due from
        // 2026-06-10 to 2027-04-10, and 100 + 11 × 100 gives back the 1,200.
        for (int i = 1; i < kParcelas; ++i) {
            e.qryParcelas.append();
            e.qryParcelas.fieldByName(QStringLiteral("DATAVENC")).setValue(emissao.addMonths(i));
            e.qryParcelas.fieldByName(QStringLiteral("VALOR")).setValue(6.0 * itens / kParcelas);
            e.qryParcelas.post();
        }
        for (int i = 0; i < kVendedores; ++i) {
            e.qryVendedores.append();
            e.qryVendedores.fieldByName(QStringLiteral("Vendedor")).setValue(i + 1);
            e.qryVendedores.post();
        }
        e.ReabilitarAgregados(true);
        estado.ResumeTiming();
        QString mensagem;
        int chave = 0;
        // Failure comes back as text in `mensagem`, so an empty message is what marks a saved
        // quote.
        e.GravarRegistro(false, mensagem, &chave, true);
        if (!mensagem.isEmpty()) {
            estado.SkipWithError(mensagem.toStdString().c_str());
            break;
        }
    }
}

// The same rows by the engine: one transaction, the statements prepared once.
void pisoDoOrcamento(benchmark::State &estado)
{
    const int itens = TamanhoDaBancada(200, 2);
    const TServidorDoDocumento &s = servidorDoDocumento();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(s.arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // the engine as the program's connections have it: the text collation, and the login the
    // change log's triggers stamp each row with
    db::tsql::installFunctions(db);
    // Functions belong to one SQLite handle, so this one needs its own registration, and before
    // the first insert fires a trigger. SQLITE_STATIC fits because the returned literal lives as
    // long as the program.
    sqlite3_create_function(
        db, "suser_sname", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context *c, int, sqlite3_value **) { sqlite3_result_text(c, "admin", -1, SQLITE_STATIC); }, nullptr, nullptr);
    sqlite3_stmt *orcamento = nullptr, *item = nullptr, *parcela = nullptr, *vendedor = nullptr;
    // Number and row come from one statement. An aggregate without grouping yields a row even on
    // an empty table, where coalesce turns the null into 0 and the first quote gets number 1. The
    // amounts are those of 200 items: 200 × 6 = 1,200, and 1,200 / 12 = 100.
    sqlite3_prepare_v2(db, "INSERT INTO \"Orçamento\" (NUMORC, DATAEMI, LOCAL, OPERACAO, TOTITENS, VALORLCTO, VALOR, SITORC) "
                           "SELECT coalesce(max(NUMORC), 0) + 1, '2026-05-10', '001', 'V1', 1200, 1200, 100, 'E' FROM \"Orçamento\"",
                       -1, &orcamento, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO \"Orçamentoit\" (NUMORC, NUMREF, QTDE, VALORVENDA, Ordem, Item) VALUES (?, ?, 2, 3, ?, ?)", -1, &item,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO \"OrçamentoVC\" (NUMORC, DATAVENC, VALOR) VALUES (?, ?, 100)", -1, &parcela, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO \"OrçamentoVnd\" (NUMORC, Vendedor, \"Função\") VALUES (?, ?, 'Vendedor')", -1, &vendedor, nullptr);
    for (auto _ : estado) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_step(orcamento);
        sqlite3_reset(orcamento);
        sqlite3_stmt *numero = nullptr;
        // Runs inside the open transaction, after the head's insert, so the maximum is the number
        // just given. The child rows below all need it.
        sqlite3_prepare_v2(db, "SELECT max(NUMORC) FROM \"Orçamento\"", -1, &numero, nullptr);
        sqlite3_step(numero);
        const qint64 numorc = sqlite3_column_int64(numero, 0);
        sqlite3_finalize(numero);
        for (int i = 0; i < itens; ++i) {
            sqlite3_bind_int64(item, 1, numorc);
            sqlite3_bind_int(item, 2, i + 1);
            // Order and item number both follow the product number, counting from 1.
            sqlite3_bind_int(item, 3, i + 1);
            sqlite3_bind_int(item, 4, i + 1);
            sqlite3_step(item);
            sqlite3_reset(item);
        }
        for (int i = 1; i < kParcelas; ++i) {
            // Adds months to the same issue date as the editor's side, so i = 1 gives 2026-06-10.
            const QByteArray vencimento = QDate(2026, 5, 10).addMonths(i).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_int64(parcela, 1, numorc);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the
            // life of this turn's byte array.
            sqlite3_bind_text(parcela, 2, vencimento.constData(), int(vencimento.size()), SQLITE_TRANSIENT);
            sqlite3_step(parcela);
            sqlite3_reset(parcela);
        }
        for (int i = 0; i < kVendedores; ++i) {
            sqlite3_bind_int64(vendedor, 1, numorc);
            sqlite3_bind_int(vendedor, 2, i + 1);
            sqlite3_step(vendedor);
            sqlite3_reset(vendedor);
        }
        // Head, items, instalments and sellers become permanent together, at the cost of one
        // commit per quote.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Finalised before the close, which fails while prepared statements remain on the handle.
    for (sqlite3_stmt *s : {orcamento, item, parcela, vendedor})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace gravacaodoorcamentobench

void RegistrarBenchmarksDaGravacaoDoOrcamento()
{
    using namespace gravacaodoorcamentobench;
    RegistrarComPiso("Orcamento/Com200ItensE12ParcelasE3Vendedores", medidaDoOrcamento, pisoDoOrcamento);
}
