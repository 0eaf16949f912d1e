#pragma once
// "Frete com valor calculado alterado": per carrier, the sale items of an issue period whose
// freight was calculated, with the value charged instead and why; the carrier's totals of
// weight and freight and the average of the charged values.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class TCampoDeData;

class TFreteComValorAlteradoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TFreteComValorAlteradoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Itens{QStringLiteral("Itens")};
    // The period's end is taken whole (`< :Fim`, the next day).
    static QString Sql();
};

class TFreteComValorAlterado : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TFreteComValorAlterado(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TCampoDeData *edtDataInicial = nullptr, *edtDataFinal = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
};

namespace frete {
void AbrirFreteComValorAlterado(std::unique_ptr<TSolicitante> solicitante = {});
}
