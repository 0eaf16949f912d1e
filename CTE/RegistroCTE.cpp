#include "CTE/RegistroCTE.h"

#include "mainwindow/servicos/AcoesGenericas.h"

void RegistrarCTE() { RegistrarAcoesGenericasDoModulo(QStringLiteral("CTE")); }
