/*
 * Connects menu items to the order editor and the order relation without knowing either window.
 * Each has a replaceable creator function that first just reports the window as absent;
 * registering stores the real creator and then ties the menu items to the opener. The opener looks
 * the creator up at each call, so a later registration takes effect at once.
 */
#include "sales/PedidosDeVenda.h"

#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"

namespace sales {

namespace {

// The production orders are sales orders: the production menu opens the same windows.
const TIdDoItem kEdicoes[] = {itm::imcPedVendaEdicao, itm::immPedVendaEdicao, itm::immPedidoProducaoEdicao};

// The mode is matched as text in AbrirRelacaoPedVenda, so "Listagem" must be spelt the same in
// both places.
const ItemDeRelacaoPedVenda kRelacoes[] = {
    {itm::imcPedVendaListagem, "Listagem"},
    {itm::immPedVendaRelacao, ""},
    {itm::immPedidoProducaoRelacao, ""},
};

} // namespace

std::span<const TIdDoItem> ItensDeEdicaoPedVenda()
{
    return kEdicoes;
}

TCriarEdicaoPedVenda &CriarEdicaoPedVenda()
{
    // A function-local static is built on first use, so registration may run at any point of
    // start-up.
    static TCriarEdicaoPedVenda criar = [](int, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("\"Pedido de venda: Edição\""));
    };
    return criar;
}

void AbrirEdicaoPedVenda(const TPedidoDoMenu &pedido)
{
    CriarEdicaoPedVenda()(ModoDoPedido(pedido), pedido.Solicitante());
}

void RegistrarEdicaoPedVenda(TCriarEdicaoPedVenda criar)
{
    CriarEdicaoPedVenda() = std::move(criar);
    // The items are tied after the creator is stored, so an enabled item does not meet the
    // placeholder.
    for (TIdDoItem item : kEdicoes)
        RegistrarAcoesDoModulo(QStringLiteral("sales"), {{item, AbrirEdicaoPedVenda}});
}

std::span<const ItemDeRelacaoPedVenda> ItensDeRelacaoPedVenda()
{
    return kRelacoes;
}

TCriarRelacaoPedVenda &CriarRelacaoPedVenda()
{
    static TCriarRelacaoPedVenda criar = [](bool, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("\"Relação de pedidos\""));
    };
    return criar;
}

void AbrirRelacaoPedVenda(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    CriarRelacaoPedVenda()(modo == u"Listagem", std::move(solicitante));
}

void RegistrarRelacaoPedVenda(TCriarRelacaoPedVenda criar)
{
    CriarRelacaoPedVenda() = std::move(criar);
    for (const ItemDeRelacaoPedVenda &r : kRelacoes) {
        // Copied into the lambda, which outlives this loop.
        const QString modo = QString::fromUtf8(r.Modo);
        RegistrarAcoesDoModulo(QStringLiteral("sales"), {{r.Item, [modo](const TPedidoDoMenu &p) {
                                                              AbrirRelacaoPedVenda(modo, p.Solicitante());
                                                          }}});
    }
}

} // namespace sales
