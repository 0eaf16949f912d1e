#pragma once
// "Pneu: Relatório": each tyre mounted on a vehicle with its register, and under it every
// history row of the tyre.
#include "fleet/pneus/relatorios/RelatorioDeConsultaDePneus.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

class TRelatorioPneuVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioPneuVisualizacao(QWidget *dono = nullptr);
    // the statement: "/*where*/" the operator's filter over the outer select
    static QString Sql();
    db::Dataset qryPneu{QStringLiteral("qryPneu")};
    db::Dataset qryHistorico{QStringLiteral("qryHistorico")};
    db::DataSource dtsPneu{&qryPneu};
};

class TRelatorioPneu : public TRelatorioDeConsultaDePneus {
    Q_OBJECT
public:
    explicit TRelatorioPneu(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;

protected:
    db::Dataset *ConsultaDaTela() override;
};

void AbrirRelatorioPneu(std::unique_ptr<TSolicitante> solicitante = {});
