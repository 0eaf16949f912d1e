#include "Sf/RegistroSf.h"

#include "mainwindow/servicos/Menu.h"

void RegistrarSf() { RegistrarAcoesDoModulo(QStringLiteral("Sf"), {}); }
