#pragma once
// Block D: the transport documents bought and issued (D100 with D130, D190, D195 and D197) and
// the communication documents (D500 with D590).
namespace fiscal::efd {

class TGeracaoEFD;

bool TemDocumentosDoBlocoD(TGeracaoEFD &g);
void EscreverBlocoD(TGeracaoEFD &g);

}
