#pragma once
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>

struct TPedidoDoMenu;
struct TSolicitante;

// The works editor's items and the operation each opens it for.
struct TOperacaoDeObra {
    TIdDoItem Item;
    const char *Operacao;
};
std::span<const TOperacaoDeObra> OperacoesDeObra();

// Creates the works editor for an operation in a mode (2 from an "imc" item, else 1) and shows
// it; the works register it through RegistrarEdicaoObra. Until then it says the window is not
// part of the program yet.
using TCriarEdicaoObra = std::function<void(int modo, const QString &operacao, std::unique_ptr<TSolicitante> solicitante)>;
TCriarEdicaoObra &CriarEdicaoObra();
// The name the works editor takes: "EdicaoObra", "Manutencao" in mode 2, the operation without
// accents.
QString NomeDaEdicaoObra(int modo, const QString &operacao);
// One works editor at a time: the same one comes forward, another refuses.
void AbrirEdicaoObra(const TPedidoDoMenu &pedido, const QString &operacao);
// The works give their editor: every item of OperacoesDeObra turns on.
void RegistrarEdicaoObra(TCriarEdicaoObra criar);

// "Atualizar custo médio": refused while the average cost is kept at every movement; otherwise
// the update window, which comes with the stock (until then it says so).
void AbrirAtualizarCustoMedio();
std::function<void()> &CriarAtualizarCustoMedio();
