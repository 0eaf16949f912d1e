// The code editor: finding around the text, replacing, the caret as the status bar counts it,
// typing mode, completion and the colours the window keeps.
#include "platform/ui/CodeEditor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

TEST(CodeEditor, FindsAroundTheTextAndReplaces)
{
    ui::CodeEditor e;
    e.setPlainText(QStringLiteral("begin\n  Total := Total + 1;\nend."));
    QTextCursor fim(e.document());
    fim.movePosition(QTextCursor::End);
    e.setTextCursor(fim);
    // From the end the search goes round to the start.
    ASSERT_TRUE(e.findText(QStringLiteral("total")));
    EXPECT_EQ(e.caretLine(), 2);
    EXPECT_EQ(e.textCursor().selectedText(), QStringLiteral("Total"));
    EXPECT_TRUE(e.findText(QStringLiteral("total")));
    EXPECT_EQ(e.caretColumn(), 17) << "the second one, the caret after it";
    EXPECT_FALSE(e.findText(QStringLiteral("total"), false, true)) << "case counts when asked";
    EXPECT_FALSE(e.findText(QStringLiteral("nada")));
    EXPECT_EQ(e.textCursor().selectedText(), QStringLiteral("Total")) << "a failed search leaves the caret";

    EXPECT_EQ(e.replaceText(QStringLiteral("total"), QStringLiteral("Soma"), true), 2);
    EXPECT_EQ(e.toPlainText(), QStringLiteral("begin\n  Soma := Soma + 1;\nend."));
    EXPECT_EQ(e.replaceText(QStringLiteral("nada"), QStringLiteral("x"), true), 0);
}

TEST(CodeEditor, CaretTypingModeAndWordAtCaret)
{
    ui::CodeEditor e;
    e.setPlainText(QStringLiteral("a\nbc def"));
    QTextCursor c(e.document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    e.setTextCursor(c);
    EXPECT_EQ(e.caretLine(), 2);
    EXPECT_EQ(e.caretColumn(), 4);
    EXPECT_EQ(e.wordAtCaret(), QStringLiteral("def"));

    EXPECT_FALSE(e.overwriting());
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
    outro.setColorSettings(guardado + QStringLiteral(",Comment=naocor,Desconhecido=#ffffff,semigual"));
    EXPECT_EQ(outro.colorSettings(), guardado);
    EXPECT_EQ(outro.color(ui::CodeEditor::Token::Keyword), QColor(QStringLiteral("#102030")));
}

TEST(CodeEditor, CompletionOffersTheNamesThatBeginWithTheWord)
{
    ui::CodeEditor e;
    e.setCompletions({QStringLiteral("Tabela"), QStringLiteral("TabelaItens"), QStringLiteral("Obras")});
    e.show();
    QTest::keyClicks(&e, QStringLiteral("x := tab"));
    QTest::keyClick(&e, Qt::Key_Space, Qt::ControlModifier);
    auto *completar = e.findChild<QCompleter *>();
    ASSERT_TRUE(completar);
    EXPECT_EQ(completar->completionPrefix(), QStringLiteral("tab"));
    EXPECT_EQ(completar->completionCount(), 2);
    emit completar->activated(QStringLiteral("TabelaItens"));
    EXPECT_EQ(e.toPlainText(), QStringLiteral("x := TabelaItens"));
}

}
