#pragma once
// The fixed assets' items that open their editors with fixed arguments: the asset editor with
// its maintenance flag, and the occurrence editor with the occurrence's name, which it turns
// into the kind of occurrence it edits.
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>

struct TSolicitante;

namespace assets {

struct ItemDeOcorrencia {
    TIdDoItem Item;
    const char *Ocorrencia;
};
std::span<const ItemDeOcorrencia> ItensDeOcorrencia();

// 1 "Adição", 2 "Baixa total", 3 "Baixa parcial", 4 "Baixa de passivo", 5 "Transferência total",
// 6 "Transferência parcial", 7 "Reavaliação"; any other name raises "Ocorrência <name> não tem
// rotina definida".
int TipoDaOcorrencia(const QString &ocorrencia);

// Makes the occurrence editor for a kind and shows it; the assets register it through
// RegistrarEdicaoOcorrenciaAtivo. Until then it says the window is not part of the program yet.
using TCriarEdicaoOcorrenciaAtivo = std::function<void(int tipo, std::unique_ptr<TSolicitante> solicitante)>;
TCriarEdicaoOcorrenciaAtivo &CriarEdicaoOcorrenciaAtivo();
void AbrirEdicaoOcorrenciaAtivo(const QString &ocorrencia, std::unique_ptr<TSolicitante> solicitante);
// The occurrence editor is there: its items turn on.
void RegistrarEdicaoOcorrenciaAtivo(TCriarEdicaoOcorrenciaAtivo criar);

struct ItemDeBens {
    TIdDoItem Item;
    bool Manutencao; // false: acquisition
};
std::span<const ItemDeBens> ItensDeBens();
// The asset editor, in maintenance or acquisition; likewise until the assets register it.
using TCriarEdicaoBens = std::function<void(bool manutencao, std::unique_ptr<TSolicitante> solicitante)>;
TCriarEdicaoBens &CriarEdicaoBens();
void RegistrarEdicaoBens(TCriarEdicaoBens criar);

} // namespace assets
