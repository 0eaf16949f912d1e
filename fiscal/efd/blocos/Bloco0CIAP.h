#pragma once
// Block 0's records of the CIAP assets of the period: the assets (0300, with 0305 for an asset
// of kind "B") when the branch keeps the CIAP and its apuração is calculated, and, from 2011,
// their accounts in the plan valid at the period's start (0500) and cost centres (0600).
namespace fiscal::efd {

class TGeracaoEFD;

void EscreverBensDoCIAP(TGeracaoEFD &g);
void EscreverContasDoCIAP(TGeracaoEFD &g);

}
