#pragma once
// Purchasing data kept outside the orders: the suppliers whose payables need no linked
// document image, edited one by one (existing suppliers only), and the purchasing contact of
// a supplier, its e-mail checked before it is kept.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDBChave;
class TDBCheckBox;

class TEdicaoFornecedoresSemDocumento : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoFornecedoresSemDocumento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtNumcad = nullptr;
    QLabel *lblNomecad = nullptr;
    TDBCheckBox *cbxFornecedoresSemDocumento = nullptr;

protected:
    // a supplier is never created here
    bool PodeGravar() override;
    void AntesDeGravarRegistro() override;
};

void AbrirEdicaoFornecedoresSemDocumento(std::unique_ptr<TSolicitante> solicitante = {});

namespace cm {
// An e-mail with an at sign and a full stop and no blank.
bool EmailValido(const QString &email);
}

// "Edição de contato": the supplier's contact of that name, or a new one of the quotation-map
// contact sector; "Fechar" keeps it when its e-mail is valid, the close box discards it.
class TEdicaoContatoCompras : public QDialog {
    Q_OBJECT
public:
    TEdicaoContatoCompras(QWidget *dono, const QString &nome, int numcad);
    QLineEdit *edtNome = nullptr, *edtTelefone = nullptr, *edtEmail = nullptr;
    QPushButton *btnfechar = nullptr;
    bool Novo() const { return id_ == 0; }
    // Raises "O e-mail informado é inválido." and keeps the dialog open; writes the row otherwise.
    void btnfecharClick();

private:
    int id_ = 0, numcad_ = 0;
};
