#pragma once
// "Componente: Edição": the formula of a product in a colour, the components that go into it with
// their colour, quantity formula, production stage and accessory mark; "Salvar fórmulas para:"
// copies a whole formula to another product and colour. A copy and a delete are one transaction
// each, and a product that is not registered is refused, never stored as 0.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TGradeEdicao;
namespace db {
class Connection;
}

namespace pd {
// The product of a typed code: its number when it is a registered product; raises otherwise.
int ProdutoDaFormula(db::Connection &conexao, const QString &texto);
// The formula of (numref, cor) copied onto (paraNumref, paraCor) in one transaction: refused when
// the target product is not registered or already has a formula in that colour.
void CopiarFormula(db::Connection &conexao, int numref, const QString &cor, const QString &paraProduto, const QString &paraCor);
// Every row of the formula, in one transaction.
void ExcluirFormula(db::Connection &conexao, int numref, const QString &cor);
}

class TEdicaoComponenteSalvarPara : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoComponenteSalvarPara(QWidget *dono);
    QLineEdit *edtProduto = nullptr, *edtCor = nullptr;
};

class TEdicaoComponente : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoComponente(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryFormula{QStringLiteral("qryFormula")};
    db::DataSource dtsFormula{&qryFormula};
    QLineEdit *edtProduto = nullptr, *edtCor = nullptr;
    QPushButton *btnBuscar = nullptr, *btnSalvarPara = nullptr;
    TGradeEdicao *grdFormula = nullptr;
    // How the copy's target is asked; the dialog by default.
    std::function<bool(QString &produto, QString &cor)> PerguntarDestino;

    void btnBuscarClick();
    void btnSalvarParaClick();
    void btnExcluirClick();
    void btnLimparClick();

private:
    void AbrirFormula(const QVariant &numref, const QString &cor);
    void HabilitarCabecalho(bool habilitar);
};

namespace pd {
void AbrirEdicaoComponente(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEdicaoComponente();
}
