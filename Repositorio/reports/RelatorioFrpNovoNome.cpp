/*
 * A small dialog that collects a name and closes with Ok or Cancel; it saves nothing itself, and
 * its opener reads the public fields afterwards.
 */
#include "Repositorio/reports/RelatorioFrpNovoNome.h"

#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRelatorioFrpNovoNome::TRelatorioFrpNovoNome(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("RelatorioFrpNovoNome"));
    setWindowTitle(QStringLiteral("Salvar modelo como..."));
    auto *grade = new QGridLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Novo nome:"), this);
    edtNovoNome = new QLineEdit(this);
    edtNovoNome->setObjectName(QStringLiteral("edtNovoNome"));
    // Typing and pasting stop at 50 characters.
    edtNovoNome->setMaxLength(50);
    rotulo->setBuddy(edtNovoNome);
    cbxFto = new QCheckBox(QStringLiteral("&FTO"), this);
    cbxFto->setObjectName(QStringLiteral("cbxFto"));
    // The check box keeps its place in the grid but starts hidden; being a public field, it can be
    // shown by an opener that needs it.
    cbxFto->hide();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    grade->addWidget(rotulo, 0, 0);
    grade->addWidget(edtNovoNome, 0, 1);
    grade->addWidget(cbxFto, 1, 1);
    grade->addLayout(botoes, 2, 0, 1, 2);
    // Both buttons end with a ModalResult value cast to int, so the opener should compare the
    // result with that enumeration.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}
