// Opening the customisation repository on 5,000 routines in 200 folders: the window built, its
// tree loaded folder by folder; the floor reads the same rows raw, once each.
#include "Repositorio/custom/LibAgr.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QTreeWidgetItemIterator>

namespace {

// Its rows carry the marker in their names: only those are taken away and made again.
const QString Marca = QStringLiteral("BenchRepositorio");

// With 25 routines per folder this makes 5,000 routines; the smaller sizes make 4 folders of 3, or
// 12 routines.
int Pastas() { return TamanhoDaBancada(200, 4); }
int RotinasPorPasta() { return TamanhoDaBancada(25, 3); }

// Runs once per process: both bodies call it, and the second call returns at once. The rows can be
// kept because neither body writes to them.
void Preparar()
{
    static bool feito = false;
    if (feito)
        return;
    db::Connection c(QStringLiteral("bench_repositorio"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    // One transaction spans the deletes and all 5,200 inserts, which spares a commit per row.
    db::TransactionGuard t(c);
    // Routines go before folders because they point to them through fkLibAgr.
    c.execute(QStringLiteral("delete from PrgAgr where Nome like '") + Marca + QStringLiteral("%'"));
    c.execute(QStringLiteral("delete from LibAgr where Legenda like '") + Marca + QStringLiteral("%'"));
    // Ten folders at the top, the others under them.
    for (int p = 0; p < Pastas(); ++p) {
        // Folder 137 goes under 'BenchRepositorio 7'. The parent is found by its caption, which
        // works because folders 0 to 9 are inserted first. With only four folders they all stay at
        // the top.
        const QString pai = p < 10 ? QStringLiteral("null")
                                   : QStringLiteral("(select idLibAgr from LibAgr where Legenda='%1 %2')").arg(Marca).arg(p % 10);
        // The two-string arg fills the parent expression and the marker together; the numbers
        // follow. `Ordem` goes up in tens: 10, 20, 30.
        c.execute(QStringLiteral("insert into LibAgr (itemDe, Legenda, Ordem) values (%1, '%2 %3', %4)")
                      .arg(pai, Marca).arg(p).arg(p * 10 + 10));
        // Each insert takes the folder's key from a select on the exact caption, so '1' does not
        // match '12'. A caption not found would insert nothing, and the node count in `abrir`
        // would then fall short.
        for (int r = 0; r < RotinasPorPasta(); ++r)
            c.execute(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Parametros, Ordem, fkLibAgr) "
                                     "select '%1%2_%3', 'Pascal', 'Pascal', 'Ativo', 'Entidade=Frente', %4, idLibAgr "
                                     "from LibAgr where Legenda='%1 %2'")
                          .arg(Marca).arg(p).arg(r).arg(r * 10 + 10));
    }
    t.commit();
    // Set after the commit, so a preparation that threw halfway is tried again on the next call.
    feito = true;
}

void abrir(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    Preparar();
    for (auto _ : estado) {
        // A new window for each iteration, so construction, loading and destruction are all timed.
        TLibAgr janela(nullptr);
        janela.Iniciar(0);
        int nos = 0;
        for (QTreeWidgetItemIterator it(janela.tvLibAgr); *it; ++it)
            ++nos;
        // Folders count as nodes too: 200 x (25 + 1) = 5,200. It is a minimum, because the tables
        // may hold other folders and routines besides these.
        if (nos < Pastas() * (RotinasPorPasta() + 1))
            estado.SkipWithError("the tree does not hold the folders and routines");
    }
}

void lerAsLinhas(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    Preparar();
    for (auto _ : estado) {
        int linhas = 0;
        // Two flat reads, with no nesting of routines into folders.
        for (const QString &sql : {QStringLiteral("select idLibAgr, itemDe, Legenda, Ordem from LibAgr order by Ordem"),
                                   QStringLiteral("select idPrgAgr, fkLibAgr, Nome, Ordem, Parametros, Tipo, Status, Linguagem "
                                                  "from PrgAgr where Tipo not in ('Gatilho','Cálculo','Validação','Propagação') "
                                                  "order by Ordem")}) {
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(sql);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                // Column 2 is the caption in the first statement and the name in the second;
                // reading it as text forces each row to be fetched.
                benchmark::DoNotOptimize(q.field(2).asString());
                ++linhas;
            }
        }
        benchmark::DoNotOptimize(linhas);
    }
}

}

void RegistrarBenchmarksDoRepositorio()
{
    // The larger sizes are the ones in the name; a run with the smaller ones keeps it.
    RegistrarComPiso("Repositorio/AbrirCom5000RotinasEm200Pastas", abrir, lerAsLinhas);
}
