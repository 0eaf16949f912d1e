#pragma once
// "Acompanhamento de OS": the service orders with their global value and open balance, the
// payables that settled part of them and the contract's other payables.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/db/DataSource.h"

class TRelatorioDePedidoOSVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDePedidoOSVisualizacao(QWidget *dono = nullptr);
    // The orders (published as "frpCampos", the operator's filter at "/*where*/"), and per order
    // its settling payables and the contract's other payables.
    db::Dataset OS{QStringLiteral("OS")};
    db::DataSource dtsOS{&OS};
    db::Dataset Baixas{QStringLiteral("Baixas")};
    db::Dataset ContasAPagar{QStringLiteral("ContasAPagar")};
};

class TRelatorioDePedidoOS : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDePedidoOS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRelatorioDePedidoOS(std::unique_ptr<TSolicitante> solicitante = {});
