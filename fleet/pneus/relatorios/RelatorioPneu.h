#pragma once
// "Pneu: Relatório": each tyre mounted on a vehicle with its register, and under it every
// history row of the tyre.
#include "Repositorio/reports/RelatorioFrp.h"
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

class TRelatorioPneu : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioPneu(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;

private:
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

void AbrirRelatorioPneu(std::unique_ptr<TSolicitante> solicitante = {});
