#pragma once
// "Tributos federais": on a receivable what the customer withheld, which the operator may
// correct; on a payable the payables of what the company withholds (value, due date and
// category of each). The payable side has four fixed lines: the three taxes together, then CSLL,
// COFINS and PIS apart; their values are the settlement's and are never typed, and only the
// lines the settlement proposes open their due date and category. Enter moves to the next
// control.
#include "Quitacao/Quitacao.h"

#include <QDialog>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPedeDadosTributosFederais : public QDialog {
    Q_OBJECT
public:
    // The payable lines, in the order they are shown.
    enum Linha { LinhaTF = 0, LinhaCSLL, LinhaCOFINS, LinhaPIS };
    static const std::array<QString, 4> &TiposDasLinhas();

    TPedeDadosTributosFederais(QWidget *dono, bool receber, const TTributosRetidos &valores, double base,
                               const std::vector<TDespesaDeRetencao> &despesas = {});

    QLabel *lblBaseTF = nullptr;
    QLabel *lblValorBaseTF = nullptr;
    QWidget *pnlVenda = nullptr;
    QWidget *pnlContratacao = nullptr;
    QLineEdit *edtValorCSLLVenda = nullptr;
    QLineEdit *edtValorCOFINSVenda = nullptr;
    QLineEdit *edtValorPISVenda = nullptr;
    QLabel *lblTotalContratacao = nullptr;
    // By `Linha`: value, due date and category of each payable.
    std::array<QLineEdit *, 4> edtValorDespesa{}, edtVencimentoDespesa{}, edtCategoriaDespesa{};
    // By `Linha`: the category's name beside its code, blank allowed.
    std::array<QComboBox *, 4> cbxCategoriaDespesa{};
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Whether the settlement proposed the line's payable.
    bool EmUso(int linha) const { return emUso_[size_t(linha)]; }
    // The values as the operator left them; refuses a negative or unreadable one.
    TTributosRetidos Valores() const;
    // The payables in use as the operator left them, in line order; refuses a negative value, a
    // date that is none and a blank category of a positive value.
    std::vector<TDespesaDeRetencao> Despesas() const;
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void AtualizarLinhas();
    std::array<TDespesaDeRetencao, 4> linhas_;
    std::array<bool, 4> emUso_{};
};
