#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/core/ValorPorExtenso.h"

#include <gtest/gtest.h>

namespace {

QString U(const char16_t *s) { return QString::fromUtf16(s); }
QString Asteriscos(int n) { return QString(n, u'*'); }

TEST(ExtensoMoeda, PalavrasDoValorInteiro)
{
    // The "de" before "reais" appears only when the whole part ends at the millions: 1000000 gives
    // "um milhão de reais", but 1500000 gives "um milhão e quinhentos mil reais". Centavos do not
    // change that, as 1000000.10 shows. Zero gives no words at all, and 999999999.99 is the
    // largest amount that is spelled out.
    const struct {
        double valor;
        const char16_t *palavras;
    } casos[] = {
        {1, u"um real"},
        {2, u"dois reais"},
        {0.01, u"um centavo"},
        {0.02, u"dois centavos"},
        {1.50, u"um real e cinquenta centavos"},
        {100, u"cem reais"},
        {101, u"cento e um reais"},
        {115, u"cento e quinze reais"},
        {120, u"cento e vinte reais"},
        {999.99, u"novecentos e noventa e nove reais e noventa e nove centavos"},
        {1000, u"um mil reais"},
        {1100, u"um mil e cem reais"},
        {21003, u"vinte e um mil e tres reais"},
        {100000, u"cem mil reais"},
        {1000000, u"um milhão de reais"},
        {2000000, u"dois milhões de reais"},
        {1500000, u"um milhão e quinhentos mil reais"},
        {1001000, u"um milhão e um mil reais"},
        {1000000.10, u"um milhão de reais e dez centavos"},
        {2000000.50, u"dois milhões de reais e cinquenta centavos"},
        {999999999.99, u"novecentos e noventa e nove milhões e novecentos e noventa e nove mil e novecentos e "
                       u"noventa e nove reais e noventa e nove centavos"},
        {0, u""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ExtensoMoeda(c.valor, 256, 0), U(c.palavras)) << c.valor;
    }
}

// The words say what the figures print: the amount goes through Arredondar first, where the
// number formatting would have written 1.005 as 1.00 and 2.675 as 2.67.
TEST(ExtensoMoeda, PalavrasConcordamComOValorArredondado)
{
    // 1.0049 guards against rounding in two steps, which would go through 1.005 and end at 1.01.
    // -0.004 becomes zero before its sign counts, so it gives no words, whereas -0.01 is refused
    // with asterisks.
    const struct {
        double valor, figura;
        const char16_t *palavras;
    } casos[] = {
        {1.005, 1.01, u"um real e um centavo"},
        {2.675, 2.68, u"dois reais e sessenta e oito centavos"},
        {0.285, 0.29, u"vinte e nove centavos"},
        {1.0049, 1.0, u"um real"},
        {0.004, 0.0, u""},
        {-0.004, 0.0, u""},
    };
    for (const auto &c : casos) {
        // The comparison is exact, so Arredondar must return the very double that the literal
        // stands for. A negative zero still equals 0.0.
        EXPECT_EQ(Arredondar(c.valor), c.figura) << c.valor;
        EXPECT_EQ(ExtensoMoeda(c.valor, 256, 0), U(c.palavras)) << c.valor;
    }
}

TEST(ExtensoMoeda, ForaDoIntervaloSoAsteriscos)
{
    // 999999999.995 lies below the limit but rounds up to 1000000000.00, so the range has to be
    // checked after rounding. NaN compares false with every number, so a check that only looks for
    // "too small" or "too large" would let it through.
    const double casos[] = {1000000000.0, 999999999.995, 1000000000.01, 5e12, -0.01, -100,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double v : casos) {
        EXPECT_EQ(ExtensoMoeda(v, 30, 0), Asteriscos(30)) << v;
        EXPECT_EQ(ExtensoMoeda(v, 30, 1), Asteriscos(30)) << v;
        EXPECT_EQ(ExtensoNumero(v, 12, 0), Asteriscos(12)) << v;
    }
}

TEST(ExtensoMoeda, TamanhoELinha)
{
    const struct {
        double valor;
        int tamanho, linha;
        const char16_t *esperado;
    } casos[] = {
        {115, 20, 1, u"cento e quinze reais"}, // fills the line: no asterisk
        {115, 20, 2, u"********************"},
        {0, 20, 1, u"********************"},
        {1, 20, 1, u"um real*************"},
        {999.99, 10, 0, u"novecentos"},
        {1.5, 9, 0, u"um real e"},
        {1.5, 8, 0, u"um real*"}, // the cut left a blank at the end
        {1, 0, 0, u"um real"},    // a width outside 1..256 is 256
        {1, 257, 0, u"um real"},
        {999.99, 30, 3, u"centavos**********************"},
        {999.99, 30, 4, u"******************************"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ExtensoMoeda(c.valor, c.tamanho, c.linha), U(c.esperado))
            << c.valor << " " << c.tamanho << " " << c.linha;
    }
    // Lines are at most 199 wide.
    EXPECT_EQ(ExtensoMoeda(1, 256, 1), QStringLiteral("um real") + Asteriscos(192));
}

TEST(ExtensoMoeda, LinhasJustificadasRefazemOTexto)
{
    const QString texto = ExtensoMoeda(999.99, 256, 0);
    QStringList palavras;
    for (int linha = 1; linha <= 3; ++linha) {
        const QString l = ExtensoMoeda(999.99, 30, linha);
        ASSERT_EQ(l.size(), 30) << linha;
        if (linha < 3) {
            EXPECT_FALSE(l.endsWith(u' ') || l.endsWith(u'*')) << l.toStdString();
        }
        QString sem = l;
        // Removing the fill and then skipping empty parts undoes the padding and the doubled
        // blanks, which leaves only the words to compare with the uncut text.
        while (sem.endsWith(u'*'))
            sem.chop(1);
        palavras += sem.split(u' ', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(palavras.join(u' '), texto);
    // The words up to "nove" take 27 characters and " reais" would make 33, so the line breaks
    // there. The three spare blanks go to the last three of the four gaps, and the first gap stays
    // single.
    EXPECT_EQ(ExtensoMoeda(999.99, 30, 1), QStringLiteral("novecentos e  noventa  e  nove"));
}

// The text printer keeps one line position between its calls; the words leave it where it was.
TEST(ExtensoMoeda, NaoMexeNaPosicaoDoImpressorDeTexto)
{
    const QByteArray texto = "uma linha de texto do impressor que continua";
    EsvaziarLinhasDoTexto(texto, 10);
    const QByteArray primeira = ObterLinhaDoTexto(texto, 10);
    const int posicao = ObterPosicaoDoTexto();
    // A position of zero would make the test worthless, since a call that reset the position to
    // zero would go unnoticed.
    ASSERT_NE(posicao, 0);
    ExtensoMoeda(999.99, 20, 2);
    EXPECT_EQ(ObterPosicaoDoTexto(), posicao);
    EsvaziarLinhasDoTexto(texto, 10);
    // "uma linha" has 9 characters, so one extra blank brings it to the width of 10.
    EXPECT_EQ(primeira, QByteArray("uma  linha"));
}

TEST(ExtensoNumero, SemPalavrasDeMoeda)
{
    // Without the currency words the cents read as a plain number, so 0.01 gives "um", the same as
    // 1 would. The "de" after the millions goes away too.
    const struct {
        double valor;
        const char16_t *palavras;
    } casos[] = {
        {12.5, u"doze e cinquenta"}, {12, u"doze"},           {0.01, u"um"},
        {1000000, u"um milhão"},    {2000000.02, u"dois milhões e dois"}, {0, u""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ExtensoNumero(c.valor, 256, 0), U(c.palavras)) << c.valor;
    }
    EXPECT_EQ(ExtensoNumero(12, 6, 1), QStringLiteral("doze**"));
}

TEST(ExtensoInteiro, GruposUnidosPorE)
{
    // Unlike an amount, a whole number of zero has a word of its own. "cem" stands only for an
    // exact hundred within its group: 100000 gives "cem mil", while 110000 gives "cento e dez
    // mil".
    const struct {
        qint64 n;
        const char16_t *palavras;
    } casos[] = {
        {0, u"zero"},           {1, u"um"},                      {3, u"tres"},
        {10, u"dez"},           {14, u"quatorze"},               {19, u"dezenove"},
        {20, u"vinte"},         {21, u"vinte e um"},             {99, u"noventa e nove"},
        {100, u"cem"},          {101, u"cento e um"},            {110, u"cento e dez"},
        {111, u"cento e onze"}, {190, u"cento e noventa"},       {200, u"duzentos"},
        {505, u"quinhentos e cinco"}, {1000, u"um mil"},         {1001, u"um mil e um"},
        {1010, u"um mil e dez"}, {2100, u"dois mil e cem"},      {100000, u"cem mil"},
        {110000, u"cento e dez mil"}, {1000005, u"um milhão e cinco"}, {1000100, u"um milhão e cem"},
        {2000000, u"dois milhões"}, {100000000, u"cem milhões"}, {999999999, u"novecentos e noventa e nove milhões e "
                                                                 u"novecentos e noventa e nove mil e novecentos e noventa e nove"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ExtensoInteiro(c.n), U(c.palavras)) << c.n;
    }
    // This call takes no width, so the fill for a number out of range has a fixed length. The
    // accepted range is 0 to 999999999.
    EXPECT_EQ(ExtensoInteiro(1000000000), Asteriscos(117));
    EXPECT_EQ(ExtensoInteiro(-1), Asteriscos(117));

    // Starting from "x" shows that ExtensoCentena appends to its target instead of replacing it,
    // and that 0 and 1000, just outside 1 to 999, add nothing.
    QString destino = QStringLiteral("x");
    ExtensoCentena(0, destino);
    ExtensoCentena(1000, destino);
    EXPECT_EQ(destino, QStringLiteral("x"));
    ExtensoCentena(7, destino);
    EXPECT_EQ(destino, QStringLiteral("xsete"));
}

}
