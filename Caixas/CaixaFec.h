#pragma once
// "Caixa: Fechamento": the desks, the open entries of the one chosen with their running balance,
// the conferral of each entry, and the closing ("Fechar e faturar") or the reversal of the last
// closing through the billing dialog.
#include <QDate>
#include <QDialog>
#include <QVariant>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TCaixaFec : public QDialog {
    Q_OBJECT
public:
    explicit TCaixaFec(QWidget *dono = nullptr);

    QCheckBox *chkAbertos = nullptr;
    QTableWidget *grdCaixas = nullptr;
    QTableWidget *grdLancamentos = nullptr;
    QLineEdit *edtDataLote = nullptr;
    QLineEdit *edtSaldo = nullptr;
    QPushButton *btnOk = nullptr;
    QAction *ppiEstornarFechamento = nullptr;

    void ListarCaixas();
    void ListarLancamentos(int idCaixa, const QDate &dataLote);
    int CaixaAtual() const;
    QDate DataLote() const;
    QDate DataUltimoLancamento;

    void btnOkClick();
    void ppiEstornarFechamentoClick();

private:
    bool listando_ = false;
};

// The proposal of a closing's payable, or of the reversal of one; the work is done on "Faturar"
// ("Estornar"), the dialog staying open with its proposal when that fails.
class TCaixaFatura : public QDialog {
    Q_OBJECT
public:
    explicit TCaixaFatura(QWidget *dono = nullptr);
    void PrepararFaturamento(int idCaixa, const QDate &dataLote);
    void PrepararEstorno(int numint);
    void btnFaturarClick();

    QLineEdit *edtLocal = nullptr;
    QLineEdit *edtDocumento = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtValor = nullptr;
    QLineEdit *edtTransferencias = nullptr;
    QLineEdit *edtHistorico = nullptr;
    QPushButton *btnFaturar = nullptr;
    int NumintEstorno = -1;

private:
    int idCaixa_ = 0;
    QDate dataLote_;
    QVariant dataLida_;
    std::optional<double> saldoLido_;
};

int FaturarCaixa(QWidget *dono, int idCaixa, const QDate &dataLote);
int EstornarFechamentoCaixa(QWidget *dono, int numint);
void AbrirCaixaFec();
