#pragma once
// The federal taxes of a settlement: on a receivable what the customer withheld, which the
// operator may correct; on a payable what the company withholds, shown.
#include "Quitacao/Quitacao.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TPedeDadosTributosFederais : public QDialog {
    Q_OBJECT
public:
    TPedeDadosTributosFederais(QWidget *dono, bool receber, const TTributosRetidos &valores, double base);

    QLabel *lblBaseTF = nullptr;
    QLabel *lblValorBaseTF = nullptr;
    QWidget *pnlVenda = nullptr;
    QWidget *pnlContratacao = nullptr;
    QLineEdit *edtCSLL = nullptr;
    QLineEdit *edtCOFINS = nullptr;
    QLineEdit *edtPIS = nullptr;
    QLabel *lblTotalContratacao = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The values as the operator left them; refuses a negative or unreadable one.
    TTributosRetidos Valores() const;
    void btnOkClick();
};
