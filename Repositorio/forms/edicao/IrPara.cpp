/*
 * Builds the small box that asks for a page number and closes it with a modal result. The mouse
 * and the keyboard both end in the buttons' clicked handlers, so each way of confirming takes in
 * the typed number before the result is set. The caller reads the page from edtPagina afterwards.
 */
#include "Repositorio/forms/edicao/IrPara.h"
#include "platform/ui/Modal.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TIrPara::TIrPara(QWidget *dono) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("IrPara"));
    setWindowTitle(QStringLiteral("Ir Para"));
    // Dialog border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(196, 90);

    Label1 = new QLabel(QStringLiteral("Página:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 16, 50, 21);

    edtPagina = new QSpinBox(this);
    edtPagina->setObjectName(QStringLiteral("edtPagina"));
    edtPagina->setGeometry(72, 14, 108, 24);
    edtPagina->setMinimum(1);
    Label1->setBuddy(edtPagina);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(24, 54, 72, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(104, 54, 72, 25);

    connect(Button1, &QPushButton::clicked, this, [this] {
        // What is typed but not yet taken by the spin box counts.
        edtPagina->interpretText();
        ui::setModalResult(this, int(ui::ModalResult::Ok));
    });
    connect(Button2, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });

    // Called last, when the controls already exist and have their names and positions.
    InicializarCustomizacao();
}

// Enter and Escape click the buttons instead of setting the result here, so Enter also runs
// interpretText and a half-typed number is not lost. Other keys go on to TJanela.
void TIrPara::keyPressEvent(QKeyEvent *event)
{
    // Button1 is the default button and Button2 the cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Button1->click();
        return;
    case Qt::Key_Escape:
        Button2->click();
        return;
    default:
        TJanela::keyPressEvent(event);
    }
}
