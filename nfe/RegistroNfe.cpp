/*
 * Plugs the electronic notes into the rest of the program in one call: it turns on the module's
 * actions and hands the desk's opener and the authorised-note question over as functions for
 * others to call.
 */
#include "nfe/RegistroNfe.h"

#include "Sf/editor/NotaAutorizada.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "nfe/DialogosNfe.h"
#include "nfe/MontarEnvioNfeV3.h"
#include "nfe/balcao/MontarEnvioNfeV3.h"
#include "nfe/impressao/Dacte.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/impressao/Danfse.h"

void RegistrarNfe()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("NFE"));
    nfe::RegistrarMontarEnvioNfeV3(nfe::AbrirMontarEnvioNfeV3Janela);
    nfe::RegistrarDanfe();
    // the document editor asks with the desks' own question
    sf::DefinirPerguntaDaNotaAutorizada(nfe::PerguntarNotaAutorizada);
    nfe::RegistrarDanfse();
    nfe::RegistrarDacte();
}
