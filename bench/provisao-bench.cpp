// The provision entry of a sale whose 200 items each carry a category, as the editor rebuilds and
// the save writes it: the sale's recipe (`ProvisaoVenda`: the customer, the 200 categories in
// their proportions and the tax and cost pairs), the entry's check and its header and lines
// written in one transaction. The floor inserts the same header and lines raw. Beside it, a
// purchase's entry rebuilt by the provision's builders.
#include "Cb/LancamentosDaProvisao.h"
#include "Cb/provisao/Provisao.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDate>

namespace {

// Holds the connection and the sale shared by the benchmarks of this file. The constructor opens
// the connection and fills the sale once, so neither is timed in the loops.
struct TBancoDaProvisao {
    db::Connection conexao{QStringLiteral("bench_provisao")};
    TDadosDaProvisao venda;
    TBancoDaProvisao()
    {
        conexao.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        conexao.open();
        venda.Receber = true;
        venda.ContaCadastro = QStringLiteral("1.1.2.01");
        const int itens = TamanhoDaBancada(200, 5);
        // The accounts repeat every 20 items, 3.1.1 to 3.1.20, so 200 items give each account ten
        // amounts. The amounts run from 10 to 46 and then start again.
        for (int i = 0; i < itens; ++i)
            venda.Categorias.emplace_back(QStringLiteral("3.1.%1").arg(i % 20 + 1), 10.0 + i % 37);
        venda.Liquido = 0;
        // The net value is summed from the categories themselves, so the two sides of the entry
        // can agree. With 200 items it is 5435, which makes ICMS 978.30, IPI 271.75 and CMV 3261.
        for (const auto &c : venda.Categorias)
            venda.Liquido += c.second;
        venda.ICMS = venda.Liquido * 0.18;
        venda.IPI = venda.Liquido * 0.05;
        venda.CMV = venda.Liquido * 0.6;
        venda.ContaICMS = QStringLiteral("3.2.01");
        venda.ContaICMSRecolher = QStringLiteral("2.1.3.01");
        venda.ContaIPI = QStringLiteral("3.2.02");
        venda.ContaIPIRecolher = QStringLiteral("2.1.3.02");
        venda.ContaCMV = QStringLiteral("3.3.01");
        venda.ContaEstoque = QStringLiteral("1.1.4.01");
        venda.Historico = QStringLiteral("bench da provisão");
    }
    // Lines are recognised by their history and headers by the key 999999. Every entry written
    // here must therefore carry both, or its rows stay behind and pile up from one iteration to
    // the next.
    void Limpar()
    {
        conexao.execute(QStringLiteral("delete from LCBA2 where A02_HISTOR = 'bench da provisão'"));
        conexao.execute(QStringLiteral("delete from LCBA2Hdr where ChaveDocrec = 999999"));
    }
};

TBancoDaProvisao &banco()
{
    // Built at the first call, which happens when a benchmark runs and not when it is registered,
    // so registering opens no connection.
    static TBancoDaProvisao b;
    return b;
}

void refazer(benchmark::State &estado)
{
    TBancoDaProvisao &b = banco();
    for (auto _ : estado) {
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        const std::vector<TLinhaContabil> linhas = ProvisaoVenda(b.venda);
        // The tax and cost pairs add to the entry's total beside the net value: 5435 + 978.30 +
        // 271.75 + 3261 = 9946.05 with 200 items.
        ValidarLancamento(linhas, b.venda.Liquido + b.venda.ICMS + b.venda.IPI + b.venda.CMV, true);
        // The guard begins after the lines are built and checked, so the transaction covers only
        // the writing. It ends with the iteration, before Limpar uses the same connection again.
        db::TransactionGuard t(b.conexao);
        TChavesDoLancamento chaves;
        chaves.Docrec = 999999;
        GravarLancamentoContabil(b.conexao, QString::fromUtf8("Provisão"), QDate(2026, 12, 18), QStringLiteral("001"), chaves, linhas);
        t.commit();
    }
}

// The floor: the same lines inserted raw, header then lines, in one transaction a run.
void inserirCru(benchmark::State &estado, const std::vector<TLinhaContabil> &linhas)
{
    TBancoDaProvisao &b = banco();
    for (auto _ : estado) {
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        db::TransactionGuard t(b.conexao);
        b.conexao.execute(QString::fromUtf8("insert into LCBA2Hdr (Data, Filial, Tipo, ChaveDocrec) values ('2026-12-18', '001', 'Provisão', 999999)"));
        db::Dataset d;
        d.setConnection(&b.conexao);
        // Limpar has removed the earlier headers with this key, so the highest number is the one
        // inserted just above.
        d.setSql(QStringLiteral("select max(NUMLCT) from LCBA2Hdr where ChaveDocrec = 999999"));
        d.open();
        const QVariant numlct = d.field(0).value();
        for (const TLinhaContabil &l : linhas) {
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
            p.add(db::Param(QStringLiteral("CONTA"))).setValue(l.Conta);
            p.add(db::Param(QStringLiteral("DC"))).setValue(QString(l.DebitoCredito));
            p.add(db::Param(QStringLiteral("VALOR"))).setValue(l.Valor);
            p.add(db::Param(QStringLiteral("HISTORICO"))).setValue(l.Historico);
            p.add(db::Param(QStringLiteral("TIPO"))).setValue(l.Tipo);
            // An empty cost centre is bound as null and not as an empty text.
            p.add(db::Param(QStringLiteral("CC"))).setValue(l.CentroDeCusto.isEmpty() ? QVariant() : QVariant(l.CentroDeCusto));
            b.conexao.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, Tipo, CONTACC) "
                                             "values (:NUMLCT, :CONTA, :DC, :VALOR, :HISTORICO, :TIPO, :CC)"),
                              p);
        }
        t.commit();
    }
}

// The recipe runs once, before inserirCru starts its loop, so the floor times the inserts alone.
void inserir(benchmark::State &estado) { inserirCru(estado, ProvisaoVenda(banco().venda)); }

// A purchase of 200 items over 5 categories and 10 cost centres, with ICMS and IPI to recover:
// its entry rebuilt by the provision's builders (split by category and cost centre, merged,
// checked) and written, beside the same lines inserted raw.
ctb::provisao::TEntradaDaProvisao Compra()
{
    ctb::provisao::TEntradaDaProvisao e;
    e.Tipo = 7;
    // The items only shape the total here; the entry has 5 categories and 10 cost centres whatever
    // their number.
    const int itens = TamanhoDaBancada(200, 5);
    double total = 0;
    for (int i = 0; i < itens; ++i)
        total += 10.0 + i % 37;
    e.Valor = e.Base = total;
    e.ICM = total * 0.12;
    e.IPI = total * 0.05;
    e.Cadastro = 70;
    // The total is shared evenly: with 200 items 5435 gives 1087 to each category and, below,
    // 543.50 to each cost centre.
    for (int k = 0; k < 5; ++k)
        e.Categorias.push_back({QStringLiteral("C%1").arg(k), total / 5});
    for (int c = 0; c < 10; ++c)
        e.Centros.push_back({QStringLiteral("CC%1").arg(c), total / 10, {}, 0});
    e.ContaIndefinida = QStringLiteral("999");
    e.HistoricoPG = QString::fromUtf8("bench da provisão");
    e.Filial.Colunas[QStringLiteral("CODCTAdoICMSaRECUPERAR")] = QStringLiteral("1.1.5.01");
    e.Filial.Colunas[QStringLiteral("CODCTAdoIPIaRECUPERAR")] = QStringLiteral("1.1.5.02");
    // every line under the history the figure clears by
    e.Filial.Colunas[QStringLiteral("HistoricoICMSARecuperar")] = e.HistoricoPG;
    e.Filial.Colunas[QStringLiteral("HistoricoIPIARecuperar")] = e.HistoricoPG;
    // The accounts are answered from memory, so no query enters the time of the rebuilding.
    // Category C0 gets 3.1.C0; the second argument plays no part.
    e.ContaDaCategoria = [](const QString &categoria, const QString &) { return QStringLiteral("3.1.") + categoria; };
    e.ContaDoCadastro = [](bool, int, const QString &) { return QStringLiteral("2.1.1.01"); };
    return e;
}

// Copies the builders' lines, in their order, into the type that ValidarLancamento and
// GravarLancamentoContabil take, which lets the purchase share the checking, the writing and the
// raw floor with the sale.
std::vector<TLinhaContabil> Linhas(const ctb::provisao::TResultadoDaProvisao &r)
{
    std::vector<TLinhaContabil> linhas;
    for (const auto &l : r.Linhas) {
        TLinhaContabil n;
        n.Conta = l.Conta;
        n.DebitoCredito = l.Lado;
        n.Valor = l.Valor;
        n.Historico = l.Historico;
        n.Tipo = l.Tipo;
        n.CentroDeCusto = l.CentroDeCusto;
        linhas.push_back(n);
    }
    return linhas;
}

void refazerCompra(benchmark::State &estado)
{
    TBancoDaProvisao &b = banco();
    // The input is made once outside the loop; only the rebuilding from it is repeated and timed.
    const ctb::provisao::TEntradaDaProvisao compra = Compra();
    for (auto _ : estado) {
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        const std::vector<TLinhaContabil> linhas = Linhas(ctb::provisao::Reconstruir(compra));
        // The expected total is the purchase value alone: the taxes to recover are not added on
        // top, unlike the taxes of the sale in refazer.
        ValidarLancamento(linhas, compra.Valor, true);
        db::TransactionGuard t(b.conexao);
        TChavesDoLancamento chaves;
        chaves.Docrec = 999999;
        GravarLancamentoContabil(b.conexao, QString::fromUtf8("Provisão"), QDate(2026, 12, 18), QStringLiteral("001"), chaves, linhas);
        t.commit();
    }
}

// The lines come from the same builders as in refazerCompra, so both sides insert the same rows,
// but here they are built before the timed loop.
void inserirCompra(benchmark::State &estado) { inserirCru(estado, Linhas(ctb::provisao::Reconstruir(Compra()))); }

}

void RegistrarBenchmarksDaProvisao()
{
    RegistrarComPiso("Contabilizacao/ProvisaoDeVendaCom200Itens", refazer, inserir);
    RegistrarComPiso("Contabilizacao/ProvisaoDeCompraCom200Itens", refazerCompra, inserirCompra);
}
