// The recipe of a document's provision, by kind, side and the facts that move it.
#include "Sf/parcelas/ReceitasDaProvisao.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace sf;

namespace {

// Checks the rule that picks a document's provision recipe by running a table of cases through
// EscolherReceitaDaProvisao and comparing the name NomeDaReceita gives the result. A row holds a
// type, a side, an adjustment and the expected name. It starts from a default DocumentoDaProvisao,
// so it states only the facts that differ from the defaults. Rows do not affect one another.
TEST(ReceitasDaProvisao, TabelaDeCasos)
{
    // Type 28 shows how the facts combine. On the payable side it gives SimplesRemessaEntrada by
    // default, Entrada once SimplesRemessaContabilizada is set, and Nenhuma with LocalDeTerceiro;
    // on the receivable side those two facts give Venda and ICMSRemessa.
    struct Caso {
        int tipo;
        bool receber;
        std::function<void(DocumentoDaProvisao &)> ajuste;
        const char *esperado;
    };
    const auto nada = [](DocumentoDaProvisao &) {};
    const std::vector<Caso> casos = {
        {0, false, nada, "Entrada"},
        {0, true, nada, "ComICMS"},
        {21, false, nada, "ComICMS"},
        {20, false, nada, "Devolucao"},
        {19, true, nada, "RetornoVenda"},
        {18, false, nada, "SaidaEstoque"},
        {23, false, nada, "Entrada"},
        {43, true, nada, "Padrao"},
        {0, true, [](DocumentoDaProvisao &d) { d.TransferenciaAberta = true; }, "DocumentoTransferido"},
        {6, true, [](DocumentoDaProvisao &d) { d.TransferenciaAberta = true; }, "DocumentoTransferido"},
        {1, true, nada, "Servico"},
        {4, false, [](DocumentoDaProvisao &d) { d.CadastroContabiliza = false; }, "ServicoSemCadastro"},
        {5, false, [](DocumentoDaProvisao &d) { d.CadastroContabiliza = false; }, "RPASemCadastro"},
        {38, false, nada, "Bolsa"},
        {7, false, [](DocumentoDaProvisao &d) { d.AquisicaoDeTransporte = true; }, "FreteContratado"},
        {7, false, nada, "Entrada"},
        {47, false, nada, "EntradaServico"},
        {28, false, nada, "SimplesRemessaEntrada"},
        {28, false, [](DocumentoDaProvisao &d) { d.SimplesRemessaContabilizada = true; }, "Entrada"},
        {28, true, [](DocumentoDaProvisao &d) { d.SimplesRemessaContabilizada = true; }, "Venda"},
        {28, true, [](DocumentoDaProvisao &d) { d.LocalDeTerceiro = true; }, "ICMSRemessa"},
        {28, false, [](DocumentoDaProvisao &d) { d.LocalDeTerceiro = true; }, "Nenhuma"},
        {9, false, nada, "Padrao"},
        {29, true, nada, "SimplesRemessaSaida"},
        {10, false, nada, "SaidaEstoque"},
        {14, true, nada, "Venda"},
        {42, true, nada, "VendaServico"},
        {15, false, nada, "Transferencia"},
        {40, false, nada, "Nenhuma"},
        {14, true, [](DocumentoDaProvisao &d) { d.CadastroContabiliza = false; }, "Nenhuma"},
    };
    for (const Caso &c : casos) {
        DocumentoDaProvisao d;
        d.Tipo = c.tipo;
        d.Receber = c.receber;
        // Runs after the type and side are set and before the recipe is chosen, so the choice sees
        // the adjusted facts.
        c.ajuste(d);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the type and
        // side printed tell which row failed.
        EXPECT_EQ(NomeDaReceita(EscolherReceitaDaProvisao(d)), QString::fromLatin1(c.esperado)) << c.tipo << " " << c.receber;
    }
}

} // namespace
