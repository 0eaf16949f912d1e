// The expression evaluator and memo texts: fields, masks, functions, and the errors an
// operator reads.
#include "platform/report/Expression.h"
#include "platform/report/Format.h"
#include "platform/report/Functions.h"
#include "platform/report/TextTemplate.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Fields of two datasets and a few variables, as a report would answer them.
class Fixture : public MapResolver {
public:
    // "Total geral" has a space and "PAGE#" a trailing sign, because a bracketed name must be read
    // whole: [Total geral] is one variable, not two words.
    Fixture()
    {
        set(QStringLiteral("Cidade"), QStringLiteral("Belo Horizonte"));
        set(QStringLiteral("Total geral"), 1234.5);
        set(QStringLiteral("PAGE#"), 3);
    }
    // Answers true for a field that exists, even when its value is null, and false for one that
    // doesn't. That false is what leads the evaluator to say "campo "XPTO" não encontrado em
    // Campos".
    bool field(const QString &dataset, const QString &field, QVariant &value) override
    {
        // Both parts go to upper case, so Campos."Valor Total" and campos."nome" find their keys
        // however they are written. A name without a dataset falls back to Campos: ["NOME"]
        // becomes "CAMPOS.NOME" and gives Ana.
        const QString key = (dataset.isEmpty() ? QStringLiteral("Campos") : dataset).toUpper() + u'.' + field.toUpper();
        // Asked before value(), which returns an invalid QVariant for a missing key and for the
        // null field NULO alike.
        if (!fields.contains(key))
            return false;
        value = fields.value(key);
        return true;
    }
    // Keys must be in upper case, as field() builds them, or no lookup finds them. VALOR has three
    // decimals so that masks have something to round: 1.234,57 with two places, 1.235 with none.
    QVariantHash fields{
        {QStringLiteral("CAMPOS.NOME"), QStringLiteral("Ana")},
        {QStringLiteral("CAMPOS.VALOR"), 1234.567},
        {QStringLiteral("CAMPOS.QTD"), 3},
        {QStringLiteral("CAMPOS.NULO"), QVariant()},
        {QStringLiteral("CAMPOS.DATA"), QDate(2024, 3, 5)},
        {QStringLiteral("CAMPOS.VALOR TOTAL"), 10.285},
        {QStringLiteral("FRPCAMPOS.CODIGO"), 42},
    };
};

struct TextCase {
    // The literals hold UTF-8, so the tests read them with fromUtf8; accents and "ç" appear on
    // both sides of the table.
    const char *text;
    const char *expected;
};

TEST(MemoText, ExpandsFieldsMasksAndFunctions)
{
    // Some results hang on an edge. A lone comma before three digits groups thousands (#,##0 gives
    // 1.235), while the last of two is the decimal one. PADLEFT leaves a null empty, but null + 3
    // is 3 and pads to 003. 'abcd' repeated 4194304 times is 4 * 4194304 = 16777216 characters,
    // exactly the limit, and an empty text repeated any number of times stays empty. ROUND(2.5) is
    // 3, not the even 2. 5 March plus 30 days is 4 April. A bracket that never closes prints as
    // plain text.
    const TextCase cases[] = {
        {"Cliente: [Campos.\"NOME\"]", "Cliente: Ana"},
        {"[frpCampos.\"CODIGO\"]", "42"},
        {"[Campos.\"Valor Total\" #N0,00]", "10,29"},           // the framework's mask, points turned to commas
        {"[Campos.\"VALOR\" #N###,##0,00]", "1.234,57"},
        {"[Campos.\"VALOR\" #N#,##0.00]", "1.234,57"},
        {"[Campos.\"QTD\" #N###,##0,000]", "3,000"},
        {"[Campos.\"VALOR\" #N#,##0]", "1.235"},
        {"[Campos.\"VALOR\" #N%2.2n]", "1.234,57"},
        {"[Campos.\"DATA\" #Ddd/mm/yyyy]", "05/03/2024"},
        {"[Campos.\"DATA\" #Dd 'de' mmmm 'de' yyyy]", "5 de março de 2024"},
        {"[Campos.\"DATA\"]", "05/03/2024"},
        {"[Campos.\"VALOR\"]", "1234,567"},
        {"[['Página ']+STR([PAGE#])]", "Página 3"},
        {"[STR([PAGE#]+4)]", "7"},
        {"[Total geral]", "1234,5"},
        {"[Cidade], [Campos.\"NOME\"]", "Belo Horizonte, Ana"},
        {"[PADLEFT([Campos.\"QTD\"], 5, '0')]", "00003"},
        {"[PADLEFT([Campos.\"NOME\"], 2, '0')]", "Ana"},
        {"[PADRIGHT([Campos.\"NOME\"], 5, ' ')]|", "Ana  |"},
        {"[PADLEFT([Campos.\"NULO\"], 3, '0')]", ""},
        {"[PADLEFT([Campos.\"NULO\"]+[Campos.\"QTD\"], 3, '0')]", "003"},
        {"[COPY('abcdef', 2, 3)][RIGHTCOPY('abcdef', 2)]", "bcdef"},
        {"[REPLICATE(' ', 3)]x", "   x"},
        {"[LENGTH(REPLICATE('abcd', 4194304))] [LENGTH(REPLICATE('', 2000000000))]", "16777216 0"},
        {"[LENGTH('abc')] [POS('c', 'abc')] [TRIM('  a ')]", "3 3 a"},
        {"[YEAROF([Campos.\"DATA\"])]-[MONTHOF([Campos.\"DATA\"])]-[DAYOF([Campos.\"DATA\"])]", "2024-3-5"},
        {"[INT(7.9)] [ROUND(2.5)] [ROUND(10.285, 2)] [7 div 2] [7 mod 2] [7/2]", "7 3 10,29 3 1 3,5"},
        {"[IIF([Campos.\"QTD\"] > 2, 'muitos', 'poucos')]", "muitos"},
        {"[IF([Campos.\"NOME\"] = 'Bia', 1/0, 'não é Bia')]", "não é Bia"},  // only one side runs
        {"[(1 < 2) and not (2 < 1)] [1 = 2 or 3 >= 3]", "True True"},
        {"[FORMATFLOAT('#,##0.00', -1234.5)]", "-1.234,50"},
        {"[FORMATFLOAT('0.00;(0.00);zero', -2)] [FORMATFLOAT('0.00;(0.00);zero', 0)]", "(2,00) zero"},
        {"[FORMATFLOAT('00000', 42)] [FORMATFLOAT('00-000', 1234)]", "00042 01-234"},
        {"[FORMATMASKTEXT('99999-999;0;_', '32000000')] [FORMATMASKTEXT('99999-999;0;_', '32000-000')]", "32000-000 32000-000"},
        {"[FORMATMASKTEXT('00.999.999/9999-99;0;_', '11222333000181 ')]|[FORMATMASKTEXT('99999-999;0;_', [Campos.\"NULO\"])]|", "11.222.333/0001-81||"},
        {"[\"NOME\"]", "Ana"},
        {"a [b", "a [b"},
        {"[Campos.\"DATA\" + 30]", "04/04/2024"},
    };
    for (const auto &c : cases) {
        // A new resolver for each case, so no case can depend on the one before it.
        Fixture r;
        EXPECT_EQ(expandText(QString::fromUtf8(c.text), r).toStdString(), std::string(c.expected)) << c.text;
    }
}

TEST(MemoText, MemoFormatAppliesWhereTheExpressionHasNone)
{
    Fixture r;
    const QString t = QStringLiteral("[Campos.\"VALOR\"] / [Campos.\"QTD\" #N000]");
    // The default format reaches only the first expression. QTD carries its own mask, 000, and
    // prints 003; with the default it would be 3,00.
    EXPECT_EQ(expandText(t, r, DisplayFormat::number(QStringLiteral("#,##0.00"))), QStringLiteral("1.234,57 / 003"));
}

struct ErrorCase {
    const char *expression;
    const char *message;
};

// Each message is compared whole, so the quoted expression, the accents and the position are all
// part of what must stay the same.
TEST(Expression, ErrorsNameTheExpression)
{
    // Positions count from 1: in "1 2" the leftover text starts at 3. 'abcd' repeated 4194305
    // times makes 16777220 characters, four past the limit. The count 1000000000000000000000.0
    // doesn't fit a 64-bit integer, so the limit has to hold before any conversion could wrap it.
    // In the last case the sum runs from the left: "1" joined to 16777215 characters is exactly
    // 16777216 and passes, and the next two go over. An excess made by + names no function in its
    // message.
    const ErrorCase cases[] = {
        {"1 +", "Erro na expressão \"1 +\": expressão incompleta"},
        {"'abc", "Erro na expressão \"'abc\": texto não terminado"},
        {"(1 + 2", "Erro na expressão \"(1 + 2\": falta ')'"},
        {"FOO(1)", "Erro na expressão \"FOO(1)\": função desconhecida: FOO"},
        {"COPY('a')", "Erro na expressão \"COPY('a')\": a função COPY espera 3 argumento(s)"},
        {"Desconhecida + 1", "Erro na expressão \"Desconhecida + 1\": variável ou campo desconhecido: Desconhecida"},
        {"Campos.\"XPTO\"", "Erro na expressão \"Campos.\"XPTO\"\": campo \"XPTO\" não encontrado em Campos"},
        {"10 / (3 - 3)", "Erro na expressão \"10 / (3 - 3)\": divisão por zero"},
        {"'a' * 2", "Erro na expressão \"'a' * 2\": valor não numérico: 'a'"},
        {"SUM(1)", "Erro na expressão \"SUM(1)\": SUM só pode ser usada num relatório"},
        {"1 2", "Erro na expressão \"1 2\": sobra texto após a expressão na posição 3"},
        {"STRTODATE('x')", "Erro na expressão \"STRTODATE('x')\": STRTODATE: data inválida: 'x'"},
        // Texts past the limit are refused before they are made.
        {"REPLICATE('x', 2000000000)", "Erro na expressão \"REPLICATE('x', 2000000000)\": REPLICATE: limite de tamanho excedido (16777216 caracteres)"},
        {"REPLICATE('abcd', 4194305)", "Erro na expressão \"REPLICATE('abcd', 4194305)\": REPLICATE: limite de tamanho excedido (16777216 caracteres)"},
        {"REPLICATE('x', 1000000000000000000000.0)", "Erro na expressão \"REPLICATE('x', 1000000000000000000000.0)\": REPLICATE: limite de tamanho excedido (16777216 caracteres)"},
        {"PADLEFT('a', 2000000000)", "Erro na expressão \"PADLEFT('a', 2000000000)\": PADLEFT: limite de tamanho excedido (16777216 caracteres)"},
        {"PADRIGHT('a', 9000000000000000000.5, '0')", "Erro na expressão \"PADRIGHT('a', 9000000000000000000.5, '0')\": PADRIGHT: limite de tamanho excedido (16777216 caracteres)"},
        {"REPLICATE('x', 16777216) + 'y'", "Erro na expressão \"REPLICATE('x', 16777216) + 'y'\": limite de tamanho excedido (16777216 caracteres)"},
        {"1 + REPLICATE('x', 16777215) + REPLICATE('x', 2)", "Erro na expressão \"1 + REPLICATE('x', 16777215) + REPLICATE('x', 2)\": limite de tamanho excedido (16777216 caracteres)"},
    };
    for (const auto &c : cases) {
        Fixture r;
        try {
            evaluate(QString::fromUtf8(c.expression), r);
            // Reached only when evaluate() didn't throw. The failure isn't fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << c.expression;
        } catch (const ExpressionError &e) {
            EXPECT_EQ(e.message().toStdString(), std::string(c.message));
        }
    }
}

TEST(Expression, ValuesKeepTheirKinds)
{
    Fixture r;
    EXPECT_EQ(evaluate(QStringLiteral("2 + 3"), r), QVariant(qlonglong(5)));
    // One text operand is enough to make + join instead of add, even when the text looks like a
    // number.
    EXPECT_EQ(evaluate(QStringLiteral("'2' + 3"), r), QVariant(QStringLiteral("23")));
    // Beside a text, null counts as an empty one; on its own, as the next line checks, it stays
    // null.
    EXPECT_EQ(evaluate(QStringLiteral("Campos.\"NULO\" + 'x'"), r), QVariant(QStringLiteral("x")));
    EXPECT_TRUE(evaluate(QStringLiteral("Campos.\"NULO\""), r).isNull());
    // Inside quotes, a doubled quote stands for one.
    EXPECT_EQ(evaluate(QStringLiteral("'it''s'"), r), QVariant(QStringLiteral("it's")));
    EXPECT_EQ(evaluate(QStringLiteral("campos.\"nome\""), r), QVariant(QStringLiteral("Ana")));
}

TEST(Expression, AggregatesAreCollectedWithTheirBand)
{
    // Parsing alone collects the aggregates, in the order written; no resolver or data is needed.
    const Expression e = Expression::parse(QStringLiteral("SUM([Campos.\"VALOR\"], bndDetalhe) + Count(bndDetalhe)"));
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(e.aggregates().size(), 2u);
    EXPECT_EQ(e.aggregates()[0].kind, AggregateCall::Kind::Sum);
    EXPECT_EQ(e.aggregates()[0].band, QStringLiteral("bndDetalhe"));
    EXPECT_NE(e.aggregates()[0].argument, nullptr);
    EXPECT_EQ(e.aggregates()[1].kind, AggregateCall::Kind::Count);
    // Count's single argument is the band itself, so there is no expression to evaluate for each
    // record.
    EXPECT_EQ(e.aggregates()[1].argument, nullptr);
    EXPECT_FALSE(e.usesTotalPages());
    // Finding the total-pages variable at parse time lets a caller know of it before evaluating
    // anything.
    EXPECT_TRUE(Expression::parse(QStringLiteral("STR([PAGE#]) + '/' + STR([TotalPages#])")).usesTotalPages());
}

TEST(Functions, ProgramFunctionsAreFoundByNameBeforeTheEngines)
{
    // Built over the global table: names not added here, such as PADLEFT, are still found there.
    FunctionTable own(&globalFunctions());
    own.add(QStringLiteral("Dobro"), 1, 1, [](const QVariantList &a) { return QVariant(toNumber(a[0]) * 2); });
    // Hides the built-in STR, which would give "1" for STR(1).
    own.add(QStringLiteral("STR"), 1, 1, [](const QVariantList &) { return QVariant(QStringLiteral("meu")); });
    // The resolver decides which functions an expression sees. It only points at the table, so t
    // must be set before the first evaluation and the table must outlive it.
    struct R : Resolver {
        const FunctionTable *t;
        const FunctionTable &functions() const override { return *t; }
    } r;
    r.t = &own;
    // Registered as "Dobro" and called as DOBRO: function names ignore case.
    EXPECT_EQ(evaluate(QStringLiteral("DOBRO(21)"), r).toDouble(), 42.0);
    EXPECT_EQ(evaluate(QStringLiteral("STR(1)"), r).toString(), QStringLiteral("meu"));
    EXPECT_TRUE(own.names().contains(QStringLiteral("PADLEFT")));
}

}

// Rounding follows the decimal digits as written, not the binary value: 2.675 is stored slightly
// below itself and would round to 2,67, yet 2,68 is expected. The section of a mask is chosen by
// the rounded value: -0.004 at two places is zero, so it takes neither the sign nor the
// parentheses, and takes the third section when there is one.
TEST(Format, NumberMasksRoundAsDecimalsAndShowZeroWithoutSign)
{
    struct Caso {
        double valor;
        const char *mascara;
        const char *esperado;
    };
    const Caso casos[] = {
        {10.285, "#,##0.00", "10,29"},
        {2.675, "0.00", "2,68"},
        {1234.565, "#,##0.00", "1.234,57"},
        {-1234.565, "#,##0.00", "-1.234,57"},
        {99.995, "#,##0.00", "100,00"},
        {0.5, "0", "1"},
        {1e9, "#,##0.000", "1.000.000.000,000"},
        {123456789.987, "#,##0.00", "123.456.789,99"},
        {9999999999999.99, "#,##0.00", "9.999.999.999.999,99"},
        {0.000123, "0.0000", "0,0001"},
        {-0.004, "#,##0.00;(#,##0.00)", "0,00"},
        {-0.004, "#,##0.00;-#,##0.00;\"zero\"", "zero"},
        {-0.004, "0.00", "0,00"},
        {-5, "#,##0.00;(#,##0.00)", "(5,00)"},
        {0, "#,##0.00;(#,##0.00);\"-\"", "-"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(formatFloat(c.valor, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
    }
}
