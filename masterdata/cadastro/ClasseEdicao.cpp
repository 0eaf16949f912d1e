/*
 * Builds a small modal dialog that asks for one name and keeps "Ok" disabled while the text is
 * blank. Each edit runs the same test, which trims the text first; the caller reads the name from
 * the edit box after the dialog closes and must trim it itself.
 */
#include "masterdata/cadastro/ClasseEdicao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TClasseEdicao::TClasseEdicao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ClasseEdicao"));
    setWindowTitle(QStringLiteral("Classe"));
    auto *v = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Nome:"), this);
    edtClasse = new QLineEdit(this);
    edtClasse->setObjectName(QStringLiteral("edtClasse"));
    edtClasse->setMaxLength(40);
    rotulo->setBuddy(edtClasse);
    linha->addWidget(rotulo);
    linha->addWidget(edtClasse, 1);
    v->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // Repeats the button's state as a condition, so a clicked signal raised by other means
        // cannot accept a blank name.
        if (btnOk->isEnabled())
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtClasse, &QLineEdit::textChanged, this, [this] { edtClasseChange(); });
    // No textChanged has been emitted yet, so this first call is what disables "Ok" for the empty
    // box.
    edtClasseChange();
}

void TClasseEdicao::edtClasseChange()
{
    btnOk->setEnabled(!edtClasse->text().trimmed().isEmpty());
}
