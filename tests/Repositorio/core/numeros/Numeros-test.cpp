/*
 * Checks the rounding and truncation of amounts, comparison with a tolerance, and the writing and
 * reading of numbers as text. Fixed width results are compared character by character, because
 * blanks, zeros and asterisks are part of the field. Tests that read or write by the operators'
 * locale run on LocalBrasil, which changes the default locale and restores it afterwards; the
 * others use plain TEST.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The locale of the operators: decimal comma, point between thousands.
class LocalBrasil : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A default QLocale is a copy of the current default, so it has to be taken before the
        // next line replaces it.
        antes_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override { QLocale::setDefault(antes_); }

private:
    QLocale antes_;
};

struct CasoArredondar {
    double valor;
    int casas; // 2 for Arredondar itself
    double esperado;
};

// Results are compared exactly: the rounded amount is the double nearest to its decimal value.
TEST(Arredondar, FracaoAcimaDe04999DaUltimaCasaSobe)
{
    // The scaled fraction decides: 0.1249995 is 12.49995 hundredths and goes up, 0.12499 is 12.499
    // and does not. Up means towards the greater value, so a negative half moves towards zero:
    // -0.125 gives -0.12, while -0.126 gives -0.13. Values such as 1.005, stored slightly below
    // their decimal, still reach 1.01. A negative number of places returns the value unchanged.
    const CasoArredondar casos[] = {
        {0.125, 2, 0.13},      {0.12499, 2, 0.12},   {0.1249995, 2, 0.13}, {-0.125, 2, -0.12},
        {-1.235, 2, -1.23},    {2.675, 2, 2.68},     {1.005, 2, 1.01},     {1.015, 2, 1.02},
        {0.285, 2, 0.29},      {-2.675, 2, -2.67},   {-1.005, 2, -1.0},    {-0.126, 2, -0.13},
        {0.57, 2, 0.57},       {10.0049, 2, 10.0},   {1234567.895, 2, 1234567.9},
        {0.0, 2, 0.0},         {-0.001, 2, 0.0},     {999999999.995, 2, 1000000000.0},
        {1.0005, 3, 1.001},    {1.23456, 4, 1.2346}, {1.5, 0, 2.0},        {-1.5, 0, -1.0},
        {2.5, 0, 3.0},         {123.456, 1, 123.5},  {1.23, -1, 1.23},     {0.123456789, 8, 0.12345679},
    };
    for (const auto &c : casos) {
        const double r = c.casas == 2 ? Arredondar(c.valor, false) : ArredondarCasas(c.valor, c.casas);
        EXPECT_EQ(r, c.esperado) << c.valor << " a " << c.casas << " casas";
        if (c.casas == 2) {
            // Both functions must give the identical double for two places, not merely close ones.
            EXPECT_EQ(ArredondarCasas(c.valor, 2), r) << c.valor;
        }
    }
}

TEST(Arredondar, TruncandoCortaEmDirecaoAoZeroSemRuido)
{
    // 0.29 * 100 is 28.999999999999996 in a double, so a plain cut would give 0.28; the result
    // must stay 0.29. The cut is towards zero for both signs: -2.999 gives -2.99.
    const CasoArredondar casos[] = {
        {2.999, 2, 2.99},  {-2.999, 2, -2.99}, {2.3, 2, 2.3},       {0.29, 2, 0.29},   {4.35, 2, 4.35},
        {1.13, 2, 1.13},   {8.7, 1, 8.7},      {1.999, 0, 1.0},     {-1.999, 0, -1.0}, {1.23456, 3, 1.234},
        {1.1, -1, 1.1},    {0.0, 2, 0.0},      {1234567.899, 2, 1234567.89},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TruncarCasas(c.valor, c.casas), c.esperado) << c.valor << " a " << c.casas << " casas";
        if (c.casas == 2) {
            EXPECT_EQ(Arredondar(c.valor, true), c.esperado) << c.valor;
        }
    }
}

TEST(ToleranciaValor, ValoresComparamComATolerancia)
{
    EXPECT_EQ(ToleranciaValor, 0.0000004);
    // The tolerance itself still counts as zero: 0.0000004 is null and 0.0000005 is positive.
    // Exactly one of the three answers is true in each case.
    struct {
        double valor;
        bool positivo, negativo, nulo;
    } const casos[] = {
        {0.0000005, true, false, false}, {0.0000004, false, false, true}, {0.0000003, false, false, true},
        {0.0, false, false, true},       {-0.0000004, false, false, true}, {-0.0000005, false, true, false},
        {0.01, true, false, false},      {-0.01, false, true, false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ValorPositivo(c.valor), c.positivo) << c.valor;
        EXPECT_EQ(ValorNegativo(c.valor), c.negativo) << c.valor;
        EXPECT_EQ(ValorNulo(c.valor), c.nulo) << c.valor;
    }
    EXPECT_TRUE(ValoresIguais(0.1 + 0.2, 0.3));
    EXPECT_TRUE(ValoresIguais(10.0, 10.0000003));
    EXPECT_FALSE(ValoresIguais(10.0, 10.000001));
    // NaN is not taken for zero, so an invalid amount does not pass as an empty one.
    EXPECT_FALSE(ValorNulo(std::numeric_limits<double>::quiet_NaN()));
}

// Without zeros, 0 leaves the field blank; with them it fills it. A negative number with zeros
// gives asterisks even when it would fit, as -5 in 4 does, and so does a number wider than the
// field. The smallest qint64 has no positive counterpart, so it must be written without being
// negated in that type.
TEST(FormatarNumeroFixo, LarguraExataBrancosSinalEAsteriscos)
{
    struct {
        qint64 numero;
        int tamanho;
        bool zeros;
        const char *esperado;
    } const casos[] = {
        {-5, 4, false, "  -5"},  {-5, 4, true, "****"},    {12345, 4, false, "****"}, {12345, 4, true, "****"},
        {0, 3, false, "   "},    {0, 3, true, "000"},      {42, 5, true, "00042"},    {42, 5, false, "   42"},
        {1234, 4, false, "1234"}, {-123, 4, false, "-123"}, {-1234, 4, false, "****"}, {7, 1, false, "7"},
        {-7, 1, false, "*"},     {10, 3, false, " 10"},    {0, 0, true, ""},
        {std::numeric_limits<qint64>::min(), 20, false, "-9223372036854775808"},
        {std::numeric_limits<qint64>::max(), 19, true, "9223372036854775807"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormatarNumeroFixo(c.numero, c.tamanho, c.zeros), QString::fromLatin1(c.esperado))
            << c.numero << " em " << c.tamanho << (c.zeros ? " com zeros" : "");
    }
}

TEST(FormatarInteiroCampo, EscreveSoALarguraSemTerminador)
{
    char campo[8];
    std::fill(std::begin(campo), std::end(campo), 'X');
    // Zero is written as a digit here, unlike in FormatarNumeroFixo, and the X after the third
    // position shows that no terminator follows.
    FormatarInteiroCampo(0, 3, campo);
    EXPECT_EQ(QByteArray(campo, 8), QByteArray("  0XXXXX"));
    // The width -5 still takes five characters, exactly what is left of the buffer. -12 would fit
    // in them, so the asterisks come from the negative width combined with a negative number.
    FormatarInteiroCampo(-12, -5, std::span<char>(campo).subspan(3));
    EXPECT_EQ(QByteArray(campo, 8), QByteArray("  0*****"));
    // A width beyond the buffer raises instead of writing past its end.
    EXPECT_THROW(FormatarInteiroCampo(1, 9, campo), EErro);
}

// Runs under the Brazilian locale to show that the point does not turn into a comma. A negative
// that rounds to zero loses its sign: -0.001 gives " 0.00".
TEST_F(LocalBrasil, FormatarDecimalFixoUsaPontoEAlinhaADireita)
{
    struct {
        double valor;
        int tamanho, decimais;
        const char *esperado;
    } const casos[] = {
        {3.5, 8, 2, "    3.50"},   {-3.5, 8, 2, "   -3.50"}, {1234.5, 7, 2, "1234.50"}, {0.0, 4, 2, "0.00"},
        {-0.001, 5, 2, " 0.00"},   {1234.0, 4, 0, "1234"},   {0.125, 6, 3, " 0.125"},  {1e9, 13, 2, "1000000000.00"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormatarDecimalFixo(c.valor, c.tamanho, c.decimais), QString::fromLatin1(c.esperado)) << c.valor;
    }
}

// A value wider than its field would lose its leading digits ("234.57" for 1234.567): a bank
// or fiscal file with a wrong amount. It raises instead.
TEST(FormatarDecimalFixo, ValorQueNaoCabeLevantaErro)
{
    // The sign and the decimals take up width: -123.4 becomes -123.40, seven characters in a field
    // of six. NaN and infinity have no decimal form and raise even in a wide field.
    const struct {
        double valor;
        int tamanho, decimais;
    } casos[] = {{1234.567, 6, 2}, {-123.4, 6, 2}, {123456789.0, 8, 0}, {1.0, 0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 10, 2}, {std::numeric_limits<double>::infinity(), 10, 2}};
    for (const auto &c : casos) {
        EXPECT_THROW(FormatarDecimalFixo(c.valor, c.tamanho, c.decimais), EErro) << c.valor;
    }
    try {
        // The same values as the first case above, which already proves that they raise; here the
        // message must carry the full number.
        FormatarDecimalFixo(1234.567, 6, 2);
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("1234.57"))) << e.Mensagem().toStdString();
    }
}

// Copying ends at the size, at the end of the text or at a zero byte, whichever comes first. The
// dots mark the bytes that must stay as they were, since nothing is padded.
TEST(CopiarCampoFixo, CopiaAteOTamanhoOuOFimDoTextoEDeixaORestante)
{
    const struct {
        QByteArray texto;
        int tamanho;
        const char *esperado;
    } casos[] = {
        {"ABC", 5, "ABC....."},    {"ABCDEFG", 3, "ABC....."}, {QByteArray("AB\0CD", 5), 5, "AB......"},
        {"", 4, "........"},       {"ABC", 0, "........"},     {"ABCDEFGH", 8, "ABCDEFGH"},
    };
    for (const auto &c : casos) {
        QByteArray destino(8, '.');
        CopiarCampoFixo(std::span<char>(destino.data(), destino.size()), c.texto, c.tamanho);
        EXPECT_EQ(destino, QByteArray(c.esperado)) << c.texto.constData();
    }
    char pequeno[2];
    EXPECT_THROW(CopiarCampoFixo(pequeno, "ABC", 3), EErro);
}

// Text that is not a number gives 0 instead of an error, so a caller cannot tell it from a real
// zero. The same holds for "inf", which must not become an infinite amount.
TEST_F(LocalBrasil, TextoParaNumeroPelasRegrasDoLocal)
{
    const struct {
        const char *texto;
        double esperado;
    } casos[] = {
        {"1.234,56", 1234.56}, {"12,5", 12.5}, {"-1.000,10", -1000.1}, {" 7 ", 7.0},
        {"3.5", 35.0}, // the point is the thousands separator here
        {"abc", 0.0},          {"", 0.0},      {"1,2,3", 0.0},         {"inf", 0.0},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TextoParaNumero(QString::fromLatin1(c.texto)), c.esperado) << c.texto;
    }
}

// A positive value is DB and a negative one CR, and the text shows it without the sign. The
// asterisk marks a balance contrary to its nature: -10 with D gives CR*, 10 with C gives DB*.
// Without a nature there is no asterisk. A value within the tolerance has no suffix, but the space
// before it remains.
TEST_F(LocalBrasil, SaldoContabilComSufixoENatureza)
{
    const struct {
        double valor;
        const char *natureza;
        const char *sufixo;
        const char *texto;
    } casos[] = {
        {1234.5, "D", "DB", "1.234,50 DB"},   {-10.0, "D", "CR*", "10,00 CR*"}, {10.0, "C", "DB*", "10,00 DB*"},
        {-10.0, "C", "CR", "10,00 CR"},       {0.0000003, "D", "", "0,00 "},    {-0.0000003, "C", "", "0,00 "},
        {1e6, "", "DB", "1.000.000,00 DB"},   {-2.5, "Devedora", "CR*", "2,50 CR*"},
    };
    for (const auto &c : casos) {
        const QString natureza = QString::fromLatin1(c.natureza);
        EXPECT_EQ(SufixoSaldoContabil(c.valor, natureza), QString::fromLatin1(c.sufixo)) << c.valor;
        EXPECT_EQ(FormatarSaldoContabil(c.valor, natureza), QString::fromLatin1(c.texto)) << c.valor;
    }
}

}
