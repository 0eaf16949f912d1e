#pragma once
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

// The winning bids of the quotation-map items released by an emergency authoriser: Mapas
// (published as "frpCampos", the operator's filter at "/*WHERE*/" before the fixed order),
// grouped by map and supplier with their totals.
class TRelatorioAutorizacaoEmergencialVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioAutorizacaoEmergencialVisualizacao(QWidget *dono = nullptr);
    db::Dataset Mapas{QStringLiteral("Mapas")};
};

// "Relatório de autorizações Emergenciais": no options of its own, the framework's filter only.
class TRelatorioAutorizacaoEmergencial : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioAutorizacaoEmergencial(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// Its item waits for the quotation maps (MAPCOT, MAPCOTIT, MAPCOTSI).
void AbrirRelatorioAutorizacaoEmergencial(std::unique_ptr<TSolicitante> solicitante = {});
