#pragma once
#include <QString>

// The check digit of `numero` by the rule of bank `banco`; empty for a bank without a rule.
// Only Bradesco (237) has one: modulo 11 with the weights 2 to 7 from the right, "P" for 10.
QString CalcularDigitoDoBanco(int banco, const QString &numero);

// The booklet's check character of a bank number: the database's DigitoNossoNumero, computed here
// for the files the program writes itself.
QString CalcularDigitoNossoNumero(const QString &numero);
