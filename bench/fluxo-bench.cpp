// The cash flow by category of 200,000 movements over 36 monthly columns with the upper codes'
// values apportioned to their sub-codes, as "Fluxo de Caixa" runs its engine: the movements read,
// placed in their columns and lines, the plan's levels completed and the result table written;
// the floor is one grouped select of the same movements by origin, category and day. Also on a
// PostgreSQL server when TESSELA_PG_HOST, _PORT, _USER and _PASSWORD name one.
#include "Sf/fluxo/DadosFluxoCaixa.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "database/BancoNovo.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QDate kBase(2027, 1, 1);

using Conectar = std::function<QString()>;

// Codes of this figure's own ("77…" categories) on a table of its own, gone when it ends.
struct Movimentos {
    Movimentos(const QString &conexao, int quantos) : c(QStringLiteral("bench_fluxo"))
    {
        c.setConnectionString(conexao);
        c.open();
        limpar();
        c.execute(QStringLiteral("create table MovimentosDaBancadaDoFluxo (Origem CHAR(1), Categoria VARCHAR(20), "
                                 "CentroDeCusto VARCHAR(20), Data DATETIME, Valor MONEY, Situação CHAR(1), Conta INT, Tipo VARCHAR(20))"));
        QStringList plano;
        for (int g = 1; g <= 4; ++g) {
            const QString grupo = QStringLiteral("77%1").arg(g, 2, 10, QLatin1Char('0'));
            plano << grupo;
            for (int s = 1; s <= 5; ++s)
                plano << grupo + QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0'));
        }
        {
            db::TransactionGuard t(c);
            c.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('77', 'Bancada do fluxo')"));
            for (const QString &p : plano)
                c.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('%1', 'Bancada %1')").arg(p));
            t.commit();
        }
        db::TransactionGuard t(c);
        db::Dataset ins;
        ins.setConnection(&c);
        ins.setSql(QStringLiteral("insert into MovimentosDaBancadaDoFluxo values (:O, :C, '', :D, :V, :S, 0, 'Comum')"));
        for (int i = 0; i < quantos; ++i) {
            // one in six on a group's code, to be apportioned to its sub-codes
            const QString categoria = plano[(i * 7) % plano.size()];
            ins.paramByName(QStringLiteral("O")).setValue(i % 3 == 0 ? QStringLiteral("2") : QStringLiteral("1"));
            ins.paramByName(QStringLiteral("C")).setValue(categoria);
            ins.paramByName(QStringLiteral("D")).setValue(QDateTime(kBase.addDays((i * 37) % 1095), QTime()));
            ins.paramByName(QStringLiteral("V")).setValue(10.0 + i % 97);
            ins.paramByName(QStringLiteral("S")).setValue(i % 2 ? QStringLiteral("P") : QStringLiteral("Q"));
            ins.execSQL();
        }
        t.commit();
    }
    ~Movimentos() { limpar(); }
    void limpar()
    {
        c.execute(QStringLiteral("delete from EVENTO where CONTAEV like '77%'"));
        try {
            c.execute(QStringLiteral("drop table MovimentosDaBancadaDoFluxo"));
        } catch (const std::exception &) {
        }
    }
    db::Connection c;
};

sf::TOpcoesFluxo opcoes()
{
    sf::TOpcoesFluxo o;
    o.DataBase = kBase;
    o.Meses = 36;
    o.Ratear = true;
    return o;
}

// The engine on the figure's own connection: no data module is needed without a currency.
void gerar(benchmark::State &estado, const Conectar &conexao)
{
    Movimentos linhas(conexao(), TamanhoDaBancada(200000, 200));
    for (auto _ : estado) {
        sf::TdtmDadosFluxoCaixa motor(nullptr, &linhas.c, &linhas.c);
        motor.qryBase = QStringLiteral("select * from(select * from(\n"
                                       "select * from MovimentosDaBancadaDoFluxo /*WHERE DE CONTAS*/\n"
                                       ") a) b /*WHERE DAS OPCOES*/");
        if (!motor.GerarFluxo(opcoes()))
            estado.SkipWithError("the flow did not run");
    }
}

void agrupar(benchmark::State &estado, const Conectar &conexao)
{
    Movimentos linhas(conexao(), TamanhoDaBancada(200000, 200));
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&linhas.c);
        q.setLockType(db::LockType::ReadOnly);
        // by day: the months' date functions would cost the floor more than the grouping itself
        q.setSql(QStringLiteral("select Origem, Categoria, Data, sum(Valor) as Valor "
                                "from MovimentosDaBancadaDoFluxo where Data >= :DataBase and Valor <> 0 "
                                "group by Origem, Categoria, Data"));
        q.paramByName(QStringLiteral("DataBase")).setValue(QDateTime(kBase, QTime()));
        q.open();
        double soma = 0;
        for (; !q.eof(); q.next())
            soma += q.fieldByName(QStringLiteral("Valor")).asFloat();
        benchmark::DoNotOptimize(soma);
    }
}

QString noArquivo() { return bench_documento::servidorDoDocumento().conexao; }

// A company of its own on the server, made once by the program's own code and dropped at the end.
QString noServidor()
{
    static QString conexao;
    if (!conexao.isEmpty())
        return conexao;
    using db::ConnectionString;
    const qint64 pid = QCoreApplication::applicationPid();
    static const QString banco = QStringLiteral("tessela_bench_fluxo_%1").arg(pid);
    static const QString administrador = QStringLiteral("tessela_bench_fluxo_%1_admin").arg(pid);
    const auto servidor = [](const QString &pgBanco) {
        QString host = qEnvironmentVariable("TESSELA_PG_HOST");
        if (!qEnvironmentVariable("TESSELA_PG_PORT").isEmpty())
            host += u':' + qEnvironmentVariable("TESSELA_PG_PORT");
        return QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                           ConnectionString::item(QStringLiteral("Data Source"), host),
                           ConnectionString::item(QStringLiteral("Initial Catalog"), QStringLiteral("public")),
                           ConnectionString::item(QStringLiteral("User ID"), qEnvironmentVariable("TESSELA_PG_USER")),
                           ConnectionString::item(QStringLiteral("Password"), qEnvironmentVariable("TESSELA_PG_PASSWORD")),
                           ConnectionString::item(QStringLiteral("PostgreSQL Database"), pgBanco)}
            .join(u';');
    };
    db::postgres::registerProvider();
    const QString empresa = database::CriarBancoNoServidor(servidor(banco), QStringLiteral("Empresa"), QStringLiteral("Geral"), administrador,
                                                           QStringLiteral("s3nha-da-bancada"), QStringLiteral("Bench"));
    static const QString limpeza = servidor(QStringLiteral("postgres"));
    std::atexit([] {
        try {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(limpeza);
            c.open();
            c.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(administrador));
        } catch (...) {
        }
    });
    conexao = empresa + u';' + ConnectionString::item(QStringLiteral("User ID"), administrador) + u';'
              + ConnectionString::item(QStringLiteral("Password"), QStringLiteral("s3nha-da-bancada"));
    return conexao;
}

}

void RegistrarBenchmarksDoFluxoDeCaixa()
{
    RegistrarComPiso("Sf/FluxoDeCaixaDe200000MovimentosEm36Meses", [](benchmark::State &e) { gerar(e, noArquivo); },
                     [](benchmark::State &e) { agrupar(e, noArquivo); });
    if (qEnvironmentVariable("TESSELA_PG_HOST").isEmpty() || qEnvironmentVariable("TESSELA_PG_USER").isEmpty()) {
        std::fprintf(stderr, "Sf/PostgreSQL/FluxoDeCaixa*: sem servidor (TESSELA_PG_* não definidas; veja scripts/pg-cluster.sh)\n");
        return;
    }
    RegistrarComPiso("Sf/PostgreSQL/FluxoDeCaixaDe200000MovimentosEm36Meses", [](benchmark::State &e) { gerar(e, noServidor); },
                     [](benchmark::State &e) { agrupar(e, noServidor); });
}
