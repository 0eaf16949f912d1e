#include "NFSENacional/RegistroNFSENacional.h"

#include "mainwindow/servicos/AcoesGenericas.h"

void RegistrarNFSENacional()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("NFSENacional"));
}
