/*
 * Places a read-only box beside a code box and fills it with the name a query finds for the code.
 * The constructor moves both into a new panel that takes the code box's place, then connects
 * textChanged to Atualizar, which runs the query. An event filter on the code box makes the panel
 * hide and show along with it.
 */
#include "Repositorio/forms/controles/DescricaoDoCodigo.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLayout>

TDescricaoDoCodigo::TDescricaoDoCodigo(QLineEdit *codigo, const QString &sql) : codigo_(codigo), caixa_(codigo), sql_(sql)
{
    // Read before the moves below, since setParent hides a widget; the state is applied to the
    // panel at the end.
    const bool escondido = codigo->isHidden();
    setObjectName(QStringLiteral("edtDescricao_") + codigo->objectName());
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setPalette([this] {
        QPalette p = palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        return p;
    }());
    QWidget *pai = codigo->parentWidget();
    auto *par = new QWidget(pai);
    par->setObjectName(QStringLiteral("pnlCodigo_") + codigo->objectName());
    QLayout *onde = nullptr;
    if (pai && pai->layout()) {
        // The code box may sit in a nested layout, so the parent's own layout is tried first and
        // then those below it.
        QList<QLayout *> layouts = pai->findChildren<QLayout *>();
        layouts.prepend(pai->layout());
        for (QLayout *l : layouts)
            if (l->indexOf(codigo) >= 0) {
                onde = l;
                break;
            }
    }
    // replaceWidget returns the old layout item, which the caller must delete. Without a layout
    // the panel is twice the box's width: 90 pixels become 180, shared one to two by the
    // stretches.
    if (onde)
        delete onde->replaceWidget(codigo, par);
    else
        par->setGeometry(codigo->geometry().adjusted(0, 0, codigo->width(), 0));
    auto *h = new QHBoxLayout(par);
    h->setContentsMargins(0, 0, 0, 0);
    codigo->setParent(par);
    h->addWidget(codigo, 1);
    setParent(par);
    h->addWidget(this, 2);
    codigo->show();
    show();
    par->setVisible(!escondido);
    connect(codigo, &QLineEdit::textChanged, this, &TDescricaoDoCodigo::Atualizar);
    codigo->installEventFilter(this);
    Atualizar();
}

// A window that hides the code box hides its name with it.
bool TDescricaoDoCodigo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == caixa_ && parentWidget()) {
        if (evento->type() == QEvent::HideToParent)
            parentWidget()->hide();
        else if (evento->type() == QEvent::ShowToParent)
            parentWidget()->show();
    }
    return false;
}

TDescricaoDoCodigo *TDescricaoDoCodigo::DaPessoa(QLineEdit *codigo)
{
    return new TDescricaoDoCodigo(codigo, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :CODIGO"));
}

TDescricaoDoCodigo *TDescricaoDoCodigo::DoLocal(QLineEdit *codigo)
{
    return new TDescricaoDoCodigo(codigo, QStringLiteral("select DESCLOC from LOCAL where LOCAL = :CODIGO"));
}

void TDescricaoDoCodigo::Atualizar()
{
    const QString texto = codigo_ ? codigo_->text().trimmed() : QString();
    if (texto == lido_)
        return;
    // Remembered before the query, so a code that finds nothing or fails is not queried again
    // until the text changes.
    lido_ = texto;
    QString nome;
    if (!texto.isEmpty() && ModuloDados) {
        try {
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(sql_);
            ModuloDados->DoBeforeOpen(q);
            q.paramByName(QStringLiteral("CODIGO")).setValue(texto);
            q.open();
            if (!q.isEmpty())
                nome = q.field(0).asString().trimmed();
        } catch (const std::exception &) {
            // a code the table cannot read (letters in a number) has no name to show
        }
    }
    setText(nome);
    // Puts the start of a long name in view.
    setCursorPosition(0);
}
