#pragma once
// "Contabilização": the review of a settlement's journal entry before it is written. The caller
// gives what the settlement will post; the window proposes the lines by the posting rules and
// lets the operator change accounts, sides and values, which must still balance.
#include "Cb/Lancamentos.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class TEdicaoContabilizacao : public QDialog {
    Q_OBJECT
public:
    // `modo` is the settlement's mode, whose entry the window reviews.
    TEdicaoContabilizacao(QWidget *dono, int modo);

    int Modo = 0;
    TDadosContabeisDaQuitacao Dados; // set by the caller before each recomputation

    QTableWidget *grdLancamentos = nullptr;
    QPushButton *btnRecalcular = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The lines by the posting rules, over whatever the operator changed.
    void RefazerLctos();
    void LimparLancamentos();
    // The lines as the grid holds them.
    std::vector<TLinhaContabil> Linhas() const;
    // What the lines must add up to on each side.
    double Total() const;
    // OK only over lines that balance against the total.
    void btnOkClick();
};
