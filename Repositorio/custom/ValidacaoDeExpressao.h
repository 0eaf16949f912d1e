#pragma once
#include "platform/db/FieldType.h"

#include <QList>
#include <QString>
#include <QVariant>

// A variable an expression may use, as the lists beside the expression fields show it.
struct TVariavelDeExpressao {
    QString nome;
    QString descricao;
    QString tipo;   // "Numérico", "Inteiro", "Data", "Caracter", ...
};
using TVariaveisDeExpressao = QList<TVariavelDeExpressao>;

// "Caracter", "Inteiro", "Numérico" (any other number), "Data" (dates and times), "Texto"
// (memos), "Blob" (binary) or "Lógico"; empty only for a field of no type. Callers convert a
// value by the name's first three letters, so a date must not read as text.
QString ObterNomeDoTipoDeCampo(db::FieldType tipo);

// The Variant type code of a value: 0 empty, 1 null, 3 integer, 5 floating-point number,
// 7 date, 11 boolean, 256 text.
int CodigoDoTipoVariant(const QVariant &valor);

// Evaluates the expression (put in brackets when it is not) with every variable declared by
// a sample value chosen by the first three letters of its type: "Num" 1.0, "Int" 1, "Dat" the
// current date, any other the text "X". Returns the type code of the result, 1 for an empty
// expression. Errors of the evaluator reach the caller.
int ValidarExpressaoComVariaveis(const QString &expressao, const TVariaveisDeExpressao &variaveis);
