#pragma once
// "Medidas de Controle por Local": the risks of one place at a time, each row saved as it is
// posted; the order prints list them with their control measures. A record editor whose master
// is the list of one place, without the base's initialisation and with its own buttons, so the
// base's keys (Ctrl+E's row editor on the grid, Enter moving on) reach it.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/Dataset.h"

#include <memory>

class TDBEdicaoPesquisa;
class TEdicao;
class TGradeEdicao;

class TEdicaoMedidasDeControle : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoMedidasDeControle(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoMedidasDeControle() override;

    // The list follows the typed code: the rows of that place, none with the code empty.
    void AbrirLocal(const QString &local);
    // "OK": the row in edit is posted and the window closes.
    void btnOKClick();
    // "Outro Local": the code emptied, ready for another place.
    void btnIncluirClick();

    db::Dataset qryLocais{QStringLiteral("qryLocais")};
    db::Dataset qryRiscos{QStringLiteral("qryRiscos")};

    TEdicao *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxLocal = nullptr, *cbxRisco = nullptr;
    TGradeEdicao *grdMedidas = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    // "Fechar" and the window's own close: a row in edit is lost only when the operator says so.
    void FormCloseQuery(bool &podeFechar) override;

private:
    QString local_;
};

void AbrirEdicaoMedidasDeControle(std::unique_ptr<TSolicitante> solicitante = {});
