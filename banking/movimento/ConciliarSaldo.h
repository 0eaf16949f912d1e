#pragma once
// "Conciliação ": the entries of an account up to a date not reconciled yet, a grouping under
// one cheque as one line, ticked until the reconciled balance meets the statement's; a tick is
// stored at once as "P", and confirming reconciles every ticked line in one transaction.
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace banking {

constexpr int LimiteDaConciliacao = 1000;
// The largest difference between the statement and the reconciled balance that still counts as none.
constexpr double ToleranciaDaConciliacao = 0.0000004;

bool DiferencaPermiteConciliar(double aConciliar, double conciliado);

struct TLinhaDeConciliacao {
    int Numlan = 0;       // 0 for a grouping
    int Agrupamento = 0;  // NUMCHQ; 0 when none
    QDate Data;
    QString Documento, DC, Historico, Ticado;
    double Valor = 0;
    // The amount as it moves the reconciled balance: an outflow subtracts.
    double ValorComSinal() const;
};

// The account's lines up to the date whose TICADO is blank, "F", "N" or "P", at most
// LimiteDaConciliacao (`cortado` tells when more existed), each grouping as one line.
std::vector<TLinhaDeConciliacao> PesquisarConciliacao(int conta, const QDate &data, bool *cortado = nullptr);

// Writes `novo` into the line's entries (every entry of its grouping) after checking that each
// still carries the mark the line was listed with. "S" dates the reconciliation and, with
// `alterarData`, moves the entry date to `data` keeping the old one in DATAPGTO.
void AtualizarTicado(const TLinhaDeConciliacao &linha, const QString &novo, const QDate &data, bool alterarData);

// Reconciles the lines in one transaction on the company connection; the first failure (or
// `falhar`, asked before each line, for tests) leaves every line as it was. Returns how many.
int ConciliarLinhas(const std::vector<TLinhaDeConciliacao> &linhas, const QDate &data, bool alterarData,
                    const std::function<void(int)> &antesDaLinha = {});

// PARFN.ALTDATLAN.
bool AlterarDataNaConciliacao();

} // namespace banking

class TConciliarSaldo : public TJanela {
    Q_OBJECT
public:
    explicit TConciliarSaldo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtConta = nullptr;
    QLineEdit *edtNomebanco = nullptr;
    QDateEdit *edtData = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnConciliar = nullptr;
    QDoubleSpinBox *edtAConciliar = nullptr;
    QLineEdit *edtConciliado = nullptr;
    QLineEdit *edtDiferenca = nullptr;
    QTreeWidget *lstLancamentos = nullptr;
    QLabel *Painel1 = nullptr;
    QLabel *Painel2 = nullptr;

    void AtualizarControles() override;
    void btnPesquisarClick();
    void btnConciliarClick();
    void MarcarTodos(bool marcar);
    double Conciliado() const { return conciliado_; }

private:
    void Esvaziar();
    void LinhaMudou(QTreeWidgetItem *item);
    std::vector<banking::TLinhaDeConciliacao> linhas_;
    double conciliado_ = 0;
    bool vazia_ = true, pesquisado_ = false, carregando_ = false, alterarData_ = false;
};

void AbrirConciliarSaldo(std::unique_ptr<TSolicitante> solicitante = {});
