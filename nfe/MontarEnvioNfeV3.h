#pragma once
// The issuing desk of the electronic notes, "Geração de Nota Fiscal Eletrônica V3.10": one desk
// for the NF-e (model 55) and the NFC-e (model 65), which its item chooses.
#include "mainwindow/servicos/IdDoItem.h"

#include <functional>
#include <memory>
#include <span>

struct TSolicitante;

namespace nfe {

struct ItemDeMontarEnvioNfe {
    TIdDoItem Item;
    bool NFCe; // model 65, else the NF-e's model 55
};
std::span<const ItemDeMontarEnvioNfe> ItensDeMontarEnvioNfe();

// Makes the desk for a model and shows it; the notes register it through
// RegistrarMontarEnvioNfeV3. Until then it says the window is not part of the program yet.
using TCriarMontarEnvioNfeV3 = std::function<void(bool nfce, std::unique_ptr<TSolicitante> solicitante)>;
TCriarMontarEnvioNfeV3 &CriarMontarEnvioNfeV3();
void AbrirMontarEnvioNfeV3(bool nfce, std::unique_ptr<TSolicitante> solicitante = {});
// The desk is there: its items turn on.
void RegistrarMontarEnvioNfeV3(TCriarMontarEnvioNfeV3 criar);

} // namespace nfe
