#pragma once
// "Fechamento contábil": the closing date before which an entry needs an authoriser, the period
// outside which no entry is written and the lock of every date. The journal's tables refuse an
// entry outside the period themselves, whoever writes it; the window only edits the parameters,
// each save in one transaction with its two operations-log rows.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLabel;
class QPushButton;
class TDBCheckBox;
class TDBDataHora;

class TFechamentoContabil : public TJanela {
    Q_OBJECT
public:
    explicit TFechamentoContabil(QWidget *dono = nullptr);

    db::Dataset qryPempresa{QStringLiteral("qryPempresa")};
    db::DataSource dtsPempresa{&qryPempresa};
    db::Dataset qryParfn{QStringLiteral("qryParfn")};
    db::DataSource dtsParfn{&qryParfn};

    TDBDataHora *edtDatFecContabil = nullptr, *edtDataIniLctoContabil = nullptr, *edtDataFinLctoContabil = nullptr;
    QLabel *lblE = nullptr;
    TDBCheckBox *cbxTravar = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

    // Saves what changed with its log rows; true when the window may close.
    bool Gravar();
    void Cancelar();

private:
    void AtualizarPeriodo();
};

void AbrirFechamentoContabil();
