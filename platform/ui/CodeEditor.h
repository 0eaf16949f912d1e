#pragma once
#include <QColor>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>

class QCompleter;
class QStringListModel;

namespace ui {

class CodeHighlighter;

// The plain-text editor of source code: Pascal or SQL highlighting, completion from a list of
// names (Ctrl+Space, or after a full stop), find and replace, insert or overwrite typing, and
// the caret's line and column. Its colours are a small text the window stores.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    enum class Language { Pascal, Sql };
    // The kinds of words drawn in their own colour.
    enum class Token { Keyword, Comment, String, Number };

    explicit CodeEditor(QWidget *parent = nullptr);
    ~CodeEditor() override;

    Language language() const { return language_; }
    void setLanguage(Language language);

    void setCompletions(const QStringList &names);
    QStringList completions() const { return names_; }
    void clearCompletions() { setCompletions({}); }
    // Offers the completions that begin with the word before the caret.
    void complete();

    // From the caret forward (or back), wrapping once around the text; the found text is
    // selected. False when the text does not hold it.
    bool findText(const QString &text, bool backward = false, bool caseSensitive = false, bool wholeWords = false);
    // Replaces the selection when it is `text`, then finds the next one; the count replaced.
    int replaceText(const QString &text, const QString &by, bool all, bool caseSensitive = false, bool wholeWords = false);
    // The selected text, else the word at the caret.
    QString wordAtCaret() const;

    // The caret as the status bar counts it, from 1.
    int caretLine() const;
    int caretColumn() const;
    bool overwriting() const { return overwriteMode(); }

    QColor color(Token token) const { return colors_.value(token); }
    void setColor(Token token, const QColor &color);
    // "Keyword=#rrggbb,Comment=...": what the window keeps; an unknown or bad entry is ignored.
    QString colorSettings() const;
    void setColorSettings(const QString &settings);

signals:
    void caretMoved(int line, int column);
    void typingModeChanged(bool overwriting);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void insertCompletion(const QString &name);
    QString wordBeforeCaret() const;

    Language language_ = Language::Pascal;
    CodeHighlighter *highlighter_ = nullptr;
    QCompleter *completer_ = nullptr;
    QStringListModel *model_ = nullptr;
    QStringList names_;
    QMap<Token, QColor> colors_;
};

}
