// The calculator edit: its arithmetic as a table of keys, then the pop-up worked from the
// keyboard and with the mouse, its result written back and Esc leaving the edit alone.
#include "Repositorio/forms/controles/EdicaoCalculadora.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString CalcularTeclas(double inicial, const char *teclas)
{
    TCalculadora c;
    c.Iniciar(inicial);
    for (const char *t = teclas; *t; ++t)
        c.Tecla(QChar(char16_t(*t)));
    return c.Visor();
}

// An edit shown ",0.00" on a window, with the focus in it.
struct EdicaoNaJanela {
    QWidget janela;
    TEdicaoCalculadora *edicao = new TEdicaoCalculadora(&janela);
    int mudancas = 0;
    EdicaoNaJanela()
    {
        edicao->DefinirDisplayFormat(QStringLiteral(",0.00"));
        edicao->OnChange.set(TEventoNotificacao::Function([this](QObject *) { ++mudancas; }));
        janela.show();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        edicao->setFocus();
    }
    // The keys typed where the focus is, one by one, as the operator types them.
    static void Digitar(const QString &teclas)
    {
        for (const QChar c : teclas)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    }
};

}

TEST(Calculadora, KeysPressedInTurn)
{
    const struct {
        double inicial;
        const char *teclas;
        const char *visor;
    } casos[] = {
        {0, "", "0"},
        {0, "12+3=", "15"},
        {0, "2+3*4=", "20"},             // each operation runs when the next is pressed
        {0, "10-4-1=", "5"},
        {0, "7/2=", "3,5"},
        {0, "0,1+0,2=", "0,3"},          // no binary noise on the visor
        {0, "5+*2=", "10"},              // the second operator replaces the first
        {0, "12\b3=", "13"},
        {0, "-5=", "-5"},
        {0, "1,,5*2=", "3"},             // a second comma is ignored
        {0, "9/0=", "Erro"},
        {0, "9/0=5+1=", "Erro"},         // only C leaves an error
        {0, "9/0=C4=", "4"},
        {1500.25, "", "1500,25"},
        {1500.25, "+100=", "1600,25"},   // the edit's value is the first operand
        {1500.25, "7=", "7"},            // a digit first replaces it
        {1500.25, "C", "0"},
        {0, "3=+1=", "4"},               // a result goes on as the first operand
        {0, "1234567890123456789", "123456789012345"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalcularTeclas(c.inicial, c.teclas), QString::fromUtf8(c.visor)) << c.inicial << " " << c.teclas;
}

TEST(EdicaoCalculadora, TypedOnTheKeyboardTheResultGoesBackRoundedToTheFormat)
{
    EdicaoNaJanela j;
    j.edicao->DefinirValor(1000.0);
    for (const auto &[tecla, mod] : {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        QTest::keyClick(j.edicao, tecla, mod);
        TCalculadoraSuspensa *c = j.edicao->CalculadoraAberta();
        ASSERT_NE(c, nullptr) << tecla;
        EXPECT_EQ(QApplication::focusWidget(), c);
        EXPECT_EQ(c->findChild<QLabel *>(QStringLiteral("visor"))->text(), QStringLiteral("1000"));
        QTest::keyClick(c, Qt::Key_Escape);
        EXPECT_EQ(j.edicao->CalculadoraAberta(), nullptr);
    }
    EXPECT_EQ(j.edicao->Valor().toDouble(), 1000.0);
    EXPECT_EQ(j.mudancas, 0);

    QTest::keyClick(j.edicao, Qt::Key_F4);
    EdicaoNaJanela::Digitar(QStringLiteral("+500.257"));
    EXPECT_EQ(j.edicao->CalculadoraAberta()->findChild<QLabel *>(QStringLiteral("visor"))->text(), QStringLiteral("500,257"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(j.edicao->CalculadoraAberta(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), j.edicao);
    EXPECT_DOUBLE_EQ(j.edicao->Valor().toDouble(), 1500.26);
    EXPECT_EQ(j.mudancas, 1);
    j.janela.setFocus();
    EXPECT_EQ(j.edicao->text(), QStringLiteral("1.500,26"));

    // "=" typed writes back as Enter does; "x" multiplies
    j.edicao->setFocus();
    QTest::keyClick(j.edicao, Qt::Key_F4);
    EdicaoNaJanela::Digitar(QStringLiteral("2x3="));
    EXPECT_EQ(j.edicao->CalculadoraAberta(), nullptr);
    EXPECT_DOUBLE_EQ(j.edicao->Valor().toDouble(), 6.0);
}

TEST(EdicaoCalculadora, WorkedWithTheMouse)
{
    EdicaoNaJanela j;
    QToolButton *seta = nullptr;
    for (QToolButton *b : j.edicao->findChildren<QToolButton *>())
        if (b->defaultAction() == j.edicao->BotaoDaCalculadora())
            seta = b;
    ASSERT_NE(seta, nullptr);
    QTest::mouseClick(seta, Qt::LeftButton);
    TCalculadoraSuspensa *c = j.edicao->CalculadoraAberta();
    ASSERT_NE(c, nullptr);
    const auto botao = [&](const QString &legenda) {
        for (QPushButton *b : c->findChildren<QPushButton *>())
            if (b->text() == legenda)
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    for (const QString &legenda : {QStringLiteral("9"), QString::fromUtf8("\u00f7"), QStringLiteral("4"), QString::fromUtf8("\u2212"),
                                   QStringLiteral("1"), QStringLiteral(","), QStringLiteral("5")}) {
        QPushButton *b = botao(legenda);
        ASSERT_NE(b, nullptr) << legenda.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(c->findChild<QLabel *>(QStringLiteral("visor"))->text(), QStringLiteral("1,5"));
    QTest::mouseClick(botao(QStringLiteral("=")), Qt::LeftButton);
    EXPECT_EQ(j.edicao->CalculadoraAberta(), nullptr);
    EXPECT_DOUBLE_EQ(j.edicao->Valor().toDouble(), 0.75);

    // a division by zero writes nothing back and keeps the pop-up open until C or Esc
    QTest::keyClick(j.edicao, Qt::Key_F4);
    EdicaoNaJanela::Digitar(QStringLiteral("1/0="));
    ASSERT_NE(j.edicao->CalculadoraAberta(), nullptr);
    EXPECT_EQ(c->findChild<QLabel *>(QStringLiteral("visor"))->text(), QStringLiteral("Erro"));
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(j.edicao->Valor().toDouble(), 0.75);

    // a read-only edit opens no calculator
    j.edicao->setReadOnly(true);
    QTest::keyClick(j.edicao, Qt::Key_F4);
    EXPECT_EQ(j.edicao->CalculadoraAberta(), nullptr);
}
