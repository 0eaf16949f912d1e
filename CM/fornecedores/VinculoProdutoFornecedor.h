#pragma once
// "Vincular Produto ao Fornecedor": the caller's new link row (its supplier and the supplier's
// product code already set) gets the system's product; OK writes it. Closing without a product
// asks whether to go on without it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDBEdicao;

namespace db {
class DataSource;
}

class TVinculoProdutoFornecedor : public QDialog {
    Q_OBJECT
public:
    TVinculoProdutoFornecedor(QWidget *dono, db::DataSource *fonte);

    TDBEdicao *edtNumref = nullptr, *edtNumcad = nullptr, *edtCodref = nullptr, *edtDescricao = nullptr;
    QLineEdit *edtIdentProd = nullptr, *cbxNumcad = nullptr;
    QPushButton *btnOK = nullptr;

    void btnOKClick();
    void done(int resultado) override;

private:
    void MostrarNomes();
    db::DataSource *fonte_ = nullptr;
    bool confirmado_ = false;
};
