#pragma once

namespace database {

// Registers the database's procedures (ProximoDiaUtil, DiaUtilAnterior, ...) with the
// provider's registry. Safe to call more than once.
void RegistrarProcedimentos();

}
