#pragma once

namespace database {

// `ListaFalhasNumeracao`(Filial, CODDOC, SERDOC, Emitidas, DataIni, DataFim): the faults in the
// numbering of the notes a branch issued with one document code and series in a period, one row
// each (`Número`, `Erro`): a number missing between the first and the last, or a number used
// twice. Series compare left-filled with zeros to three characters ("1" is "001"); with
// Emitidas 'S' only electronic notes authorised, cancelled or denied, and disabled numbers,
// count. `CaracterNaoNumerico`(text): '1' when the text holds anything but digits, else '0'.
// Both built in the program on both engines (the scalar one has a PL/pgSQL body there).
void RegistrarFuncoesDaNumeracaoFiscal();

}
