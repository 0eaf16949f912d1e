#pragma once
#include "Repositorio/core/Texto.h" // RemoverSufixoNumerico

#include <QString>

class QObject;

// A component name made from a caption ("Preço de venda (R$)" -> "PrecoDeVendaR"): separators
// dropped, the letter after them in upper case, accents removed. With `componente`, a counter
// makes it unique among the components of its owner. Raises EErro when the result is not a
// valid identifier; an empty result comes back empty.
QString CriarIdentificadorValido(QObject *componente, const QString &texto);

// The last name of a qualified or aliased column expression: T.Campo stays whole,
// db..Tabela -> Tabela, "a b" -> a b, x as [Nome] -> Nome.
QString ObterNomeSemQualificador(const QString &nome);

// A letter or underscore first, then letters, digits and underscores (ASCII only).
bool EhIdentificadorValido(const QString &nome);
