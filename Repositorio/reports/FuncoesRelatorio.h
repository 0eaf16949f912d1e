#pragma once
#include <QString>

class QVariant;

namespace report {
class FunctionTable;
}

// NUMERO: the value with the workstation's thousands separators and `decimais` decimals after rounding to
// `tamanho` significant digits (18 and trimmed when -1); more integer digits than that come
// out in scientific notation.
QString NumeroDoRelatorio(double valor, int tamanho, int decimais);
// An integer argument of a report function: cut toward zero and kept within an int, so an
// absurd argument never overflows the conversion.
int InteiroDoRelatorio(const QVariant &valor);

// The program's functions of report expressions (NUMERO, EXTENSO, EXTENSOBASE, CONTABIL,
// TRUNCAR, MoedaRound, CalcularDigitoDoBanco, ObterOperador) added to a function table; by
// default the engine's global table, so every report sees them.
void RegistrarFuncoesDeRelatorio(report::FunctionTable &tabela);
void RegistrarFuncoesDeRelatorio();
