// Opening and walking a large dataset beside the engine's own loop on the same file.
#include "bench/Memoria.h"
#include "bench/Piso.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/Procedimentos.h"
#include "platform/settings/Paths.h"
#include "database/BancoNovo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kColunas = 10;

// Rows of the figure; TESSELA_BENCH_LINHAS makes a smaller file (for a profiler's run).
int linhas()
{
    const int n = qEnvironmentVariableIntValue("TESSELA_BENCH_LINHAS");
    return n > 0 ? n : TamanhoDaBancada(1000000, 1000);
}

// A server folder made once by the program's own code, with a table of ten text columns.
struct TArquivo {
    QTemporaryDir dir;
    QString pasta, arquivo, conexao;
    double megabytes = 0;

    TArquivo()
    {
        db::sqlite::registerProvider();
        pasta = dir.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Bench"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta);
        db::Connection c(QStringLiteral("Empresa"));
        c.setConnectionString(conexao);
        c.open();
        QStringList colunas, valores;
        for (int i = 1; i <= kColunas; ++i) {
            colunas.append(QStringLiteral("C%1 varchar(20)").arg(i));
            valores.append(QStringLiteral("printf('%07d', (i * %1 + %2) % 10000000)").arg(7 + i).arg(i));
        }
        c.executeNative(QStringLiteral("CREATE TABLE LINHAS (%1)").arg(colunas.join(u',')));
        c.executeNative(QStringLiteral("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO LINHAS SELECT %2 FROM n; COMMIT")
                            .arg(linhas())
                            .arg(valores.join(u',')));
        c.close();
        arquivo = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Empresa"));
        megabytes = double(QFileInfo(arquivo).size()) / (1 << 20);
    }
};

TArquivo &arquivo()
{
    static TArquivo a;
    return a;
}

// The engine's loop: every value read as text into the text the program holds (a QString).
// Returns the bytes of text read.
qint64 lacoBruto(const QString &arquivo, bool comoQString)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM LINHAS", -1, &st, nullptr);
    qint64 bytes = 0, caracteres = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < kColunas; ++i) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            const int n = sqlite3_column_bytes(st, i);
            bytes += n;
            if (comoQString)
                caracteres += QString::fromUtf8(t, n).size();
            else
                benchmark::DoNotOptimize(t);
        }
    benchmark::DoNotOptimize(caracteres);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bytes;
}

// The dataset's road: open, walk every row and read every field as text.
// The connection is opened beforehand: its login check is not the dataset's work.
double msAbrir = 0, msPercorrer = 0, msFechar = 0;  // of the last run, for the counters

qint64 abrirEPercorrer(db::Connection *c)
{
    QElapsedTimer relogio;
    relogio.start();
    db::Dataset q(QStringLiteral("qryLinhas"));
    // Without a connection the data module routes it, as the windows' datasets are.
    if (c)
        q.setConnection(c);
    else
        ModuloDados->LigarDataSet(q);
    q.setSql(QStringLiteral("select * from LINHAS"));
    q.open();
    msAbrir = double(relogio.nsecsElapsed()) / 1e6;
    std::vector<db::Field *> campos;
    for (int i = 0; i < q.fieldCount(); ++i)
        campos.push_back(&q.field(i));
    qint64 caracteres = 0;
    while (!q.eof()) {
        for (db::Field *f : campos)
            caracteres += f->asString().size();
        q.next();
    }
    msPercorrer = double(relogio.nsecsElapsed()) / 1e6 - msAbrir;
    q.close();
    msFechar = double(relogio.nsecsElapsed()) / 1e6 - msAbrir - msPercorrer;
    return caracteres;
}

void contadores(benchmark::State &estado, const std::function<void()> &estrada, qint64 bytesDeTexto)
{
    estado.counters["linhas"] = linhas();
    estado.counters["arquivo_MB"] = arquivo().megabytes;
    estado.counters["texto_MB"] = double(bytesDeTexto) / (1 << 20);
    const TMemoria m = MemoriaDe(estrada);
    estado.counters["pico_MB"] = m.picoMB;
    estado.counters["faltas_pag"] = m.faltas;
}

void medidaDoDataset(benchmark::State &estado)
{
    const TArquivo &a = arquivo();
    db::Connection c(QStringLiteral("Empresa"));
    c.setConnectionString(a.conexao);
    c.open();
    for (auto _ : estado)
        benchmark::DoNotOptimize(abrirEPercorrer(&c));
    estado.counters["abrir_ms"] = msAbrir;
    estado.counters["percorrer_ms"] = msPercorrer;
    estado.counters["fechar_ms"] = msFechar;
    contadores(estado, [&] { abrirEPercorrer(&c); }, lacoBruto(a.arquivo, false));
}

// The same through the data module connected as the program connects (dictionary, routing of
// the dataset to the company or general database before it opens).
void medidaPeloModulo(benchmark::State &estado)
{
    const TArquivo &a = arquivo();
    QTemporaryDir arquivos;
    DefinirArquivoDoDicionario(QStringLiteral(TESSELA_BENCH_DICIONARIO));
    settings::setConnectionSettingsPath(arquivos.filePath(QStringLiteral("qvr.conexao.ini")));
    database::RegistrarProcedimentos();
    if (!DicionarioIniciado())
        IniciarDicionario();
    GanchosConexao().argumentos = [&a] { return QStringList{a.conexao}; };
    if (IniciarModuloDados(false, QString()) != 0 || !ModuloDados) {
        estado.SkipWithError("o módulo de dados não conectou");
        return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(abrirEPercorrer(nullptr));
    estado.counters["abrir_ms"] = msAbrir;
    estado.counters["percorrer_ms"] = msPercorrer;
    contadores(estado, [&] { abrirEPercorrer(nullptr); }, lacoBruto(a.arquivo, false));
    delete ModuloDados;
    ModuloDados = nullptr;
    GanchosConexao().argumentos = nullptr;
}

void pisoDoDataset(benchmark::State &estado)
{
    const TArquivo &a = arquivo();
    qint64 bytes = 0;
    for (auto _ : estado)
        bytes = lacoBruto(a.arquivo, true);
    contadores(estado, [&] { lacoBruto(a.arquivo, true); }, bytes);
}

} // namespace

void RegistrarBenchmarksDoDataset()
{
    RegistrarComPiso("Dataset/AbrirEPercorrer", medidaDoDataset, pisoDoDataset);
    RegistrarComPiso("Dataset/AbrirEPercorrerPeloModulo", medidaPeloModulo, pisoDoDataset);
    // the engine alone, without making the texts: how much of the floor is Qt's
    benchmark::RegisterBenchmark("Dataset/AbrirEPercorrer/piso-sem-QString", [](benchmark::State &estado) {
        const TArquivo &a = arquivo();
        qint64 bytes = 0;
        for (auto _ : estado)
            bytes = lacoBruto(a.arquivo, false);
        contadores(estado, [&] { lacoBruto(a.arquivo, false); }, bytes);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}
