// Saving a sale of 100 or 200 items and 12 instalments through the financial document editor,
// beside the same rows inserted by the engine in one transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/ui/RecordingPresenter.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <sqlite3.h>

namespace gravacaododocumentobench {

// Both sides use this count. Twelve instalments of 100 add up to the document's value of 1200, so
// a change here also has to reach VALORLCTO in the measure, the literal 1200 in the floor's SQL,
// and the "E12Parcelas" written by hand in the registered name.
constexpr int kParcelas = 12;

using namespace bench_documento;

// The figure is the transaction: the checks before it, which ask the operator and read other
// tables, are left out as the floor has none.
class TEditorDaVenda : public TEdicaoDocFinanceiro {
public:
    TEditorDaVenda() : TEdicaoDocFinanceiro(nullptr, 14, 1, QStringLiteral("DOCREC")) {}
    // The qualified call goes straight to TEdicaoBase and so jumps over whatever
    // TEdicaoDocFinanceiro does at this step.
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

// One editor serves all iterations, and only GravarRegistro is timed. The connection is declared
// before the editor, so the editor is destroyed first, while the connection still exists.
void medidaDaVenda(benchmark::State &estado, int kItens)
{
    TConexaoDoDocumento conexao;
    TEditorDaVenda e;
    db::Dataset &itens = *e.Conjunto(QStringLiteral("qryDocrecit"));
    db::Dataset &parcelas = *e.Conjunto(QStringLiteral("qryDocrecvc"));
    const QDateTime emissao(QDate(2026, 5, 10), QTime(0, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        e.AbrirNovoregistro();
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(emissao);
        e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).setValue(1200.0);
        for (int i = 0; i < kItens; ++i) {
            itens.append();
            itens.fieldByName(QStringLiteral("NUMREF")).setValue(i + 1);
            itens.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
            itens.fieldByName(QStringLiteral("VALOR")).setValue(3.0);
            itens.post();
        }
        for (int i = 0; i < kParcelas; ++i) {
            parcelas.append();
            // Due dates run monthly from the issue date: i = 0 gives 10 June 2026 and i = 11 gives
            // 10 May 2027, the same dates the floor binds.
            parcelas.fieldByName(QStringLiteral("DATAVENC")).setValue(emissao.addMonths(i + 1));
            parcelas.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
            parcelas.post();
        }
        estado.ResumeTiming();
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        // A text left in mensagem is taken as a failed save. SkipWithError does not leave the loop
        // by itself, hence the break.
        if (!mensagem.isEmpty()) {
            estado.SkipWithError(mensagem.toStdString().c_str());
            break;
        }
    }
}

// The same rows by the engine: one transaction, the statements prepared once.
void pisoDaVenda(benchmark::State &estado, int kItens)
{
    const TServidorDoDocumento &s = servidorDoDocumento();
    sqlite3 *db = nullptr;
    // A second, direct connection to the same database file the editor saves to. Without
    // SQLITE_OPEN_CREATE, a wrong path is not turned into a new empty database.
    sqlite3_open_v2(QFile::encodeName(s.arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *documento = nullptr, *item = nullptr, *parcela = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO DOCREC (Tipo, DATAEMI, VALORLCTO, SITPGTO, TIPMOV) VALUES ('Venda', '2026-05-10', 1200, 'P', 'S')",
                       -1, &documento, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) VALUES (?, ?, 2, 3)", -1, &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) VALUES (?, ?, 100, 'P')", -1, &parcela, nullptr);
    for (auto _ : estado) {
        // Without an explicit transaction SQLite would commit each insert by itself: for 200 items
        // that is 1 + 200 + 12 = 213 commits instead of one.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_step(documento);
        sqlite3_reset(documento);
        // Read before the items go in, since each later insert into a rowid table replaces this
        // value. It becomes the NUMINT of every item and instalment of the sale.
        const qint64 numint = sqlite3_last_insert_rowid(db);
        for (int i = 0; i < kItens; ++i) {
            sqlite3_bind_int64(item, 1, numint);
            sqlite3_bind_int(item, 2, i + 1);
            sqlite3_step(item);
            // The reset ends the execution and lets the next pass bind new values; a statement
            // that has been stepped refuses new bindings until then.
            sqlite3_reset(item);
        }
        for (int i = 0; i < kParcelas; ++i) {
            const QByteArray vencimento = QDate(2026, 5, 10).addMonths(i + 1).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_int64(parcela, 1, numint);
            // SQLITE_TRANSIENT makes SQLite copy the text at once, because vencimento is destroyed
            // at the end of this pass while the binding stays.
            sqlite3_bind_text(parcela, 2, vencimento.constData(), int(vencimento.size()), SQLITE_TRANSIENT);
            sqlite3_step(parcela);
            sqlite3_reset(parcela);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements are finalized before the close: sqlite3_close refuses to close a connection that
    // still has unfinalized ones.
    sqlite3_finalize(documento);
    sqlite3_finalize(item);
    sqlite3_finalize(parcela);
    sqlite3_close(db);
}

} // namespace gravacaododocumentobench

void RegistrarBenchmarksDaGravacaoDoDocumento()
{
    using namespace gravacaododocumentobench;
    // The lambdas take n by value, so each keeps its own size after the loop has moved on.
    for (const int n : {100, 200})
        RegistrarComPiso("Documento/VendaCom" + std::to_string(n) + "ItensE12Parcelas",
                         [n](benchmark::State &e) { medidaDaVenda(e, n); }, [n](benchmark::State &e) { pisoDaVenda(e, n); });
}
