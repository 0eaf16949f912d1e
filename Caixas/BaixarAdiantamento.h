#pragma once
// "Baixa de Adiantamentos" and its twin, the undo of write-offs that made no counter-document:
// a person's advances on the side chosen, one row per advance with its balance, ticked and
// written off (or reopened) through the write-off service.
#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TBaixarAdiantamento : public QDialog {
    Q_OBJECT
public:
    explicit TBaixarAdiantamento(QWidget *dono = nullptr, bool desfazer = false);

    QRadioButton *rdgPagar = nullptr;
    QRadioButton *rdgReceber = nullptr;
    QLineEdit *edtCadastro = nullptr;
    QCheckBox *chkFinanceiro = nullptr;
    QLineEdit *edtEVOrigem = nullptr;
    QLineEdit *edtNaoMarcado = nullptr;
    QLineEdit *edtMarcado = nullptr;
    QLineEdit *edtDiferenca = nullptr;
    QTableWidget *grdAdiantamentos = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnBaixar = nullptr;
    QPushButton *btnFechar = nullptr;

    bool Receber() const;
    void btnPesquisarClick();
    void btnBaixarClick();
    // The advances ticked, once each.
    std::vector<int> Marcados() const;
    // "Gerar Financeiro": the counter-document of the ticked balances entered by the operator in
    // the document editor, inside one transaction with the advances marked; 0 when cancelled.
    int GerarContrapartida(const std::vector<int> &marcados);

private:
    void Pesquisar(bool avisar);
    void Totalizar();
    bool desfazer_ = false;
    bool listando_ = false;
    bool listadoReceber_ = false;
};

class TDesfazerBaixarAdiantamento : public TBaixarAdiantamento {
    Q_OBJECT
public:
    explicit TDesfazerBaixarAdiantamento(QWidget *dono = nullptr) : TBaixarAdiantamento(dono, true) {}
};

void AbrirBaixarAdiantamento();
void AbrirDesfazerBaixarAdiantamento();
