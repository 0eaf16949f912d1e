// A requisition of 300 authorised lines, each product with three agreement suppliers, turned
// into a quotation map by the map service, beside the same rows inserted by the engine in one
// transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "CM/mapas/MapaCotacao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"

#include <QFile>

#include <sqlite3.h>

namespace mapadecotacaobench {

using namespace bench_documento;

// Turns the same products, from kPrimeiroProduto on, into a quotation map by two routes.
// prepararProdutos seeds them once with suppliers 701 to 703; medidaDoMapa then adds a new
// requisition per turn with the clock paused and times only GerarMapaDaRequisicao. pisoDoMapa
// opens the database file with its own SQLite handle and writes one head, a row per product and
// three proposals per row: 1 + 300 + 900 = 1,201 rows at 300 products.
constexpr int kPrimeiroProduto = 700001, kFornecedores = 3;

int itens() { return TamanhoDaBancada(300, 3); }

// The products and their agreements, once per server.
void prepararProdutos()
{
    static bool feito = false;
    if (feito)
        return;
    db::Connection &c = ModuloDados->Empresa;
    for (int i = 0; i < itens(); ++i) {
        const int produto = kPrimeiroProduto + i;
        c.execute(QStringLiteral("insert into REF (Numref, Ident) values (%1, 'Produto %1')").arg(produto));
        // The floor binds the same 700 + f, so the two maps name the same suppliers.
        for (int f = 1; f <= kFornecedores; ++f)
            c.execute(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, SITUACAO) values (%1, %2, 'A')").arg(produto).arg(700 + f));
    }
    feito = true;
}

void medidaDoMapa(benchmark::State &estado)
{
    database::RegistrarProcedimentosDeNumeracao();
    database::RegistrarProcedimentosDasCompras();
    TConexaoDoDocumento conexao;
    prepararProdutos();
    cm::TMapaCotacao mapas(ModuloDados->Empresa);
    // Static because the library may call this function several times while choosing its number of
    // turns; a local counter would start again at a requisition number already in the table.
    static int requisicao = 700000;
    for (auto _ : estado) {
        estado.PauseTiming();
        ++requisicao;
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Status) values (%1, '2026-05-01', '001', 'A')")
                                         .arg(requisicao));
        // Takes its lines straight from the seeded range, whose end is inclusive: 300 products
        // stop at 700300. Each line is authorised and asks for 5 units, the quantity the floor
        // writes.
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Número\", Produto, Qtde, Autorizado)\n"
                                                       "select %1, Numref, 5, 'S' from REF where Numref between %2 and %3")
                                         .arg(requisicao).arg(kPrimeiroProduto).arg(kPrimeiroProduto + itens() - 1));
        estado.ResumeTiming();
        // A map number is positive, so zero or less is taken as failure and ends the run.
        if (mapas.GerarMapaDaRequisicao(requisicao) <= 0) {
            estado.SkipWithError("no map was made");
            break;
        }
    }
}

// The same rows by the engine: one transaction, the statements prepared once.
void pisoDoMapa(benchmark::State &estado)
{
    const TServidorDoDocumento &s = servidorDoDocumento();
    sqlite3 *db = nullptr;
    // Without the create flag, a missing file is an error and not a new, empty database.
    sqlite3_open_v2(QFile::encodeName(s.arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *mapa = nullptr, *item = nullptr, *proposta = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MAPCOT (NUMMAP, Tipo, DATINIMAP, LOCAL) VALUES (?, 'Comum', '2026-05-01', '001')", -1, &mapa, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO MapcotIt (NUMMAP, NUMREF, QTDE, SITAUT) VALUES (?, ?, 5, 'N')", -1, &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO MapcotSI (NUMMAPIT, FORNECEDOR, \"Qtde disponível\", VENCEDOR) VALUES (?, ?, 5, 'N')", -1, &proposta,
                       nullptr);
    qint64 numero = 9000000;
    for (auto _ : estado) {
        ++numero;
        // A single transaction around all the rows means one commit per map, not one per insert.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(mapa, 1, numero);
        sqlite3_step(mapa);
        // A stepped statement has to be reset before it can be bound and run again.
        sqlite3_reset(mapa);
        for (int i = 0; i < itens(); ++i) {
            sqlite3_bind_int64(item, 1, numero);
            sqlite3_bind_int64(item, 2, kPrimeiroProduto + i);
            sqlite3_step(item);
            sqlite3_reset(item);
            // Read before the proposals go in, because each of their inserts changes the last row
            // id. This is the key that ties the three proposals to their item.
            const sqlite3_int64 chave = sqlite3_last_insert_rowid(db);
            for (int f = 1; f <= kFornecedores; ++f) {
                sqlite3_bind_int64(proposta, 1, chave);
                sqlite3_bind_int64(proposta, 2, 700 + f);
                sqlite3_step(proposta);
                sqlite3_reset(proposta);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements go before the handle: sqlite3_close refuses to close a connection that still has
    // unfinalised ones.
    for (sqlite3_stmt *st : {mapa, item, proposta})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace mapadecotacaobench

void RegistrarBenchmarksDoMapaDeCotacao()
{
    using namespace mapadecotacaobench;
    RegistrarComPiso("MapaDeCotacao/Requisicao300ItensTresFornecedores", medidaDoMapa, pisoDoMapa);
}
