#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Salvar modelo como...": the name a model is saved under.
class TRelatorioFrpNovoNome : public QDialog {
    Q_OBJECT
public:
    explicit TRelatorioFrpNovoNome(QWidget *dono = nullptr);

    QLineEdit *edtNovoNome;
    QCheckBox *cbxFto;
    QPushButton *btnOk, *btnCancelar;
};
