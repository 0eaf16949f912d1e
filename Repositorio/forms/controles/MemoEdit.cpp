/*
 * Lets the user type a text and ends with an Ok or Cancel result, storing nothing itself. Each
 * text change decides again whether OK is enabled, and showing the dialog centres it on the main
 * window, or on the screen when that is not visible.
 */
#include "Repositorio/forms/controles/MemoEdit.h"
#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/ModalResult.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TMemoEdit::TMemoEdit(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MemoEdit"));
    resize(269, 158);

    edt = new QPlainTextEdit(this);
    edt->setObjectName(QStringLiteral("edt"));

    pnlInferior = CriarPainelOkCancelar(this, btnOk, btnCancelar);
    // No textChanged has come yet for the empty memo, so OK is disabled by hand.
    btnOk->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(edt, 1);
    layout->addWidget(pnlInferior);

    connect(edt, &QPlainTextEdit::textChanged, this,
            [this] { btnOk->setEnabled(!edt->toPlainText().trimmed().isEmpty()); });
    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, &TMemoEdit::reject);
}

// Esc and the close button end here as well.
void TMemoEdit::reject()
{
    done(int(ui::ModalResult::Cancel));
}

void TMemoEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window brought back by the system stays where the user left it.
    if (event->spontaneous())
        return;
    if (QMainWindow *principal = ui::mainWindow(); principal && principal->isVisible())
        move(principal->frameGeometry().center() - rect().center());
    else
        ui::centerOnScreen(this);
}
