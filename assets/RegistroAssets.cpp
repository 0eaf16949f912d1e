#include "assets/RegistroAssets.h"

#include "mainwindow/servicos/AcoesGenericas.h"

// The editors' items wait for their windows (RegistrarEdicaoOcorrenciaAtivo,
// RegistrarEdicaoBens).
void RegistrarAssets()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("assets"));
}
