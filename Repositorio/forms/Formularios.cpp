#include "Repositorio/forms/Formularios.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/MostrarException.h"

void RegistrarFormularios()
{
    DefinirMostradorDeExcecao([](QObject *dono, const std::exception &excecao, const QString &metodo,
                                 const std::source_location &onde) { MostrarException(dono, excecao, metodo, onde); });
}
