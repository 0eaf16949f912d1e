#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QPushButton;
class TDBDataHora;

// "Fechamento Bancário": the bank closing date of the company parameters, edited on the
// administrator connection.
class TFechamentoBancario : public QDialog {
    Q_OBJECT
public:
    explicit TFechamentoBancario(QWidget *dono);
    ~TFechamentoBancario() override;

    db::Dataset qryPempresa{QStringLiteral("qryPempresa")};
    db::DataSource dtsPempresa;
    TDBDataHora *edtDataFechamento = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // OK: a changed date is stored with its row of the operations log in one transaction; an
    // unchanged one writes nothing. On an error neither stays.
    void Gravar();
    // Any other answer: the change typed is dropped.
    void Cancelar();
};

// "&Alterar data do fechamento...": the dialog, modally.
void AbrirFechamentoBancario();
