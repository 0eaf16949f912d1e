#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QPushButton;
class TGradeEdicao;

// The plans of the chart: in maintenance each row typed or changed is checked and written at
// once; in selection the highlighted plan becomes the working plan. The working plan's row is
// painted red.
class TPlanoContasManutencao : public TJanela {
    Q_OBJECT
public:
    TPlanoContasManutencao(QWidget *dono, bool selecao, std::unique_ptr<TSolicitante> solicitante = {});
    ~TPlanoContasManutencao() override;

    TGradeEdicao *grdPlanos = nullptr;
    QPushButton *btnSelecionar = nullptr;
    QPushButton *btnFechar = nullptr;
    db::Dataset qryPlanos{QStringLiteral("qryPlanos")};
    db::DataSource dtsPlanos{&qryPlanos};

    void btnSelecionarClick();

private:
    void qryPlanosBeforePost(db::Dataset &d);
    void qryPlanosBeforeDelete(db::Dataset &d);
    bool selecao_;
};

void AbrirPlanoContasManutencao(bool selecao, std::unique_ptr<TSolicitante> solicitante = {});
