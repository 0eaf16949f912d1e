#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Classe": asks for one class name; "Ok" only while the trimmed name is not empty.
class TClasseEdicao : public QDialog {
    Q_OBJECT
public:
    explicit TClasseEdicao(QWidget *dono = nullptr);

    QLineEdit *edtClasse = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    void edtClasseChange();
};
