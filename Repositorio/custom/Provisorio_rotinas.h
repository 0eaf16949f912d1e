#pragma once
#include <QString>

// provisional: until the lookups' parameters are on main.
QString ObterNomeDeParametroDeConsulta(const QString &tabela, const QString &campo);
