// Opening and walking a large dataset on a PostgreSQL server beside libpq's own loop over the
// same table. The server is the one TESSELA_PG_HOST, _PORT, _USER and _PASSWORD name (as
// scripts/pg-cluster.sh writes them); without them the figures are not registered.
#include "bench/Memoria.h"
#include "bench/Piso.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/LibPq_p.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <memory>

namespace datasetnopostgres {

// The libpq loop uses this as its column count and the table is created from it, so both change
// together.
constexpr int kColunas = 10;

// An unset, unreadable, zero or negative variable falls back to TamanhoDaBancada. The table is
// filled once from this number and the counters ask for it again later, so the variable has to
// stay the same through the run.
int linhas()
{
    const int n = qEnvironmentVariableIntValue("TESSELA_BENCH_LINHAS");
    return n > 0 ? n : TamanhoDaBancada(1000000, 1000);
}

// The admin connection stays open as long as the object does, because the destructor needs a
// session outside the measured database: PostgreSQL does not drop the database a session is
// connected to.
struct TServidorPg {
    QString host, port, user, password, banco;
    std::unique_ptr<db::Connection> admin;
    double megabytes = 0;

    // The schema travels as the Initial Catalog and the real database in an item of its own, so
    // one server serves both the setup (public) and the measure (Empresa). The port joins the host
    // only when given: host "h" with port "5433" becomes "h:5433", and with no port just "h".
    QString conexao(const QString &schema, const QString &pgBanco) const
    {
        using db::ConnectionString;
        return QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                           ConnectionString::item(QStringLiteral("Data Source"), port.isEmpty() ? host : host + u':' + port),
                           ConnectionString::item(QStringLiteral("Initial Catalog"), schema),
                           ConnectionString::item(QStringLiteral("User ID"), user),
                           ConnectionString::item(QStringLiteral("Password"), password),
                           ConnectionString::item(QStringLiteral("PostgreSQL Database"), pgBanco)}
            .join(u';');
    }

    // A database of its own, made once, with a table of ten text columns.
    TServidorPg()
    {
        host = qEnvironmentVariable("TESSELA_PG_HOST");
        port = qEnvironmentVariable("TESSELA_PG_PORT");
        user = qEnvironmentVariable("TESSELA_PG_USER");
        password = qEnvironmentVariable("TESSELA_PG_PASSWORD");
        // The process id in the name keeps two runs on one server from creating or dropping each
        // other's database.
        banco = QStringLiteral("tessela_bench_%1").arg(QCoreApplication::applicationPid());
        db::postgres::registerProvider();
        admin = std::make_unique<db::Connection>(QStringLiteral("admin"));
        // The new database does not exist yet, so the first session enters through the postgres
        // one.
        admin->setConnectionString(conexao(QStringLiteral("public"), QStringLiteral("postgres")));
        admin->open();
        admin->executeNative(QStringLiteral("CREATE DATABASE \"%1\"").arg(banco));
        db::Connection c(QStringLiteral("Empresa"));
        // It connects with public because the schema Empresa only comes to exist in the batch
        // below.
        c.setConnectionString(conexao(QStringLiteral("public"), banco));
        c.open();
        QStringList colunas, valores;
        for (int i = 1; i <= kColunas; ++i) {
            colunas.append(QStringLiteral("\"C%1\" varchar(20)").arg(i));
            // Each value is seven digits: for C1, row 1 gives (1 * 8 + 1) % 10000000 = 9, stored
            // as '0000009'; for C10 it gives 17 + 10 = 27, stored as '0000027'. A row therefore
            // holds 70 bytes of text. The product is a 32-bit integer on the server, enough for
            // some 126 million rows at the largest factor, 17.
            valores.append(QStringLiteral("lpad(((i * %1 + %2) % 10000000)::text, 7, '0')").arg(7 + i).arg(i));
        }
        // The quotes keep the capitals of the names, which PostgreSQL would otherwise fold to
        // lower case. ANALYZE comes last so that the planner's statistics describe the filled
        // table.
        c.executeNative(QStringLiteral("CREATE SCHEMA \"Empresa\"; CREATE TABLE \"Empresa\".\"LINHAS\" (%1); "
                                       "INSERT INTO \"Empresa\".\"LINHAS\" SELECT %2 FROM generate_series(1, %3) AS g(i); "
                                       "ANALYZE \"Empresa\".\"LINHAS\"")
                            .arg(colunas.join(u','), valores.join(u','))
                            .arg(linhas()));
        megabytes = c.session()
                        .queryNative(c, QStringLiteral("SELECT pg_total_relation_size('\"Empresa\".\"LINHAS\"')"))
                        .rows.front()
                        .front()
                        .toDouble() /
                    (1 << 20);
    }

    ~TServidorPg()
    {
        // An exception leaving a destructor would end the program, so a failed drop is swallowed.
        // FORCE ends sessions still connected to the database, which would otherwise block the
        // drop.
        try {
            admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
        } catch (...) {
        }
    }
};

TServidorPg &servidor()
{
    // Built at the first call, by whichever measure runs first, and destroyed at normal program
    // exit, which is when the database is dropped.
    static TServidorPg s;
    return s;
}

// libpq's loop: the whole result read as text, every value made the text the program holds.
qint64 lacoDoLibpq(bool comoQString)
{
    const TServidorPg &s = servidor();
    // These arrays own the bytes that the pointers in valores refer to, so they must outlive the
    // connect call.
    const QByteArray h = s.host.toUtf8(), p = s.port.toUtf8(), u = s.user.toUtf8(), w = s.password.toUtf8(),
                     d = s.banco.toUtf8();
    const char *chaves[] = {"host", "port", "user", "password", "dbname", nullptr};
    // A null port leaves libpq to its default; the null at the end of both arrays closes the list.
    const char *valores[] = {h.constData(), p.isEmpty() ? nullptr : p.constData(), u.constData(), w.constData(),
                             d.constData(), nullptr};
    PGconn *conn = PQconnectdbParams(chaves, valores, 0);
    // PQexec returns only when the whole result is in the client's memory, so the row count is
    // final before the walk begins.
    PGresult *r = PQexec(conn, "SELECT * FROM \"Empresa\".\"LINHAS\"");
    qint64 bytes = 0, caracteres = 0;
    const int n = PQntuples(r);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < kColunas; ++col) {
            // The pointer belongs to r and is valid until PQclear, so the text is converted or
            // counted before that.
            const char *t = PQgetvalue(r, row, col);
            const int len = PQgetlength(r, row, col);
            bytes += len;
            if (comoQString)
                caracteres += QString::fromUtf8(t, len).size();
            else
                benchmark::DoNotOptimize(t);
        }
    benchmark::DoNotOptimize(caracteres);
    PQclear(r);
    PQfinish(conn);
    return bytes;
}

qint64 abrirEPercorrer(db::Connection &c)
{
    db::Dataset q(QStringLiteral("qryLinhas"));
    q.setConnection(&c);
    // PostgreSQL would fold the bare name to linhas, so this text relies on the database layer to
    // reach "LINHAS" in the connection's schema.
    q.setSql(QStringLiteral("select * from LINHAS"));
    q.open();
    // The fields are looked up once after the open, and the walk then reads the current row
    // through the same pointers.
    std::vector<db::Field *> campos;
    for (int i = 0; i < q.fieldCount(); ++i)
        campos.push_back(&q.field(i));
    qint64 caracteres = 0;
    while (!q.eof()) {
        for (db::Field *f : campos)
            caracteres += f->asString().size();
        q.next();
    }
    q.close();
    return caracteres;
}

void contadores(benchmark::State &estado, const std::function<void()> &estrada, qint64 bytesDeTexto)
{
    estado.counters["linhas"] = linhas();
    estado.counters["tabela_MB"] = servidor().megabytes;
    estado.counters["texto_MB"] = double(bytesDeTexto) / (1 << 20);
    // The road is handed over for the memory figure after the timed loop has ended, so it adds
    // nothing to the time.
    const TMemoria m = MemoriaDe(estrada);
    estado.counters["pico_MB"] = m.picoMB;
}

void medidaNoServidor(benchmark::State &estado)
{
    TServidorPg &s = servidor();
    db::Connection c(QStringLiteral("Empresa"));
    c.setConnectionString(s.conexao(QStringLiteral("Empresa"), s.banco));
    // Opened before the loop, so the login stays out of the dataset's time.
    c.open();
    for (auto _ : estado)
        benchmark::DoNotOptimize(abrirEPercorrer(c));
    // The dataset's road counts characters, so the bytes of text come from a raw pass that makes
    // no QString.
    contadores(estado, [&] { abrirEPercorrer(c); }, lacoDoLibpq(false));
}

void pisoNoServidor(benchmark::State &estado)
{
    qint64 bytes = 0;
    for (auto _ : estado)
        bytes = lacoDoLibpq(true);
    contadores(estado, [] { lacoDoLibpq(true); }, bytes);
}

} // namespace datasetnopostgres

void RegistrarBenchmarksDoDatasetNoPostgres()
{
    using namespace datasetnopostgres;
    // Only host and user are required; port and password may be empty. Nothing connects here: the
    // database is made when a measure first asks for servidor().
    if (qEnvironmentVariable("TESSELA_PG_HOST").isEmpty() || qEnvironmentVariable("TESSELA_PG_USER").isEmpty()) {
        std::fprintf(stderr, "Dataset/PostgreSQL/*: sem servidor (TESSELA_PG_* não definidas; veja scripts/pg-cluster.sh)\n");
        return;
    }
    RegistrarComPiso("Dataset/PostgreSQL/AbrirEPercorrer", medidaNoServidor, pisoNoServidor);
}
