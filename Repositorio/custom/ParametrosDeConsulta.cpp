#include "Repositorio/custom/ParametrosDeConsulta.h"

#include "Repositorio/core/Identificadores.h"

QString ObterNomeDeParametroDeConsulta(const QString &tabela, const QString &campo)
{
    return CriarIdentificadorValido(nullptr, campo) + QStringLiteral("Em") + CriarIdentificadorValido(nullptr, tabela);
}
