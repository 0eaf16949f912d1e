#pragma once
// Block G, the CIAP: the branch's calculated CIAP apuração of the period (G110), each asset's
// movements (G125) with its other credits (G126) and documents (G130, G140), from the run's
// CIAP work table; the entry documents listed for the first time are stamped with the period
// once the file is saved.
#include <QString>

namespace fiscal::efd {

class TGeracaoEFD;

// The refusal of a branch that keeps the CIAP in the file ("S") and has no calculated CIAP
// apuração of exactly the period; empty otherwise.
QString VerificarApuracaoCIAP(TGeracaoEFD &g);
// Whether the branch has a calculated CIAP apuração of exactly the period.
bool TemApuracaoCIAP(TGeracaoEFD &g);
// Whether G001 says "0": the branch keeps the CIAP and the period has an asset.
bool TemBlocoG(TGeracaoEFD &g);
void EscreverBlocoG(TGeracaoEFD &g);

// IND_PER_SAI of G110 (8 places) and of G126 (4 places): 0 unless the total is above 0.
double IndiceDeSaidas(double tributadas, double total, int casas);

}
