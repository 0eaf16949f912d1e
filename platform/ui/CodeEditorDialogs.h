#pragma once
#include "platform/ui/CodeEditor.h"

#include <QDialog>
#include <QMap>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

// A search as the find and replace dialog sets it; "find next" repeats it once the dialog closed.
struct CodeSearch {
    QString text;
    bool backward = false;
    bool caseSensitive = false;
    bool wholeWords = false;
};

// The find and replace dialog of a code editor ("Localizar", or "Substituir" with the
// replacement, replace and replace all): text, case, whole words and direction (down by
// default). It works on its editor while open; a text the editor does not hold goes to
// `notFound`, and the search ends there.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(CodeEditor *editor, QWidget *parent = nullptr);

    // Opens the dialog for finding or replacing, the text preset.
    void start(bool replace, const QString &text);
    bool replacing() const { return replacing_; }
    CodeSearch search() const;

    bool findNext();
    bool replaceOne();
    int replaceAll();

    std::function<void(const QString &text)> notFound;

    QLineEdit *findEdit, *replaceEdit;
    QLabel *replaceLabel;
    QCheckBox *caseBox, *wholeWordsBox;
    QRadioButton *upButton, *downButton;
    QPushButton *findNextButton, *replaceButton, *replaceAllButton, *closeButton;

signals:
    // Each search run from the dialog, for the window's "find next".
    void searched(const ui::CodeSearch &search);

private:
    bool tell(bool found);
    CodeEditor *editor_;
    bool replacing_ = false;
};

// The colours of a code editor's kinds of words, each chosen from its button; OK applies them.
class CodeColorsDialog : public QDialog {
    Q_OBJECT
public:
    CodeColorsDialog(CodeEditor *editor, QWidget *parent = nullptr);

    QColor chosen(CodeEditor::Token token) const { return colors_.value(token); }
    // What a button asks; tests replace it. An invalid colour keeps the one there.
    static std::function<QColor(const QColor &current, QWidget *parent)> chooser;
    void choose(CodeEditor::Token token);
    // The chosen colours put on the editor (the OK button).
    void apply();

    QMap<CodeEditor::Token, QPushButton *> buttons;

private:
    void paint(CodeEditor::Token token);
    CodeEditor *editor_;
    QMap<CodeEditor::Token, QColor> colors_;
};

}
