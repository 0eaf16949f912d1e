#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

// The "OK" (default) and "Cancelar" row at the right of a dialog. "Cancelar" ends the modal run
// with Cancel; what "OK" does is the dialog's own.
struct TBotoesOKCancelar {
    QPushButton *OK = nullptr;
    QPushButton *Cancelar = nullptr;
};
TBotoesOKCancelar MontarBotoesOKCancelar(QDialog *dialogo, QBoxLayout *destino);

// The same two buttons on a new row of `destino`, nothing connected: the window decides what
// each does. `okPadrao` false leaves "OK" as any other button (a box where Enter is typed).
TBotoesOKCancelar MontarLinhaOKCancelar(QWidget *dono, QBoxLayout *destino, bool okPadrao = true);
// Or at the end of a row of the window's own, after a stretch: what `linha` already holds stays
// at the left.
TBotoesOKCancelar AcrescentarBotoesOKCancelar(QWidget *dono, QBoxLayout *linha, bool okPadrao = true);
