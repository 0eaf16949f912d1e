// The header's included expenses and ICMS rate, an item's IPI situation and a value typed as a
// percentage of the goods.
#include "tributos/DespesasDoCabecalho.h"

#include "Cenario.h"

#include <gtest/gtest.h>

using namespace tributos;

// One product and one item serve all the cases; only the type, the customer and the header's
// figures change. The rate charged on the expenses is the IPI over the goods net of it: 100 over
// 1100 less 100 is 10 %, so 200 of freight bears 20.
TEST(DespesasDoCabecalho, OIPIDasDespesasInclusas)
{
    ConsultasEmMemoria c = cenario::Consultas();
    DadosProduto p;
    p.ipi = 10;
    c.Produtos[1] = p;
    Item i;
    i.NUMREF = 1;
    i.QTDE = 3;
    i.VALOR = 333.33;  // IPI 33.333 a unit, 100.00 in all
    const struct {
        const char *nome;
        int tipo;
        bool clienteSemIPI;
        double frete, despesas, totitens, totalIPI, esperado;
    } casos[] = {
        {"the items' average rate", 14, false, 200, 0, 1100, 100, 20},
        {"the other expenses bear it too", 14, false, 150, 50, 1100, 100, 20},
        {"a sale of goods and services keeps its service value out", 42, false, 200, 300, 1100, 100, 20},
        {"no goods net of IPI", 14, false, 200, 0, 100, 100, 0},
        {"a customer that pays no IPI: the products' own", 14, true, 200, 0, 1000, 0, 20},
        {"a customer that pays no IPI, no goods", 14, true, 200, 0, 0, 0, 0},
    };
    // Type 42 carries 300 in DESPESAS and still expects 20, not 50, so there only the freight
    // bears the rate. Where TOTITENS less the IPI is 0 the answer has to be 0, not the result of a
    // division by zero.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Contexto ctx = cenario::Venda();
        ctx.Tipo = caso.tipo;
        // With a total IPI of 0 the rate has to come from the product: 3 × 33.333 is 99.999 over
        // goods of 1000. Left unrounded that makes 19.9998, which EXPECT_DOUBLE_EQ refuses, so the
        // 20 depends on rounding to cents.
        ctx.ClienteSemIPI = caso.clienteSemIPI;
        Cabecalho cab = cenario::CabecalhoDaVenda();
        cab.FRETE = caso.frete;
        cab.DESPESAS = caso.despesas;
        cab.TOTITENS = caso.totitens;
        EXPECT_DOUBLE_EQ(IPIDasDespesas(ctx, cab, {i}, caso.totalIPI, c), caso.esperado);
    }
}

// An entry from another state for use or consumption bears the difference to the internal rate;
// a receivable only recomputes its ICMS; nothing unless the document shows its ICMS without items
// or is a transport bill.
TEST(DespesasDoCabecalho, AAliquotaDoICMSDoCabecalho)
{
    ConsultasEmMemoria c = cenario::Consultas();
    const struct {
        const char *nome;
        bool receber;
        int tipo;
        const char *cfop;
        double aliquota;
        bool visivel;
        const char *diferenca;
        double difAliq;
    } casos[] = {
        {"7 % against 18 %", false, 7, "2556", 7, true, "S", 11},
        {"18 % against 18 %", false, 7, "2556", 18, true, "N", 0},
        {"resale", false, 7, "2102", 7, true, "N", 0},
        {"from the state itself", false, 7, "1556", 7, true, "N", 0},
        {"a receivable", true, 14, "5102", 7, true, nullptr, 0},
        {"a transport bill with the box hidden", true, 21, "5352", 7, false, nullptr, 0},
    };
    // Each entry misses one condition for the difference: 2102 is interstate but marked R, while
    // 1556 is marked C but begins with 1.
    c.CFOPs[QStringLiteral("2102")] = DadosCFOP{QStringLiteral("R"), {}};
    c.CFOPs[QStringLiteral("1556")] = DadosCFOP{QStringLiteral("C"), QStringLiteral("P")};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Contexto ctx = caso.receber ? cenario::Venda() : cenario::Entrada();
        ctx.Tipo = caso.tipo;
        Cabecalho cab = caso.receber ? cenario::CabecalhoDaVenda() : cenario::CabecalhoDaEntrada();
        cab.CODFIS = QString::fromLatin1(caso.cfop);
        cab.ALIQICMS = caso.aliquota;
        cab.BASECALC = 1000.05;
        const Escritas e = DocfinALIQICMSValidate(ctx, cab, caso.visivel, false, c);
        // This must end the test, since front() on an empty list is undefined.
        ASSERT_FALSE(e.empty());
        // ICM has to be the first write, already in cents: 7 × 1000.05 is 7000.35, rounded to 7000
        // and divided by 100, so 70.00. At 18 % it is 180.01.
        EXPECT_EQ(e.front(), (Escrita{QStringLiteral("ICM"), std::round(caso.aliquota * 1000.05) / 100}));
        // A null here means the difference columns are not written at all, which is not the same
        // as an "N" with a rate of 0.
        if (!caso.diferenca) {
            EXPECT_EQ(e.size(), 1u);
            continue;
        }
        EXPECT_EQ(cenario::Escrito(e, QStringLiteral("DiferençaAlíquotaICMS")).toString(), QString::fromLatin1(caso.diferenca));
        EXPECT_DOUBLE_EQ(cenario::Escrito(e, QStringLiteral("AliquotaDifAliq")).toDouble(), caso.difAliq);
    }
    // a document with items and its box hidden keeps its figures
    EXPECT_TRUE(DocfinALIQICMSValidate(cenario::Entrada(), cenario::CabecalhoDaEntrada(), false, false, c).empty());
    // a service contracted with a CFOP keeps only its ICMS
    Contexto servico = cenario::Entrada();
    // The CFOP and the rate are those of the first case, which gives "S". With type 4 and the last
    // argument true the answer is an explicit "N".
    servico.Tipo = 4;
    Cabecalho cab = cenario::CabecalhoDaEntrada();
    cab.CODFIS = QStringLiteral("2556");
    cab.ALIQICMS = 7;
    EXPECT_EQ(cenario::Escrito(DocfinALIQICMSValidate(servico, cab, true, true, c), QStringLiteral("DiferençaAlíquotaICMS")).toString(),
              QStringLiteral("N"));
}

// In each row the 80 lands in a single column. CST 51 keeps the base but charges nothing, and CST
// 50 moves from the base to OUTRASIPI when the customer pays no IPI.
TEST(DespesasDoCabecalho, OCSTDoIPIDoItem)
{
    ConsultasEmMemoria c = cenario::Consultas();
    DadosProduto p;
    p.ipi = 10;
    c.Produtos[1] = p;
    const struct {
        const char *cst;
        bool clienteSemIPI;
        double base, isentas, outras, ipi;
    } casos[] = {{"50", false, 80, 0, 0, 8}, {"50", true, 0, 0, 80, 0}, {"51", false, 80, 0, 0, 0},
                 {"52", false, 0, 80, 0, 0}, {"99", false, 0, 0, 80, 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.cst) + (caso.clienteSemIPI ? " without IPI" : ""));
        Contexto ctx = cenario::Venda();
        ctx.ClienteSemIPI = caso.clienteSemIPI;
        Item i;
        i.NUMREF = 1;
        i.VALOR = 80;
        i.CST_IPI = QString::fromLatin1(caso.cst);
        const Escritas e = IPIDoCSTDoItem(ctx, i, c);
        // The four writes come in a fixed order and include the zeros, so applying them also
        // clears what another CST had left in those columns.
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[0], (Escrita{QStringLiteral("BASEIPI"), caso.base}));
        EXPECT_EQ(e[1], (Escrita{QStringLiteral("ISENTASIPI"), caso.isentas}));
        EXPECT_EQ(e[2], (Escrita{QStringLiteral("OUTRASIPI"), caso.outras}));
        EXPECT_EQ(e[3], (Escrita{QStringLiteral("IPI"), caso.ipi}));
    }
    // a sale to a public body values the item before its exemption
    Contexto publico = cenario::Venda();
    // The base has to be the 100 from before the exemption, not the 80 in VALOR. Index 0 is
    // BASEIPI, by the order checked above.
    publico.Tipo = 37;
    Item i;
    i.NUMREF = 1;
    i.VALOR = 80;
    i.ValorUnitarioSemIsencao = 100;
    i.CST_IPI = QStringLiteral("50");
    EXPECT_EQ(IPIDoCSTDoItem(publico, i, c)[0].Valor.toDouble(), 100);
}

TEST(DespesasDoCabecalho, UmValorEmPorcentagemDosProdutos)
{
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.TOTITENS = 2345.67;
    // 10 % of 2345.67 is 234.567, rounded to cents.
    EXPECT_DOUBLE_EQ(ValorPercentualDosProdutos(cenario::Venda(), cab, 10), 234.57);
    EXPECT_DOUBLE_EQ(ValorPercentualDosProdutos(cenario::Venda(), cab, 0), 0);
}
