#include "dfe/RegistroDFe.h"

#include "mainwindow/servicos/AcoesGenericas.h"

void RegistrarDFe()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("dfe"));
}
