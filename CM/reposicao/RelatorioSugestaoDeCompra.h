#pragma once
// "Sugestão de compra" by consumption period: per product and branch, what lies strictly below
// the replenishment point, with each place's consumption of the period and the shortfall that
// the places' shares leave over.
#include "CM/relatorios/RelatoriosDePedidos.h"
#include "platform/db/DataSource.h"

#include <vector>

namespace cm {
// What is left of the shortfall D less the open orders P once every place takes its share of
// consumption c / T of it, each rounded down; T of 0 counts as 1.
double DiferencaDaSugestao(double defasagem, double pedidos, double consumoTotal, const std::vector<double> &consumos);
}

class TRelatorioSugestaoDeCompraVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    explicit TRelatorioSugestaoDeCompraVisualizacao(QWidget *dono = nullptr);
    db::DataSource dtsRessuprimento{&Consulta};
    db::Dataset Consumo{QStringLiteral("Consumo")};
    db::Dataset ConsumoTotal{QStringLiteral("ConsumoTotal")};
};

class TRelatorioSugestaoDeCompra : public TRelatorioDePedidosDoPeriodo {
    Q_OBJECT
public:
    explicit TRelatorioSugestaoDeCompra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioSugestaoDeCompra(std::unique_ptr<TSolicitante> solicitante = {});
