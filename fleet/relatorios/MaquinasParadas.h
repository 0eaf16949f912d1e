#pragma once
// "Relatório de Máquinas Paradas": the vehicles whose last movement up to the server's date is
// at least a number of days old, longest stopped first.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QSpinBox;

class TRelatorioDeMaquinasParadasVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDeMaquinasParadasVisualizacao(QWidget *dono = nullptr);
    db::Dataset Veiculos{QStringLiteral("Veiculos")};
    static QString Sql();
};

class TRelatorioDeMaquinasParadas : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioDeMaquinasParadas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QSpinBox *edtDiasParados = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioDeMaquinasParadas(std::unique_ptr<TSolicitante> solicitante = {});
