/*
 * Keeps a number apart from its text, which is plain while focused and formatted otherwise. Typing
 * parses the text into valor_ and calls OnChange; Mostrar() writes the text from valor_.
 */
#include "Repositorio/forms/controles/EdicaoNumerica.h"

#include "Repositorio/core/ValorTemporario.h"
#include "platform/db/FieldFormat.h"

TEdicaoNumerica::TEdicaoNumerica(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (mostrando_)
            return;
        const QVariant v = db::parseNumber(text());
        // Blank or unreadable text gives null, not 0.
        valor_ = v.isValid() && !text().trimmed().isEmpty() ? QVariant(v.toDouble()) : QVariant();
        OnChange(this);
    });
}

void TEdicaoNumerica::DefinirDisplayFormat(const QString &formato)
{
    formato_ = formato;
    if (!hasFocus())
        Mostrar();
}

void TEdicaoNumerica::DefinirValor(const QVariant &valor)
{
    valor_ = valor.isNull() || !valor.isValid() ? QVariant() : QVariant(valor.toDouble());
    Mostrar();
}

void TEdicaoNumerica::Mostrar()
{
    // Without the flag, 1.239 shown with two decimals would be parsed back as 1.24.
    TValorTemporario mostrando(mostrando_, true);
    if (valor_.isNull())
        setText(QString());
    else if (hasFocus() || formato_.isEmpty())
        setText(db::floatText(valor_.toDouble()));
    else
        setText(db::formatFloat(formato_, valor_.toDouble()));
}

void TEdicaoNumerica::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Comes after the base call, so the plain form is shown for editing.
    Mostrar();
}

void TEdicaoNumerica::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    Mostrar();
}
