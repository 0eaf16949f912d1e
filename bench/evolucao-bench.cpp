// The daily evolution of the cash flow over 730 days of 200,000 payable and receivable movements,
// as "Evolução diária do fluxo de caixa" reads them: the calendar of days beside the movements
// grouped by day; the floor is one raw select of the same movements grouped by day.
#include "Sf/relatorios/EvolucaoDiaria.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

const QDate kInicio(2031, 1, 1);
constexpr int kPrimeiro = 8100000;

// Documents of this figure's own numbers, deleted when it ends.
struct Documentos {
    explicit Documentos(int quantos) : quantos(quantos), c(QStringLiteral("bench_evolucao"))
    {
        c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        c.open();
        limpar();
        db::TransactionGuard t(c);
        db::Dataset pagar, receber;
        for (auto [q, tabela, parte] : {std::tuple{&pagar, "DOCPAG", "FORNECEDOR"}, std::tuple{&receber, "DOCREC", "CLIENTE"}}) {
            q->setConnection(&c);
            q->setSql(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) "
                                     "values (:N, 'Comum', 7, :D, :D, :V, :S, :P, :V)")
                          .arg(QLatin1String(tabela), QLatin1String(parte)));
        }
        for (int i = 0; i < quantos; ++i) {
            db::Dataset &q = i % 3 == 0 ? receber : pagar;
            const QDateTime dia(kInicio.addDays((i * 37) % 730), QTime(9 + i % 8, 0));
            q.paramByName(QStringLiteral("N")).setValue(kPrimeiro + i);
            q.paramByName(QStringLiteral("D")).setValue(dia);
            q.paramByName(QStringLiteral("V")).setValue(10.0 + i % 97);
            q.paramByName(QStringLiteral("S")).setValue(i % 2 ? QStringLiteral("P") : QStringLiteral("Q"));
            q.paramByName(QStringLiteral("P")).setValue(i % 2 ? QVariant() : QVariant(dia));
            q.execSQL();
        }
        t.commit();
    }
    ~Documentos() { limpar(); }
    // Only this figure's own range: documents other figures make later are numbered after it.
    void limpar()
    {
        for (const char *tabela : {"DOCPAG", "DOCREC"})
            c.execute(QStringLiteral("delete from %1 where NUMINT between %2 and %3")
                          .arg(QLatin1String(tabela)).arg(kPrimeiro).arg(kPrimeiro + quantos - 1));
    }
    int quantos;
    db::Connection c;
};

sf::TOpcoesEvolucao opcoes()
{
    sf::TOpcoesEvolucao o;
    o.DataInicial = kInicio;
    o.DataFinal = kInicio.addDays(729);
    o.Quitados = o.Pendentes = true;
    return o;
}

void evoluir(benchmark::State &estado)
{
    Documentos documentos(TamanhoDaBancada(200000, 200));
    for (auto _ : estado) {
        const auto dias = sf::LerEvolucaoDiaria(documentos.c, opcoes());
        if (dias.size() != 730)
            estado.SkipWithError("the calendar has not 730 days");
        benchmark::DoNotOptimize(dias.data());
    }
}

void agrupar(benchmark::State &estado)
{
    Documentos documentos(TamanhoDaBancada(200000, 200));
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&documentos.c);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select datediff(day, :Inicio, DATAVENC) as N, sum(VALOR) as Valor from DOCPAG "
                                "where DATAVENC >= :Inicio group by datediff(day, :Inicio, DATAVENC)"));
        q.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(kInicio, QTime()));
        q.open();
        double soma = 0;
        for (; !q.eof(); q.next())
            soma += q.fieldByName(QStringLiteral("Valor")).asFloat();
        benchmark::DoNotOptimize(soma);
    }
}

} // namespace

void RegistrarBenchmarksDaEvolucaoDiaria()
{
    RegistrarComPiso("Sf/EvolucaoDiariaDe200000MovimentosEm730Dias", evoluir, agrupar);
}
