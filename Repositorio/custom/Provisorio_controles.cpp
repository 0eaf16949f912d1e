/*
 * Blanks a comma-text list that holds exactly one value; other lists pass unchanged.
 */
#include "Repositorio/custom/LibCamposAgregados.h"

#include "Repositorio/core/Texto.h"

// provisional
QString TLibCamposAgregados::DescartarListaDeUmValor(const QString &valores)
{
    return LerCommaText(valores).size() == 1 ? QString() : valores;
}
