/*
 * Checks the key-driven byte scrambler, the text encryption pair and the conversion between text
 * and lists of decimal codes. Round trips show that scrambling is its own inverse, while other
 * tests recompute the expected bytes from the key by position. The system key is shared by the
 * whole process, so the test that swaps it must put the default back before it ends.
 */
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"

#include <gtest/gtest.h>

namespace {

TEST(Chave, TemCinquentaESeteBytesUmAcimaDe127)
{
    const QByteArray chave = ChaveDoSistema();
    ASSERT_EQ(chave.size(), 57);
    int altos = 0;
    for (char c : chave) {
        // Where char is signed, a byte above 127 reads as negative (200 becomes -56), so the
        // ranges are tested on the unsigned value.
        const auto b = static_cast<unsigned char>(c);
        if (b > 127)
            ++altos;
        else
            EXPECT_TRUE(b >= 32 && b < 127) << int(b);
    }
    EXPECT_EQ(altos, 1);
    // Holds only while no earlier test has left another key in force.
    EXPECT_EQ(ChaveDoSistema(), ChaveDoSistemaPadrao());
}

TEST(Chave, SoAceitaCinquentaESeteBytesSemZero)
{
    EXPECT_THROW(DefinirChaveDoSistema("curta"), EErro);
    QByteArray comZero = ChaveDoSistemaPadrao();
    // The length stays at 57, so the zero alone can cause the refusal.
    comZero[3] = 0;
    EXPECT_THROW(DefinirChaveDoSistema(comZero), EErro);

    const QString cifrado = CriptografarTexto(QStringLiteral("senha"), true);
    QByteArray outra = ChaveDoSistemaPadrao();
    // Still 57 bytes and no zero, so this key is accepted; it differs from the default in the
    // first two positions, which even a short text reaches.
    outra[0] = 'x';
    outra[1] = 'y';
    DefinirChaveDoSistema(outra);
    EXPECT_NE(CriptografarTexto(QStringLiteral("senha"), true), cifrado);
    EXPECT_EQ(DescriptografarTexto(CriptografarTexto(QStringLiteral("senha"), true), true), QStringLiteral("senha"));
    // The checks above are EXPECTs, which go on after a failure, so a mismatch there does not keep
    // the default key from coming back. The last check then shows that the same key gives the same
    // cipher text again.
    DefinirChaveDoSistema(ChaveDoSistemaPadrao());
    EXPECT_EQ(CriptografarTexto(QStringLiteral("senha"), true), cifrado);
}

class EmbaralharTest : public ::testing::TestWithParam<int> {};

// Texts of every length around the wrap of the key position (51 bytes).
TEST_P(EmbaralharTest, DuasPassadasDevolvemOTextoSemZerosNoMeio)
{
    QByteArray texto;
    // The values run from 1 to 255 and never hit zero, which would end the text early: i = 0 gives
    // 1, and i = 7 gives 259 % 255 + 1 = 5.
    for (int i = 0; i < GetParam(); ++i)
        texto.append(char(1 + (i * 37) % 255));
    QByteArray b = texto;
    EmbaralharTexto(b);
    EXPECT_EQ(b.size(), texto.size());
    EXPECT_FALSE(b.contains('\0'));
    if (!texto.isEmpty()) {
        EXPECT_NE(b, texto);
    }

    QByteArray c = texto;
    // data() detaches c from texto, so the original stays intact for the comparisons. QByteArray
    // keeps a zero after its last byte, and that is where this form stops, at once for the empty
    // text.
    EmbaralharTexto(c.data()); // the zero-terminated form does the same
    EXPECT_EQ(c, b);

    // Undoing works because (t ^ k) ^ k = t. A scrambled byte can equal its key byte only if the
    // original was zero, so a byte left alone in the first pass is never confused with a changed
    // one in the second.
    EmbaralharTexto(b);
    EXPECT_EQ(b, texto);
}

// 51 fills the cycle exactly, 52 is the first length to reuse key byte 0, and 102 and 103 do the
// same for the second turn; 400 is seven turns and 43 bytes.
INSTANTIATE_TEST_SUITE_P(Tamanhos, EmbaralharTest, ::testing::Values(0, 1, 50, 51, 52, 102, 103, 400));

TEST(Embaralhar, ByteIgualAoDaChavePassaIntactoNosDoisSentidos)
{
    const QByteArray chave = ChaveDoSistema();
    // positions 0, 50 and 51 (which uses key byte 0 again)
    QByteArray texto(60, 'a');
    // A byte XORed with itself gives zero, which would cut the text for the second pass, hence the
    // rule that such a byte stays as it is.
    texto[0] = chave[0];
    texto[50] = chave[50];
    texto[51] = chave[0];
    QByteArray b = texto;
    EmbaralharTexto(b);
    EXPECT_EQ(b[0], chave[0]);
    EXPECT_EQ(b[50], chave[50]);
    EXPECT_EQ(b[51], chave[0]);
    EmbaralharTexto(b);
    EXPECT_EQ(b, texto);
}

// Each byte takes the key byte of its position in the cycle of 51, over several cycles and a
// part of one, whether the text ends at its size or at a zero; some bytes equal their key
// byte. Lengths below, at and past a turn of the cycle over 8-byte words (408 bytes).
TEST(Embaralhar, CadaByteUsaOByteDaChaveDaSuaPosicao)
{
    const QByteArray chave = ChaveDoSistema();
    for (const int tamanho : {230, 408, 1000}) {
        // -1 means no zero at all. Positions at or past the length are skipped, so 230 and 408 run
        // only with -1 and 180, while 1000 runs with all four; 420 and 817 fall just past one and
        // two turns of 408.
        for (const int zero : {-1, 180, 420, 817}) {
            if (zero >= tamanho)
                continue;
            QByteArray texto;
            for (int i = 0; i < tamanho; ++i)
                texto.append(char(0x21 + (i * 7) % 200));
            if (zero >= 0)
                texto[zero] = 0;
            QByteArray b = texto;
            EmbaralharTexto(b);
            int iguais = 0;
            for (int j = 0; j < texto.size(); ++j) {
                const char k = chave[j % 51];
                iguais += texto[j] == k && (zero < 0 || j < zero);
                // From the zero on, bytes stay untouched; before it, a byte equal to its key byte
                // stays and the others are XORed. Position 60, for instance, uses key byte 60 % 51
                // = 9.
                const char esperado = zero >= 0 && j >= zero ? texto[j] : texto[j] == k ? k : char(texto[j] ^ k);
                ASSERT_EQ(b[j], esperado) << "tamanho " << tamanho << ", zero em " << zero << ", posição " << j;
            }
            // Makes sure the longest text really goes through the equal-byte case, which the
            // comparison above would not reveal.
            if (tamanho == 1000 && zero < 0)
                EXPECT_GT(iguais, 0);
        }
    }
}

TEST(Embaralhar, ParaNoPrimeiroZero)
{
    // The explicit size is needed because a plain literal would end at its first zero; the seven
    // bytes are abc, the zero and def.
    QByteArray b("abc\0def", 7);
    EmbaralharTexto(b);
    EXPECT_EQ(b.mid(3), QByteArray("\0def", 4));
}

struct CasoCodigos {
    const char16_t *texto;
    const char *codigos;
};

class CodigosTest : public ::testing::TestWithParam<CasoCodigos> {};

TEST_P(CodigosTest, IdaEVolta)
{
    const QString texto = QString::fromUtf16(GetParam().texto);
    EXPECT_EQ(TextoParaCodigos(texto), QString::fromLatin1(GetParam().codigos));
    EXPECT_EQ(CodigosParaTexto(QString::fromLatin1(GetParam().codigos)), texto);
}

// The euro sign gives 128 and not its Unicode number, so the codes are those of the ANSI bytes. A
// comma in the text becomes 44 and cannot be taken for a separator.
INSTANTIATE_TEST_SUITE_P(Casos, CodigosTest,
                         ::testing::Values(CasoCodigos{u"", ""}, CasoCodigos{u"AB", "65,66"},
                                           CasoCodigos{u"ç€", "231,128"}, CasoCodigos{u"a,b", "97,44,98"}));

TEST(Codigos, CadaItemEUmInteiroDoQualValemOsOitoBitsDeBaixo)
{
    // 321 is 256 + 65, so its low eight bits give A; the blank before 66 is accepted.
    EXPECT_EQ(CodigosParaTexto(QStringLiteral("321, 66")), QStringLiteral("AB"));
    // A letter, an empty item and a fraction: one bad item refuses the whole list.
    for (const char *ruim : {"65,x", "65,,66", "6.5"}) {
        try {
            CodigosParaTexto(QString::fromLatin1(ruim));
            ADD_FAILURE() << ruim;
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não é um valor inteiro válido"))) << ruim;
        }
    }
}

struct CasoCifra {
    QString texto;
    bool codificar;
};

class CifraTest : public ::testing::TestWithParam<CasoCifra> {};

TEST_P(CifraTest, DecifrarDevolveOTexto)
{
    const auto [texto, codificar] = GetParam();
    const QString cifrado = CriptografarTexto(texto, codificar);
    if (!texto.isEmpty()) {
        EXPECT_NE(cifrado, codificar ? TextoParaCodigos(texto) : texto);
    }
    // With codificar the cipher text is as long as the code list of the plain text: "AB" becomes
    // "65,66", so five characters come out. Without it the length is that of the text.
    EXPECT_EQ(cifrado.size(), codificar ? TextoParaCodigos(texto).size() : texto.size());
    EXPECT_EQ(DescriptografarTexto(cifrado, codificar), texto);
}

QString todosOsBytes()
{
    // Starts at 1, leaving out the zero; the other 255 byte values all take part in the round
    // trip.
    QByteArray b;
    for (int i = 1; i < 256; ++i)
        b.append(char(i));
    return AnsiParaTexto(b);
}

// A plain byte that enciphers to zero: it must not cut the text short.
QString comCifraZero()
{
    QByteArray b("x");
    // The byte sits at index 1, after the x, and adds up with key byte 1 to 256, whose low eight
    // bits are zero. With a key byte of 100 it would be 156. The tail that follows shows whether
    // the text was cut there.
    b.append(char(256 - static_cast<unsigned char>(ChaveDoSistemaPadrao()[1])));
    b.append("resto");
    return AnsiParaTexto(b);
}

INSTANTIATE_TEST_SUITE_P(Casos, CifraTest,
                         ::testing::Values(CasoCifra{QString(), true}, CasoCifra{QString(), false},
                                           CasoCifra{QStringLiteral("Senha do e-mail çãé"), true},
                                           CasoCifra{QStringLiteral("Provider=SQLite;Data Source=/srv;User ID=sa"), false},
                                           CasoCifra{QString(130, u'z'), false}, CasoCifra{todosOsBytes(), false},
                                           CasoCifra{todosOsBytes(), true}, CasoCifra{comCifraZero(), false}));

}
