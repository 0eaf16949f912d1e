/*
 * Builds two dialogs that act on a code editor handed to them, which must outlive their use of it.
 * In the first, the find and replace actions take one snapshot of the fields, pass it to the
 * editor and report the outcome through a common step that emits the search and, on failure, calls
 * an optional callback. The second edits its own copy of the editor's colours and writes it back
 * when OK is pressed, so cancelling leaves the editor as it was.
 */
#include "platform/ui/CodeEditorDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

FindReplaceDialog::FindReplaceDialog(CodeEditor *editor, QWidget *parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("dlgLocalizar"));
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("edtLocalizar"));
    replaceEdit = new QLineEdit(this);
    replaceEdit->setObjectName(QStringLiteral("edtSubstituir"));
    replaceLabel = new QLabel(QStringLiteral("Substituir &por:"), this);
    replaceLabel->setBuddy(replaceEdit);
    auto *findLabel = new QLabel(QStringLiteral("&Localizar:"), this);
    findLabel->setBuddy(findEdit);
    caseBox = new QCheckBox(QStringLiteral("&Diferenciar maiúsculas e minúsculas"), this);
    wholeWordsBox = new QCheckBox(QStringLiteral("Somente palavras &inteiras"), this);
    auto *direcao = new QGroupBox(QStringLiteral("Direção"), this);
    upButton = new QRadioButton(QStringLiteral("Para &cima"), direcao);
    downButton = new QRadioButton(QStringLiteral("Para &baixo"), direcao);
    // The two radio buttons share the group box as parent, which makes them exclude each other;
    // search() reads only the upper one.
    downButton->setChecked(true);
    auto *direcaoLayout = new QHBoxLayout(direcao);
    direcaoLayout->addWidget(upButton);
    direcaoLayout->addWidget(downButton);

    findNextButton = new QPushButton(QStringLiteral("Localizar &próxima"), this);
    findNextButton->setDefault(true);
    replaceButton = new QPushButton(QStringLiteral("&Substituir"), this);
    replaceAllButton = new QPushButton(QStringLiteral("Substituir &todas"), this);
    closeButton = new QPushButton(QStringLiteral("Fechar"), this);

    auto *campos = new QGridLayout;
    campos->addWidget(findLabel, 0, 0);
    campos->addWidget(findEdit, 0, 1);
    campos->addWidget(replaceLabel, 1, 0);
    campos->addWidget(replaceEdit, 1, 1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addWidget(caseBox);
    esquerda->addWidget(wholeWordsBox);
    esquerda->addWidget(direcao);
    esquerda->addStretch();
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {findNextButton, replaceButton, replaceAllButton, closeButton})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(esquerda, 1);
    layout->addLayout(botoes);

    // An empty text cannot be searched for, so the three acting buttons go grey with it; the close
    // button stays usable.
    auto enable = [this] {
        const bool texto = !findEdit->text().isEmpty();
        for (QPushButton *b : {findNextButton, replaceButton, replaceAllButton})
            b->setEnabled(texto);
    };
    connect(findEdit, &QLineEdit::textChanged, this, enable);
    connect(findNextButton, &QPushButton::clicked, this, [this] { findNext(); });
    connect(replaceButton, &QPushButton::clicked, this, [this] { replaceOne(); });
    connect(replaceAllButton, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // textChanged fires only on a change, so this first call is what greys the buttons while the
    // field is still empty.
    enable();
}

void FindReplaceDialog::start(bool replace, const QString &text)
{
    replacing_ = replace;
    setWindowTitle(replace ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    for (QWidget *w : std::initializer_list<QWidget *>{replaceLabel, replaceEdit, replaceButton, replaceAllButton})
        w->setVisible(replace);
    // An empty text keeps what was searched for last.
    if (!text.isEmpty())
        findEdit->setText(text);
    findEdit->selectAll();
    // The dialog may already be open behind another window, where show() alone would not bring it
    // forward.
    show();
    raise();
    activateWindow();
    findEdit->setFocus();
}

CodeSearch FindReplaceDialog::search() const
{
    // The values fill CodeSearch by position, so they must follow the order of its fields; two
    // swapped flags would still compile.
    return {findEdit->text(), upButton->isChecked(), caseBox->isChecked(), wholeWordsBox->isChecked()};
}

// The search is emitted whether or not it found anything, so it can be repeated later. notFound
// may be unset, and found is handed back for the caller to return.
bool FindReplaceDialog::tell(bool found)
{
    emit searched(search());
    if (!found && notFound)
        notFound(findEdit->text());
    return found;
}

bool FindReplaceDialog::findNext()
{
    const CodeSearch s = search();
    // Without text nothing was searched, so neither the signal nor notFound is used.
    if (s.text.isEmpty())
        return false;
    return tell(editor_->findText(s.text, s.backward, s.caseSensitive, s.wholeWords));
}

// Returns true only when a text was replaced. With abc searched for and case ignored, if
// replaceText gives 0 but leaves ABC selected, the comparison matches and notFound stays quiet,
// yet the result is false.
bool FindReplaceDialog::replaceOne()
{
    const CodeSearch s = search();
    if (s.text.isEmpty())
        return false;
    // The selection is replaced only when it is the text; otherwise this finds the first one.
    const bool substituiu = editor_->replaceText(s.text, replaceEdit->text(), false, s.caseSensitive, s.wholeWords) > 0;
    const QString selecionado = editor_->textCursor().selectedText();
    const bool achou = selecionado.compare(s.text, s.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
    tell(substituiu || achou);
    return substituiu;
}

// A result of 0 means an empty text or no match; only the latter reaches notFound.
int FindReplaceDialog::replaceAll()
{
    const CodeSearch s = search();
    if (s.text.isEmpty())
        return 0;
    const int n = editor_->replaceText(s.text, replaceEdit->text(), true, s.caseSensitive, s.wholeWords);
    tell(n > 0);
    return n;
}

// One function shared by every colours dialog. QColorDialog returns an invalid colour when
// cancelled, which choose() takes as no change.
std::function<QColor(const QColor &, QWidget *)> CodeColorsDialog::chooser = [](const QColor &atual, QWidget *pai) {
    return QColorDialog::getColor(atual, pai, QStringLiteral("Cor"));
};

CodeColorsDialog::CodeColorsDialog(CodeEditor *editor, QWidget *parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("dlgCores"));
    setWindowTitle(QStringLiteral("Cores"));
    auto *form = new QFormLayout;
    const std::pair<CodeEditor::Token, const char *> tipos[] = {
        {CodeEditor::Token::Keyword, "Palavras reservadas"},
        {CodeEditor::Token::Comment, "Comentários"},
        {CodeEditor::Token::String, "Textos"},
        {CodeEditor::Token::Number, "Números"},
    };
    for (const auto &[token, titulo] : tipos) {
        colors_[token] = editor->color(token);
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("btnCor") + QString::number(int(token)));
        b->setMinimumWidth(80);
        buttons[token] = b;
        form->addRow(QString::fromUtf8(titulo) + u':', b);
        // The token is copied under a new name because C++17 does not let a lambda capture a
        // structured binding.
        connect(b, &QPushButton::clicked, this, [this, t = token] { choose(t); });
        // paint() reads both maps, so the colour and the button must be in them by now.
        paint(token);
    }
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(botoes);
}

void CodeColorsDialog::choose(CodeEditor::Token token)
{
    const QColor cor = chooser ? chooser(colors_.value(token), this) : QColor();
    if (!cor.isValid())
        return;
    colors_[token] = cor;
    paint(token);
}

void CodeColorsDialog::apply()
{
    for (auto it = colors_.cbegin(); it != colors_.cend(); ++it)
        if (editor_->color(it.key()) != it.value())
            editor_->setColor(it.key(), it.value());
}

// Shows the colour on its button, with white text on dark colours and black on light ones: #000080
// has lightness 64, below 128, so it gets white.
void CodeColorsDialog::paint(CodeEditor::Token token)
{
    const QColor cor = colors_.value(token);
    QPushButton *b = buttons.value(token);
    b->setText(cor.name());
    b->setStyleSheet(QStringLiteral("background-color: %1; color: %2").arg(cor.name(), cor.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
}

}
