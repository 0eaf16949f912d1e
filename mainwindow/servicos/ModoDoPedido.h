#pragma once
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>

struct TPedidoDoMenu;
class QWidget;

// The mode a window opens in, from the item or button that asked for it.

// Whether a toolbar button asked.
bool PedidoDoBotao(const TPedidoDoMenu &pedido);
// Maintenance when the item's name begins with "imc"; a toolbar button counts as an item
// that does not, whatever item it stands for.
bool PedidoDeManutencao(const TPedidoDoMenu &pedido);
// 2 for maintenance, 1 for entry.
int ModoDoPedido(const TPedidoDoMenu &pedido);
// Whether the request's item is exactly this one (a button never is). The few windows that
// test one item's name compare it through its constant, so a renamed item does not compile.
bool PedidoDoItem(const TPedidoDoMenu &pedido, TIdDoItem item);

// The product editor: mode 2 only for "&Manutenção..." of the products.
int ModoDoProduto(const TPedidoDoMenu &pedido);
// The tyre and subassembly editors: "Edição" from their movement items, else "Manutenção".
QString ModoDoPneu(const TPedidoDoMenu &pedido);
QString ModoDoSubconjunto(const TPedidoDoMenu &pedido);
// The order closing window reverses the closing only for its reversal item.
bool EstornoDaBaixaDePedido(const TPedidoDoMenu &pedido);

// The one open window of the main window with this name (case ignored) and class (the
// system's class name, as ui::inheritsVclClass compares it): among the components the main
// window owns and the MDI children, also those that showed themselves. Null when none; an
// empty name finds any window of the class.
QWidget *LocalizarJanelaAberta(const QString &nome, const QString &classe);

// What an open function hook does until its subsystem registers the window: tells the operator
// the window is not part of the program yet.
void AvisarJanelaAusente(const QString &janela);

// The company parameter ManutençãoIntegrada as the commands read it: only "N" means the
// maintenance is not integrated (the column's default is 'S'); without a connection, integrated.
bool ManutencaoIntegradaNosComandos();
