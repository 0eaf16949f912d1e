#pragma once
// "Transferência de saldo entre contas": the dialog of a balance transfer and the progress
// window the run shows its lines in.
#include "Cb/plano/TransferenciaDeSaldo.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Janela.h"

class QCheckBox;
class TDBEdicaoPesquisa;
class TEdicao;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

class TTransferenciaContabil : public TJanela {
    Q_OBJECT
public:
    explicit TTransferenciaContabil(QWidget *dono = nullptr);
    ~TTransferenciaContabil() override;

    QComboBox *cbxFiltro = nullptr;
    TEdicao *edtDestino = nullptr;
    TDBEdicaoPesquisa *cbxDestino = nullptr;
    QLineEdit *edtHistorico = nullptr;
    QDateEdit *edtData = nullptr;
    QCheckBox *cbxFechamento = nullptr;
    QPushButton *btnTransferir = nullptr, *btnCancelar = nullptr;

    ctb::TParametrosDaTransferencia Parametros() const;
    // Keeps the filter of a run that wrote entries in the window's list of filters.
    void GuardarFiltro(const QString &filtro);

private:
    void AtualizarBotao();
};

class TTransferenciaContabilEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TTransferenciaContabilEvolucao(QWidget *dono = nullptr);
    QListWidget *lstContas = nullptr;
};

// The dialog, then the run in its progress window.
void ExecutarTransferenciaContabil();
