#include "Repositorio/forms/controles/CampoDeData.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDate kAntes(2026, 12, 20);

// The text typed into the box, then the typing ended.
QDate digitado(TCampoDeData &campo, const QString &texto)
{
    campo.setDate(kAntes);
    campo.findChild<QLineEdit *>()->setText(texto);
    campo.interpretText();
    return campo.date();
}

}

TEST(CampoDeData, TypedTextsFromTheFirstYearGiven)
{
    TCampoDeData campo(nullptr, 1950);
    const struct {
        const char *texto;
        QDate data;
    } casos[] = {
        {"01/02/49", QDate(2049, 2, 1)},   {"01/02/50", QDate(1950, 2, 1)},   {"31/12/99", QDate(1999, 12, 31)},
        {"1/1/00", QDate(2000, 1, 1)},     {"29/02/00", QDate(2000, 2, 29)},  {"15/03/2049", QDate(2049, 3, 15)},
        {"15/03/1949", QDate(1949, 3, 15)}, {"29/02/01", kAntes},              {"32/01/49", kAntes},
        {"01/13/49", kAntes},              {"01/02/4", kAntes},
    };
    for (const auto &c : casos)
        EXPECT_EQ(digitado(campo, QString::fromLatin1(c.texto)), c.data) << c.texto;
}

TEST(CampoDeData, WithoutAFirstYearTwoDigitsFollowTheProgramsWindow)
{
    TCampoDeData campo;
    const int primeiro = QDate::currentDate().year() - 50;
    const QString doPrimeiro = QStringLiteral("10/05/%1").arg(primeiro % 100, 2, 10, QLatin1Char('0'));
    const QString doAnterior = QStringLiteral("10/05/%1").arg((primeiro + 99) % 100, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(digitado(campo, doPrimeiro), QDate(primeiro, 5, 10));
    EXPECT_EQ(digitado(campo, doAnterior), QDate(primeiro + 99, 5, 10));
}

TEST(CampoDeData, AFourDigitYearTypedKeyByKeyIsNotCutAtItsSecondDigit)
{
    TCampoDeData campo(nullptr, 1950);
    campo.show();
    for (const auto &[teclas, ano] : {std::pair{"2024", 2024}, std::pair{"49", 2049}, std::pair{"1951", 1951}}) {
        campo.setDate(kAntes);
        campo.setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(&campo, QString::fromLatin1(teclas));
        QTest::keyClick(&campo, Qt::Key_Return);
        EXPECT_EQ(campo.date(), QDate(ano, 12, 20)) << teclas;
    }
}

// A whole date typed from the day on, with or without its slashes: a slash after a full
// section moves on once, so the month does not land in the year.
TEST(CampoDeData, AWholeDateTypedFromTheDayWithOrWithoutSlashes)
{
    TCampoDeData campo(nullptr, 1950);
    campo.show();
    const struct {
        const char *teclas;
        QDate data;
    } casos[] = {{"01052026", {2026, 5, 1}}, {"010526", {2026, 5, 1}}, {"01/05/2026", {2026, 5, 1}},
                 {"01/05/49", {2049, 5, 1}}, {"1/5/26", {2026, 5, 1}}, {"31/12/50", {1950, 12, 31}}};
    for (const auto &c : casos) {
        campo.setDate(kAntes);
        campo.setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(&campo, QString::fromLatin1(c.teclas));
        QTest::keyClick(&campo, Qt::Key_Return);
        EXPECT_EQ(campo.date(), c.data) << c.teclas;
    }
}

TEST(CampoDeData, AnOptionalBoxStartsBlankAndTakesAWholeDateTypedIntoTheBlank)
{
    TCampoDeDataOpcional campo;
    campo.show();
    EXPECT_FALSE(campo.DataOuVazia().isValid());
    EXPECT_EQ(campo.findChild<QLineEdit *>()->text().trimmed(), QString());
    for (const char *teclas : {"16032026", "16/03/2026"}) {
        campo.Limpar();
        QTest::keyClicks(&campo, QString::fromLatin1(teclas));
        QTest::keyClick(&campo, Qt::Key_Return);
        EXPECT_EQ(campo.DataOuVazia(), QDate(2026, 3, 16)) << teclas;
        EXPECT_EQ(campo.findChild<QLineEdit *>()->text(), QStringLiteral("16/03/2026")) << teclas;
    }
}

// A whole date typed into the box reached by Tab, whatever the date it showed, and left by Tab.
TEST(CampoDeData, AWholeDateTypedOverAnyShownDate)
{
    QWidget janela;
    auto *campo = new TCampoDeData(&janela);
    auto *outro = new QLineEdit(&janela);
    outro->move(0, 40);
    janela.show();
    QApplication::setActiveWindow(&janela);
    for (const QDate antes : {QDate(2027, 1, 1), QDate(2026, 12, 31), QDate(2026, 2, 1), QDate(2026, 12, 20)}) {
        campo->setDate(antes);
        outro->setFocus();
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo, QStringLiteral("16032026"));
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_EQ(campo->date(), QDate(2026, 3, 16)) << antes.toString(Qt::ISODate).toStdString();
    }
}
