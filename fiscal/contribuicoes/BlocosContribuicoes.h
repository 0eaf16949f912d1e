#pragma once
// The blocks after block 0, each in a file of its own.
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"

namespace fiscal::contribuicoes {

BlocoContribuicoes BlocoA();
BlocoContribuicoes BlocoC();
BlocoContribuicoes BlocoD();
BlocoContribuicoes BlocoF();

}
