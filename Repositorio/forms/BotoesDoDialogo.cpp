/*
 * Builds the button row shared by the dialogs: it creates both buttons as children of the dialog,
 * appends their row to the caller's layout and hands both pointers back.
 */
#include "Repositorio/forms/BotoesDoDialogo.h"

#include "platform/ui/Modal.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

TBotoesOKCancelar MontarBotoesOKCancelar(QDialog *dialogo, QBoxLayout *destino)
{
    TBotoesOKCancelar b;
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    b.OK = new QPushButton(QStringLiteral("OK"), dialogo);
    b.OK->setObjectName(QStringLiteral("btnOK"));
    b.OK->setDefault(true);
    b.Cancelar = new QPushButton(QStringLiteral("Cancelar"), dialogo);
    b.Cancelar->setObjectName(QStringLiteral("btnCancelar"));
    linha->addWidget(b.OK);
    linha->addWidget(b.Cancelar);
    destino->addLayout(linha);
    // Only this button is wired here; the caller connects OK through the returned struct. The
    // result given to done() and the recorded modal result must stay the same value.
    QObject::connect(b.Cancelar, &QPushButton::clicked, dialogo, [dialogo] {
        dialogo->done(int(ui::ModalResult::Cancel));
        ui::setModalResult(dialogo, int(ui::ModalResult::Cancel));
    });
    return b;
}
