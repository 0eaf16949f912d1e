#pragma once
// "Quitação com lançamento bancário único": the marked rows in a grid where each row's surcharge,
// discount and other amounts are typed, one date, account and bank document for all, and the
// total paid under the footer; OK settles them all under one bank entry in one transaction.
#include "Quitacao/Quitacao.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEdicaoContabilizacao;

class TQuitacaoLancamentoUnico : public QDialog {
    Q_OBJECT
public:
    TQuitacaoLancamentoUnico(QWidget *dono, std::vector<TChaveQuitacao> linhas);

    bool FalhouCriacao = false;
    std::vector<TChaveQuitacao> Linhas;
    std::vector<double> Valores;
    QLineEdit *edtDataPgto = nullptr;
    QLineEdit *edtConta = nullptr;
    QLineEdit *edtCodDoc = nullptr;
    QTableWidget *grdDocumentos = nullptr;
    QLabel *lblTotal = nullptr;
    QCheckBox *cbxContabilizar = nullptr; // "Contabilizar": hidden unless accounting is integrated
    // The review of each row's entry, one per row of the last OK, not shown; they go with the window.
    std::vector<TEdicaoContabilizacao *> Revisoes;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    std::vector<TPedidoDeQuitacao> Pedidos() const;
    // The footer: the sum of what each row pays, as its amounts stand.
    double Total() const;
    void AtualizarTotal();
    void btnOkClick();
};
