#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

// The "OK" (default) and "Cancelar" row at the right of a dialog. "Cancelar" ends the modal run
// with Cancel; what "OK" does is the dialog's own.
struct TBotoesOKCancelar {
    QPushButton *OK = nullptr;
    QPushButton *Cancelar = nullptr;
};
TBotoesOKCancelar MontarBotoesOKCancelar(QDialog *dialogo, QBoxLayout *destino);
