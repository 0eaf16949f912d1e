#pragma once
#include <QString>
#include <functional>

// The check digit of a number by its bank's rule, for the report functions. The rules belong to
// the banking module, which sets them at start-up; until then no bank has a rule.
using TCalculoDoDigitoDoBanco = std::function<QString(int banco, const QString &numero)>;
void DefinirCalculoDoDigitoDoBanco(TCalculoDoDigitoDoBanco calculo);
QString DigitoDoBanco(int banco, const QString &numero);
