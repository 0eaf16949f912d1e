/*
 * A number edit with a drop-down calculator. Keys and buttons of the pop-up meet in its Tecla(),
 * which feeds one character to the arithmetic and refreshes the display. A valid result on "="
 * closes the pop-up and goes to the edit, which rounds it, shows it and calls OnChange. Each
 * opening restarts the arithmetic from the edit's value, so nothing is left over from the
 * calculation before.
 */
#include "Repositorio/forms/controles/EdicaoCalculadora.h"

#include "platform/db/FieldFormat.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

#include <cmath>

namespace {

// Limits typing only: the comma is not counted, and digits beyond the limit are ignored.
constexpr int kDigitosNoVisor = 15;

QString TextoDoNumero(double v)
{
    // rounded past the binary noise so that 0,1+0,2 reads 0,3
    const double r = std::round(v * 1e9) / 1e9;
    // A tiny negative such as -0.0000000001 rounds to minus zero, which equals 0 and is replaced
    // so that no sign is shown.
    return db::floatText(r == 0 ? 0.0 : r);
}

// Decimals a DisplayFormat shows (",0.00" shows 2); -1 when it has no format at all.
int DecimaisDoFormato(const QString &formato)
{
    if (formato.isEmpty())
        return -1;
    const qsizetype ponto = formato.indexOf(u'.');
    // No point means whole numbers, which is not the same as -1: 0 rounds the result, -1 leaves it
    // unrounded.
    if (ponto < 0)
        return 0;
    // "0" and "#" count alike up to the first other character, so "0.0#%" gives 2.
    int n = 0;
    for (qsizetype i = ponto + 1; i < formato.size() && (formato[i] == u'0' || formato[i] == u'#'); ++i)
        ++n;
    return n;
}

}

// novo_ marks the entry as not typed by the user: a digit replaces it, while an operator pressed
// first takes it as the left operand.
void TCalculadora::Iniciar(double valor)
{
    acumulado_ = 0;
    pendente_ = QChar();
    entrada_ = TextoDoNumero(valor);
    novo_ = true;
    erro_ = false;
}

double TCalculadora::Entrada() const
{
    QString t = entrada_;
    return t.replace(u',', u'.').toDouble();
}

// Runs the pending operation with the accumulator on the left and the entry on the right; with
// none pending, the entry becomes the accumulator. In "2+3×4=", "×" runs 2+3 and leaves 5, then
// "=" runs 5×4 and gives 20. Division by zero or a result that is not finite sets erro_ and
// returns false.
bool TCalculadora::Aplicar()
{
    const double b = Entrada();
    switch (pendente_.unicode()) {
    case '+': acumulado_ += b; break;
    case '-': acumulado_ -= b; break;
    case '*': acumulado_ *= b; break;
    case '/':
        if (b == 0) {
            erro_ = true;
            return false;
        }
        acumulado_ /= b;
        break;
    default: acumulado_ = b;
    }
    if (!std::isfinite(acumulado_)) {
        erro_ = true;
        return false;
    }
    return true;
}

void TCalculadora::Tecla(QChar tecla)
{
    const char16_t c = tecla.unicode();
    // Tested before erro_, because "C" is the only key that leaves the error state.
    if (c == u'C') {
        Iniciar(0);
        return;
    }
    if (erro_)
        return;
    if (c >= u'0' && c <= u'9') {
        if (novo_) {
            entrada_.clear();
            novo_ = false;
        }
        // A lone zero gives way to the next digit, so "0" and "5" read 5; "0," is kept.
        if (entrada_ == u"0")
            entrada_.clear();
        if (entrada_.count(QRegularExpression(QStringLiteral("[0-9]"))) < kDigitosNoVisor)
            entrada_ += tecla;
    } else if (c == u',') {
        if (novo_) {
            entrada_ = QStringLiteral("0");
            novo_ = false;
        }
        if (!entrada_.contains(u','))
            entrada_ += u',';
    } else if (c == u'\b') {
        // Only an entry being typed loses its last digit; a result or the opening value stays
        // whole.
        if (!novo_)
            entrada_.chop(1);
    } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
        // a second operator in a row only replaces the first
        if (!(novo_ && !pendente_.isNull())) {
            if (!Aplicar())
                return;
            entrada_ = TextoDoNumero(acumulado_);
        }
        pendente_ = tecla;
        novo_ = true;
    } else if (c == u'=') {
        // Without a second operand the operator is dropped: "2+=" gives 2.
        if (!pendente_.isNull() && !novo_) {
            if (!Aplicar())
                return;
            entrada_ = TextoDoNumero(acumulado_);
        }
        pendente_ = QChar();
        novo_ = true;
    }
}

QString TCalculadora::Visor() const
{
    if (erro_)
        return QStringLiteral("Erro");
    return entrada_.isEmpty() ? QStringLiteral("0") : entrada_;
}

// Reads the entry, not the accumulator, so a number typed without any operation is a result too.
std::optional<double> TCalculadora::Resultado() const
{
    if (erro_)
        return std::nullopt;
    return Entrada();
}

// As a Qt::Popup it closes on a click outside, and as a child of the edit it is destroyed with it.
TCalculadoraSuspensa::TCalculadoraSuspensa(TEdicaoCalculadora *edicao) : QFrame(edicao, Qt::Popup), edicao_(edicao)
{
    setObjectName(QStringLiteral("Calculadora"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFocusPolicy(Qt::StrongFocus);
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(4, 4, 4, 4);
    grade->setSpacing(2);
    visor_ = new QLabel(this);
    visor_->setObjectName(QStringLiteral("visor"));
    visor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    visor_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grade->addWidget(visor_, 0, 0, 1, 4);
    // caption and the key it stands for
    const struct {
        const char *legenda;
        char16_t tecla;
        int linha, coluna;
    } botoes[] = {
        {"C", u'C', 1, 0}, {"\u2190", u'\b', 1, 1}, {"\u00f7", u'/', 1, 2}, {"\u00d7", u'*', 1, 3},
        {"7", u'7', 2, 0}, {"8", u'8', 2, 1},       {"9", u'9', 2, 2},      {"\u2212", u'-', 2, 3},
        {"4", u'4', 3, 0}, {"5", u'5', 3, 1},       {"6", u'6', 3, 2},      {"+", u'+', 3, 3},
        {"1", u'1', 4, 0}, {"2", u'2', 4, 1},       {"3", u'3', 4, 2},      {"=", u'=', 4, 3},
        {"0", u'0', 5, 0}, {",", u',', 5, 2},
    };
    for (const auto &b : botoes) {
        auto *botao = new QPushButton(QString::fromUtf8(b.legenda), this);
        // The buttons take no focus, so the keyboard keeps reaching the frame's keyPressEvent().
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setMinimumWidth(28);
        const QChar tecla(b.tecla);
        connect(botao, &QPushButton::clicked, this, [this, tecla] { Tecla(tecla); });
        // "=" spans two rows and "0" two columns; the expanding policy lets "=" fill its height.
        grade->addWidget(botao, b.linha, b.coluna, b.tecla == u'=' ? 2 : 1, b.tecla == u'0' ? 2 : 1);
        if (b.tecla == u'=')
            botao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }
}

void TCalculadoraSuspensa::Abrir(double valor)
{
    calc_.Iniciar(valor);
    visor_->setText(calc_.Visor());
    // The size must be settled first, since the position below is worked out from width() and
    // height().
    adjustSize();
    QPoint onde = edicao_->mapToGlobal(QPoint(edicao_->width() - width(), edicao_->height()));
    if (const QScreen *tela = edicao_->screen()) {
        const QRect area = tela->availableGeometry();
        // With no room below the edit, the pop-up goes above it.
        if (onde.y() + height() > area.bottom())
            onde.setY(edicao_->mapToGlobal(QPoint(0, 0)).y() - height());
        // std::clamp needs its upper bound not below the lower one; std::max ensures that when the
        // pop-up is wider than the screen.
        onde.setX(std::clamp(onde.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(onde);
    show();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void TCalculadoraSuspensa::Tecla(QChar tecla)
{
    calc_.Tecla(tecla);
    visor_->setText(calc_.Visor());
    // After an error there is no result, so the pop-up stays open showing "Erro".
    if (tecla == u'=' && calc_.Resultado()) {
        const double valor = *calc_.Resultado();
        close();
        edicao_->Devolver(valor);
    }
}

void TCalculadoraSuspensa::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        edicao_->setFocus(Qt::PopupFocusReason);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Tecla(u'='); return;
    case Qt::Key_Backspace: Tecla(u'\b'); return;
    case Qt::Key_Delete: Tecla(u'C'); return;
    default: break;
    }
    // Upper case lets "c" clear as "C" does; "x" stands for multiplication and a point for the
    // comma.
    const QString texto = e->text().toUpper();
    if (texto.size() == 1) {
        QChar c = texto.at(0);
        if (c == u'.')
            c = u',';
        else if (c == u'x' || c == u'X')
            c = u'*';
        if (QStringLiteral("0123456789,+-*/=C").contains(c)) {
            Tecla(c);
            return;
        }
    }
    QFrame::keyPressEvent(e);
}

TEdicaoCalculadora::TEdicaoCalculadora(QWidget *parent) : TEdicaoNumerica(parent)
{
    botao_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    botao_->setObjectName(QStringLiteral("btnCalculadora"));
    botao_->setToolTip(QStringLiteral("Calculadora (F4)"));
    connect(botao_, &QAction::triggered, this, &TEdicaoCalculadora::AbrirCalculadora);
}

void TEdicaoCalculadora::AbrirCalculadora()
{
    if (isReadOnly() || !isEnabled())
        return;
    // Created at the first opening and reused afterwards.
    if (!suspensa_)
        suspensa_ = new TCalculadoraSuspensa(this);
    const QVariant v = Valor();
    suspensa_->Abrir(v.isValid() && !v.isNull() ? v.toDouble() : 0.0);
}

TCalculadoraSuspensa *TEdicaoCalculadora::CalculadoraAberta() const
{
    return suspensa_ && suspensa_->isVisible() ? suspensa_ : nullptr;
}

// With two decimals, 3.14159 is scaled to 314.159, rounded to 314 and becomes 3.14. DefinirValor()
// does not call OnChange, so it is called here.
void TEdicaoCalculadora::Devolver(double valor)
{
    const int decimais = DecimaisDoFormato(DisplayFormat());
    if (decimais >= 0) {
        const double escala = std::pow(10.0, decimais);
        valor = std::round(valor * escala) / escala;
    }
    setFocus(Qt::PopupFocusReason);
    DefinirValor(valor);
    OnChange(this);
}

void TEdicaoCalculadora::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        AbrirCalculadora();
        return;
    }
    TEdicaoNumerica::keyPressEvent(e);
}
