/*
 * Connects the menu's cancellation rows to one replaceable function that opens the picker. The
 * rows are gathered from the menu table on first use and kept. Registering a picker swaps the
 * function and then gives each row an action that calls it with the row's side and kind.
 */
#include "Sf/editor/CancelamentoDeDocumentos.h"

#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"

#include <vector>

namespace sf {

std::span<const ItemDeCancelamento> ItensDeCancelamento()
{
    // Built once and never changed afterwards, so pointers to its elements stay valid for the life
    // of the program; the menu actions rely on this.
    static const std::vector<ItemDeCancelamento> itens = [] {
        std::vector<ItemDeCancelamento> v;
        const auto menu = ItensDoMenu();
        for (std::size_t i = 0; i < menu.size(); ++i)
            if (const TAcaoGenericaDoMenu *a = AcaoGenericaDaLinha(TIdDoItem{int(i)});
                a && a->Tipo == TTipoDeAcaoGenerica::SituacaoDocFinanceiro)
                v.push_back({TIdDoItem{int(i)}, a->Receber, a->NomeDoTipo});
        return v;
    }();
    return itens;
}

TAbrirMontarDocfinParaEdicaoSituacao &CriarMontarDocfinParaEdicaoSituacao()
{
    // Until a picker is registered, a call only shows the notice of a missing window and drops the
    // requester.
    static TAbrirMontarDocfinParaEdicaoSituacao abrir = [](bool, const QString &, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("de cancelamento de documentos"));
    };
    return abrir;
}

void AbrirMontarDocfinParaEdicaoSituacao(bool receber, const QString &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    CriarMontarDocfinParaEdicaoSituacao()(receber, tipo, std::move(solicitante));
}

void RegistrarMontarDocfinParaEdicaoSituacao(TAbrirMontarDocfinParaEdicaoSituacao abrir)
{
    CriarMontarDocfinParaEdicaoSituacao() = std::move(abrir);
    std::vector<TAcaoDoModulo> acoes;
    for (const ItemDeCancelamento &i : ItensDeCancelamento()) {
        // The action outlives this loop, so it captures the address of the stored item and not the
        // loop's reference.
        const ItemDeCancelamento *item = &i;
        acoes.emplace_back(i.Item, [item](const TPedidoDoMenu &pedido) {
            AbrirMontarDocfinParaEdicaoSituacao(item->Receber, QString::fromUtf8(item->Tipo), pedido.Solicitante());
        });
    }
    RegistrarAcoesDoModulo(QStringLiteral("Sf"), std::span<const TAcaoDoModulo>(acoes));
}

} // namespace sf
