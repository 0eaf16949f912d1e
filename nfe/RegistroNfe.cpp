#include "nfe/RegistroNfe.h"

#include "mainwindow/servicos/AcoesGenericas.h"
#include "nfe/MontarEnvioNfeV3.h"
#include "nfe/balcao/MontarEnvioNfeV3.h"
#include "nfe/impressao/Dacte.h"
#include "nfe/impressao/Danfe.h"

void RegistrarNfe()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("NFE"));
    nfe::RegistrarMontarEnvioNfeV3(nfe::AbrirMontarEnvioNfeV3Janela);
    nfe::RegistrarDanfe();
    nfe::RegistrarDacte();
}
