#pragma once
// The federal taxes of a settlement: on a receivable what the customer withheld, on a payable
// the payables of what the company withholds (value, due date and category of each), all of
// which the operator may correct.
#include "Quitacao/Quitacao.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class TPedeDadosTributosFederais : public QDialog {
    Q_OBJECT
public:
    TPedeDadosTributosFederais(QWidget *dono, bool receber, const TTributosRetidos &valores, double base,
                               const std::vector<TDespesaDeRetencao> &despesas = {});

    QLabel *lblBaseTF = nullptr;
    QLabel *lblValorBaseTF = nullptr;
    QWidget *pnlVenda = nullptr;
    QWidget *pnlContratacao = nullptr;
    QLineEdit *edtCSLL = nullptr;
    QLineEdit *edtCOFINS = nullptr;
    QLineEdit *edtPIS = nullptr;
    QLabel *lblTotalContratacao = nullptr;
    // One line per retention payable: its value, due date and category.
    std::vector<QLineEdit *> edtValorDespesa, edtVencimentoDespesa, edtCategoriaDespesa;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The values as the operator left them; refuses a negative or unreadable one.
    TTributosRetidos Valores() const;
    // The payables as the operator left them; refuses a negative value, a date that is none and
    // a blank category.
    std::vector<TDespesaDeRetencao> Despesas() const;
    void btnOkClick();

private:
    void AtualizarTotal();
    std::vector<TDespesaDeRetencao> despesas_;
};
