// The program's functions in the expressions of text layouts, and the work tables of datasets.
#include "Repositorio/reports/ArquivoDeTrabalho.h"
#include "Repositorio/reports/FuncoesXBase.h"
#include "platform/db/Dataset.h"
#include "platform/xbase/Error.h"
#include "platform/xbase/Expression.h"
#include "platform/xbase/Table.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Parses layout expressions against a one-table workspace and compares the evaluated text and the
// declared length with expected values, then checks how a dataset becomes such a table. The
// parameterised cases share one body: each builds its own Layout, parses, evaluates and asks for
// the length. Separate tests cover rejected arguments, expressions evaluated in turn and
// registration in the global function table. The dataset fixture needs a connected database. Its
// test creates the work table from the fields, then copies the row, and last hands the table to a
// workspace so that expressions can read it by the folded names.
QString Asteriscos(int n) { return QString(n, u'*'); }

// A document table as the context, and a table of the functions with the server's date fixed.
struct Layout {
    // Owns the document table that doc points into, so doc is valid for as long as this workspace
    // lives.
    xbase::Workspace ws;
    xbase::FunctionTable funcoes;
    xbase::WorkTable *doc = nullptr;

    Layout()
    {
        xbase::addBuiltinFunctions(funcoes);
        // The fixed date makes DATA_SIS() predictable: 17 December 2026 is expected back as
        // "20261217".
        RegistrarFuncoesXBase(funcoes, [] { return QDate(2026, 12, 17); });
        // The workspace takes ownership and hands back a base table reference. The cast is needed
        // to reach the assign methods of the work table.
        doc = static_cast<xbase::WorkTable *>(&ws.add(std::make_unique<xbase::WorkTable>(
            QStringLiteral("DOC"), std::vector<xbase::FieldInfo>{{QStringLiteral("VALOR"), xbase::Numeric, 12, 2},
                                                                 {QStringLiteral("CNPJ"), xbase::Character, 14, 0},
                                                                 {QStringLiteral("EMISSAO"), xbase::Date, 8, 0}})));
        // Fields are assigned by position, in the order declared above: 0 is VALOR, 1 is CNPJ and
        // 2 is EMISSAO.
        doc->assignNumber(0, 1250.5);
        doc->assignText(1, QStringLiteral("12345678000195"));
        doc->assignDate(2, QDate(2024, 2, 28));
    }

    // The 9 is the layout line reported when parsing fails; the test of wrong arguments expects
    // that number in the message. Unqualified field names are looked up in doc.
    xbase::Expression parse(const QString &texto) const { return xbase::Expression::parse(texto, ws, doc, 9, funcoes); }
};

struct Caso {
    const char *expressao;
    QString texto;
    // The length the expression declares, which can be larger than the text it returns: NMES(1)
    // gives the seven letters of "janeiro" but declares 9.
    int tamanho;
};

class FuncoesDoLayout : public ::testing::TestWithParam<Caso> {};

TEST_P(FuncoesDoLayout, TextoETamanho)
{
    const Layout l;
    const Caso &c = GetParam();
    // The expressions are kept as UTF-8 bytes, so they are converted before parsing. Parsing also
    // settles the length checked below.
    const xbase::Expression e = l.parse(QString::fromUtf8(c.expressao));
    EXPECT_EQ(e.evaluate(), c.texto) << c.expressao;
    EXPECT_EQ(e.length(), c.tamanho) << c.expressao;
}

// The arguments are value, width and line. The text is broken at words, lines before the last are
// spread to the full width, and the last is filled with asterisks. For 1250.50 at width 30, "um
// mil e duzentos e cinquenta" has 29 characters, so one extra blank goes in; "reais e cinquenta
// centavos" has 26 and gets four asterisks. Zero, negative values and one thousand million give
// asterisks alone. Without a usable width 10 applies, and 256 is the ceiling. In the cut to 20
// characters, the blank that would end the piece appears as an asterisk.
INSTANTIATE_TEST_SUITE_P(
    Extenso, FuncoesDoLayout,
    ::testing::Values(
        Caso{"EXTENSO(0, 40, 1)", Asteriscos(40), 40},
        Caso{"EXTENSO(1, 40, 1)", QStringLiteral("um real") + Asteriscos(33), 40},
        Caso{"EXTENSO(0.01, 40, 1)", QStringLiteral("um centavo") + Asteriscos(30), 40},
        Caso{"EXTENSO(1250.50, 30, 1)", QStringLiteral("um mil e duzentos e  cinquenta"), 30},
        Caso{"EXTENSO(VALOR, 30, 2)", QStringLiteral("reais e cinquenta centavos****"), 30},
        Caso{"EXTENSO(VALOR, 30, 3)", Asteriscos(30), 30}, // past the last line
        // rounded to centavos, as NUMERO prints it
        Caso{"EXTENSO(1.999, 40, 1)", QStringLiteral("dois reais") + Asteriscos(30), 40},
        Caso{"NUMERO(1.999, 10, 2)", QStringLiteral("      2,00"), 10},
        Caso{"EXTENSO(0.005, 40, 1)", QStringLiteral("um centavo") + Asteriscos(30), 40},
        Caso{"EXTENSO(2000000, 40, 1)", QStringLiteral("dois milhões de reais") + Asteriscos(19), 40},
        Caso{"EXTENSO(2500000, 40, 1)", QStringLiteral("dois milhões e quinhentos mil reais") + Asteriscos(5), 40},
        Caso{"EXTENSO(1000000000, 40, 1)", Asteriscos(40), 40}, Caso{"EXTENSO(-5, 40, 1)", Asteriscos(40), 40},
        Caso{"EXTENSO(-0.01, 40, 0)", Asteriscos(40), 40},
        // line 0: the whole text in one piece, as long as it is
        Caso{"EXTENSO(1, 40, 0)", QStringLiteral("um real"), 40},
        Caso{"EXTENSO(VALOR, 20, 0)", QStringLiteral("um mil e duzentos e*"), 20},
        // the bounds of length and line, as STR's
        Caso{"EXTENSO(1)", QStringLiteral("um real"), 10}, Caso{"EXTENSO(1, -3)", QStringLiteral("um real"), 10},
        Caso{"EXTENSO(1, 300, 0)", QStringLiteral("um real"), 256}, Caso{"EXTENSO(1, 0, 0)", QString(), 0},
        Caso{"EXTENSO(21, 5, 9)", QStringLiteral("reais"), 5})); // line 9 becomes 3: "vinte", "e  um", "reais"

// The arguments are value, width and decimals, by default 10 and 0, so 1234.5 rounds to "1.235".
// The text is right-aligned, and the points and the comma count towards the width: 1000 needs five
// characters and does not fit in 4. At width 20, 100000000000000 takes 15 digits and 4 points, 19
// in all, and fits; one more digit brings a fifth point and makes 21. Width itself has a limit,
// since even the value 1 gives asterisks at 25.
INSTANTIATE_TEST_SUITE_P(
    Numero, FuncoesDoLayout,
    ::testing::Values(Caso{"NUMERO(9876543.21, 13, 2)", QStringLiteral(" 9.876.543,21"), 13},
                      Caso{"NUMERO(-1234567.891, 14, 2)", QStringLiteral(" -1.234.567,89"), 14},
                      Caso{"NUMERO(VALOR, 12, 2)", QStringLiteral("    1.250,50"), 12},
                      Caso{"NUMERO(1234.5)", QStringLiteral("     1.235"), 10},
                      Caso{"NUMERO(999, 3, 0)", QStringLiteral("999"), 3},
                      Caso{"NUMERO(1000, 4, 0)", Asteriscos(4), 4}, // no room for the point
                      Caso{"NUMERO(12345, 4, 0)", Asteriscos(4), 4},
                      Caso{"NUMERO(0.5, 4, 2)", QStringLiteral("0,50"), 4},
                      Caso{"NUMERO(0.5, 4, 3)", QStringLiteral("0,50"), 4}, // 3 decimals leave no room: 2
                      Caso{"NUMERO(1, 25, 2)", Asteriscos(25), 25},
                      Caso{"NUMERO(1000000000000000, 20, 0)", Asteriscos(20), 20},
                      Caso{"NUMERO(100000000000000, 20, 0)", QStringLiteral(" 100.000.000.000.000"), 20}));

// NMES drops decimals and wraps at 256, so 257 and -255 both mean month 1; numbers outside 1 to 12
// then give empty text. In an "@R " mask each X takes the next character, the rest is copied, and
// missing characters become blanks. The text stops at 30 characters although 31 is declared: 14
// digits, a hyphen and 15 blanks. A third numeric argument changes neither. CEIL and FLOOR keep
// the width of their argument, 3 for 2.1 and 12 for VALOR, and CEIL(-0.5) carries no minus sign.
INSTANTIATE_TEST_SUITE_P(
    Outras, FuncoesDoLayout,
    ::testing::Values(Caso{"NMES(1)", QStringLiteral("janeiro"), 9}, Caso{"NMES(3)", QStringLiteral("março"), 9},
                      Caso{"NMES(2.9)", QStringLiteral("fevereiro"), 9}, Caso{"NMES(12)", QStringLiteral("dezembro"), 9},
                      Caso{"NMES(13)", QString(), 9}, Caso{"NMES(0)", QString(), 9},
                      Caso{"NMES(257)", QStringLiteral("janeiro"), 9}, Caso{"NMES(-255)", QStringLiteral("janeiro"), 9},
                      Caso{"NMES(MONTH(EMISSAO)) + \"/\"", QStringLiteral("fevereiro/"), 10},
                      Caso{"TRANSFOR(CNPJ, \"@R XX.XXX.XXX/XXXX-XX\")", QStringLiteral("12.345.678/0001-95"), 31},
                      Caso{"TRANSFOR(\"123\", \"@R X-X-X-X\")", QStringLiteral("1-2-3- "), 31},
                      Caso{"TRANSFOR(\"20240228\", \"@D\")", QStringLiteral("28/02/24"), 31},
                      Caso{"TRANSFOR(\"        \", \"@D\")", QStringLiteral("        "), 31},
                      Caso{"TRANSFOR(EMISSAO, \"@D\")", QStringLiteral("28/02/24"), 31},
                      Caso{"TRANSFOR(CNPJ, \"@X\")", QString(), 31}, Caso{"TRANSFOR(CNPJ, \"@RXX\")", QString(), 31},
                      Caso{"TRANSFOR(CNPJ, \"@R XX\", 5)", QStringLiteral("12"), 31},
                      Caso{"TRANSFOR(CNPJ, \"@R XXXXXXXXXXXXXX-XXXXXXXXXXXXXXXXXXXX\")", QStringLiteral("12345678000195-") + QString(15, u' '), 31},
                      Caso{"DATA_SIS()", QStringLiteral("20261217"), 9},
                      Caso{"CEIL(2.1)", QStringLiteral("  3"), 3}, Caso{"FLOOR(2.9)", QStringLiteral("  2"), 3},
                      Caso{"CEIL(-2.5)", QStringLiteral("  -2"), 4}, Caso{"FLOOR(-2.5)", QStringLiteral("  -3"), 4},
                      Caso{"CEIL(-0.5)", QStringLiteral("   0"), 4}, Caso{"FLOOR(VALOR)", QStringLiteral("        1250"), 12},
                      Caso{"STR(CEIL(VALOR / 100), 3)", QStringLiteral(" 13"), 3}));

TEST(FuncoesDoLayout, ArgumentosIncorretosFalhamComALinha)
{
    const Layout l;
    // Wrong counts and wrong types must fail while parsing, before any evaluation. VALOR is
    // numeric and still refused as a width or a line, because the length of the result is settled
    // at parse time. TRANSFOR refuses a number as its first argument but accepts a date, as the
    // cases above show.
    for (const char *texto : {"EXTENSO()", "EXTENSO(CNPJ)", "EXTENSO(VALOR, VALOR)", "EXTENSO(1, 40, VALOR)",
                              "EXTENSO(1, 2, 3, 4)", "NUMERO(CNPJ, 10, 2)", "NUMERO(1, VALOR)", "NMES(CNPJ)", "NMES()",
                              "TRANSFOR(CNPJ)", "TRANSFOR(VALOR, \"@D\")", "TRANSFOR(CNPJ, 1)",
                              "TRANSFOR(CNPJ, \"@D\", VALOR)", "TRANSFOR(CNPJ, \"@D\", \"x\")", "DATA_SIS(1)",
                              "CEIL(CNPJ)", "FLOOR()"}) {
        try {
            l.parse(QString::fromUtf8(texto));
            // Reached only when parse returned normally, which means that the bad call was
            // accepted.
            ADD_FAILURE() << texto;
        } catch (const xbase::ExpressionError &e) {
            // The same message is expected for each bad call, so the traced expression is what
            // tells which one failed.
            EXPECT_EQ(e.message(), QStringLiteral("Expressão está incorreta na linha 9")) << texto;
        }
    }
}

TEST(FuncoesDoLayout, CadaValorComecaNoInicioDoSeuTexto)
{
    // Not const, unlike in the other tests, because the document's value is changed further down.
    Layout l;
    const xbase::Expression primeira = l.parse(QStringLiteral("EXTENSO(VALOR, 30, 1)"));
    const xbase::Expression segunda = l.parse(QStringLiteral("EXTENSO(VALOR, 30, 2)"));
    // "dois milhões e quinhentos" has 25 characters and does not fit in 20, so the line ends at
    // "e". Its three words take 12 characters, and the 8 blanks left over are shared as four in
    // each gap.
    const xbase::Expression outra = l.parse(QStringLiteral("EXTENSO(2500000, 20, 1)"));
    // The three expressions are evaluated in turn, twice over, so that text left by one would show
    // up in the next or in the second round.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(primeira.evaluate(), QStringLiteral("um mil e duzentos e  cinquenta"));
        EXPECT_EQ(outra.evaluate(), QStringLiteral("dois    milhões    e"));
        EXPECT_EQ(segunda.evaluate(), QStringLiteral("reais e cinquenta centavos****"));
    }
    // An expression already parsed reads the field when it is evaluated, so the new value shows
    // without parsing again: "tres reais" has 10 characters and 20 asterisks fill the line.
    l.doc->assignNumber(0, 3);
    EXPECT_EQ(primeira.evaluate(), QStringLiteral("tres reais") + Asteriscos(20));
}

TEST(FuncoesDoLayout, RegistradasDepoisDasDoMotor)
{
    // Without arguments the functions go to the global table, which outlives this test.
    RegistrarFuncoesXBase();
    RegistrarFuncoesXBase(); // twice changes nothing
    const QStringList nomes = xbase::globalFunctions().names();
    for (const char *nome : {"EXTENSO", "NUMERO", "DATA_SIS", "NMES", "TRANSFOR", "CEIL", "FLOOR"}) {
        // Exactly one entry proves both that the function was registered and that the second call
        // added no duplicate.
        EXPECT_EQ(nomes.count(QString::fromLatin1(nome)), 1) << nome;
        EXPECT_GT(nomes.indexOf(QString::fromLatin1(nome)), nomes.indexOf(QStringLiteral("VAL"))) << nome;
    }
}

class TabelaDeTrabalhoDoDataset : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the SQL and the dataset below rely on the database
        // connection.
        ModuloConectado::SetUp();
        // The single row covers the awkward cases: column names with accents, blanks and a slash,
        // a null date, the date 30/12/1899 and a moment before it. The last two values, 3 and 7,
        // belong to columns that the work table leaves out.
        Criar(QStringLiteral(
            "CREATE TABLE DocFto(\"Valor total\" FLOAT, \"Código\" VARCHAR(6), \"Número do cadastro\" INT, "
            "Emissao DATETIME, Nula DATETIME, Zero DATETIME, Antes DATETIME, Obs TEXT, \"Valor/Un\" FLOAT, "
            "\"VALOR TOTAL 2\" FLOAT);"
            "INSERT INTO DocFto VALUES (1250.5, 'A-01', 42, '2024-02-28 10:30:00', NULL, '1899-12-30 00:00:00', "
            "'1899-12-29 18:00:00', 'Entregar na portaria', 3, 7);"));
        ds.setConnection(&ModuloDados->Empresa);
        // The fields are declared before the dataset opens, and their types decide the types in
        // the work table. Only the text field gives a size, which becomes its length there.
        ds.addField(QStringLiteral("Valor total"), db::FieldType::Float);
        ds.addField(QStringLiteral("Código"), db::FieldType::String, 6);
        ds.addField(QStringLiteral("Número do cadastro"), db::FieldType::Integer);
        ds.addField(QStringLiteral("Emissao"), db::FieldType::DateTime);
        ds.addField(QStringLiteral("Nula"), db::FieldType::DateTime);
        ds.addField(QStringLiteral("Zero"), db::FieldType::DateTime);
        ds.addField(QStringLiteral("Antes"), db::FieldType::DateTime);
        ds.addField(QStringLiteral("Obs"), db::FieldType::Memo);
        ds.addField(QStringLiteral("Valor/Un"), db::FieldType::Float);
        ds.addField(QStringLiteral("VALOR TOTAL 2"), db::FieldType::Float);
        ds.setSql(QStringLiteral("SELECT * FROM DocFto"));
        ds.open();
    }
    db::Dataset ds{QStringLiteral("DocFto")};
};

TEST(NomeDeCampoDBF, MaiusculasSemAcentosNemBrancosEmDezLetras)
{
    // Blanks are removed before the cut to ten letters: "Número do cadastro" becomes
    // NUMERODOCADASTRO and then NUMERODOCA. Cutting first would lose more of the name.
    const std::pair<const char *, const char *> casos[] = {{"Valor total", "VALORTOTAL"}, {"Código", "CODIGO"},
                                                           {"Número do cadastro", "NUMERODOCA"}, {"ação ", "ACAO"},
                                                           {"  Índice  Único ", "INDICEUNIC"}, {"qtd", "QTD"}};
    for (const auto &[nome, dbf] : casos)
        EXPECT_EQ(NomeDeCampoDBF(QString::fromUtf8(nome)), QString::fromUtf8(dbf)) << nome;
}

TEST(NomeDeCampoDBF, TiposDosCampos)
{
    using T = db::FieldType;
    // Integer and Float are the numeric types here; SmallInt, Currency, BCD and LargeInt become
    // text. Date becomes text too, while DateTime and TimeStamp become dates.
    const std::pair<T, char> casos[] = {{T::Integer, 'N'},   {T::Float, 'N'},   {T::DateTime, 'D'}, {T::TimeStamp, 'D'},
                                        {T::Memo, 'M'},      {T::WideMemo, 'M'}, {T::String, 'C'},  {T::WideString, 'C'},
                                        {T::SmallInt, 'C'},  {T::Currency, 'C'}, {T::BCD, 'C'},     {T::Date, 'C'},
                                        {T::Boolean, 'C'},   {T::LargeInt, 'C'}};
    for (const auto &[tipo, letra] : casos)
        EXPECT_EQ(TipoDeCampoDBF(tipo), letra) << int(tipo);
}

TEST_F(TabelaDeTrabalhoDoDataset, CamposDoDatasetEValoresDaLinha)
{
    const auto tabela = CriarTabelaDeTrabalho(QStringLiteral("DOC"), ds);
    QStringList campos;
    for (int i = 0; i < tabela->fieldCount(); ++i) {
        const xbase::FieldInfo f = tabela->field(i);
        // Name, type letter, length and decimals go into one string, so a single comparison checks
        // the structure and the order of the fields.
        campos << QStringLiteral("%1 %2 %3 %4").arg(f.name).arg(QChar(f.type)).arg(f.length).arg(f.decimals);
    }
    // "Valor/Un" cannot be named in an expression, and "VALOR TOTAL 2" folds to the name of
    // the first field: both are left out.
    EXPECT_EQ(campos, (QStringList{QStringLiteral("VALORTOTAL N 20 6"), QStringLiteral("CODIGO C 6 0"),
                                   QStringLiteral("NUMERODOCA N 20 6"), QStringLiteral("EMISSAO D 8 0"),
                                   QStringLiteral("NULA D 8 0"), QStringLiteral("ZERO D 8 0"), QStringLiteral("ANTES D 8 0"),
                                   QStringLiteral("OBS M 10 0")}));

    // Creating the table gives the structure; the values arrive with this call. The positions read
    // below are those of the work table.
    CopiarValores(ds, *tabela);
    // Integer and Float fields alike get 20 places with 6 decimals, right-aligned: 1250.500000
    // takes 11 characters, after 9 blanks.
    EXPECT_EQ(tabela->fieldText(0), QStringLiteral("         1250.500000"));
    EXPECT_EQ(tabela->fieldText(1), QStringLiteral("A-01  "));
    EXPECT_EQ(tabela->fieldText(2), QStringLiteral("           42.000000"));
    // The time of day, 10:30, is dropped.
    EXPECT_EQ(tabela->fieldText(3), QStringLiteral("20240228"));
    EXPECT_EQ(tabela->fieldText(4), QStringLiteral("        ")); // null
    EXPECT_EQ(tabela->fieldText(5), QStringLiteral("        ")); // 30/12/1899
    EXPECT_EQ(tabela->fieldText(6), QStringLiteral("        ")); // before it
    // The length of 10 declared for a memo does not limit its text: these 20 characters come back
    // whole.
    EXPECT_EQ(tabela->memo(7), QStringLiteral("Entregar na portaria"));

    // The layout's expressions read them by the folded names.
    xbase::Workspace ws;
    xbase::Table &doc = ws.add(std::move(const_cast<std::unique_ptr<xbase::WorkTable> &>(tabela)));
    xbase::FunctionTable funcoes;
    xbase::addBuiltinFunctions(funcoes);
    RegistrarFuncoesXBase(funcoes);
    // Parses and evaluates in one step, with doc as the context for unqualified names.
    const auto valor = [&](const char *texto) { return xbase::Expression::parse(QString::fromUtf8(texto), ws, &doc, 1, funcoes).evaluate(); };
    // Both ways of naming a field are used: bare, through the context table, and with the alias
    // DOC given when the table was created.
    EXPECT_EQ(valor("NUMERO(VALORTOTAL, 12, 2) + \" \" + TRIM(DOC->CODIGO)"), QStringLiteral("    1.250,50 A-01"));
    // An empty date keeps its slashes and its width of ten, with blanks in place of the digits.
    EXPECT_EQ(valor("DTOC(EMISSAO) + \"|\" + DTOC(ZERO)"), QStringLiteral("28/02/2024|  /  /    "));
    EXPECT_EQ(valor("OBS"), QStringLiteral("Entregar na portaria"));
    // DATA_SIS asks the data module for the server's date.
    EXPECT_EQ(valor("DATA_SIS()"), xbase::dateToStorage(ModuloDados->ObterDataServidor()));
}

}
