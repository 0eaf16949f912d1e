// The header's own handlers, registered by name for the wiring.
#include "Sf/EdicaoDocFinanceiro.h"

namespace sf {

void RegistrarManipuladoresDoCabecalho(TEdicaoDocFinanceiro &) {}

} // namespace sf
