#pragma once
// "Listagem Simples De Equipamentos": each equipment with its model, place, today's meter and
// the serial and model of the motor fitted on it.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class TListagemSimplesDeEquipamentosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemSimplesDeEquipamentosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Equipamentos{QStringLiteral("Equipamentos")};
    static QString Sql();
};

class TListagemSimplesDeEquipamentos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemSimplesDeEquipamentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirListagemSimplesDeEquipamentos(std::unique_ptr<TSolicitante> solicitante = {});
