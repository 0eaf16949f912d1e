#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/coreui/ConexaoADO.h"

void RegistrarDialogoConexao()
{
    GanchosConexao().criarDialogo = [] { return std::make_unique<TConexaoADO>(); };
}
