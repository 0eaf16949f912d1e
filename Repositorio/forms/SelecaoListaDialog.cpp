/*
 * A small modal dialog with one list and the buttons OK and Cancelar. It ends with a
 * ui::ModalResult value, and the caller fills lstLista beforehand and reads the choice from it
 * afterwards.
 */
#include "Repositorio/forms/SelecaoListaDialog.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/ModalResult.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TSelecaoListaDialog::TSelecaoListaDialog(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SelecaoListaDialog"));
    setWindowTitle(QStringLiteral("Selecionar"));
    resize(206, 151);

    lstLista = new QListWidget(this);
    lstLista->setObjectName(QStringLiteral("lstLista"));

    pnlInferior = new QWidget(this);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    ui::setVclClassName(pnlInferior, QStringLiteral("TPanel"));
    pnlInferior->setFixedHeight(41);

    btnOk = new QPushButton(QStringLiteral("OK"), pnlInferior);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlInferior);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Without this, btnCancelar would become the default button while focused and Enter would
    // cancel; now Enter still means OK.
    btnCancelar->setAutoDefault(false);

    // The two buttons stay centred in the bottom panel.
    auto *botoes = new QHBoxLayout(pnlInferior);
    botoes->setContentsMargins(0, 8, 0, 8);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lstLista);
    layout->addWidget(pnlInferior);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, &TSelecaoListaDialog::reject);
    // A double click on an item counts as OK. The OK button itself does not look at the selection,
    // so the caller has to allow for no current item.
    connect(lstLista, &QListWidget::itemDoubleClicked, this, [this] { done(int(ui::ModalResult::Ok)); });
}

// QDialog also calls this for Escape and for the title bar's close button, so every way of
// cancelling gives the same result code.
void TSelecaoListaDialog::reject()
{
    done(int(ui::ModalResult::Cancel));
}

void TSelecaoListaDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on its owner.
    if (!event->spontaneous() && parentWidget()) {
        // Spontaneous shows, such as a restore from minimised, keep the user's position. With an
        // owner frame at (100,100) sized 800x600 the centre is (499,399); the 206x151 dialog has
        // its own at (102,75), so it moves to (397,324).
        const QRect dono = parentWidget()->window()->frameGeometry();
        move(dono.center() - rect().center());
    }
}
