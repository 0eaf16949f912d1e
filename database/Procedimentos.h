#pragma once

namespace database {

// Registers the database's procedures (ProximoDiaUtil, DiaUtilAnterior, ...) and its functions
// that answer from outside sources (FBuscaCNPJ, FConsulta_CEP) with the
// provider's registry. Safe to call more than once.
void RegistrarProcedimentos();

}
