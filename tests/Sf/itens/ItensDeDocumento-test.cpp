/*
 * Holds the table that links menu items to financial documents against the menu and against the
 * known document kinds. The first test gathers the menu positions of matching items and those of
 * the table's rows, and resolves a row's text fields to a kind and a side on the way. The second
 * pins kind, side and mode for chosen items, found through the same lookup by item.
 */
#include "Sf/itens/ItensDeDocumento.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

#include <gtest/gtest.h>

#include <set>

using namespace sf;

namespace {

// Every item the menu gives to the financial document opener is in the table, and each opens
// a kind its side has.
TEST(ItensDeDocumento, CadaItemAbreUmTipoDoSeuLado)
{
    std::set<int> doMenu, daTabela;
    // The distance from the first menu entry gives the item's position, the number Indice carries
    // in the table, so the two sets compare directly.
    for (const TItemDeMenu &item : ItensDoMenu())
        if (QLatin1StringView(item.Acao) == QLatin1StringView("AbrirEdicaoDocFinanceiro")
            && QLatin1StringView(item.Modulo) == QLatin1StringView("Sf"))
            doMenu.insert(&item - ItensDoMenu().data());
    for (const ItemDeDocumento &i : ItensDeDocumento()) {
        const TItemDeMenu &item = ItemDoMenu(i.Item);
        SCOPED_TRACE(item.Nome);
        EXPECT_TRUE(daTabela.insert(i.Item.Indice).second) << "twice";
        EXPECT_EQ(BuscarItemDeDocumento(i.Item), &i);
        const Lado lado = LadoDaTabela(QString::fromUtf8(i.Tabela));
        // If the conversion throws, tipo stays -1 and the check below still runs with it.
        int tipo = -1;
        EXPECT_NO_THROW(tipo = TipoDocumentoFinanceiro(QString::fromUtf8(i.Modulo), QString::fromUtf8(i.NomeDoTipo)));
        EXPECT_NE(BuscarTipoDeDocumento(tipo, lado), nullptr) << "kind " << tipo;
    }
    EXPECT_EQ(daTabela, doMenu);
    // Equality alone would also pass if both sets lost the same items or were empty.
    EXPECT_EQ(daTabela.size(), 96u);
    EXPECT_EQ(BuscarItemDeDocumento(itm::TabelaFilialEdicao), nullptr);
}

TEST(ItensDeDocumento, TipoEModoDeAlgunsItens)
{
    struct Caso {
        TIdDoItem item;
        int tipo;
        Lado lado;
        int modo;
    };
    // Kind 0 appears on both sides, so the kind alone doesn't tell two items apart.
    const Caso casos[] = {
        {itm::MovContasAReceberLancamentos, 0, Lado::Receber, 1},
        {itm::CadastroPagarEdicao, 0, Lado::Pagar, 2},
        {itm::imcConhecimentodetransporte, 21, Lado::Receber, 2},
        {itm::immNotafiscaldeservico, 2, Lado::Receber, 1},
        {itm::MovServicoLancamentos, 1, Lado::Receber, 1},
        {itm::imManNSPagar, 5, Lado::Pagar, 2},
        {itm::imEntradaComTransferenciaAutomatica, 9, Lado::Pagar, 1},
        {itm::imRetornoVenda, 19, Lado::Receber, 1},
        {itm::immEntradaDeMercadoriaEServico, 47, Lado::Pagar, 1},
        {itm::immPedidoAtendimento, 7, Lado::Pagar, 1},
        {itm::imcAbastecimentoExterno, 44, Lado::Pagar, 2},
    };
    for (const Caso &c : casos) {
        const ItemDeDocumento *i = BuscarItemDeDocumento(c.item);
        ASSERT_NE(i, nullptr) << c.tipo;
        EXPECT_EQ(TipoDocumentoFinanceiro(QString::fromUtf8(i->Modulo), QString::fromUtf8(i->NomeDoTipo)), c.tipo);
        EXPECT_EQ(LadoDaTabela(QString::fromUtf8(i->Tabela)), c.lado) << c.tipo;
        EXPECT_EQ(i->Modo(), c.modo) << c.tipo;
    }
}

} // namespace
