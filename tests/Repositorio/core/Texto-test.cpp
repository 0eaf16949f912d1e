/*
 * Holds the text helpers to tables of inputs and results: dropping an instance number from a name,
 * turning bytes into text and back, and reading and writing comma text. The parameterised suite
 * reads a text, then writes the expected list and reads that again, so reader and writer have to
 * agree. The last test settles what the tables cannot show: null against empty values, and where a
 * zero character stops the reading.
 */
#include "Repositorio/core/Texto.h"

#include <gtest/gtest.h>

namespace {

TEST(RemoverSufixoNumerico, TiraSoOSufixoDeInstancia)
{
    // The cut starts at an underscore followed by a digit and takes all that comes after it, so
    // "A_1_B" leaves "A". With no digit after the underscore, as in "Edicao_" or "Nota_Fiscal",
    // the name stays whole.
    const std::pair<const char *, const char *> casos[] = {
        {"EdicaoCadastro_1", "EdicaoCadastro"}, {"EdicaoCadastro_12", "EdicaoCadastro"},
        {"EdicaoCadastro", "EdicaoCadastro"},   {"Edicao_", "Edicao_"},
        {"Form1", "Form1"},                     {"A_B_2", "A_B"},
        {"_3", ""},                             {"A_1_B", "A"},
        {"Nota_Fiscal", "Nota_Fiscal"},         {"", ""}};
    for (const auto &[nome, esperado] : casos) {
        EXPECT_EQ(RemoverSufixoNumerico(QString::fromLatin1(nome)), QString::fromLatin1(esperado)) << nome;
    }
}

TEST(Windows1252, TodoByteTemUmCaractereEVolta)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    bool ok = false;
    EXPECT_EQ(TextoParaAnsi(AnsiParaTexto(todos), &ok), todos);
    EXPECT_TRUE(ok);
    EXPECT_EQ(AnsiParaTexto("\x80\xE7\x9C"), QString::fromUtf16(u"€çœ"));
    // The Greek letter has no byte in Windows-1252, so a question mark takes its place and ok
    // turns false; it still held true from the call above.
    EXPECT_EQ(TextoParaAnsi(QString::fromUtf16(u"aΩb"), &ok), QByteArray("a?b"));
    EXPECT_FALSE(ok);
}

struct CasoComma {
    const char16_t *texto;
    std::vector<const char16_t *> valores;
};

class CommaTextTest : public ::testing::TestWithParam<CasoComma> {};

TEST_P(CommaTextTest, LeComoAListaClassica)
{
    QStringList esperado;
    for (const char16_t *v : GetParam().valores)
        esperado << QString::fromUtf16(v);
    const QStringList lidos = LerCommaText(QString::fromUtf16(GetParam().texto));
    EXPECT_EQ(lidos, esperado) << lidos.join(u'|').toStdString();
    // Compares lists, not texts: "  a ,  b" loses its blanks when read, so the written form can
    // differ from the text of the case.
    EXPECT_EQ(LerCommaText(MontarCommaText(esperado)), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CommaTextTest,
    ::testing::Values(CasoComma{u"", {}}, CasoComma{u"a,b", {u"a", u"b"}}, CasoComma{u"a,,b", {u"a", u"", u"b"}},
                      CasoComma{u"a,", {u"a", u""}}, CasoComma{u",a", {u"", u"a"}},
                      // blanks outside quotes separate too
                      CasoComma{u"Nome do campo,x", {u"Nome", u"do", u"campo", u"x"}},
                      CasoComma{u"\"Nome do campo\",x", {u"Nome do campo", u"x"}},
                      CasoComma{u"\"a \"\"b\"\", c\",d", {u"a \"b\", c", u"d"}},
                      CasoComma{u"  a ,  b", {u"a", u"b"}}, CasoComma{u"\"\"", {u""}},
                      CasoComma{u"Veículo,Descrição", {u"Veículo", u"Descrição"}}));

}

namespace {

// A zero character ends the text; the list read before it stands (it used to loop for ever).
// A value quoted with nothing inside is a null text, nothing between commas an empty one.
TEST(CommaText, ZeroTerminaOTextoEVazioEntreAspasENulo)
{
    const QString comZero = QStringLiteral("a,b") + QChar(0) + QStringLiteral("c,d");
    EXPECT_EQ(LerCommaText(comZero), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    const QString aspasComZero = QStringLiteral("\"x y") + QChar(0) + QStringLiteral("z\",w");
    EXPECT_EQ(LerCommaText(aspasComZero), (QStringList{QStringLiteral("x y")}));

    const QStringList v = LerCommaText(QStringLiteral("\"\",,x,"));
    ASSERT_EQ(v.size(), 4);
    // QString compares a null text equal to an empty one, so only isNull tells them apart. The
    // missing value after the last comma is null too.
    EXPECT_TRUE(v[0].isNull());
    EXPECT_FALSE(v[1].isNull());
    EXPECT_TRUE(v[1].isEmpty());
    EXPECT_TRUE(v[3].isNull());

    // the filling form empties the list it is given
    QStringList reusada{QStringLiteral("velho")};
    LerCommaText(QStringView(u"um,dois"), reusada);
    EXPECT_EQ(reusada, (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
}

} // namespace
