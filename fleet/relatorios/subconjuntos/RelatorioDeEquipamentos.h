#pragma once
// "Relatório de Equipamentos": a page per equipment with its record, its subassemblies (with the
// picture of each compartment that has one) and, for a vehicle with an axle layout, the drawing
// of that layout.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

class TRelatorioDeEquipamentosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDeEquipamentosVisualizacao(QWidget *dono = nullptr);
    db::Dataset qryEquipamentos{QStringLiteral("qryEquipamentos")};
    db::Dataset qrySubconjuntos{QStringLiteral("qrySubconjuntos")};
    db::Dataset qryVeiculoPneu{QStringLiteral("qryVeiculoPneu")};
    db::DataSource dtsEquipamentos{&qryEquipamentos};
    // The equipment statement with its "/*WHERE*/" mark.
    static QString Sql();
};

class TRelatorioDeEquipamentos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioDeEquipamentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// "Horas", "Km", "Dias" for 'H', 'K', 'D'; another unit as stored.
QString UnidadeDoMedidorPorExtenso(const QString &unidade);

void AbrirRelatorioDeEquipamentos(std::unique_ptr<TSolicitante> solicitante = {});
