/*
 * Names a query parameter: the field, "Em", then the table, each made a valid identifier.
 */
#include "Repositorio/custom/Provisorio_rotinas.h"
#include "Repositorio/core/Identificadores.h"

// provisional
QString ObterNomeDeParametroDeConsulta(const QString &tabela, const QString &campo)
{
    return CriarIdentificadorValido(nullptr, campo) + QStringLiteral("Em") + CriarIdentificadorValido(nullptr, tabela);
}
