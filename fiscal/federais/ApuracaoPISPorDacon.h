#pragma once
// "Apuração analítica de PIS / COFINS por Dacon", analytic and synthetic: the period's sales
// (debits) and purchases of products that give credit (credits) per DACON line of their products,
// each document's items spread over its cost-centre lines, with PIS and COFINS at 1.65 % and 7.6 %.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

class QDateEdit;

namespace fiscal::federais {

// The main statement, parameters DataIni and DataFim (whole days), the filter at "/*where*/";
// the synthetic one carries each DACON line's description and is ordered by the line.
QString SqlDaApuracaoPorDacon(bool sintetico);

class TApuracaoDePISXDaconVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TApuracaoDePISXDaconVisualizacao(QWidget *dono = nullptr, bool sintetico = false);
    db::Dataset Movimento{QStringLiteral("Movimento")};

protected:
    // The rows read, each document's item sum per line spread over its cost-centre lines, are
    // published as "frpCampos" before the layout runs.
    bool PrepararPaginas(report::PageSink &destino) override;
};

class TApuracaoDePISXDacon : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TApuracaoDePISXDacon(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {}, bool sintetico = false);

    const bool Sintetico;
    QDateEdit *edtDataIni, *edtDataFim;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void PrepararTelaDeVisualizacao() override {}
};

class TApuracaoDePISXDaconSintetico : public TApuracaoDePISXDacon {
    Q_OBJECT
public:
    explicit TApuracaoDePISXDaconSintetico(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirApuracaoDePISXDacon(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirApuracaoDePISXDaconSintetico(std::unique_ptr<TSolicitante> solicitante = {});

}
