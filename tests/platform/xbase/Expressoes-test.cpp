// The dBASE expressions of the text layouts: their texts and lengths on work tables.
#include "platform/xbase/Error.h"
#include "platform/xbase/Expression.h"
#include "platform/xbase/Table.h"

#include <gtest/gtest.h>

using namespace xbase;

namespace {

// A document with its customer: the context table "DOC" and the table "CLI".
struct Documento {
    // The workspace owns both tables, handed to it as unique_ptr. doc and cli below only point
    // into it, so they, and any Expression parsed against it, are good only while this object
    // lives.
    Workspace ws;
    WorkTable *doc = nullptr;
    WorkTable *cli = nullptr;

    // The values set here are what the expected texts further down are computed from; changing a
    // field's width, decimals or value changes the results of the corpus with it.
    Documento()
    {
        // add() returns a reference to the table it has taken over. The cast back to WorkTable
        // holds because that exact type was constructed in the same call, and it gives access to
        // the assign functions.
        doc = static_cast<WorkTable *>(&ws.add(std::make_unique<WorkTable>(
            QStringLiteral("DOC"), std::vector<FieldInfo>{{QStringLiteral("NOME"), Character, 10, 0},
                                                          {QStringLiteral("VALOR"), Numeric, 12, 2},
                                                          {QStringLiteral("QTD"), Numeric, 5, 0},
                                                          {QStringLiteral("EMISSAO"), Date, 8, 0},
                                                          {QStringLiteral("VENCTO"), Date, 8, 0},
                                                          {QStringLiteral("OBS"), Memo, 10, 0}})));
        cli = static_cast<WorkTable *>(&ws.add(std::make_unique<WorkTable>(
            QStringLiteral("CLI"), std::vector<FieldInfo>{{QStringLiteral("NOME"), Character, 20, 0},
                                                          {QStringLiteral("CIDADE"), Character, 15, 0},
                                                          {QStringLiteral("LIMITE"), Numeric, 10, 2}})));
        // Fields are assigned by position in the list above, counting from 0: 1 is VALOR, 2 is
        // QTD, 3 is EMISSAO. Inserting a field in the middle would shift these numbers.
        doc->assignText(0, QStringLiteral("Caneta"));
        doc->assignNumber(1, 1250.5);
        doc->assignNumber(2, 3);
        // 28 February of a leap year puts the date sums on an edge: one day more is the 29th, two
        // are 1 March, and 59 days less is 31 December 2023.
        doc->assignDate(3, QDate(2024, 2, 28));
        // VENCTO stays blank
        doc->assignText(5, QStringLiteral("Entregar na portaria"));
        cli->assignText(0, QStringLiteral("Maria da Silva"));
        cli->assignText(1, QStringLiteral("  Curitiba"));
        // The third decimal is there on purpose: LIMITE keeps two, so reading it back as "
        // -75.26" shows rounding away from zero on a negative number.
        cli->assignNumber(2, -75.255);
        // A fixed day makes DATE() give 20261217 whenever the tests run.
        ws.setToday([] { return QDate(2026, 12, 17); });
    }

    // Names without an alias resolve in DOC, the context passed here. The line number takes no
    // part in the result; it comes back only in the error of an expression that fails to parse.
    Expression parse(const char *texto, int linha = 1) const
    {
        return Expression::parse(QString::fromUtf8(texto), ws, doc, linha);
    }
};

// The text and the length are separate expectations because the length is an upper bound fixed
// before any record is read. TRIM(NOME) gives the 6 letters of "Caneta" but has length 10, the
// width of the field; the memo OBS has length 255 whatever it holds.
struct Caso {
    const char *expressao;
    const char *texto;
    int tamanho; // known at parse time
};

class Corpus : public ::testing::TestWithParam<Caso> {};

TEST_P(Corpus, TextoETamanho)
{
    // A new Documento for each case, so no case sees values left by another.
    const Documento d;
    const Caso &c = GetParam();
    const Expression e = d.parse(c.expressao);
    EXPECT_EQ(e.evaluate(), QString::fromUtf8(c.texto)) << c.expressao;
    EXPECT_EQ(e.length(), c.tamanho) << c.expressao;
}

// Lengths add up through the operators: TRIM(NOME) + "/" + TRIM(CLI->NOME) is 10 + 1 + 20 = 31
// though the text is shorter. Arithmetic gives width 20, and a division by zero fills it with
// asterisks. A minus between texts moves the trailing blanks of the left one to the end. STR gives
// up decimals to fit: 3 with three decimals in width 4 is "3.00". CHR takes its code modulo 256,
// so 321 is 65, "A". A blank date sorts before a filled one and stays blank when days are added.
INSTANTIATE_TEST_SUITE_P(
    Expressoes, Corpus,
    ::testing::Values(
        // fields as stored: text padded, numbers in their width, dates yyyymmdd
        Caso{"NOME", "Caneta    ", 10}, Caso{"valor", "     1250.50", 12}, Caso{"QTD", "    3", 5},
        Caso{"EMISSAO", "20240228", 8}, Caso{"VENCTO", "        ", 8}, Caso{"OBS", "Entregar na portaria", 255},
        Caso{"CLI->NOME", "Maria da Silva      ", 20}, Caso{"cli->Cidade", "  Curitiba     ", 15},
        Caso{"CLI->LIMITE", "    -75.26", 10}, Caso{"DOC->NOME", "Caneta    ", 10},
        // constants
        Caso{"\"abc\"", "abc", 3}, Caso{"'x y'", "x y", 3}, Caso{"12.50", "12.50", 5}, Caso{"-7", "-7", 2},
        Caso{".T.", "T", 1}, Caso{".f.", "F", 1},
        // text operators
        Caso{"NOME + \"|\"", "Caneta    |", 11}, Caso{"NOME - \"|\"", "Caneta|    ", 11},
        Caso{"TRIM(NOME) + \"/\" + TRIM(CLI->NOME)", "Caneta/Maria da Silva", 31},
        // arithmetic
        Caso{"VALOR * QTD", "             3751.50", 20}, Caso{"VALOR + 0.125", "            1250.625", 20},
        Caso{"(QTD + 1) * 2", "                   8", 20}, Caso{"QTD / 4", "                0.75", 20},
        Caso{"-QTD", "    -3", 6}, Caso{"1 / 0", "********************", 20},
        Caso{"2 + 3 * 4", "                  14", 20}, Caso{"(2 + 3) * 4", "                  20", 20},
        // dates
        Caso{"EMISSAO + 1", "20240229", 8}, Caso{"EMISSAO + 2", "20240301", 8}, Caso{"1 + EMISSAO", "20240229", 8},
        Caso{"EMISSAO - 59", "20231231", 8}, Caso{"CTOD(\"01/03/2024\") - EMISSAO", "                   2", 20},
        Caso{"VENCTO + 5", "        ", 8},
        // comparisons and logic
        Caso{"QTD = 3", "T", 1}, Caso{"QTD > 3", "F", 1}, Caso{"QTD >= 3 .AND. VALOR < 2000", "T", 1},
        Caso{"QTD # 3 .OR. NOME = \"Can\"", "T", 1}, Caso{"NOME == \"Can\"", "F", 1},
        Caso{"NOME == \"Caneta\"", "T", 1}, Caso{"NOME <> \"Lapis\"", "T", 1}, Caso{"NOME != \"Caneta\"", "F", 1},
        Caso{".NOT. QTD = 3", "F", 1}, Caso{".not. .F. .and. .T.", "T", 1},
        Caso{"EMISSAO < CTOD(\"01/03/2024\")", "T", 1}, Caso{"VENCTO < EMISSAO", "T", 1},
        Caso{"\"ABC\" < \"ABD\"", "T", 1},
        // functions of the engine
        Caso{"STR(VALOR)", "      1251", 10}, Caso{"STR(VALOR, 10, 2)", "   1250.50", 10}, Caso{"STR(VALOR, 5)", " 1251", 5},
        Caso{"STR(VALOR, 3)", "***", 3}, Caso{"STR(2.5, 3)", "  3", 3}, Caso{"STR(-2.5, 3)", " -3", 3},
        Caso{"STR(1.005, 6, 2)", "  1.01", 6}, Caso{"STR(QTD, 4, 3)", "3.00", 4}, Caso{"STR(QTD, -1)", "         3", 10},
        Caso{"SUBSTR(NOME, 2, 3)", "ane", 3}, Caso{"SUBSTR(NOME, 4)", "eta    ", 7}, Caso{"SUBSTR(NOME, QTD, 2)", "ne", 2},
        Caso{"SUBSTR(NOME, 9, 4)", "    ", 4}, Caso{"SUBSTR(\"abc\", 0, 2)", "ab", 2},
        Caso{"LEFT(NOME, 3)", "Can", 3}, Caso{"RIGHT(TRIM(NOME), 3)", "eta", 3}, Caso{"LEFT(\"ab\", 5)", "ab", 2},
        Caso{"CHR(65) + CHR(321)", "AA", 2},
        Caso{"DTOC(EMISSAO)", "28/02/2024", 10}, Caso{"DTOC(VENCTO)", "  /  /    ", 10}, Caso{"DTOS(EMISSAO)", "20240228", 8},
        Caso{"DTOS(VENCTO)", "        ", 8}, Caso{"CTOD(\"29/02/2024\")", "20240229", 8},
        Caso{"CTOD(\"30/02/2024\")", "        ", 8}, Caso{"CTOD(\"  /  /    \")", "        ", 8},
        Caso{"CTOD(\"1/3/2025\")", "        ", 8}, Caso{"CTOD(\"01/03/25\")", "        ", 8}, Caso{"DATE()", "20261217", 8}, Caso{"DTOC(DATE())", "17/12/2026", 10},
        Caso{"DAY(EMISSAO)", "28", 2}, Caso{"MONTH(EMISSAO)", " 2", 2}, Caso{"YEAR(EMISSAO)", "2024", 4},
        Caso{"YEAR(VENCTO)", "   0", 4},
        Caso{"UPPER(CLI->NOME)", "MARIA DA SILVA      ", 20}, Caso{"LOWER(\"ÁGUA\")", "água", 4},
        Caso{"TRIM(NOME)", "Caneta", 10}, Caso{"LTRIM(CLI->CIDADE)", "Curitiba     ", 15},
        Caso{"IIF(QTD > 1, \"varios\", \"um\")", "varios", 6}, Caso{"IIF(QTD > 5, \"varios\", \"um\")", "um", 6},
        Caso{"IIF(VENCTO < EMISSAO, EMISSAO, VENCTO)", "20240228", 8}, Caso{"IIF(.F., 1, QTD)", "    3", 5},
        Caso{"VAL(\" 12.345xyz\")", "               12.35", 20}, Caso{"VAL(\"abc\")", "                0.00", 20},
        Caso{"VAL(\"-3\") * 2", "               -6.00", 20},
        // nested
        Caso{"UPPER(SUBSTR(TRIM(CLI->NOME), 1, 5)) + STR(YEAR(EMISSAO + 365), 5)", "MARIA 2025", 10}));

// What does not parse fails with the layout line's message, whatever the cause.
class Erros : public ::testing::TestWithParam<const char *> {};

TEST_P(Erros, ExpressaoIncorretaComALinha)
{
    const Documento d;
    try {
        d.parse(GetParam(), 27);
        // Reached only when the parse returned normally, which for these texts is the failure.
        FAIL() << GetParam();
    } catch (const ExpressionError &e) {
        // The message names the line and nothing of the cause; the cause is left to detail(),
        // which must therefore never be empty here.
        EXPECT_EQ(e.message(), QStringLiteral("Expressão está incorreta na linha 27")) << GetParam();
        EXPECT_EQ(e.line(), 27);
        EXPECT_FALSE(e.detail().isEmpty());
    }
}

// Several of these fail because the length must be known at parse time: the width in STR(QTD, QTD)
// and the count in SUBSTR(NOME, 1, QTD) have to be constants, while SUBSTR(NOME, QTD, 2) with a
// variable start is valid. SUBSTR(NOME, QTD) fails since its count would depend on the start. Both
// results of IIF must have one type even when the condition is the constant .T., and logical
// values can be joined but not ordered.
INSTANTIATE_TEST_SUITE_P(
    Expressoes, Erros,
    ::testing::Values("", "   ", "NADA", "CLI->NADA", "XYZ->NOME", "CLI->", "NOME +", "(QTD", "QTD)", "\"sem fim",
                      "SQRT(QTD)", "AT(\"a\", NOME)", "NOME $ \"abc\"", "QTD ** 2", "!QTD", "NOME + QTD",
                      "NOME * 2", "EMISSAO + EMISSAO", "QTD = NOME", ".NOT. QTD", "QTD .AND. .T.", ".T. < .F.",
                      "STR()", "STR(NOME)", "STR(QTD, QTD)", "STR(QTD, 5, QTD)", "STR(QTD, 300)", "STR(1, 2, 3, 4)",
                      "SUBSTR(NOME, QTD)", "SUBSTR(NOME, 1, QTD)", "LEFT(NOME)", "LEFT(NOME, QTD)",
                      "DTOC(NOME)", "CTOD(EMISSAO)", "DAY(QTD)", "DATE(1)", "UPPER(QTD)", "TRIM(EMISSAO)",
                      "IIF(QTD, 1, 2)", "IIF(.T., 1, \"a\")", "VAL(QTD)", "CHR(\"a\")", "QTD ; 1", "1.2.3",
                      ".X.", "NOME,QTD"));

// Nesting is bounded as the report expressions are: within the limit a deep expression reads
// and evaluates; past it, whether by parentheses, calls, signs, .NOT. or a long chain of one
// operator, it is refused with its own message instead of running the parser, the evaluator
// or the freeing of the tree out of stack.
TEST(Expressoes, AninhamentoTemLimite)
{
    const Documento d;
    // Writes abre n times, then meio, then fecha n times: n = 2 with "(", "QTD" and ")" gives
    // ((QTD)).
    const auto repetido = [](const char *abre, int n, const char *meio, const char *fecha) {
        return QString::fromUtf8(abre).repeated(n) + QString::fromUtf8(meio) + QString::fromUtf8(fecha).repeated(n);
    };
    // 399 times "QTD+" and a last QTD make 400 terms of 3, hence the 1200 expected below.
    const QString somaDe400 = QStringLiteral("QTD+").repeated(399) + QStringLiteral("QTD");
    const Expression dentro = Expression::parse(repetido("(", 400, "QTD", ")"), d.ws, d.doc, 3);
    EXPECT_EQ(dentro.value().number, 3);
    EXPECT_EQ(Expression::parse(somaDe400, d.ws, d.doc, 3).value().number, 1200);
    EXPECT_EQ(Expression::parse(repetido("UPPER(", 400, "NOME", ")"), d.ws, d.doc, 3).evaluate(), QStringLiteral("CANETA    "));

    // Hides the Caso of the corpus inside this test; here a case is a name for the failure text
    // and the expression.
    struct Caso {
        const char *nome;
        QString texto;
    };
    // Each entry nests by a different construct, since a limit counted in only one place of the
    // parser would let the others through. The last entry sits at the edge: 512 parentheses around
    // QTD are already refused, so the expression inside them counts as a level too.
    const Caso fundos[] = {
        {"parenteses", repetido("(", 5000, "QTD", ")")},
        {"chamadas", repetido("UPPER(", 5000, "NOME", ")")},
        {"argumentos", repetido("IIF(.T., ", 5000, "1", ", 2)")},
        {"sinais", QString(5000, u'-') + QStringLiteral("QTD")},
        {"negacoes", QStringLiteral(".NOT. ").repeated(5000) + QStringLiteral(".T.")},
        {"soma", QStringLiteral("QTD+").repeated(49999) + QStringLiteral("QTD")},
        {"produto", QStringLiteral("QTD*").repeated(49999) + QStringLiteral("QTD")},
        {"e_logico", QStringLiteral(".T. .AND. ").repeated(49999) + QStringLiteral(".T.")},
        {"texto", QStringLiteral("NOME+").repeated(49999) + QStringLiteral("NOME")},
        {"logo_apos_o_limite", repetido("(", 512, "QTD", ")")},
    };
    for (const Caso &c : fundos) {
        try {
            Expression::parse(c.texto, d.ws, d.doc, 8);
            // ADD_FAILURE rather than FAIL, so that one expression wrongly accepted does not keep
            // the remaining ones from being tried.
            ADD_FAILURE() << c.nome;
        } catch (const ExpressionLimitError &e) {
            // Unlike the plain syntax error, this message itself states the reason and the limit
            // after the line number.
            EXPECT_EQ(e.message(), QStringLiteral("Expressão está incorreta na linha 8: expressão aninhada demais (mais de 512 níveis)"))
                << c.nome;
            EXPECT_EQ(e.line(), 8);
        }
    }
}

TEST(Expressoes, CamposSemAliasSaoDaTabelaDeContexto)
{
    Documento d;
    // With the customer as context its NOME is meant; the document's needs its alias.
    const Expression e = Expression::parse(QStringLiteral("NOME + DOC->NOME"), d.ws, d.cli);
    // Each NOME keeps its own field's width, 20 and then 10, so "Maria da Silva" is followed by
    // six blanks before "Caneta".
    EXPECT_EQ(e.evaluate(), QStringLiteral("Maria da Silva      Caneta    "));
    // Without a context a name needs its alias.
    EXPECT_THROW(Expression::parse(QStringLiteral("NOME"), d.ws, nullptr), ExpressionError);
    // A name with its alias needs no context table, and its length is known without evaluating.
    EXPECT_EQ(Expression::parse(QStringLiteral("CLI->NOME"), d.ws, nullptr).length(), 20);
}

TEST(Expressoes, AvaliaORegistroAtualACadaVez)
{
    Documento d;
    const Expression e = d.parse("STR(QTD * VALOR, 12, 2) + \" \" + DTOC(VENCTO)");
    // 3 * 1250.5 in a width of 12 with two decimals, one blank, and the empty VENCTO, which keeps
    // the separators and so its 10 characters.
    EXPECT_EQ(e.evaluate(), QStringLiteral("     3751.50   /  /    "));
    // The same parsed expression is used again after each change: 10 * 1250.5 gives 12505.00
    // without a new parse.
    d.doc->assignNumber(2, 10);
    d.doc->assignDate(4, QDate(2025, 1, 31));
    EXPECT_EQ(e.evaluate(), QStringLiteral("    12505.00 31/01/2025"));
    // Blank numeric fields count as zero in arithmetic, so the product becomes 0.00 and not an
    // error or an empty text.
    d.doc->blankAll();
    EXPECT_EQ(e.evaluate(), QStringLiteral("        0.00   /  /    "));
}

TEST(Expressoes, FormatoDeDatasDoEspacoDeTrabalho)
{
    Documento d;
    // The format belongs to the workspace and rules both directions, DTOC when writing and CTOD
    // when reading. It is set before the expressions are parsed.
    d.ws.setDateFormat(QStringLiteral("MM-DD-YY"));
    EXPECT_EQ(d.parse("DTOC(EMISSAO)").evaluate(), QStringLiteral("02-28-24"));
    // Two digits of year without a century read as the 1900s, as dBASE does.
    EXPECT_EQ(d.parse("DTOS(CTOD(\"12-31-99\"))").evaluate(), QStringLiteral("19991231"));
    // A format without separators is valid too, and here DTOC gives the same text as DTOS.
    d.ws.setDateFormat(QStringLiteral("CCYYMMDD"));
    EXPECT_EQ(d.parse("DTOC(EMISSAO)").evaluate(), QStringLiteral("20240228"));
}

TEST(Expressoes, TabelaDeFuncoesEstendida)
{
    Documento d;
    FunctionTable propria;
    // The built-in functions go into this table as well because an expression further down calls
    // UPPER through it; a table passed to parse is used in place of the process-wide one.
    addBuiltinFunctions(propria);
    // DOBRO takes exactly one argument. The first function runs at parse time, checks the argument
    // types and fixes the type and length of the result; the second computes the value at each
    // evaluation.
    propria.add(Function{QStringLiteral("DOBRO"), 1, 1,
                         [](const std::vector<Argument> &a) {
                             // The ArgumentError thrown here reaches the caller of parse as an
                             // ExpressionError, as DOBRO(NOME) shows below.
                             if (a[0].type != Type::Numeric)
                                 throw ArgumentError("número");
                             // Doubling can add one digit: 99999 in a field of 5 becomes 199998,
                             // which needs 6.
                             return Signature{Type::Numeric, a[0].length + 1, a[0].decimals, {}};
                         },
                         [](const std::vector<Value> &v, const Signature &, const Workspace &) {
                             return Value::numeric(v[0].number * 2);
                         }});
    // Function names are found in any case. The sum is 3 * 2 + 1, trimmed because arithmetic pads
    // its result to width 20.
    const Expression e = Expression::parse(QStringLiteral("dobro(QTD) + 1"), d.ws, d.doc, 1, propria);
    EXPECT_EQ(e.evaluate().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(Expression::parse(QStringLiteral("DOBRO(QTD)"), d.ws, d.doc, 1, propria).length(), 6);
    // Not in the process-wide table, and a wrong argument fails the parse.
    EXPECT_THROW(d.parse("DOBRO(QTD)"), ExpressionError);
    EXPECT_THROW(Expression::parse(QStringLiteral("DOBRO(NOME)"), d.ws, d.doc, 1, propria), ExpressionError);
    // Adding a name again replaces its entry.
    propria.add(Function{QStringLiteral("Dobro"), 0, 0, [](const std::vector<Argument> &) { return Signature{Type::Character, 2, 0, {}}; },
                         [](const std::vector<Value> &, const Signature &, const Workspace &) { return Value::character(QStringLiteral("ok")); }});
    EXPECT_EQ(Expression::parse(QStringLiteral("DOBRO()"), d.ws, d.doc, 1, propria).evaluate(), QStringLiteral("ok"));
    // The replaced entry also takes the new spelling: names() lists "Dobro" as last added,
    // although lookups ignore case.
    EXPECT_EQ(propria.names().count(QStringLiteral("Dobro")), 1);
    // An expression parsed before the table grew still calls what it was parsed with.
    const Expression antes = Expression::parse(QStringLiteral("DOBRO() + UPPER(\"x\")"), d.ws, d.doc, 1, propria);
    // A hundred more entries make the table grow well past its former size, so an expression that
    // held on to a place inside its storage would be caught. Their bodies are empty because they
    // are never called.
    for (int i = 0; i < 100; ++i)
        propria.add(Function{QStringLiteral("F%1").arg(i), 0, 0, {}, {}});
    EXPECT_EQ(antes.evaluate(), QStringLiteral("okX"));
    // A body that gives more than its length is cut there.
    propria.add(Function{QStringLiteral("LONGO"), 0, 0, [](const std::vector<Argument> &) { return Signature{Type::Character, 3, 0, {}}; },
                         [](const std::vector<Value> &, const Signature &, const Workspace &) { return Value::character(QStringLiteral("abcdef")); }});
    // The signature promises 3 characters, so "abcdef" is cut to "abc" before the "!" is joined;
    // otherwise a text could be longer than the length known at parse time.
    EXPECT_EQ(Expression::parse(QStringLiteral("LONGO() + \"!\""), d.ws, d.doc, 1, propria).evaluate(), QStringLiteral("abc!"));
}

TEST(Numeros, ArredondaLongeDoZeroEMarcaOQueNaoCabe)
{
    // 1.005 is stored in binary slightly below its decimal value, so rounding the bare double
    // would give 1.00; the expected text is 1.01. A negative number that rounds to zero loses its
    // sign. 12345.6 needs 7 characters and turns to asterisks in 6. Width 0 gives an empty text,
    // and negative decimals count as none.
    struct {
        double valor;
        int largura, decimais;
        const char *texto;
    } casos[] = {{1.005, 6, 2, "  1.01"}, {-1.005, 6, 2, " -1.01"}, {2.5, 2, 0, " 3"}, {-2.5, 2, 0, "-3"},
                 {0.0001, 5, 2, " 0.00"}, {-0.0001, 5, 2, " 0.00"}, {12345.6, 7, 1, "12345.6"}, {12345.6, 6, 1, "******"},
                 {1e300, 4, 0, "****"}, {0, 0, 0, ""}, {7, 3, -1, "  7"}};
    for (const auto &c : casos)
        EXPECT_EQ(formatNumber(c.valor, c.largura, c.decimais), QString::fromUtf8(c.texto)) << c.valor;
    // What is not a number is shown like a number too wide, with the whole width in asterisks.
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN(), 3, 0), QStringLiteral("***"));
    // Reading skips leading blanks and stops at the first character that cannot continue the
    // number, here the second point. What has no digits, the empty text included, reads as 0.
    EXPECT_DOUBLE_EQ(readNumber(QStringLiteral("  -12.5.3")), -12.5);
    EXPECT_DOUBLE_EQ(readNumber(QStringLiteral("+.5")), 0.5);
    EXPECT_DOUBLE_EQ(readNumber(QStringLiteral("")), 0);
}

TEST(TabelaDeTrabalho, CamposERegistro)
{
    WorkTable t(QStringLiteral("A"), {{QStringLiteral("texto"), Character, 5, 0},
                                      {QStringLiteral("N"), Numeric, 6, 2},
                                      {QStringLiteral("D"), Date, 8, 0},
                                      {QStringLiteral("M"), Memo, 10, 0}});
    EXPECT_EQ(t.field(0).name, QStringLiteral("TEXTO")); // names are kept in upper case
    EXPECT_EQ(t.fieldIndex(QStringLiteral("Texto")), 0);
    // An unknown name gives -1 and no exception, so a caller must check before using the index.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("X")), -1);
    // A work table has its one record from the start; nothing has to be appended before assigning.
    EXPECT_EQ(t.recordCount(), 1);
    // a new record is blank
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.fieldText(i), QString(t.field(i).length, u' '));
    // Text too long for a character field is cut at its width without an error.
    t.assignText(0, QStringLiteral("abcdefg"));
    EXPECT_EQ(t.fieldText(0), QStringLiteral("abcde"));
    // Text given to a numeric field is read as a number and written again in the field's format:
    // 3.456 with two decimals becomes 3.46, right-aligned in 6.
    t.assignText(1, QStringLiteral(" 3.456"));
    EXPECT_EQ(t.fieldText(1), QStringLiteral("  3.46"));
    // 12345.00 takes 8 characters and the field has 6, so the asterisks themselves are stored and
    // the number is lost.
    t.assignNumber(1, 12345);
    EXPECT_EQ(t.fieldText(1), QStringLiteral("******"));
    t.assignText(2, QStringLiteral("20240131"));
    EXPECT_EQ(t.fieldText(2), QStringLiteral("20240131"));
    // Seven digits are no date. The field is blanked and does not keep the 31 January stored just
    // before.
    t.assignText(2, QStringLiteral("2024013"));
    EXPECT_EQ(t.fieldText(2), QStringLiteral("        "));
    t.assignDate(2, QDate());
    EXPECT_EQ(t.fieldText(2), QStringLiteral("        "));
    // The 10 of a memo field is not a limit on its text, unlike the width of a character field.
    t.assignText(3, QStringLiteral("um texto mais longo que dez"));
    EXPECT_EQ(t.memo(3), QStringLiteral("um texto mais longo que dez"));
    t.blank(3);
    EXPECT_EQ(t.memo(3), QString());
}

TEST(TabelaDeTrabalho, CamposInvalidosSaoRecusados)
{
    // Each entry breaks one rule: a name has 1 to 10 characters, starts with no digit and holds no
    // blank; a character field has 1 to 254, a numeric one at most 20; a date is 8 and a memo 10
    // wide. Numeric 5 with 4 decimals fails because the point and a digit before it need two
    // places, leaving 3.
    const std::vector<FieldInfo> casos = {{QString(), Character, 1, 0},
                                          {QStringLiteral("ONZELETRASX"), Character, 1, 0},
                                          {QStringLiteral("1A"), Character, 1, 0},
                                          {QStringLiteral("A B"), Character, 1, 0},
                                          {QStringLiteral("A"), 'L', 1, 0},
                                          {QStringLiteral("A"), Character, 0, 0},
                                          {QStringLiteral("A"), Character, 255, 0},
                                          {QStringLiteral("A"), Numeric, 21, 0},
                                          {QStringLiteral("A"), Numeric, 5, 4},
                                          {QStringLiteral("A"), Date, 10, 0},
                                          {QStringLiteral("A"), Memo, 8, 0}};
    for (const FieldInfo &f : casos)
        EXPECT_THROW(WorkTable(QStringLiteral("T"), {f}), Error) << f.name.toStdString() << f.type << f.length;
    // The largest values still accepted: a name of ten characters, width 20, and 18 decimals,
    // which is the width less two.
    EXPECT_NO_THROW(WorkTable(QStringLiteral("T"), {{QStringLiteral("DEZLETRAS_"), Numeric, 20, 18}}));
    // Names are compared after going to upper case, so "a" and "A" are the same field twice.
    EXPECT_THROW(WorkTable(QStringLiteral("T"), {{QStringLiteral("a"), Character, 1, 0}, {QStringLiteral("A"), Date, 8, 0}}), Error);
}

TEST(EspacoDeTrabalho, AliasUnicoSemDiferencaDeCaixa)
{
    Workspace ws;
    ws.add(std::make_unique<WorkTable>(QStringLiteral("Doc"), std::vector<FieldInfo>{}));
    EXPECT_EQ(ws.find(QStringLiteral("DOC")), &ws.table(0));
    EXPECT_EQ(ws.find(QStringLiteral("OUTRO")), nullptr);
    // The refused table must leave the workspace as it was, which the count below confirms.
    EXPECT_THROW(ws.add(std::make_unique<WorkTable>(QStringLiteral("doc"), std::vector<FieldInfo>{})), Error);
    EXPECT_EQ(ws.count(), 1);
    // The format a workspace starts with; the corpus relies on it for DTOC and CTOD, as it sets
    // none of its own.
    EXPECT_EQ(ws.dateFormat(), QStringLiteral("DD/MM/CCYY"));
}

}
