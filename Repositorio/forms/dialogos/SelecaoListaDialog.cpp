#include "Repositorio/forms/dialogos/SelecaoListaDialog.h"
#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "platform/ui/ModalResult.h"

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

    pnlInferior = CriarPainelOkCancelar(this, btnOk, btnCancelar, 8);
    pnlInferior->setFixedHeight(41);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lstLista);
    layout->addWidget(pnlInferior);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, &TSelecaoListaDialog::reject);
    connect(lstLista, &QListWidget::itemDoubleClicked, this, [this] { done(int(ui::ModalResult::Ok)); });
}

void TSelecaoListaDialog::reject()
{
    done(int(ui::ModalResult::Cancel));
}

void TSelecaoListaDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on its owner.
    if (!event->spontaneous() && parentWidget()) {
        const QRect dono = parentWidget()->window()->frameGeometry();
        move(dono.center() - rect().center());
    }
}
