/*
 * Builds the "OK" and "Cancelar" pair in three layers: one function creates and names the buttons
 * at the end of a given row, the next gives them a row of their own, and the last also wires the
 * cancel button of a dialog.
 */
#include "Repositorio/forms/janela/BotoesDoDialogo.h"

#include "platform/ui/Modal.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

TBotoesOKCancelar AcrescentarBotoesOKCancelar(QWidget *dono, QBoxLayout *linha, bool okPadrao)
{
    TBotoesOKCancelar b;
    // The stretch goes in before the buttons, so it takes the free width and pushes them to the
    // right edge.
    linha->addStretch();
    b.OK = new QPushButton(QStringLiteral("OK"), dono);
    b.OK->setObjectName(QStringLiteral("btnOK"));
    if (okPadrao)
        b.OK->setDefault(true);
    b.Cancelar = new QPushButton(QStringLiteral("Cancelar"), dono);
    b.Cancelar->setObjectName(QStringLiteral("btnCancelar"));
    linha->addWidget(b.OK);
    linha->addWidget(b.Cancelar);
    return b;
}

TBotoesOKCancelar MontarLinhaOKCancelar(QWidget *dono, QBoxLayout *destino, bool okPadrao)
{
    auto *linha = new QHBoxLayout;
    const TBotoesOKCancelar b = AcrescentarBotoesOKCancelar(dono, linha, okPadrao);
    destino->addLayout(linha);
    return b;
}

TBotoesOKCancelar MontarBotoesOKCancelar(QDialog *dialogo, QBoxLayout *destino)
{
    const TBotoesOKCancelar b = MontarLinhaOKCancelar(dialogo, destino);
    QObject::connect(b.Cancelar, &QPushButton::clicked, dialogo, [dialogo] {
        dialogo->done(int(ui::ModalResult::Cancel));
        ui::setModalResult(dialogo, int(ui::ModalResult::Cancel));
    });
    return b;
}
