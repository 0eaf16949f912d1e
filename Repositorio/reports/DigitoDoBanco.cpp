/*
 * Keeps one replaceable check-digit rule for the whole program and answers with an empty string
 * while none is set.
 */
#include "Repositorio/reports/DigitoDoBanco.h"

namespace {

TCalculoDoDigitoDoBanco &calculo()
{
    static TCalculoDoDigitoDoBanco c;
    return c;
}

}

void DefinirCalculoDoDigitoDoBanco(TCalculoDoDigitoDoBanco c) { calculo() = std::move(c); }

QString DigitoDoBanco(int banco, const QString &numero)
{
    return calculo() ? calculo()(banco, numero) : QString();
}
