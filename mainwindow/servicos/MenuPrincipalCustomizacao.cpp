#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"

#include <QMenuBar>

void AbrirMenuPrincipalBaseCustomizacao(QMenuBar *, const QString &, const QString &) {}
void AplicarItensRemovidos(QMenuBar *, const QString &, const QString &) {}
void RestaurarItensRemovidos() {}
void AlterarVisibilidadeDoItem(const QString &, bool) {}
void AbrirMenuPrincipalCompleto() {}
void AtualizarMenuPrincipalCompleto() {}
