/*
 * Edits source text with colouring, name completion, searching and replacing. The constructor ties
 * a highlighter to the document and a completer to the widget. The highlighter reads the language
 * and colours back from the editor as it formats each line, so a change to either is followed by a
 * rehighlight. Key presses pass through keyPressEvent, which decides what goes to the completion
 * popup, what opens it and what is ordinary typing; a chosen name comes back through
 * insertCompletion.
 */
#include "platform/ui/CodeEditor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace ui {

namespace {
// Both keyword lists must stay in lower case: the highlighter lowers each word of the text before
// comparing it.
const char *const PascalKeywords[] = {
    "and", "array", "begin", "case", "const", "div", "do", "downto", "else", "end", "except", "exit", "finally",
    "for", "function", "if", "in", "is", "mod", "nil", "not", "of", "or", "procedure", "program", "raise",
    "record", "repeat", "shl", "shr", "then", "to", "try", "type", "unit", "until", "uses", "var", "while",
    "with", "xor", "true", "false", "implementation", "interface", "string", "integer", "boolean", "double"};
const char *const SqlKeywords[] = {
    "add", "all", "alter", "and", "as", "asc", "begin", "between", "by", "case", "create", "declare", "delete",
    "desc", "distinct", "drop", "else", "end", "exec", "exists", "from", "function", "go", "group", "having",
    "if", "in", "index", "inner", "insert", "into", "is", "join", "left", "like", "not", "null", "on", "or",
    "order", "outer", "procedure", "return", "returns", "right", "select", "set", "table", "then", "trigger",
    "union", "update", "values", "view", "when", "where", "with"};

// These names are also the keys of the stored colour text: colorSettings writes them and
// setColorSettings compares them exactly, so renaming one leaves its saved colour unread.
const char *NomeDoToken(CodeEditor::Token t)
{
    switch (t) {
    case CodeEditor::Token::Keyword: return "Keyword";
    case CodeEditor::Token::Comment: return "Comment";
    case CodeEditor::Token::String: return "String";
    case CodeEditor::Token::Number: return "Number";
    }
    return "";
}
}

// Formats one line at a time; the only thing carried to the next line is the block state, 1 inside
// an open block comment and 0 otherwise. The document is its parent and deletes it.
class CodeHighlighter : public QSyntaxHighlighter {
public:
    explicit CodeHighlighter(CodeEditor &editor) : QSyntaxHighlighter(editor.document()), editor_(editor) {}

protected:
    void highlightBlock(const QString &text) override
    {
        const bool pascal = editor_.language() == CodeEditor::Language::Pascal;
        auto formato = [this](CodeEditor::Token t) {
            QTextCharFormat f;
            f.setForeground(editor_.color(t));
            if (t == CodeEditor::Token::Keyword)
                f.setFontWeight(QFont::Bold);
            if (t == CodeEditor::Token::Comment)
                f.setFontItalic(true);
            return f;
        };
        static const QRegularExpression palavra(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*\\b"));
        static const QRegularExpression numero(QStringLiteral("\\b[0-9]+(\\.[0-9]+)?\\b"));
        // Words and numbers are coloured first, wherever they stand. The later pass for strings
        // and comments sets its format over them, so "begin" in "// begin 1" ends up as comment;
        // reversing the passes would let keywords show through.
        for (auto it = palavra.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QByteArray w = m.captured().toLower().toLatin1();
            bool chave = false;
            if (pascal) {
                for (const char *k : PascalKeywords)
                    chave = chave || w == k;
            } else {
                for (const char *k : SqlKeywords)
                    chave = chave || w == k;
            }
            if (chave)
                setFormat(int(m.capturedStart()), int(m.capturedLength()), formato(CodeEditor::Token::Keyword));
        }
        for (auto it = numero.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), formato(CodeEditor::Token::Number));
        }
        // Strings and comments, left to right, with the block comments carried between lines.
        const QString abre = pascal ? QStringLiteral("{") : QStringLiteral("/*");
        const QString fecha = pascal ? QStringLiteral("}") : QStringLiteral("*/");
        const QString linha = pascal ? QStringLiteral("//") : QStringLiteral("--");
        // Set before any return, so a line that closes its comment does not keep an old 1. When
        // the state changes, Qt goes on to format the following line.
        setCurrentBlockState(0);
        int i = 0;
        if (previousBlockState() == 1) {
            // With Pascal text "a } b" after an open comment, fim is 2 and ate is 3: the first
            // three characters are comment and scanning goes on at 3. Without a closing mark the
            // whole line is comment and the state stays 1.
            const int fim = int(text.indexOf(fecha));
            const int ate = fim < 0 ? int(text.size()) : fim + int(fecha.size());
            setFormat(0, ate, formato(CodeEditor::Token::Comment));
            if (fim < 0) {
                setCurrentBlockState(1);
                return;
            }
            i = ate;
        }
        while (i < text.size()) {
            if (text.mid(i, linha.size()) == linha) {
                setFormat(i, int(text.size()) - i, formato(CodeEditor::Token::Comment));
                return;
            }
            if (text.mid(i, abre.size()) == abre) {
                const int fim = int(text.indexOf(fecha, i + abre.size()));
                const int ate = fim < 0 ? int(text.size()) : fim + int(fecha.size());
                setFormat(i, ate - i, formato(CodeEditor::Token::Comment));
                if (fim < 0) {
                    setCurrentBlockState(1);
                    return;
                }
                i = ate;
                continue;
            }
            // Skipping the whole string keeps comment marks inside it, as in 'a//b', from starting
            // a comment. A doubled quote needs no case of its own: 'it''s' is read as two strings
            // side by side in the same colour. An unclosed string ends with its line.
            if (text[i] == u'\'') {
                int fim = int(text.indexOf(u'\'', i + 1));
                const int ate = fim < 0 ? int(text.size()) : fim + 1;
                setFormat(i, ate - i, formato(CodeEditor::Token::String));
                i = ate;
                continue;
            }
            ++i;
        }
    }

private:
    CodeEditor &editor_;
};

CodeEditor::CodeEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    colors_ = {{Token::Keyword, QColor(0, 0, 128)},
               {Token::Comment, QColor(0, 128, 0)},
               {Token::String, QColor(128, 0, 128)},
               {Token::Number, QColor(0, 0, 255)}};
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fonte(QStringLiteral("Monospace"));
    fonte.setStyleHint(QFont::TypeWriter);
    setFont(fonte);
    // Measured after setFont, so a tab is three spaces wide in the editor's own font.
    setTabStopDistance(fontMetrics().horizontalAdvance(u' ') * 3);
    highlighter_ = new CodeHighlighter(*this);
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    completer_->setWidget(this);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    connect(completer_, qOverload<const QString &>(&QCompleter::activated), this, &CodeEditor::insertCompletion);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { emit caretMoved(caretLine(), caretColumn()); });
}

CodeEditor::~CodeEditor() = default;

void CodeEditor::setLanguage(Language language)
{
    language_ = language;
    highlighter_->rehighlight();
}

// Callers get their list back as given through completions(); only the popup's copy is sorted and
// stripped of duplicates. That stripping minds case, so "Nome" and "nome" both stay.
void CodeEditor::setCompletions(const QStringList &names)
{
    names_ = names;
    QStringList ordenados = names;
    ordenados.sort(Qt::CaseInsensitive);
    ordenados.removeDuplicates();
    model_->setStringList(ordenados);
}

// Walks back over letters, digits and underscores: with the caret after "Qry.Fie" it stops at the
// full stop and returns "Fie". Right after the full stop the result is empty, and an empty prefix
// offers every name.
QString CodeEditor::wordBeforeCaret() const
{
    QTextCursor c = textCursor();
    const QString linha = c.block().text().left(c.positionInBlock());
    qsizetype i = linha.size();
    while (i > 0 && (linha[i - 1].isLetterOrNumber() || linha[i - 1] == u'_'))
        --i;
    return linha.mid(i);
}

void CodeEditor::complete()
{
    if (names_.isEmpty())
        return;
    completer_->setCompletionPrefix(wordBeforeCaret());
    QRect r = cursorRect();
    // The completer takes the popup's width from this rectangle, and the caret's own is too narrow
    // for the names.
    r.setWidth(completer_->popup()->sizeHintForColumn(0) + completer_->popup()->verticalScrollBar()->sizeHint().width());
    completer_->complete(r);
}

void CodeEditor::insertCompletion(const QString &name)
{
    QTextCursor c = textCursor();
    const int prefixo = int(wordBeforeCaret().size());
    // The typed prefix is selected and replaced rather than completed, so the list's capitals win:
    // "cli" becomes "Cliente".
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, prefixo);
    c.insertText(name);
    setTextCursor(c);
}

bool CodeEditor::findText(const QString &text, bool backward, bool caseSensitive, bool wholeWords)
{
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (backward)
        flags |= QTextDocument::FindBackward;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    if (find(text, flags))
        return true;
    // Once around: from the other end.
    const QTextCursor antes = textCursor();
    QTextCursor c(document());
    c.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    setTextCursor(c);
    if (find(text, flags))
        return true;
    setTextCursor(antes);
    return false;
}

int CodeEditor::replaceText(const QString &text, const QString &by, bool all, bool caseSensitive, bool wholeWords)
{
    if (text.isEmpty())
        return 0;
    const Qt::CaseSensitivity caixa = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int n = 0;
    if (all) {
        QTextCursor c(document());
        // The edit block makes all replacements a single undo step.
        c.beginEditBlock();
        QTextDocument::FindFlags flags;
        if (caseSensitive)
            flags |= QTextDocument::FindCaseSensitively;
        if (wholeWords)
            flags |= QTextDocument::FindWholeWords;
        // Runs from the start of the text, whatever the caret or selection. Each search resumes
        // after the inserted text, so replacing "a" by "aa" in "a a" gives "aa aa" and returns 2
        // instead of matching its own output.
        for (QTextCursor achado = document()->find(text, 0, flags); !achado.isNull();
             achado = document()->find(text, achado, flags)) {
            achado.insertText(by);
            ++n;
        }
        c.endEditBlock();
        return n;
    }
    QTextCursor c = textCursor();
    // With nothing matching selected, the first call only finds and returns 0; the next call
    // replaces what that one selected and moves on.
    if (c.hasSelection() && c.selectedText().compare(text, caixa) == 0) {
        c.insertText(by);
        ++n;
    }
    findText(text, false, caseSensitive, wholeWords);
    return n;
}

QString CodeEditor::wordAtCaret() const
{
    QTextCursor c = textCursor();
    if (c.hasSelection())
        return c.selectedText();
    c.select(QTextCursor::WordUnderCursor);
    return c.selectedText();
}

int CodeEditor::caretLine() const { return textCursor().blockNumber() + 1; }

// Counts characters, so a tab is one column.
int CodeEditor::caretColumn() const { return textCursor().positionInBlock() + 1; }

void CodeEditor::setColor(Token token, const QColor &color)
{
    colors_[token] = color;
    highlighter_->rehighlight();
}

QString CodeEditor::colorSettings() const
{
    QStringList itens;
    // The map is ordered by Token, so the text has a fixed order; the default colours give
    // "Keyword=#000080,Comment=#008000,String=#800080,Number=#0000ff".
    for (auto it = colors_.cbegin(); it != colors_.cend(); ++it)
        itens << QString::fromLatin1(NomeDoToken(it.key())) + u'=' + it.value().name();
    return itens.join(u',');
}

// Kinds the text does not mention keep their present colour, so a partial or empty setting is no
// reset.
void CodeEditor::setColorSettings(const QString &settings)
{
    for (const QString &item : settings.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype igual = item.indexOf(u'=');
        if (igual < 0)
            continue;
        const QString nome = item.left(igual).trimmed();
        const QColor cor(item.mid(igual + 1).trimmed());
        if (!cor.isValid())
            continue;
        for (Token t : {Token::Keyword, Token::Comment, Token::String, Token::Number})
            if (nome == QLatin1String(NomeDoToken(t)))
                colors_[t] = cor;
    }
    highlighter_->rehighlight();
}

void CodeEditor::keyPressEvent(QKeyEvent *event)
{
    if (completer_->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
            // The completer passes the popup's keys here first; ignoring these hands them back to
            // it, to accept or close. Handled here, Enter would break the line instead of choosing
            // a name.
            event->ignore();
            return;
        default:
            break;
        }
    }
    // Only the bare key toggles, which leaves Shift+Insert to the base class for pasting.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        emit typingModeChanged(overwriteMode());
        return;
    }
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier)) {
        complete();
        return;
    }
    // The base class types the character first, since the prefix below is read from the text
    // before the caret.
    QPlainTextEdit::keyPressEvent(event);
    if (event->text() == QStringLiteral("."))
        complete();
    else if (completer_->popup()->isVisible())
        completer_->setCompletionPrefix(wordBeforeCaret());
}

}
