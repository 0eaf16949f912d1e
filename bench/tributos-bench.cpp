// The tax routines over a document of 1,000 items in memory: every item computed and its
// columns applied, then the totals and the document's columns; the floor applies the same
// columns, already computed, to the same rows.
#include "bench/Piso.h"
#include "tributos/ICMSDocumento.h"
#include "tributos/ImpostosItem.h"

#include <vector>

namespace {

// The input both measured functions start from: lookups, context, header and items are built once,
// before timing. The loops work on copies of the items and header, so columns applied in one
// iteration never become the input of the next.
struct TDocumentoDoBench {
    tributos::ConsultasEmMemoria consultas;
    tributos::Contexto contexto;
    tributos::Cabecalho cabecalho;
    std::vector<tributos::Item> itens;

    explicit TDocumentoDoBench(int quantos)
    {
        using namespace tributos;
        // The lookup keys must match what the header set below holds: place 001, client 1 and CFOP
        // 5102. The client is a number in the header but the text "1" as a key.
        DadosLocal local;
        local.estado = QStringLiteral("SP");
        local.OptanteSimplesNacional = QStringLiteral("N");
        consultas.Locais[QStringLiteral("001")] = local;
        consultas.Clientes[QStringLiteral("1")] = DadosCliente{QStringLiteral("S"), QStringLiteral("SP"), QStringLiteral("SP"), {}, {}, {}, {}};
        consultas.Estados[QStringLiteral("SP")] = DadosEstado{12, 18, {}};
        consultas.CFOPs[QStringLiteral("5102")] = DadosCFOP{QStringLiteral("R"), {}};
        contexto.Tipo = 14;
        contexto.CalculaICMS = contexto.CalculaIPI = contexto.CalculaICMSST = true;
        contexto.UFOrigem = contexto.UFDestino = QStringLiteral("SP");
        cabecalho.LOCAL = QStringLiteral("001");
        cabecalho.CLIENTE = 1;
        cabecalho.CODFIS = QStringLiteral("5102");
        cabecalho.DATAEMI = QDate(2025, 5, 10);
        cabecalho.FRETE = 150;
        const char *csts[] = {"00", "10", "20", "40", "60", "90"};
        // The cycles have different lengths, so neighbouring items take different paths. For i =
        // 8: quantity 2, value 12.96, IPI 1.0, discount 0.3, CST "20" and FEM 2.
        for (int i = 0; i < quantos; ++i) {
            Item it;
            it.QTDE = 1 + i % 7;
            it.VALOR = 10 + (i % 113) * 0.37;
            it.IPI = (i % 3) * 0.5;
            it.DescontoItem = (i % 5) * 0.1;
            it.CODICMS = QString::fromLatin1(csts[i % 6]);
            it.ALIQICMS = 18;
            it.REDICMS = 10;
            it.MVA = 35;
            it.FEM = i % 4 == 0 ? 2 : 0;
            itens.push_back(it);
        }
    }
};

void calcular(benchmark::State &estado)
{
    TDocumentoDoBench d(TamanhoDaBancada(1000, 10));
    for (auto _ : estado) {
        std::vector<tributos::Item> itens = d.itens;
        // Each item's writes are applied before the totals are taken, because the totals are
        // computed from the item rows as they then stand.
        for (tributos::Item &i : itens)
            tributos::Aplicar(i, tributos::CalcularImpostosItem(d.contexto, d.cabecalho, i, d.consultas));
        const auto totais = tributos::CalcularImpostosItens(d.contexto, d.cabecalho, itens, true);
        // The totals also bring writes for the last item; back() needs a list with at least one
        // item.
        tributos::Aplicar(itens.back(), totais->UltimoItem);
        tributos::Cabecalho cab = d.cabecalho;
        tributos::Aplicar(cab, tributos::CalcularICMSDocumento(d.contexto, cab, totais->Totais, {&itens, false}, d.consultas));
        benchmark::DoNotOptimize(cab.BASECALC);
    }
}

void copiar(benchmark::State &estado)
{
    TDocumentoDoBench d(TamanhoDaBancada(1000, 10));
    // the same writes, computed once beforehand
    std::vector<tributos::Escritas> escritas;
    std::vector<tributos::Item> calculados = d.itens;
    // Prepared outside the timed loop, in item order, so that escritas[n] belongs to itens[n].
    for (tributos::Item &i : calculados) {
        escritas.push_back(tributos::CalcularImpostosItem(d.contexto, d.cabecalho, i, d.consultas));
        tributos::Aplicar(i, escritas.back());
    }
    const auto totais = tributos::CalcularImpostosItens(d.contexto, d.cabecalho, calculados, true);
    const tributos::Escritas doCabecalho =
        tributos::CalcularICMSDocumento(d.contexto, d.cabecalho, totais->Totais, {&calculados, false}, d.consultas);
    for (auto _ : estado) {
        std::vector<tributos::Item> itens = d.itens;
        // Each stored set of writes is copied into a temporary, which leaves the original whole
        // for the next iteration; that copy is part of the floor's time.
        for (std::size_t n = 0; n < itens.size(); ++n)
            tributos::Aplicar(itens[n], tributos::Escritas(escritas[n]));
        tributos::Cabecalho cab = d.cabecalho;
        tributos::Aplicar(cab, tributos::Escritas(doCabecalho));
        benchmark::DoNotOptimize(cab.BASECALC);
    }
}

}

void RegistrarBenchmarksDosTributos()
{
    RegistrarComPiso("Tributos/DocumentoDeMilItens", calcular, copiar);
}
