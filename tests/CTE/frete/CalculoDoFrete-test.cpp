// The freight's arithmetic as tables of cases: a romaneio's split by weight or in equal parts
// with its ad valorem and ICMS gross-up, the contracting of a carrier, the insurance of the
// invoices carried and a loading order's total.
#include "CTE/frete/calculo/CalculoDoFrete.h"
#include "Repositorio/core/Excecoes.h"

#include <gtest/gtest.h>

namespace {

using namespace frete;

TEST(CalculoDoFrete, RateioDoRomaneio)
{
    struct Caso {
        const char *nome;
        RomaneioParaRateio romaneio;
        std::vector<FornecedorDoRomaneio> fornecedores;
        std::vector<double> bases, valores;
    };
    const Caso casos[] = {
        {"by weight 600/400 at 12 %", {1000, 0, "P"}, {{1, 600, 0, 12}, {2, 400, 0, 12}}, {600, 400}, {681.82, 454.55}},
        {"equal parts at 12 %", {1000, 0, "I"}, {{1, 600, 0, 12}, {2, 400, 0, 12}}, {500, 500}, {568.18, 568.18}},
        {"any rule but P is equal", {1000, 0, ""}, {{1, 600, 0, 12}, {2, 400, 0, 12}}, {500, 500}, {568.18, 568.18}},
        {"no weight: the ad valorem alone", {1000, 1, "P"}, {{1, 0, 10000, 12}, {2, 0, 0, 12}}, {0, 0}, {113.64, 0}},
        {"ad valorem before the gross-up", {1000, 1, "P"}, {{1, 600, 10000, 12}, {2, 400, 0, 12}}, {600, 400}, {795.45, 454.55}},
        {"a state without rate is not grossed up", {1000, 0, "P"}, {{1, 600, 0, 0}, {2, 400, 0, 12}}, {600, 400}, {600, 454.55}},
        {"thirds: the last takes the cent", {1000, 0, "I"}, {{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}}, {333.33, 333.33, 333.34},
         {333.33, 333.33, 333.34}},
        {"weights in thirds", {100, 0, "P"}, {{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}}, {33.33, 33.33, 33.34}, {33.33, 33.33, 33.34}},
        {"a supplier without weight takes nothing", {100, 0, "P"}, {{1, 1, 0, 0}, {2, 2, 0, 0}, {3, 0, 0, 0}}, {33.33, 66.67, 0},
         {33.33, 66.67, 0}},
    };
    for (const Caso &c : casos) {
        const auto v = RatearFreteDoRomaneio(c.romaneio, c.fornecedores);
        ASSERT_EQ(v.size(), c.valores.size()) << c.nome;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].Fornecedor, c.fornecedores[i].Fornecedor) << c.nome;
            EXPECT_NEAR(v[i].Base, c.bases[i], 1e-9) << c.nome << " " << i;
            EXPECT_NEAR(v[i].Valor, c.valores[i], 1e-9) << c.nome << " " << i;
        }
    }
    EXPECT_TRUE(RatearFreteDoRomaneio({1000, 0, "P"}, {}).empty());
}

TEST(CalculoDoFrete, AliquotaPeloEstado)
{
    const struct {
        const char *fornecedor, *cliente;
        QVariant icms, interno;
        double aliquota;
    } casos[] = {
        {"MG", "MG", 12.0, 18.0, 18}, {"mg ", "MG", 12.0, 18.0, 18}, {"SP", "MG", 12.0, 18.0, 12},
        {"SP", "MG", QVariant(), 18.0, 0}, {"MG", "MG", 12.0, QVariant(), 0},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(AliquotaDoFornecedor(QString::fromLatin1(c.fornecedor), QString::fromLatin1(c.cliente), c.icms, c.interno), c.aliquota)
            << c.fornecedor << "/" << c.cliente;
}

TEST(CalculoDoFrete, ContratacaoDaTransportadora)
{
    struct Caso {
        const char *nome;
        std::vector<ItemContratado> itens;
        std::vector<double> calculados;
        double total;
    };
    const Caso casos[] = {
        // 40 / 0.88 = 45.4545..., the difference by weight: a quarter and three quarters
        {"40.00 at 12 %", {{1, "R1", 100, 10, 0, 0, 12, 0}, {2, "R1", 300, 30, 0, 0, 12, 0}}, {11.3636, 34.0909}, 45.45},
        {"fee and toll", {{1, "R1", 100, 10, 0, 5, 0, 0.1}}, {25}, 25},
        {"ICMS of 100 %: only the toll", {{1, "R1", 100, 10, 0, 0, 100, 0.1}}, {10}, 10},
        {"an informed freight wins", {{1, "R1", 100, 10, 0, 0, 12, 0}, {2, "R1", 300, 30, 50, 0, 12, 0}}, {11.3636, 34.0909}, 61.36},
    };
    for (const Caso &c : casos) {
        const Contratacao r = ContratarFrete(c.itens);
        ASSERT_EQ(r.FreteCalculado.size(), c.calculados.size()) << c.nome;
        for (std::size_t i = 0; i < c.calculados.size(); ++i)
            EXPECT_NEAR(r.FreteCalculado[i], c.calculados[i], 0.0001) << c.nome << " " << i;
        EXPECT_NEAR(r.Total, c.total, 1e-9) << c.nome;
    }
    // the fee, ICMS and toll are one region's: two regions are refused, not priced by the last
    EXPECT_THROW(ContratarFrete({{1, "R1", 100, 10, 0, 0, 12, 0}, {2, "R2", 300, 30, 0, 0, 7, 0}}), EErro);
    EXPECT_TRUE(ContratarFrete({}).FreteCalculado.empty());
    // freight × weight + quantity × (value + IPI) × (ad valorem + GRIS) / 100; a missing value is 0
    EXPECT_DOUBLE_EQ(FreteDoItem(0.5, 100, 2, 90, 10, 1, 0.5), 53.0);
    EXPECT_DOUBLE_EQ(FreteDoItem(QVariant(), 100, QVariant(), 90, 10, 1, QVariant()), 0.0);
}

TEST(CalculoDoFrete, SeguroETotalDaOrdem)
{
    EXPECT_DOUBLE_EQ(SeguroDasNotas(1000 + 2500 + 500, 0.3), 12.00);
    EXPECT_DOUBLE_EQ(SeguroDasNotas(0, 0.3), 0);
    EXPECT_DOUBLE_EQ(SeguroDasNotas(1234.56, 0.25), 3.09);
    // three edits of a line on screen never reach the total: the lines are summed at the save
    EXPECT_DOUBLE_EQ(TotalDaOrdem({100.0, QVariant(), 49.99, 0.01}), 150.00);
    EXPECT_DOUBLE_EQ(TotalDaOrdem({}), 0);
}

}
