#pragma once
// "Quitação": the settlement window of one row. It reads the row when it opens, keeps the value
// paid current while the operator types, and on "Quitar" asks what the company's settings ask,
// then settles the row in one transaction through the settlement routine.
#include "Quitacao/Quitacao.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TQuitacaoIndividual : public QDialog {
    Q_OBJECT
public:
    TQuitacaoIndividual(QWidget *dono, const TChaveQuitacao &chave);

    // The constructor could not read the row; the window has said why and must not be shown.
    bool FalhouCriacao = false;
    TChaveQuitacao Chave;
    TParametrosDaQuitacao Parametros;
    double Valor = 0;
    double ValorTF = 0; // the federal taxes the settlement retains

    QLabel *lblDocumento = nullptr;
    QLineEdit *edtDataPgto = nullptr;
    QLineEdit *edtConta = nullptr;
    QLineEdit *edtCodDoc = nullptr;
    QLineEdit *edtAcrescimo = nullptr;
    QLineEdit *edtDesconto = nullptr;
    QLineEdit *edtOutros = nullptr;
    QLineEdit *edtValorPago = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The request as the window's fields stand.
    TPedidoDeQuitacao Pedido() const;
    void RecalcularValorPago();
    void btnOkClick();
    // Asks an authoriser when the amounts need one; false when refused.
    bool VerificarLimiteAcrescimos(TPedidoDeQuitacao &pedido);
    // One transaction; the window closes with Accepted when it committed.
    void ExecutarQuitacao(const TPedidoDeQuitacao &pedido);
};

// The authoriser of a posting dated on or before the closing of the accounts, asked when the
// company posts settlements; empty when none is needed. Cancelling ends the operation silently.
QString PedirAutorizadorContabil(const TParametrosDaQuitacao &parametros, const QDate &data);

// A money amount typed in the Brazilian form ("1.234,56"; a plain "1234.56" is read too).
double LerValor(const QString &texto);
QDate LerData(const QString &texto);
