#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLabel;
namespace ui {
class DatasetGrid;
}

// "Consulta de Modelos de Equipamentos": the models; under the current one its equipment, each
// with the plan that applies to it; and the plan items of the current equipment.
class TConsultaModeloEquipamento : public TJanela {
    Q_OBJECT
public:
    explicit TConsultaModeloEquipamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TConsultaModeloEquipamento() override;

    db::Dataset qryModelos{QStringLiteral("qryModelos")};
    db::DataSource dtsModelos{&qryModelos};
    db::Dataset qryEquipamentos{QStringLiteral("qryEquipamentos")};
    db::DataSource dtsEquipamentos{&qryEquipamentos};
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsItens{&qryItens};
    ui::DatasetGrid *grdModelos = nullptr, *grdEquipamentos = nullptr, *grdItens = nullptr;
    QLabel *lblEquipamento = nullptr;

private:
    void AbrirEquipamentos();
    void AbrirItens();
};

void AbrirConsultaModeloEquipamento(std::unique_ptr<TSolicitante> solicitante = {});
