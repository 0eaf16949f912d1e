// The layout 2.00 invoice text of a sale of 1,000 items: the document's rows read (document,
// branch, recipient, items, their products and CFOPs) and the text built, beside the raw read of
// the same document and items by the engine.
#include "bench/Piso.h"
#include "bench/VendaDaBancada.h"
#include "nfe/v2/ConstrutorNfeV2.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"
#include "platform/ui/RecordingPresenter.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace nfev2bench {

// The number of items Preparar inserts for the sale. The floor reads whatever rows it finds, so
// both sides follow this one count.
int quantos() { return TamanhoDaBancada(1000, 5); }

// The folder has to outlive each connection and engine handle opened on its files, since
// QTemporaryDir removes it when destroyed. Keeping it beside the paths ties the two lifetimes
// together.
struct Servidor {
    QTemporaryDir dir;
    QString conexao, empresa, geral;
};

// A server folder of its own with the sale, made once.
Servidor &servidor()
{
    // A function-local static is initialised on the first call only, so montar and piso work on
    // the same files whichever of them runs first.
    static Servidor s = [] {
        Servidor s;
        const QString pasta = s.dir.filePath(QStringLiteral("servidor"));
        s.conexao = bancada::CriarServidorDaVenda(pasta);
        // The program connects through conexao, while the floor needs plain file paths to open the
        // same two databases with sqlite3 directly.
        s.empresa = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Empresa"));
        s.geral = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Geral"));
        return s;
    }();
    return s;
}

// Members are built in declaration order and before the constructor's body, so ligacao is already
// there when Preparar uses ModuloDados.
struct Conexao {
    ui::RecordingPresenter mensagens;
    bancada::ConexaoDaVenda ligacao{servidor().conexao};
    Conexao()
    {
        // Shared by all instances: both benchmarks make a Conexao, and the library may call a
        // benchmark function several times to settle its iteration count. Without the flag the
        // rows would be inserted again each time. It is set after Preparar, so a preparation that
        // throws is not taken as done.
        static bool feito = false;
        if (!feito) {
            Preparar();
            feito = true;
        }
    }
    static void Preparar()
    {
        bancada::InserirLugaresDaVenda(ModuloDados->Geral);
        // Recipient 10 lives in Geral. The CLIENTE row and the document's CLIENTE column below
        // carry the same 10, which is what joins the sale to this name and address.
        for (const char *sql : {
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, PAIS) values "
                 "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', "
                 "'01310100', 'Brasil')",
             })
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        db::Connection &c = ModuloDados->Empresa;
        // The Empresa rows are committed together. The floor reads through a connection of its
        // own, which sees none of them before the commit.
        c.beginTransaction();
        // The order matters for FILIAL: it is emptied first, so that branch '01' is the only one
        // left when the document refers to it. The text goes through fromUtf8 because column names
        // and values hold accents.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, AmbienteNFe20, "
                 "OptanteSimplesNacional, NumeroNFE) values ('01', 'Tessela Comércio Ltda', '000191', '12345678', '110042490115', 'Rua Augusta', "
                 "'1500', 'Consolação', '01304001', 'São Paulo', 'SP', '2', 'N', 120)",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
                 "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S')",
                 "insert into REF (Numref, Ident, Unidade, Codipi, Origem, EnquadramentoIPI, \"CST_IPISaída\") values "
                 "(1, 'Parafuso sextavado', 'UN', '73181500', '0', '999', '53'), (2, 'Porca sextavada', 'UN', '73181600', '0', '999', '53'), "
                 "(3, 'Arruela lisa', 'UN', '73182200', '0', '999', '53'), (4, 'Rebite', 'UN', '73182300', '0', '999', '53'), "
                 "(5, 'Pino', 'UN', '73182400', '0', '999', '53')",
                 "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, SITPGTO, VALOR, DATAVENC, Respfrete) values "
                 "(1001, 'Venda', '001', '01', '5102', 'NFE', '1', 120, 10, '2025-03-05 14:07:09', 'P', 100, '2025-04-05', '0')",
             })
            c.execute(QString::fromUtf8(sql));
        bancada::InserirItensDaVenda(c, quantos());
        // Runs after the items are inserted, since an update touches only rows that exist by then.
        c.execute(QStringLiteral("update DOCRECIT set Componente = 'N' where NUMINT = 1001"));
        c.commit();
    }
};

// These values repeat the DOCREC row made in Preparar (1001, 'Venda', series '1', branch '01').
// Change one side and the other has to follow, or the request no longer describes the document.
nfe::v2::PedidoNfeV2 Pedido()
{
    nfe::v2::PedidoNfeV2 p;
    p.Numint = 1001;
    p.Tipo = QStringLiteral("Venda");
    p.Serie = QStringLiteral("1");
    p.Filial = QStringLiteral("01");
    return p;
}

// The figure: the rows read through the program's connection, checked and written as text.
void montar(benchmark::State &estado)
{
    // Made before the loop, so connecting and inserting the sale stay out of the figure.
    Conexao conexao;
    qint64 bytes = 0;
    for (auto _ : estado) {
        try {
            // Reading, checking and building are all inside the timed part. An exception from any
            // of them becomes the benchmark's error text, and the loop is left at once.
            const nfe::v2::DadosNfeV2 d = nfe::v2::LerDadosNfeV2(ModuloDados->EmpresaAdm, Pedido());
            nfe::v2::ValidarDados(d, Pedido());
            bytes = nfe::v2::TextoDasLinhas(nfe::v2::MontarXMLNFe(d, Pedido())).toUtf8().size();
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            break;
        }
    }
    // The size of the last text built, set after the loop so that it costs no measured time.
    // 1,536,000 bytes would show as 1500; a failure on the first pass leaves 0.
    estado.counters["xml_KB"] = double(bytes) / 1024;
}

// Copies the value, as SQLite's pointer lasts only until the next step or reset of the statement.
// Numbers come back converted to text. A NULL column gives a null pointer and length 0, hence a
// null QString.
QString Texto(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The floor: the document, its branch and recipient and its items with each item's product read
// by the engine's own loop, every value made a QString.
void piso(benchmark::State &estado)
{
    // Not used by name below, but its constructor makes the rows, so the floor also works when it
    // runs alone.
    Conexao conexao;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(servidor().empresa).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Waits up to 15 seconds for a lock held by another connection instead of failing at once with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 15000);
    // SQL functions belong to a connection and not to the file, so this handle needs its own
    // registration before any statement is prepared.
    db::tsql::installFunctions(db);
    // Attached under the name Geral, which the CADASTRO statement below uses as its prefix. A
    // quote in the path is doubled to stay inside the SQL literal: a folder d'a is written d''a.
    const QByteArray anexo = "ATTACH DATABASE '" + QFile::encodeName(servidor().geral).replace('\'', "''") + "' AS Geral";
    sqlite3_exec(db, anexo.constData(), nullptr, nullptr, nullptr);
    bool falhou = false;
    // Keeps the first error only. After a failure the statement is null and falhou stops the loop
    // before anything is stepped; sqlite3_finalize accepts the null at the end.
    const auto preparar = [db, &estado, &falhou](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK && !falhou) {
            estado.SkipWithError(sqlite3_errmsg(db));
            falhou = true;
        }
        return st;
    };
    sqlite3_stmt *doc = preparar("SELECT * FROM DOCREC WHERE NUMINT = 1001");
    sqlite3_stmt *filial = preparar("SELECT * FROM FILIAL WHERE FILIAL = '01'");
    sqlite3_stmt *cadastro = preparar("SELECT * FROM Geral.CADASTRO WHERE NUMCAD = 10");
    sqlite3_stmt *itens = preparar("SELECT * FROM DOCRECIT WHERE NUMINT = 1001 ORDER BY ID_ITEM");
    sqlite3_stmt *ref = preparar("SELECT * FROM REF WHERE Numref = ?");
    // Steps to the end and resets, so the same prepared statement can run again for the next item
    // or pass.
    const auto linhas = [](sqlite3_stmt *st, QStringList &l) {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                l << Texto(st, i);
        sqlite3_reset(st);
    };
    int lidos = 0;
    for (auto _ : estado) {
        if (falhou)
            break;
        QStringList l;
        linhas(doc, l);
        linhas(filial, l);
        linhas(cadastro, l);
        while (sqlite3_step(itens) == SQLITE_ROW) {
            QStringList item;
            for (int i = 0; i < sqlite3_column_count(itens); ++i)
                item << Texto(itens, i);
            // Column indexes count from 0, so this is the third column of DOCRECIT, and with
            // SELECT * it depends on the table's column order. The bind needs a reset statement,
            // which linhas leaves behind it.
            sqlite3_bind_int64(ref, 1, sqlite3_column_int64(itens, 2));
            linhas(ref, item);
            benchmark::DoNotOptimize(item);
            ++lidos;
        }
        sqlite3_reset(itens);
    }
    // A floor that found no items would look very fast and mean nothing, so it is reported as an
    // error.
    if (!falhou && lidos == 0)
        estado.SkipWithError("o piso não leu os itens");
    // Statements are finalised before the handle, because sqlite3_close refuses to close while one
    // is still open.
    for (sqlite3_stmt *st : {doc, filial, cadastro, itens, ref})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace nfev2bench

void RegistrarBenchmarksDaNotaV2()
{
    RegistrarComPiso("NFe/TextoV2De1000Itens", nfev2bench::montar, nfev2bench::piso);
}
