// Saving a purchase order of 200 items, 12 instalments, 5 categories and 10 cost centres through
// the order editor, beside the same rows inserted by the engine in one transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "CM/pedidos/EdicaoPedido.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Field.h"

#include <QFile>

#include <sqlite3.h>

namespace gravacaodopedidobench {

using namespace bench_documento;

// The amounts below depend on these counts: 200 items of 2 × 3.00 make 1,200.00, and so do 12 ×
// 100.00, 5 × 240.00 and 10 × 120.00. Changing a count means changing its amount too, in the
// editor's rows and in the floor's SQL.
constexpr int kItens = 200, kParcelas = 12, kCategorias = 5, kCentros = 10;

// The figure is the transaction: the checks before it read the supplier and the works, which
// the floor has none of.
class TEditorDoPedido : public TEdicaoPedido {
public:
    TEditorDoPedido() : TEdicaoPedido(nullptr, false, 1) {}
    // Calls the base class's step directly and so passes over the one in TEdicaoPedido; what
    // TEdicaoBase does before saving still runs.
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

void medidaDoPedido(benchmark::State &estado)
{
    database::RegistrarProcedimentosDeNumeracao();
    TConexaoDoDocumento conexao;
    // One editor serves all passes. AbrirNovoregistro starts each of them on a new order, so
    // opening the editor itself is not measured.
    TEditorDoPedido e;
    const QDateTime emissao(QDate(2026, 5, 10), QTime(0, 0));
    // Adds and posts one row of an account and its amount. Categories and cost centres differ only
    // in the dataset and the name of the account column.
    auto linha = [](db::Dataset &d, const char *conta, const QString &codigo, double valor) {
        d.append();
        d.fieldByName(QString::fromLatin1(conta)).setValue(codigo);
        d.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        d.post();
    };
    for (auto _ : estado) {
        estado.PauseTiming();
        e.AbrirNovoregistro();
        for (const auto &[campo, valor] : {std::pair{"DATAEMI", QVariant(emissao)}, std::pair{"ENTREGA", QVariant(emissao)},
                                           std::pair{"LOCAL", QVariant(QStringLiteral("001"))}, std::pair{"FORNECEDOR", QVariant(7)}})
            e.TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(valor);
        for (int i = 0; i < kItens; ++i) {
            e.qryPedidoIT.append();
            e.qryPedidoIT.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
            e.qryPedidoIT.fieldByName(QStringLiteral("Valor")).setValue(3.0);
            e.qryPedidoIT.post();
        }
        // 200 items of 6.00: 1,200.00 in 12 instalments of 100.00, 5 categories and 10 cost centres
        e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        // Clears any instalments already in the list, so that the loop below leaves exactly its
        // own rows and the total stays at 1,200.00.
        while (!e.qryPedidoVC.isEmpty())
            e.qryPedidoVC.remove();
        // Starts at 1 because the first instalment is the VALOR of the order itself. The other
        // eleven fall monthly from 10 June 2026 to 10 April 2027.
        for (int i = 1; i < kParcelas; ++i) {
            e.qryPedidoVC.append();
            e.qryPedidoVC.fieldByName(QStringLiteral("DATAVENC")).setValue(emissao.addMonths(i));
            e.qryPedidoVC.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
            e.qryPedidoVC.post();
        }
        for (int i = 0; i < kCategorias; ++i)
            linha(e.qryPedidoEV, "CONTAEV", QStringLiteral("C%1").arg(i), 240.0);
        for (int i = 0; i < kCentros; ++i)
            linha(e.qryPedidoCC, "CONTACC", QStringLiteral("CC%1").arg(i), 120.0);
        // Only the saving is timed; filling the datasets above is not.
        estado.ResumeTiming();
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        // An empty message is the sign of success; any text is passed on as the benchmark's error.
        if (!mensagem.isEmpty()) {
            estado.SkipWithError(mensagem.toStdString().c_str());
            break;
        }
    }
}

// The same rows by the engine: one transaction, the statements prepared once.
void pisoDoPedido(benchmark::State &estado)
{
    const TServidorDoDocumento &s = servidorDoDocumento();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(s.arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *cabecalho = nullptr, *item = nullptr, *parcela = nullptr, *categoria = nullptr, *centro = nullptr;
    // The fixed values repeat what the editor is given or adds up: supplier 7, place '001', items
    // worth 1,200 and a first instalment of 100.
    sqlite3_prepare_v2(db, "INSERT INTO PEDIDO (NUMPED, Tipo, FORNECEDOR, LOCAL, DATAEMI, ENTREGA, TOTITENS, PAGAR, VALOR, SITPED) "
                           "VALUES (?, 'Estoque', 7, '001', '2026-05-10', '2026-05-10', 1200, 1200, 100, 'A')",
                       -1, &cabecalho, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Pedidoit (NUMPED, QTDE, Valor) VALUES (?, 2, 3)", -1, &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO PEDIDOVC (NUMPED, DATAVENC, VALOR) VALUES (?, ?, 100)", -1, &parcela, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO PEDIDOEV (NUMPED, CONTAEV, VALOR) VALUES (?, ?, 240)", -1, &categoria, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO PEDIDOCC (NUMPED, CONTACC, VALOR) VALUES (?, ?, 120)", -1, &centro, nullptr);
    qint64 numero = 1000000;
    // Binds the order's number and, when given, a second value. The default text is a null
    // QByteArray, so statements with a single parameter skip the second bind. SQLITE_TRANSIENT
    // makes SQLite copy the text, since the binding outlasts the caller's temporary. The reset
    // readies the statement for its next row.
    auto passo = [](sqlite3_stmt *st, qint64 n, const QByteArray &texto = {}) {
        sqlite3_bind_int64(st, 1, n);
        if (!texto.isNull())
            sqlite3_bind_text(st, 2, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    for (auto _ : estado) {
        ++numero;
        // Without an explicit transaction SQLite would commit each insert by itself, and the time
        // would be mostly commits. One pass holds 227 inserts: 1 order, 200 items, 11 instalments,
        // 5 categories and 10 cost centres.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        passo(cabecalho, numero);
        for (int i = 0; i < kItens; ++i)
            passo(item, numero);
        // Runs from 1 for the same reason as in the editor's loop, so both sides write eleven
        // instalment rows with the same dates.
        for (int i = 1; i < kParcelas; ++i)
            passo(parcela, numero, QDate(2026, 5, 10).addMonths(i).toString(Qt::ISODate).toUtf8());
        for (int i = 0; i < kCategorias; ++i)
            passo(categoria, numero, QByteArray("C") + QByteArray::number(i));
        for (int i = 0; i < kCentros; ++i)
            passo(centro, numero, QByteArray("CC") + QByteArray::number(i));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // All five statements are finalised first, as an open one would keep sqlite3_close from
    // closing the database.
    for (sqlite3_stmt *st : {cabecalho, item, parcela, categoria, centro})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace gravacaodopedidobench

void RegistrarBenchmarksDaGravacaoDoPedido()
{
    using namespace gravacaodopedidobench;
    RegistrarComPiso("Pedido/CompraCom200Itens12Parcelas5CategoriasE10Centros", medidaDoPedido, pisoDoPedido);
}
