// Totalling a budget of 1,000 priced rows as the works editor's footer does (every row's unit cost
// and price by the database's functions, each total to the cent); the floor is one raw aggregate
// of the same rows' items. Works 91000 and inputs 910001 to 910003 are this figure's own.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "works/editor/EdicaoObra.h"

namespace {

// Everything made here hangs from this number: the deletions, the insertions, the editor's loading
// and the floor's parameter.
constexpr int kObra = 91000;

// Makes the budget once for each size asked for. Both measured functions ask for the same size, so
// the second to run finds the rows ready; another size deletes them and starts again.
void Preparar(int linhas)
{
    static int feitas = -1;
    if (feitas == linhas)
        return;
    db::Connection c(QStringLiteral("bench_obra"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    // Children first: the items are found through their services, so deleting the services earlier
    // would leave no way to reach them.
    c.execute(QString::fromUtf8("delete from [ItensServiçoObra] where [Id_ServiçosObra] in (select Identificador from [ServiçosObra] where Obra = %1)").arg(kObra));
    c.execute(QString::fromUtf8("delete from [ServiçosObra] where Obra = %1").arg(kObra));
    c.execute(QString::fromUtf8("delete from Obra where [Número] = %1").arg(kObra));
    c.execute(QString::fromUtf8("delete from REF where NUMREF between 910001 and 910003"));
    c.execute(QString::fromUtf8("insert into REF (NUMREF, DESCRICAO, TipoInsumo) values (910001, 'Tijolo', 'Material'), "
                                "(910002, 'Pedreiro', 'Mão de obra'), (910003, 'Betoneira', 'Equipamento')"));
    c.execute(QString::fromUtf8("insert into Obra ([Número], Nome, Tipo, BDI) values (%1, 'Bancada', 'Orçamento', 1.3)").arg(kObra));
    // Each service gets three items, one per input. For i = 8: code 9, quantity 9, and items of
    // 1.5 at 11 each.
    for (int i = 0; i < linhas; ++i) {
        c.execute(QString::fromUtf8("insert into [ServiçosObra] (Obra, [Código], Qtde, [Serviço], [Produção]) values (%1, '%2', %3, 1, 2)")
                      .arg(kObra)
                      .arg(i + 1)
                      .arg(1 + i % 13));
        // The highest Identificador is taken to be the service just inserted, so this must
        // directly follow its insertion.
        c.execute(QString::fromUtf8("insert into [ItensServiçoObra] ([Id_ServiçosObra], Material, Qtde, Valor, FatorProdutivo, CustoImprodutivo) "
                                    "select (select max(Identificador) from [ServiçosObra]), m.NUMREF, 1.5, 10 + %1, 0.8, 3 from REF m "
                                    "where m.NUMREF between 910001 and 910003")
                      .arg(i % 7));
    }
    t.commit();
    // Set only after the commit, so a preparation that failed is tried again by the next call.
    feitas = linhas;
}

void totalizar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    Preparar(TamanhoDaBancada(1000, 5));
    TEdicaoObra janela(nullptr, nullptr, 1, QString::fromUtf8("Orçamento"));
    // The window and the loading stay outside the loop; only the totalling is timed.
    janela.Carregar(kObra);
    for (auto _ : estado) {
        const auto totais = janela.Totais();
        // The work's BDI of 1.3 must make the price greater than the cost, so equal totals are an
        // error too.
        if (totais.first <= 0 || totais.second <= totais.first)
            estado.SkipWithError("the budget has no totals");
        benchmark::DoNotOptimize(totais);
    }
}

void agregar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    Preparar(TamanhoDaBancada(1000, 5));
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // The 1.3 repeats the BDI given to the work in Preparar. The first service, quantity 1
        // with three items of 1.5 at 10, adds 45 to the cost and 58.50 to the price; rounding
        // comes once, after the sum.
        q.setSql(QString::fromUtf8("select round(sum(i.Qtde * i.Valor * s.Qtde), 2), round(sum(i.Qtde * i.Valor * s.Qtde * 1.3), 2) "
                                   "from [ServiçosObra] s join [ItensServiçoObra] i on i.[Id_ServiçosObra] = s.Identificador "
                                   "where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null"));
        q.paramByName(QStringLiteral("Obra")).setValue(kObra);
        q.open();
        benchmark::DoNotOptimize(q.field(0).value());
    }
}

}

void RegistrarBenchmarksDoOrcamentoDeObra()
{
    RegistrarComPiso("Obras/TotaisDeMilServicos", totalizar, agregar);
}
