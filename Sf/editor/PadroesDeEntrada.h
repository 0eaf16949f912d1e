#pragma once
// The defaults an entry takes from the company parameters: its document type, its CFOP by
// whether supplier and local share a state, and the bank account expected to settle it.
class TEdicaoDocFinanceiro;

namespace sf {

// Fills only what is blank, on entries (kinds 7, 8, 9 and 47); the CFOP stays blank when the
// states cannot be read.
void DefinirPadroesDeEntrada(TEdicaoDocFinanceiro &editor);

} // namespace sf
