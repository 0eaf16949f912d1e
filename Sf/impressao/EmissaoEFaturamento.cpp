/*
 * Ties the menu items for issuing invoices and for outsourced billing to windows that the caller
 * knows how to open. Two constant tables pair each item with its flags; the registering functions
 * walk them and give the module "Sf" one action per item, which passes the flags and the menu
 * request's requester to the caller's function.
 */
#include "Sf/impressao/EmissaoEFaturamento.h"

#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

namespace sf {

namespace {

const ItemDeEmissaoNotaFiscal kEmissoes[] = {
    {itm::immEmissaoNotaFiscalEntrada, false},
    {itm::immEmissaoNotaFiscalEE, true},
    {itm::immEMissaoNotaFiscalFT, true},
};

// The flags are services first, then reversal, and the four rows cover each combination once.
const ItemDeFaturamentoTerceirizado kFaturamentos[] = {
    {itm::immGeracaoFaturamentoTerceirizadoMercadoria, false, false},
    {itm::immEstornoFaturamentoTerceirizadoMercadoria, false, true},
    {itm::immGeracaoFaturamentoTerceirizadoServico, true, false},
    {itm::immEstornoFaturamentoTerceirizadoServico, true, true},
};

} // namespace

std::span<const ItemDeEmissaoNotaFiscal> ItensDeEmissaoNotaFiscal()
{
    // A view of the static table, with nothing copied; it stays valid while the program runs.
    return kEmissoes;
}

void RegistrarEmissaoNotaFiscal(std::function<void(bool, std::unique_ptr<TSolicitante>)> abrir)
{
    for (const ItemDeEmissaoNotaFiscal &e : kEmissoes) {
        // The action runs after this loop has ended, so it captures the flag and the function by
        // value.
        const bool venda = e.Venda;
        RegistrarAcoesDoModulo(QStringLiteral("Sf"),
                               {{e.Item, [abrir, venda](const TPedidoDoMenu &p) { abrir(venda, p.Solicitante()); }}});
    }
}

std::span<const ItemDeFaturamentoTerceirizado> ItensDeFaturamentoTerceirizado()
{
    return kFaturamentos;
}

void RegistrarFaturamentoTerceirizado(std::function<void(bool, bool, std::unique_ptr<TSolicitante>)> abrir)
{
    for (const ItemDeFaturamentoTerceirizado &f : kFaturamentos) {
        const bool servicos = f.Servicos, estorno = f.Estorno;
        RegistrarAcoesDoModulo(QStringLiteral("Sf"), {{f.Item, [abrir, servicos, estorno](const TPedidoDoMenu &p) {
                                                           abrir(servicos, estorno, p.Solicitante());
                                                       }}});
    }
}

} // namespace sf
