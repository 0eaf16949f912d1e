#pragma once
#include <QString>

class QMenuBar;

// The standard items an administrator removed from the main menu, kept in one Opções row of
// the main window: hidden at every connection and change of system, shown again at
// disconnection.
void AbrirMenuPrincipalBaseCustomizacao(QMenuBar *menu, const QString &sistema, const QString &descricao);
void AplicarItensRemovidos(QMenuBar *menu, const QString &sistema, const QString &descricao);
void RestaurarItensRemovidos();
void AlterarVisibilidadeDoItem(const QString &nome, bool visivel);

// Every menu of every system in one tree; a double click runs the item.
void AbrirMenuPrincipalCompleto();
void AtualizarMenuPrincipalCompleto();
