// The cash flow by category of 200,000 movements over 36 monthly columns with the upper codes'
// values apportioned to their sub-codes, as "Fluxo de Caixa" runs its engine: the movements read,
// placed in their columns and lines, the plan's levels completed and the result table written;
// the floor is one grouped select of the same movements by origin, category and day.
#include "Sf/fluxo/DadosFluxoCaixa.h"
#include "Repositorio/core/ModuloDados.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

namespace {

const QDate kBase(2027, 1, 1);

// Codes of this figure's own ("77…" categories) on a table of its own, gone when it ends.
struct Movimentos {
    explicit Movimentos(int quantos) : c(QStringLiteral("bench_fluxo"))
    {
        c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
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

void gerar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const Movimentos linhas(TamanhoDaBancada(200000, 200));
    for (auto _ : estado) {
        sf::TdtmDadosFluxoCaixa motor;
        motor.qryBase = QStringLiteral("select * from(select * from(\n"
                                       "select * from MovimentosDaBancadaDoFluxo /*WHERE DE CONTAS*/\n"
                                       ") a) b /*WHERE DAS OPCOES*/");
        if (!motor.GerarFluxo(opcoes()))
            estado.SkipWithError("the flow did not run");
    }
}

void agrupar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const Movimentos linhas(TamanhoDaBancada(200000, 200));
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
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

}

void RegistrarBenchmarksDoFluxoDeCaixa()
{
    RegistrarComPiso("Sf/FluxoDeCaixaDe200000MovimentosEm36Meses", gerar, agrupar);
}
