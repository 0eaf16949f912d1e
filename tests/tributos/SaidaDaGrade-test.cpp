// What leaving the item grid rebuilds from the items as a whole: the ST of the expenses, the
// FCP, the general discount, the item total and one discount spread over the items.
#include "tributos/SaidaDaGrade.h"

#include "Cenario.h"

#include <gtest/gtest.h>

using namespace tributos;

namespace {

QVariant Escrito(const Escritas &e, const char *coluna)
{
    for (const Escrita &x : e)
        if (x.Coluna == QString::fromUtf8(coluna))
            return x.Valor;
    return {};
}

QStringList Colunas(const Escritas &e)
{
    QStringList r;
    for (const Escrita &x : e)
        r << x.Coluna;
    return r;
}

Item ItemDe(double qtde, double valor, double ipi = 0, double desconto = 0)
{
    Item i;
    i.QTDE = qtde;
    i.VALOR = valor;
    i.IPI = ipi;
    i.DescontoItem = desconto;
    return i;
}

}

// A sale's expenses bear the ST of its goods at the items' effective rate, over the share of
// the ST base in the goods' base; kind 42 leaves its other expenses (its services) out.
TEST(SaidaDaGrade, OICMSSTDasDespesasDaVenda)
{
    ConsultasEmMemoria c = cenario::Consultas();
    TotaisDoDocumento t;
    t.TotalICMSST = 18;
    t.TotalBaseICMSST = 100;
    t.TotalBaseICMS = 200;
    const struct {
        const char *nome;
        int tipo;
        double base, st;
    } casos[] = {
        {"freight and other expenses", 14, 30, 5.4},
        {"a sale of goods and services: freight only", 42, 25, 4.5},
        {"a transport bill bears none", 21, 0, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Contexto ctx = cenario::Venda();
        ctx.Tipo = caso.tipo;
        ctx.CalculaICMSST = true;
        Cabecalho cab = cenario::CabecalhoDaVenda();
        cab.FRETE = 50;
        cab.DESPESAS = 10;
        const Escritas e = ICMSSTDaSaidaDaGrade(ctx, cab, t, nullptr, c);
        EXPECT_EQ(Colunas(e), (QStringList{"BASESTRIB", "ICMSSTINC", "BaseICMSSTDespInc", "ICMSSTINCDespInc"}));
        EXPECT_NEAR(Escrito(e, "BASESTRIB").toDouble(), 100 + caso.base, 1e-9);
        EXPECT_NEAR(Escrito(e, "ICMSSTINC").toDouble(), 18 + caso.st, 1e-9);
        EXPECT_NEAR(Escrito(e, "BaseICMSSTDespInc").toDouble(), caso.base, 1e-9);
        EXPECT_NEAR(Escrito(e, "ICMSSTINCDespInc").toDouble(), caso.st, 1e-9);
    }
}

// Without ST on the items the header's ST columns are cleared, a positive ICMSSTINC with them;
// a return of sale (kind 20) only clears the expenses' share; no ST at all writes nothing.
TEST(SaidaDaGrade, SemICMSSTOCabecalhoSeZera)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.CalculaICMSST = true;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.ICMSSTINC = 12;
    const TotaisDoDocumento zero;
    EXPECT_EQ(Colunas(ICMSSTDaSaidaDaGrade(ctx, cab, zero, nullptr, c)),
              (QStringList{"BASESTRIB", "ICMSSTINC", "ICMSSTRIB", "BaseICMSSTDespInc", "ICMSSTINCDespInc"}));
    cab.ICMSSTINC = 0;
    EXPECT_EQ(Colunas(ICMSSTDaSaidaDaGrade(ctx, cab, zero, nullptr, c)),
              (QStringList{"BASESTRIB", "ICMSSTRIB", "BaseICMSSTDespInc", "ICMSSTINCDespInc"}));
    ctx.Tipo = 20;
    EXPECT_EQ(Colunas(ICMSSTDaSaidaDaGrade(ctx, cab, zero, nullptr, c)),
              (QStringList{"BASESTRIB", "BaseICMSSTDespInc", "ICMSSTINCDespInc"}));
    cab.BASESTRIB = 5.0;  // a base already there stays
    EXPECT_EQ(Colunas(ICMSSTDaSaidaDaGrade(ctx, cab, zero, nullptr, c)), (QStringList{"BaseICMSSTDespInc", "ICMSSTINCDespInc"}));
    ctx.CalculaICMSST = false;
    EXPECT_TRUE(ICMSSTDaSaidaDaGrade(ctx, cab, zero, nullptr, c).empty());
    EXPECT_TRUE(FCPDaSaidaDaGrade(ctx, cab, zero).empty());
}

// An entry of goods takes off the own ICMS its CST-60 items bore on the expenses' share, and
// adds the state's ST rate and the FEM of the last of them; other items do not count.
TEST(SaidaDaGrade, OICMSSTDasDespesasDaEntrada)
{
    ConsultasEmMemoria c = cenario::Consultas();
    DadosICMSProduto regra;
    regra.AliquotaICMSST = 18;
    c.ICMSProdutos[{1, QStringLiteral("SP"), QStringLiteral("SP"), QStringLiteral("R")}] = regra;
    Contexto ctx = cenario::Entrada();
    ctx.CalculaICMSST = true;
    ctx.CalcularICMSSTEntradasCM = true;
    ctx.ICMSPorEstados = true;
    Cabecalho cab;
    cab.FORNECEDOR = 2;
    cab.CODFIS = QStringLiteral("1102");
    cab.FRETE = 50;
    Item st = ItemDe(2, 100, 10);
    st.NUMREF = 1;
    st.CODICMS = QStringLiteral("60");
    st.ALIQICMS = 12;
    st.FEM = 2;
    Item outro = ItemDe(1, 1000, 0);
    outro.CODICMS = QStringLiteral("00");
    outro.ALIQICMS = 18;
    const std::vector<Item> itens{st, outro};
    TotaisDoDocumento t;
    t.TotalICMSST = 20;
    t.TotalBaseICMSST = 220;
    t.TotalIPI = 20;
    // own ICMS 24 over a base of 200: 12 % of the freight, 6.00; k = 220 / (200 + 20) = 1;
    // ST 18 % and FEM 2 % of 50: 9.00 + 1.00 - 6.00
    Escritas e = ICMSSTDaSaidaDaGrade(ctx, cab, t, &itens, c);
    EXPECT_EQ(Colunas(e), (QStringList{"BASESTRIB", "ICMSSTINC"}));
    EXPECT_NEAR(Escrito(e, "BASESTRIB").toDouble(), 270, 1e-9);
    EXPECT_NEAR(Escrito(e, "ICMSSTINC").toDouble(), 24, 1e-9);
    // without the state's rate the own ICMS outweighs the FEM: no ST of the expenses
    ctx.ICMSPorEstados = false;
    e = ICMSSTDaSaidaDaGrade(ctx, cab, t, &itens, c);
    EXPECT_NEAR(Escrito(e, "ICMSSTINC").toDouble(), 20, 1e-9);
    // without the company's switch the entry computes none: an empty base becomes 0
    ctx.CalcularICMSSTEntradasCM = false;
    EXPECT_EQ(Colunas(ICMSSTDaSaidaDaGrade(ctx, cab, t, &itens, c)), QStringList{"BASESTRIB"});
}

// The FCP to the cent, and the retained ST that carries it unless option 16 is on.
TEST(SaidaDaGrade, OFCPEOICMSSTRetido)
{
    Contexto ctx = cenario::Venda();
    ctx.CalculaICMSST = true;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.ICMSSTINC = 23.404;
    TotaisDoDocumento t;
    t.TotalFCP = 2.005;
    Escritas e = FCPDaSaidaDaGrade(ctx, cab, t);
    EXPECT_NEAR(Escrito(e, "FCP").toDouble(), 2.01, 1e-9);
    EXPECT_NEAR(Escrito(e, "ICMSSTRIB").toDouble(), 25.41, 1e-9);
    ctx.PersonalizacaoCliente16 = true;
    EXPECT_EQ(Colunas(FCPDaSaidaDaGrade(ctx, cab, t)), QStringList{"FCP"});
    ctx.PersonalizacaoCliente16 = false;
    cab.ICMSSTINC = 0;
    EXPECT_EQ(Colunas(FCPDaSaidaDaGrade(ctx, cab, t)), QStringList{"FCP"});
}

// The general discount follows the items' (each line rounded) unless they agree within the
// tolerance; no items, no discount. The item total adds value and IPI line by line.
TEST(SaidaDaGrade, ODescontoGeralEOTotalDosItens)
{
    const std::vector<Item> itens{ItemDe(3, 10.005, 1.001, 0.335), ItemDe(1, 20, 0, 1)};
    Cabecalho cab;
    cab.DESCINC = 5;
    EXPECT_NEAR(Escrito(DescontoGeralDosItens(cab, itens), "DESCINC").toDouble(), 2.01, 1e-9);  // 1.01 + 1.00
    cab.DESCINC = 2.0100003;
    EXPECT_TRUE(DescontoGeralDosItens(cab, itens).empty());
    cab.DESCINC = 4;
    EXPECT_NEAR(Escrito(DescontoGeralDosItens(cab, {}), "DESCINC").toDouble(), 0, 1e-9);
    // 30.02 + 3.00 + 20.00
    EXPECT_NEAR(Escrito(TotalDosItens(itens), "TOTITENS").toDouble(), 53.02, 1e-9);
    EXPECT_NEAR(Escrito(TotalDosItens({}), "TOTITENS").toDouble(), 0, 1e-9);
    EXPECT_NEAR(TotalDosServicos(itens, {false, true}), 20, 1e-9);
    Item irrf = ItemDe(3, 10);
    irrf.IRRF = 0.155;  // 0.465 a line, 0.47 rounded
    EXPECT_NEAR(TotalDoIRRF({irrf, irrf}), 0.94, 1e-9);
}

// One discount over the items by their share of the document, six places a unit; the cent the
// rounding leaves goes on the last item, and with no document value all of it.
TEST(SaidaDaGrade, ODescontoRateadoNosItens)
{
    const struct {
        const char *nome;
        double totitens, totalIPI;
        std::vector<Item> itens;
        std::vector<QString> aplicacoes;
        double desconto;
        std::vector<double> esperados;
    } casos[] = {
        {"three equal items", 30, 0, {ItemDe(1, 10), ItemDe(1, 10), ItemDe(1, 10)}, {"R", "R", "R"}, 10,
         {3.333333, 3.333333, 3.343333}},
        {"no document value: all on the last, a unit", 0, 0, {ItemDe(1, 10), ItemDe(2, 10)}, {"R", "R"}, 10, {0, 5}},
        {"consumption goods bear it on their IPI too", 110, 10, {ItemDe(1, 100, 10)}, {"C"}, 11, {11}},
        {"resale goods on their value, the IPI out of the total", 110, 10, {ItemDe(1, 100, 10)}, {"R"}, 10, {10}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Contexto ctx = cenario::Venda();
        ctx.CalculaIPI = true;
        Cabecalho cab = cenario::CabecalhoDaVenda();
        cab.TOTITENS = caso.totitens;
        TotaisDoDocumento t;
        t.TotalIPI = caso.totalIPI;
        const std::vector<double> r = RatearDescontoNosItens(ctx, cab, t, caso.itens, caso.aplicacoes, caso.desconto);
        ASSERT_EQ(r.size(), caso.esperados.size());
        for (std::size_t n = 0; n < r.size(); ++n)
            EXPECT_NEAR(r[n], caso.esperados[n], 1e-9) << n;
    }
}
