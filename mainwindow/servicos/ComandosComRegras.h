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

// The other works windows the items open with fixed arguments: the bulletin and the unit-price
// composition editors take the item's mode (the bulletin with no works chosen, number 0), and the
// reports both works menus share take the works flag (true from the follow-up menu, false from
// the budget menu).
enum class TJanelaDeObra { Boletim, ServicoObra, ListagemDeObraAnalitico, ListagemDeObra, CustoUnitarioDoServico };
struct TItemDeJanelaDeObra {
    TIdDoItem Item;
    TJanelaDeObra Janela;
    bool Obra; // the reports' works flag
};
std::span<const TItemDeJanelaDeObra> JanelasDeObra();
// The works give an editor (a mode, 2 from an "imc" item else 1, and for the bulletin the works
// number) or a report (the works flag): its items turn on.
void RegistrarEditorDeObra(TJanelaDeObra janela,
                           std::function<void(int modo, int obra, std::unique_ptr<TSolicitante> solicitante)> abrir);
void RegistrarRelatorioDeObra(TJanelaDeObra janela,
                              std::function<void(bool obra, std::unique_ptr<TSolicitante> solicitante)> abrir);

// "Atualizar custo médio": refused while the average cost is kept at every movement; otherwise
// the update window, which comes with the stock (until then it says so).
void AbrirAtualizarCustoMedio();
std::function<void()> &CriarAtualizarCustoMedio();
