#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The connected operator changes the password of his own login; the program keeps none.
class TSenhaOperador : public QDialog {
    Q_OBJECT
public:
    explicit TSenhaOperador(QWidget *dono = nullptr);

    QLabel *lblOperador = nullptr;
    QLineEdit *edtSenhaAntiga = nullptr;
    QLineEdit *edtSenhaNova = nullptr;
    QLineEdit *edtSenhaNova2 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Validates; closes with OK or shows the error and stays open.
    void btnOKClick();
    bool Digitada(const QLineEdit *caixa) const;
};

// The menu command: the dialog, then the server's change. With obrigatoria the operator
// was let in with a first password and must replace it: cancelling is not offered twice,
// the caller disconnects. True when the password was changed.
bool AlterarSenhaDoOperador(QWidget *dono, bool obrigatoria = false);
// The operator's row asks for a new password at the next connection (a new login).
bool SenhaDeveSerTrocada();
