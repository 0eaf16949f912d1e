#pragma once
// Block C's fiscal printers: C400 per printer with day reductions in the period, C405 per
// reduction, C420 and C425 (profile B), C460 and C470 (profile A outside Bahia), C490.
namespace fiscal::efd {

class TGeracaoEFD;

// Whether the branch's printers have reductions in the period (the company may keep none).
bool TemCuponsFiscais(TGeracaoEFD &g);
void EscreverCuponsFiscais(TGeracaoEFD &g);

}
