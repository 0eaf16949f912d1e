// The code editor: finding around the text, replacing, the caret as the status bar counts it,
// typing mode, completion and the colours the window keeps.
#include "platform/ui/CodeEditor.h"
#include "platform/ui/CodeEditorDialogs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

TEST(CodeEditor, FindsAroundTheTextAndReplaces)
{
    ui::CodeEditor e;
    e.setPlainText(QStringLiteral("begin\n  Total := Total + 1;\nend."));
    // The caret starts at the end of the text, so the first search can succeed only by wrapping
    // round.
    QTextCursor fim(e.document());
    fim.movePosition(QTextCursor::End);
    e.setTextCursor(fim);
    // From the end the search goes round to the start.
    ASSERT_TRUE(e.findText(QStringLiteral("total")));
    // Lines and columns count from 1. The first match is in the second line, found although its
    // case differs from the text searched for.
    EXPECT_EQ(e.caretLine(), 2);
    EXPECT_EQ(e.textCursor().selectedText(), QStringLiteral("Total"));
    EXPECT_TRUE(e.findText(QStringLiteral("total")));
    // In the second line the second "Total" starts after 11 characters and is 5 long. The caret
    // stands after 16 characters, which is column 17.
    EXPECT_EQ(e.caretColumn(), 17) << "the second one, the caret after it";
    // The text holds "Total" but no "total", so a search that respects case fails even after going
    // round.
    EXPECT_FALSE(e.findText(QStringLiteral("total"), false, true)) << "case counts when asked";
    EXPECT_FALSE(e.findText(QStringLiteral("nada")));
    EXPECT_EQ(e.textCursor().selectedText(), QStringLiteral("Total")) << "a failed search leaves the caret";

    // The result is the number of replacements. The caret stands on the second match, yet both are
    // counted, so the text before the caret is covered too.
    EXPECT_EQ(e.replaceText(QStringLiteral("total"), QStringLiteral("Soma"), true), 2);
    EXPECT_EQ(e.toPlainText(), QStringLiteral("begin\n  Soma := Soma + 1;\nend."));
    EXPECT_EQ(e.replaceText(QStringLiteral("nada"), QStringLiteral("x"), true), 0);
}

TEST(CodeEditor, CaretTypingModeAndWordAtCaret)
{
    ui::CodeEditor e;
    e.setPlainText(QStringLiteral("a\nbc def"));
    // Block number 1 is the second line, "bc def". Three steps to the right put the caret just
    // before the "d", which is column 4 and already belongs to the word "def".
    QTextCursor c(e.document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    e.setTextCursor(c);
    EXPECT_EQ(e.caretLine(), 2);
    EXPECT_EQ(e.caretColumn(), 4);
    EXPECT_EQ(e.wordAtCaret(), QStringLiteral("def"));

    EXPECT_FALSE(e.overwriting());
    // The Insert key switches to overwriting, so the typed X takes the place of the "d" instead of
    // pushing it along.
    QTest::keyClick(&e, Qt::Key_Insert);
    EXPECT_TRUE(e.overwriting());
    QTest::keyClicks(&e, QStringLiteral("X"));
    EXPECT_EQ(e.toPlainText(), QStringLiteral("a\nbc Xef"));
}

TEST(CodeEditor, ColourSettingsComeBackAndBadEntriesAreIgnored)
{
    ui::CodeEditor e;
    e.setColor(ui::CodeEditor::Token::Keyword, QColor(QStringLiteral("#102030")));
    const QString guardado = e.colorSettings();
    ui::CodeEditor outro;
    // The valid settings are followed by a known token with a bad colour, an unknown token and an
    // entry without an equals sign. Reading them must neither fail nor change what the settings
    // say.
    outro.setColorSettings(guardado + QStringLiteral(",Comment=naocor,Desconhecido=#ffffff,semigual"));
    EXPECT_EQ(outro.colorSettings(), guardado);
    EXPECT_EQ(outro.color(ui::CodeEditor::Token::Keyword), QColor(QStringLiteral("#102030")));
}

TEST(CodeEditor, CompletionOffersTheNamesThatBeginWithTheWord)
{
    ui::CodeEditor e;
    e.setCompletions({QStringLiteral("Tabela"), QStringLiteral("TabelaItens"), QStringLiteral("Obras")});
    e.show();
    // The prefix is typed in lower case and still finds "Tabela" and "TabelaItens"; "Obras" is
    // left out, which gives the count of 2.
    QTest::keyClicks(&e, QStringLiteral("x := tab"));
    QTest::keyClick(&e, Qt::Key_Space, Qt::ControlModifier);
    auto *completar = e.findChild<QCompleter *>();
    ASSERT_TRUE(completar);
    EXPECT_EQ(completar->completionPrefix(), QStringLiteral("tab"));
    EXPECT_EQ(completar->completionCount(), 2);
    // Emitting the signal stands in for a choice in the popup. The chosen name replaces the typed
    // "tab"; were it merely inserted, the text would end in "tabTabelaItens".
    emit completar->activated(QStringLiteral("TabelaItens"));
    EXPECT_EQ(e.toPlainText(), QStringLiteral("x := TabelaItens"));
}

}

namespace {

TEST(FindReplaceDialog, FindsAndReplacesWithItsOptionsAndTellsATextNotThere)
{
    ui::CodeEditor e;
    ui::FindReplaceDialog d(&e);
    QStringList naoAchados;
    // The callback collects the texts reported as not found, so the test can check the report
    // without a message box.
    d.notFound = [&](const QString &t) { naoAchados << t; };
    QList<ui::CodeSearch> buscas;
    QObject::connect(&d, &ui::FindReplaceDialog::searched, [&](const ui::CodeSearch &b) { buscas << b; });

    struct Caso {
        const char *nome;
        bool maiusculas, inteiras, paraCima;
        int linha; // of the match found from the start of line 2; 0: none
    } casos[] = {
        {"plain", false, false, false, 2},
        {"whole words skip Totalizar", false, true, false, 3},
        {"case counts", true, false, false, 0},
        {"upwards", false, false, true, 1},
    };
    for (const Caso &c : casos) {
        e.setPlainText(QStringLiteral("total := 0;\nTotalizar := 1;\ntotal := Total + 1;"));
        e.setTextCursor(QTextCursor(e.document()->findBlockByNumber(1)));
        d.start(false, QStringLiteral("TOTAL"));
        // Both boxes and one direction button are set in every round, so no case inherits an
        // option from the one before.
        d.caseBox->setChecked(c.maiusculas);
        d.wholeWordsBox->setChecked(c.inteiras);
        (c.paraCima ? d.upButton : d.downButton)->setChecked(true);
        naoAchados.clear();
        EXPECT_EQ(d.findNext(), c.linha != 0) << c.nome;
        if (c.linha != 0) {
            EXPECT_EQ(e.caretLine(), c.linha) << c.nome;
        } else {
            EXPECT_EQ(naoAchados, QStringList{QStringLiteral("TOTAL")}) << c.nome;
        }
        // Stops the test here if no search was announced, because last() needs a list that is not
        // empty.
        ASSERT_FALSE(buscas.isEmpty());
        EXPECT_EQ(buscas.last().wholeWords, c.inteiras) << c.nome;
        EXPECT_EQ(buscas.last().backward, c.paraCima) << c.nome;
    }
    EXPECT_FALSE(d.replaceEdit->isVisible()) << "finding shows no replacement";

    e.setPlainText(QStringLiteral("total := Totalizar + total;"));
    e.moveCursor(QTextCursor::Start);
    d.start(true, QStringLiteral("total"));
    // A widget counts as visible only when its ancestors are, so this also shows that start opens
    // the dialog.
    EXPECT_TRUE(d.replaceEdit->isVisible());
    d.caseBox->setChecked(false);
    d.wholeWordsBox->setChecked(true);
    d.downButton->setChecked(true);
    d.replaceEdit->setText(QStringLiteral("soma"));
    // Nothing is selected yet, so the first press selects the match and changes no text. The
    // second press replaces that selection.
    EXPECT_FALSE(d.replaceOne()) << "the first press finds the text";
    EXPECT_TRUE(d.replaceOne());
    EXPECT_EQ(e.toPlainText(), QStringLiteral("soma := Totalizar + total;"));
    // One whole word "total" is left; "Totalizar" contains the text but is not a whole word.
    EXPECT_EQ(d.replaceAll(), 1);
    EXPECT_EQ(e.toPlainText(), QStringLiteral("soma := Totalizar + soma;"));
    naoAchados.clear();
    // With no match left the count is 0, and the text is reported just as a failed search reports
    // it.
    EXPECT_EQ(d.replaceAll(), 0);
    EXPECT_EQ(naoAchados, QStringList{QStringLiteral("total")});
    d.findEdit->clear();
    EXPECT_FALSE(d.findNextButton->isEnabled());
}

TEST(CodeColorsDialog, ChosenColoursReachTheEditorOnlyOnOk)
{
    ui::CodeEditor e;
    const QString antes = e.colorSettings();
    // The chooser is static and shared by all dialogs, and the replacement refers to a local
    // variable, so the old one is put back at the end.
    auto anterior = ui::CodeColorsDialog::chooser;
    QColor proxima(QStringLiteral("#123456"));
    ui::CodeColorsDialog::chooser = [&](const QColor &, QWidget *) { return proxima; };
    {
        ui::CodeColorsDialog d(&e);
        d.buttons.value(ui::CodeEditor::Token::Comment)->click();
        EXPECT_EQ(d.chosen(ui::CodeEditor::Token::Comment), proxima);
        EXPECT_EQ(e.colorSettings(), antes) << "not before OK";
        // An invalid colour is what a cancelled choice returns; the colour chosen before must
        // stay.
        proxima = QColor(); // the colour dialog cancelled
        d.buttons.value(ui::CodeEditor::Token::Comment)->click();
        EXPECT_EQ(d.chosen(ui::CodeEditor::Token::Comment), QColor(QStringLiteral("#123456")));
        // The dialog holds its choices to itself until apply hands them to the editor.
        d.apply();
    }
    EXPECT_EQ(e.color(ui::CodeEditor::Token::Comment), QColor(QStringLiteral("#123456")));
    EXPECT_TRUE(e.colorSettings().contains(QStringLiteral("Comment=#123456"))) << e.colorSettings().toStdString();
    ui::CodeColorsDialog::chooser = anterior;
}

}
