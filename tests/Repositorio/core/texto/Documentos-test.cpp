#include "Repositorio/core/Documentos.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *texto;
    bool valido;
};

TEST(ValidarCNPJ, DigitosVerificadores)
{
    const Caso casos[] = {
        {"11222333000181", true},
        {"00000000000191", true},   // zeros at the front are digits like any other
        {" 11222333000181 ", true}, // trimmed
        {"11222333000181xyz", true}, // nothing after the fourteenth character is looked at
        {"11222333000182", false},
        {"11222333000191", false},
        {"00000000000000", false}, // all equal, even though the digits work out
        {"11111111111111", false},
        {"1122233300018", false},
        {"11.222.333/0001-81", false}, // callers strip the mask
        {"1122233300018a", false},
        {"", false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ValidarCNPJ(QString::fromLatin1(c.texto)), c.valido) << c.texto;
    }
}

TEST(ValidarCPF, DigitosVerificadores)
{
    const Caso casos[] = {
        {"52998224725", true},
        {"11144477735", true},
        {"12345678909", true},
        {"00000000191", true},
        {" 52998224725", true},
        {"52998224724", false},
        {"52998224715", false},
        {"00000000000", false},
        {"99999999999", false},
        {"529982247250", false}, // twelve digits
        {"5299822472", false},
        {"529.982.247-25", false},
        {"5299822472a", false},
        {"", false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ValidarCPF(QString::fromLatin1(c.texto)), c.valido) << c.texto;
    }
}

}
