#pragma once
#include <QString>

// Each takes the digits only; callers strip the mask first.

// The trimmed text begins with 14 digits, not all equal, with valid check digits.
bool ValidarCNPJ(const QString &texto);

// The trimmed text is exactly 11 digits, not all equal, with valid check digits.
bool ValidarCPF(const QString &texto);
