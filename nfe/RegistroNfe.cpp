#include "nfe/RegistroNfe.h"

#include "mainwindow/servicos/AcoesGenericas.h"

// The issuing desk's items wait for its window (RegistrarMontarEnvioNfeV3).
void RegistrarNfe()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("NFE"));
}
