/*
 * Sets one property of a control from a pair of texts, trying the most specific meaning first.
 * Names with a fixed treatment come first (read-only, visibility, hint, geometry, caption), and
 * whatever is left is looked up in the control's Qt meta-object. The small readers return false
 * for a text they cannot read, and the caller then skips the write. Name comparisons in the fixed
 * part ignore case.
 */
#include "Repositorio/forms/DesenharPainel.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Accepts just the two words, with blanks around them allowed: " True " is read, "1" is refused.
// On refusal the result keeps its former value.
bool LerBooleano(const QString &valor, bool &resultado)
{
    const QString v = valor.trimmed();
    if (v.compare(u"true", Qt::CaseInsensitive) == 0)
        resultado = true;
    else if (v.compare(u"false", Qt::CaseInsensitive) == 0)
        resultado = false;
    else
        return false;
    return true;
}

// On failure the result is 0, not its former value, so it may be used only after a true return. "
// 12 " gives 12; "12.5" is refused.
bool LerInteiro(const QString &valor, int &resultado)
{
    bool ok = false;
    resultado = valor.trimmed().toInt(&ok);
    return ok;
}

// The classes tested have no common base with setReadOnly(), hence the chain of casts. Other
// controls are tried through a "readOnly" property; the return is false when they do not declare
// one.
bool AplicarSomenteLeitura(QObject *controle, bool somenteLeitura)
{
    if (auto *e = qobject_cast<QLineEdit *>(controle))
        e->setReadOnly(somenteLeitura);
    else if (auto *t = qobject_cast<QTextEdit *>(controle))
        t->setReadOnly(somenteLeitura);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(controle))
        p->setReadOnly(somenteLeitura);
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(controle))
        s->setReadOnly(somenteLeitura);
    else
        return controle->setProperty("readOnly", somenteLeitura);
    return true;
}

// Left and Top move the rectangle and keep its size; Width and Height resize it and keep the top
// left corner. From x 10 and width 100, Left 50 gives x 50 and still width 100. A false return
// means the name is not a geometry one.
bool AplicarGeometria(QWidget *w, const QString &propriedade, int valor)
{
    QRect r = w->geometry();
    if (propriedade.compare(u"Left", Qt::CaseInsensitive) == 0)
        r.moveLeft(valor);
    else if (propriedade.compare(u"Top", Qt::CaseInsensitive) == 0)
        r.moveTop(valor);
    else if (propriedade.compare(u"Width", Qt::CaseInsensitive) == 0)
        r.setWidth(valor);
    else if (propriedade.compare(u"Height", Qt::CaseInsensitive) == 0)
        r.setHeight(valor);
    else
        return false;
    w->setGeometry(r);
    return true;
}

}

void TDesenharPainel::AplicarPropriedades(QObject *controle, const QString &propriedade, const QString &valor)
{
    if (!controle)
        return;
    const QString nome = propriedade.trimmed();
    bool b = false;
    int n = 0;
    // Handled before the widget cast, so it also reaches objects that are not widgets. An
    // unreadable value still ends the call here.
    if (nome.compare(u"ReadOnly", Qt::CaseInsensitive) == 0) {
        if (LerBooleano(valor, b))
            AplicarSomenteLeitura(controle, b);
        return;
    }
    auto *w = qobject_cast<QWidget *>(controle);
    if (w) {
        if (nome.compare(u"Visible", Qt::CaseInsensitive) == 0) {
            if (LerBooleano(valor, b))
                w->setVisible(b);
            return;
        }
        if (nome.compare(u"Enabled", Qt::CaseInsensitive) == 0) {
            if (LerBooleano(valor, b))
                w->setEnabled(b);
            return;
        }
        if (nome.compare(u"Hint", Qt::CaseInsensitive) == 0) {
            w->setToolTip(valor);
            return;
        }
        // A number alone does not end the search: "MaxLength" with "10" is no geometry name and
        // goes on to the meta-object lookup.
        if (LerInteiro(valor, n) && AplicarGeometria(w, nome, n))
            return;
    }
    if (nome.compare(u"Caption", Qt::CaseInsensitive) == 0 || nome.compare(u"Text", Qt::CaseInsensitive) == 0) {
        // setProperty() returns false when the class declares no "text"; a widget such as a window
        // then takes the value as its title.
        if (!controle->setProperty("text", valor) && w)
            w->setWindowTitle(valor);
        return;
    }
    // Anything else: the control's own property of that name, first letter in lower case.
    QString qtNome = nome;
    // Indexing needs at least one character. Only the first letter changes, so "MaxLength" finds
    // maxLength but "maxlength" finds nothing.
    if (!qtNome.isEmpty())
        qtNome[0] = qtNome[0].toLower();
    const QMetaObject *mo = controle->metaObject();
    const int indice = mo->indexOfProperty(qtNome.toLatin1().constData());
    if (indice < 0)
        return;
    const QMetaProperty p = mo->property(indice);
    QVariant v(valor);
    // Booleans are read apart because QVariant turns nearly any non-empty text into true, "abc"
    // included.
    if (p.metaType().id() == QMetaType::Bool) {
        if (!LerBooleano(valor, b))
            return;
        v = b;
    }
    if (v.convert(p.metaType()))
        p.write(controle, v);
}
