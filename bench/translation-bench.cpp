// Translation of the program's statements, first time and repeated, beside the engine's own
// preparation of the translated text on the same handle.
#include "bench/Piso.h"
#include "database/BancoNovo.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Translator.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <sqlite3.h>

namespace {

constexpr int kPorRodada = 100;  // statements translated per iteration

// A company server made by the program, with tables of the size the modules use.
struct Servidor {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> c;
    QStringList comandos;
    QStringList traduzidos;  // each statement's text as the engine prepares it

    Servidor()
    {
        const QString pasta = QDir(dir.path()).filePath(QStringLiteral("srv"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Bancada Ltda"));
        c = std::make_unique<db::Connection>(QStringLiteral("Bancada"));
        c->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha")
                                   .arg(pasta));
        c->open();
        // the company's and the general database's own tables, as the modules read them
        comandos = {
            QStringLiteral("select d.NumInt, d.Valor, d.DataVenc, c.NomeCad from docpag d inner join Geral..cadastro c on c.numcad = d.fornecedor "
                           "where d.datavenc between :Inicio and :Fim and isnull(d.SitAutQui, 'N') <> 'S' order by d.datavenc"),
            QStringLiteral("select count(*), sum(valor) from DOCPAG where historico like 'A%' and serdoc = :C and convert(varchar(10), "
                           "datavenc, 103) <> ''"),
            QStringLiteral("update docpag set SITAUTQUI = 'S', historico = upper(serdoc) where numint = :NumInt"),
            QStringLiteral("insert into docpag (fornecedor, datavenc, valor, historico, serdoc) values (:F, getdate(), 10.5, 'x', 'y')"),
            QStringLiteral("select top 10 nomecad, cidade from Geral..cadastro where inativo = 'N' and InscriçãoMunicipal is null "
                           "and nomecad like :Nome + '%'"),
        };
        for (const QString &sql : comandos) {
            traduzidos << traduzido(sql);
            // a statement the schema no longer takes would leave the floor nothing to prepare
            if (traduzidos.last().isEmpty())
                throw std::runtime_error("statement not prepared: " + sql.toStdString());
        }
    }

    // What the engine prepares for a statement: the first statement of its translation, the
    // one Session::prepare hands to the engine.
    QString traduzido(const QString &tsql)
    {
        for (const db::tsql::Statement &st : db::sqlite::translate(*c, tsql))
            if (st.kind == db::tsql::Statement::Kind::Sql)
                return st.sql;
        return {};
    }
};

Servidor &servidor()
{
    static Servidor s;
    return s;
}

void primeiraTraducao(benchmark::State &estado)
{
    Servidor &s = servidor();
    static quint64 serie = 0;
    const auto antes = db::tsql::cacheStatistics();
    for (auto _ : estado)
        for (int i = 0; i < kPorRodada; ++i)
            // another text each time: never in the cache
            s.c->session().prepare(*s.c, s.comandos[i % s.comandos.size()] + QStringLiteral(" -- %1").arg(++serie));
    const auto depois = db::tsql::cacheStatistics();
    if (depois.hits != antes.hits)
        estado.SkipWithError("a first translation came from the cache");
    estado.SetItemsProcessed(estado.iterations() * kPorRodada);
}

void traducaoRepetida(benchmark::State &estado)
{
    Servidor &s = servidor();
    // twice: a translation that attached the general database is not kept
    for (int vez = 0; vez < 2; ++vez)
        for (const QString &sql : s.comandos)
            s.c->session().prepare(*s.c, sql);
    const auto antes = db::tsql::cacheStatistics();
    for (auto _ : estado)
        for (int i = 0; i < kPorRodada; ++i)
            s.c->session().prepare(*s.c, s.comandos[i % s.comandos.size()]);
    if (db::tsql::cacheStatistics().misses != antes.misses)
        estado.SkipWithError("a repeated statement was translated again");
    estado.SetItemsProcessed(estado.iterations() * kPorRodada);
}

// The cached translation alone, as every statement of the program asks it: the schema
// versions and the rights read, the key checked, the statements found in the cache and
// shared with it, as prepare and run take them.
void traducaoEmCache(benchmark::State &estado)
{
    Servidor &s = servidor();
    for (int vez = 0; vez < 2; ++vez)
        for (const QString &sql : s.comandos)
            db::sqlite::translateShared(*s.c, sql);
    const auto antes = db::tsql::cacheStatistics();
    for (auto _ : estado)
        for (int i = 0; i < kPorRodada; ++i)
            benchmark::DoNotOptimize(db::sqlite::translateShared(*s.c, s.comandos[i % s.comandos.size()]));
    if (db::tsql::cacheStatistics().misses != antes.misses)
        estado.SkipWithError("a repeated statement was translated again");
    estado.SetItemsProcessed(estado.iterations() * kPorRodada);
}

// Its floor: the least a cache of translations costs, the text looked up in a hash of them.
void procurarTraduzido(benchmark::State &estado)
{
    Servidor &s = servidor();
    QHash<QString, db::tsql::Translation> cache;
    for (const QString &sql : s.comandos)
        cache.insert(sql, db::sqlite::translateShared(*s.c, sql));
    for (auto _ : estado)
        for (int i = 0; i < kPorRodada; ++i)
            benchmark::DoNotOptimize(cache.value(s.comandos[i % s.comandos.size()]));
    estado.SetItemsProcessed(estado.iterations() * kPorRodada);
}

// The floor: the engine prepares the translated texts on the same handle.
void prepararTraduzido(benchmark::State &estado)
{
    Servidor &s = servidor();
    sqlite3 *h = db::sqlite::handleOf(s.c->session());
    std::vector<QByteArray> textos;
    for (const QString &t : s.traduzidos)
        textos.push_back(t.toUtf8());
    for (auto _ : estado)
        for (int i = 0; i < kPorRodada; ++i) {
            const QByteArray &t = textos[size_t(i) % textos.size()];
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(h, t.constData(), int(t.size()), &st, nullptr) != SQLITE_OK)
                estado.SkipWithError(sqlite3_errmsg(h));
            sqlite3_finalize(st);
        }
    estado.SetItemsProcessed(estado.iterations() * kPorRodada);
}

} // namespace

void RegistrarBenchmarksDaTraducao()
{
    RegistrarComPiso("Traducao/Primeira", primeiraTraducao, prepararTraduzido);
    RegistrarComPiso("Traducao/Repetida", traducaoRepetida, prepararTraduzido);
    RegistrarComPiso("Traducao/EmCache", traducaoEmCache, procurarTraduzido);
}
