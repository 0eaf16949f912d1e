#pragma once
// "Relatório de Equipamentos": a page per equipment with its record, its subassemblies (with the
// picture of each compartment that has one) and, for a vehicle with an axle layout, the drawing
// of that layout with the code of the tyre on each position, then the vehicle's tyres.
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
    db::Dataset qryPneu{QStringLiteral("qryPneu")};
    // The pictures of the subassemblies' compartments, two a row.
    db::Dataset qryImagens{QStringLiteral("qryImagens")};
    db::DataSource dtsEquipamentos{&qryEquipamentos};
    // The equipment statement with its "/*WHERE*/" mark.
    static QString Sql();
    // The tyres of the current equipment's vehicle with their axle in words, spares last.
    static QString SqlDosPneus();
    // The subassemblies of the current equipment whose compartment has a picture, paired in
    // their list's order: the first, third, ... with the one after each.
    static QString SqlDasImagens();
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
