/*
 * Declares a report window with a period of two dates and an order, and the preview that carries
 * the report's two datasets. The overrides are the points where TRelatorioFrp's virtual calls
 * reach this report: its descriptions, its preview, its order, filter and parameters.
 */
#pragma once
// "Consumo por bem": what the stock issues of a period charged to each asset, with its share of
// the whole.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QComboBox;
class QDateEdit;

class TRelatorioConsumoPorBemVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioConsumoPorBemVisualizacao(QWidget *dono = nullptr);

    // Held by value, so both datasets live exactly as long as the preview around them.
    db::Dataset Consumo{QStringLiteral("Consumo")};
    db::Dataset ConsumoTotal{QStringLiteral("ConsumoTotal")};
};

class TRelatorioConsumoPorBem : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioConsumoPorBem(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni = nullptr, *edtDataFim = nullptr;
    QComboBox *cbxOrdem = nullptr;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarOrdem() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
};

void AbrirRelatorioConsumoPorBem(std::unique_ptr<TSolicitante> solicitante = {});
