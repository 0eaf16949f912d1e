#pragma once
// Which of the layout 2.00 desk's commands the selected note's state allows: its status, its
// contingency mark, its number and "Numerar notas".
#include "nfe/nota/LoteEnvioNFE.h"

namespace nfe::v2 {

// Over the controls of ControlesDaRegra() (the NFC-e's preview stays off).
EstadoDosControles RegraDosBotoesV2(const LinhaDoBalcao &linha, bool numerarNotas);

} // namespace nfe::v2
