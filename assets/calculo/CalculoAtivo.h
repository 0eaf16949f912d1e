#pragma once
// "Ativo Imobilizado: Cálculo" and "Ativo Imobilizado: Exclusão do cálculo": the windows of
// the monthly calculation and of its undoing, and the progress window of a run.
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Janela.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace assets {
struct TErroDoCalculo;
}

class TCalculoAtivoEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TCalculoAtivoEvolucao(QWidget *dono = nullptr);
    void AdicionarErro(const assets::TErroDoCalculo &erro);
    void lblImprimirInfoClick();

    QTreeWidget *lstInfo = nullptr;
    QLabel *lblImprimirInfo = nullptr;
    QProgressBar *pgbPeriodo = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

class TCalculoAtivo : public TJanela {
    Q_OBJECT
public:
    explicit TCalculoAtivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    void btnOkClick();

    QDateEdit *edtDataSaldo = nullptr;
    QDateEdit *edtDataCalculo = nullptr;
    QCheckBox *cbxSubstituir = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    // The progress window of the last run, left for the operator to read (tests look at it).
    QPointer<TCalculoAtivoEvolucao> Evolucao;

private:
    QDate hoje_;
};

class TCalculoAtivoExclusao : public TJanela {
    Q_OBJECT
public:
    explicit TCalculoAtivoExclusao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    void btnOkClick();

    QDateEdit *edtDataSaldo = nullptr;
    QDateEdit *edtDataExclusao = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
};

// Each refuses to open with its message when there is nothing to calculate or undo.
void AbrirCalculoAtivo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirCalculoAtivoExclusao(std::unique_ptr<TSolicitante> solicitante = {});
