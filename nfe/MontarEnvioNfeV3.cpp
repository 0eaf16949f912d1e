/*
 * Connects two menu items to one window through a replaceable creator function, so the menu side
 * needs no knowledge of the window's class. Until a creator is registered, opening just reports
 * the window as absent.
 */
#include "nfe/MontarEnvioNfeV3.h"

#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"

namespace nfe {

namespace {

const ItemDeMontarEnvioNfe kMontarEnvio[] = {
    {itm::imnMontarEnvioNFeV3, false},
    {itm::immGeracaoNFCe, true},
};

} // namespace

std::span<const ItemDeMontarEnvioNfe> ItensDeMontarEnvioNfe()
{
    return kMontarEnvio;
}

TCriarMontarEnvioNfeV3 &CriarMontarEnvioNfeV3()
{
    // Built on first use, so it is ready however early a registration runs.
    static TCriarMontarEnvioNfeV3 criar = [](bool, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("\"Geração de Nota Fiscal Eletrônica V3.10\""));
    };
    return criar;
}

void AbrirMontarEnvioNfeV3(bool nfce, std::unique_ptr<TSolicitante> solicitante)
{
    CriarMontarEnvioNfeV3()(nfce, std::move(solicitante));
}

void RegistrarMontarEnvioNfeV3(TCriarMontarEnvioNfeV3 criar)
{
    CriarMontarEnvioNfeV3() = std::move(criar);
    for (const ItemDeMontarEnvioNfe &m : kMontarEnvio) {
        const bool nfce = m.NFCe;
        // The flag is copied into the action, which outlives the loop. The creator is looked up on
        // each click, so one registered later takes effect.
        RegistrarAcoesDoModulo(QStringLiteral("NFE"), {{m.Item, [nfce](const TPedidoDoMenu &p) {
                                                            AbrirMontarEnvioNfeV3(nfce, p.Solicitante());
                                                        }}});
    }
}

} // namespace nfe
