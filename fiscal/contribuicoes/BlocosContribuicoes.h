#pragma once
// The blocks after block 0, each in a file of its own.
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"

namespace fiscal::contribuicoes {

BlocoContribuicoes BlocoA();
BlocoContribuicoes BlocoC();
BlocoContribuicoes BlocoD();
BlocoContribuicoes BlocoF();

// Block C's consumer notes (C380), purchases on coupons (C395) and utility bills (C500), written with the
// freight and communication notes they share their reading with.
QStringList FiliaisDasContasDeConsumo(TGeracaoContribuicoes &g);
void EscreverContasDeConsumo(TGeracaoContribuicoes &g, const QString &filial);

}
