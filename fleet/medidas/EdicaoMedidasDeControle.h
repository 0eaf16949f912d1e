#pragma once
// "Medidas de Controle por Local": the risks of one place at a time, each row saved as it is
// posted; the order prints list them with their control measures.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <memory>

class QPushButton;
class TDBEdicaoPesquisa;
class TEdicao;
class TGradeEdicao;

class TEdicaoMedidasDeControle : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoMedidasDeControle(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // The list follows the typed code: the rows of that place, none with the code empty.
    void AbrirLocal(const QString &local);
    void btnOKClick();
    void btnIncluirClick();

    db::Dataset qryLocais{QStringLiteral("qryLocais")};
    db::Dataset qryRiscos{QStringLiteral("qryRiscos")};
    db::Dataset TabelaEdicao{QStringLiteral("TabelaEdicao")};
    db::DataSource dtsTabelaEdicao{&TabelaEdicao};

    TEdicao *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxLocal = nullptr, *cbxRisco = nullptr;
    TGradeEdicao *grdMedidas = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr, *btnIncluir = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    // "Fechar" and the window's own close: a row in edit is lost only when the operator says so.
    void FormCloseQuery(bool &podeFechar) override;

private:
    QString local_;
};

void AbrirEdicaoMedidasDeControle(std::unique_ptr<TSolicitante> solicitante = {});
