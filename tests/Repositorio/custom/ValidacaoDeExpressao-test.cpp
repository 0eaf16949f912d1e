/*
 * Evaluates expressions against sample values to learn the type of their result, without real
 * data. The type name of each variable picks its sample, the evaluator runs the expression, and
 * the result's type comes back as a number. One list of variables feeds nearly all the cases, and
 * the errors of the evaluator are expected to reach the caller. The last test covers the names
 * given to database field types, some of which begin with the letters that pick a sample.
 */
#include "Repositorio/custom/ValidacaoDeExpressao.h"

#include "Repositorio/script/Compilador.h"
#include "platform/report/Expression.h"

#include <gtest/gtest.h>

namespace {

// The names differ on purpose after the third letter: "Numérico" and "Numérica" both start with
// "Num", and "Data de emissão" with "Dat". The empty name and the lower-case one match no prefix
// and get the text sample.
TVariaveisDeExpressao VariaveisDeTeste()
{
    return {
        {QStringLiteral("Peso"), {}, QString::fromUtf8("Numérico")},
        {QStringLiteral("Frete"), {}, QString::fromUtf8("Numérica")},
        {QStringLiteral("Volumes"), {}, QStringLiteral("Inteiro")},
        {QStringLiteral("Emissao"), {}, QString::fromUtf8("Data de emissão")},
        {QStringLiteral("Placa"), {}, QStringLiteral("Caracter")},
        {QStringLiteral("Outro"), {}, QString()},
        {QStringLiteral("Minusculo"), {}, QString::fromUtf8("numérico")},
    };
}

TEST(ValidacaoDeExpressao, TipoDoResultadoPelosValoresDeAmostra)
{
    struct Caso {
        const char *expressao;
        int tipo;
    };
    // Blank text is accepted and gives 1. A square bracket at either end is tolerated even without
    // its pair. One "Num" factor is enough to change an integer result: Volumes+Volumes gives 3,
    // Volumes*Peso gives 5.
    const Caso casos[] = {
        {"", 1},
        {"  \t", 1},
        {"Peso*Frete", 5},
        {"[Peso*Frete]", 5},
        {"[Peso*Frete", 5},
        {"Peso*Frete]", 5},
        {"Volumes", 3},            // "Int": 1
        {"Volumes+Volumes", 3},
        {"Volumes*Peso", 5},
        {"Peso>0", 11},
        {"Emissao", 7},           // "Dat": the current date
        {"Placa", 256},           // any other type: the text "X"
        {"Placa+'-'+Outro", 256},
        {"Minusculo", 256},       // the first three letters as they are written
    };
    for (const Caso &k : casos)
        EXPECT_EQ(ValidarExpressaoComVariaveis(QString::fromUtf8(k.expressao), VariaveisDeTeste()), k.tipo) << k.expressao;
}

TEST(ValidacaoDeExpressao, ValoresDeAmostraEVariaveisQueNaoFicam)
{
    // The samples themselves: 1.0, 1, "X", today.
    const TVariaveisDeExpressao v = VariaveisDeTeste();
    EXPECT_EQ(ValidarExpressaoComVariaveis(QStringLiteral("Peso=1"), v), 11);
    // Placa and Outro are "X" each, so Copy asks for five characters of the two in "XX" and still
    // yields text.
    EXPECT_EQ(ValidarExpressaoComVariaveis(QStringLiteral("Copy(Placa+Outro,1,5)"), v), 256);
    // A new compiler made after the checks must not know Peso, which would fail if the variables
    // were left in state shared between compilers.
    TCompilador c;
    EXPECT_THROW(c.Calcular(QStringLiteral("Peso")), report::ExpressionError) << "the check's variables go with it";
}

TEST(ValidacaoDeExpressao, ErrosDoAvaliadorChegamAoChamador)
{
    // In turn: a missing operand, an unknown name, an open parenthesis and an open quote. Unlike
    // the square bracket, a parenthesis must be closed.
    for (const char *errada : {"Peso*", "Desconhecida+1", "Peso*(Frete", "'sem fim"})
        EXPECT_THROW(ValidarExpressaoComVariaveis(QString::fromUtf8(errada), VariaveisDeTeste()), report::ExpressionError)
            << errada;
    EXPECT_THROW(ValidarExpressaoComVariaveis(QStringLiteral("Peso*Frete"), {}), report::ExpressionError)
        << "a variable not listed is not declared";
}

TEST(ValidacaoDeExpressao, NomeDoTipoDeCampo)
{
    using T = db::FieldType;
    // "Inteiro", "Numérico" and "Data" lead to their own samples when used as a variable's type;
    // "Lógico", "Blob" and "Texto" fall to the text one. An unknown field type gives an empty
    // name.
    const std::pair<T, const char *> casos[] = {
        {T::String, "Caracter"}, {T::WideString, "Caracter"}, {T::Integer, "Inteiro"}, {T::SmallInt, "Inteiro"},
        {T::LargeInt, "Inteiro"}, {T::AutoInc, "Inteiro"},   {T::Float, "Numérico"},  {T::BCD, "Numérico"},
        {T::Currency, "Numérico"}, {T::DateTime, "Data"},    {T::Date, "Data"},       {T::Boolean, "Lógico"},
        {T::Blob, "Blob"},       {T::Memo, "Texto"},       {T::Unknown, ""},
    };
    // The number of the type is printed too, because several types share one name.
    for (const auto &[tipo, nome] : casos)
        EXPECT_EQ(ObterNomeDoTipoDeCampo(tipo), QString::fromUtf8(nome)) << nome << " " << int(tipo);
}

}
