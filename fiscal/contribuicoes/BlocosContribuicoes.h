#pragma once
// The blocks after block 0, each in a file of its own.
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"

namespace fiscal::contribuicoes {

BlocoContribuicoes BlocoA();
BlocoContribuicoes BlocoC();
BlocoContribuicoes BlocoD();
BlocoContribuicoes BlocoF();

// Block C's utility bills of energy, water and gas (C500 with C501, C505 and C509), written with the
// freight and communication notes they share their reading with.
QStringList FiliaisDasContasDeConsumo(TGeracaoContribuicoes &g);
void EscreverContasDeConsumo(TGeracaoContribuicoes &g, const QString &filial);

}
