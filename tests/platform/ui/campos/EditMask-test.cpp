// Edit masks as the dictionary writes them, turned into QLineEdit input masks.
#include "platform/ui/EditMask.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(EditMask, ConverteMascarasParaALinguagemDoQLineEdit)
{
    struct Caso {
        const char *vcl, *qt;
    } casos[] = {
        {"", ""},
        {"99/99/9999;1;_", "00/00/0000;_"},
        {"!99.999.999/9999-99;0;_", "00.000.000/0000-00;_"},
        {"(99) 0000-0000;0;*", "(00) 9999-9999;*"},
        {">LL;1;_", ">AA;_"},
        {"<>aaCc", "!nnXx;_"},
        // Letters that are mask characters for QLineEdit only stay literal there.
        {"x99-Bd", "\\x00-\\B\\d;_"},
        {"\\A\\9-000", "\\A\\9-999;_"},  // escaped: the letter A and the digit 9
        {"99_99", "00 00;_"},
        {"000", "999;_"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ui::inputMaskFromEditMask(QString::fromLatin1(c.vcl)), QString::fromLatin1(c.qt)) << c.vcl;
    }
}

TEST(EditMask, EscapadosSaoLiteraisDeVerdade)
{
    // "\A" in a VCL mask is the letter A itself; QLineEdit must show it, not ask for a letter.
    QLineEdit e;
    e.setInputMask(ui::inputMaskFromEditMask(QStringLiteral("\\A-000;1;_")));
    QTest::keyClicks(&e, QStringLiteral("123"));
    EXPECT_EQ(e.displayText(), QStringLiteral("A-123"));
}

TEST(EditMask, TextoParaOCampo)
{
    struct Caso {
        const char *mascara, *exibido, *esperado;
    } casos[] = {
        {"99/99/9999;1;_", "__/__/____", ""},
        {"99/99/9999;1;_", "31/12/2024", "31/12/2024"},
        {"99.999;0;_", "12.3__", "12.3"},
        {"(99) 9999-9999;0;*", "(31) 3333-****", "(31) 3333-"},
        {"", "livre", "livre"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ui::fieldTextFromMasked(QString::fromLatin1(c.mascara), QString::fromLatin1(c.exibido)),
                  QString::fromLatin1(c.esperado))
            << c.mascara << " " << c.exibido;
    }
}

}
