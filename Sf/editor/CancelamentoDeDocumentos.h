#pragma once
// The menu items that cancel financial documents: each opens the picker of documents to cancel
// with the side and the kind as the documents store it in Tipo.
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>

struct TSolicitante;

namespace sf {

struct ItemDeCancelamento {
    TIdDoItem Item;
    bool Receber;     // receivable (exit) documents, else payable (entry) ones
    const char *Tipo; // "Nota complementar" serves for both sides
};
// The menu table's cancellation rows, in menu order.
std::span<const ItemDeCancelamento> ItensDeCancelamento();

// Makes the picker for a side and a kind and shows it; the picker registers it through
// RegistrarMontarDocfinParaEdicaoSituacao. Until then it says the window is not part of the
// program yet.
using TAbrirMontarDocfinParaEdicaoSituacao =
    std::function<void(bool receber, const QString &tipo, std::unique_ptr<TSolicitante> solicitante)>;
TAbrirMontarDocfinParaEdicaoSituacao &CriarMontarDocfinParaEdicaoSituacao();
void AbrirMontarDocfinParaEdicaoSituacao(bool receber, const QString &tipo, std::unique_ptr<TSolicitante> solicitante);
// The picker gives its window: every cancellation item turns on.
void RegistrarMontarDocfinParaEdicaoSituacao(TAbrirMontarDocfinParaEdicaoSituacao abrir);

} // namespace sf
