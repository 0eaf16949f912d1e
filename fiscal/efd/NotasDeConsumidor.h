#pragma once
// Block C's consumer sales notes (model 02): one C350 group per note in profile A, one C300
// group per day, document type and series in profile B, none in any other profile.
namespace fiscal::efd {

class TGeracaoEFD;

bool TemNotasDeConsumidor(TGeracaoEFD &g);
void EscreverNotasDeConsumidor(TGeracaoEFD &g);

}
