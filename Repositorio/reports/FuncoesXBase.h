#pragma once
#include <QDate>
#include <QString>
#include <functional>

namespace xbase {
class FunctionTable;
}

// The functions the program adds to the expressions of text layouts (FTO), after the
// engine's own: EXTENSO, NUMERO, DATA_SIS, NMES, TRANSFOR, CEIL and FLOOR. The lengths and
// decimals of EXTENSO and NUMERO are constants of the expression, bound as STR binds its own.

// The number right-aligned in `tamanho` with `decimais` decimals, a comma before them and
// points between the thousands; asterisks when it does not fit or `tamanho` is above 20.
QString NumeroDoFTO(double valor, int tamanho, int decimais);
// The month's name in lower case by the whole part of `numero` modulo 256; empty outside
// 1 to 12.
QString NomeDoMesDoFTO(double numero);
// "@R <mask>": each X of the mask takes the next character of the text (a blank once it is
// used up), the rest is copied; "@D": a "yyyymmdd" text as "dd/mm/yy", eight blanks for a
// blank date; any other picture, an empty text. At most 30 characters.
QString TransformarDoFTO(const QString &texto, const QString &picture);

// Adds the functions to `tabela`; DATA_SIS asks `dataDoServidor`, or the data module's
// server date when it is not given.
void RegistrarFuncoesXBase(xbase::FunctionTable &tabela, std::function<QDate()> dataDoServidor = {});
// To the engine's process-wide table; RegistrarRelatorios does it at start.
void RegistrarFuncoesXBase();
