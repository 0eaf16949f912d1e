#pragma once
// "Listagem De Equipamentos - Visualização": the equipment with model, group, manufacturer,
// place and branch, a line of place, manufacturer, branch and environment under each.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class TListagemDeEquipamentosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemDeEquipamentosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Equipamentos{QStringLiteral("Equipamentos")};
    static QString Sql();
};

class TListagemDeEquipamentos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeEquipamentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirListagemDeEquipamentos(std::unique_ptr<TSolicitante> solicitante = {});
