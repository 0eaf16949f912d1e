// The header's own handlers, registered by name for the wiring.
#include "Sf/CamposDoCabecalho.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "Sf/ParcelasDoDocumento.h"

namespace sf {

void RegistrarManipuladoresDoCabecalho(TEdicaoDocFinanceiro &e)
{
    RegistrarManipuladoresDasDatas(e);
    RegistrarManipuladoresDoLocal(e);
    RegistrarManipuladoresDoCadastro(e);
    RegistrarManipuladoresDaChave(e);
    RegistrarManipuladoresDoConvenio(e);
    RegistrarManipuladoresDoVeiculo(e);
    RegistrarManipuladoresDasParcelas(e);
}

} // namespace sf
