#pragma once
// "Diário geral com centro de custos": the general journal of the lines split by cost centre, each
// line with its centre, the column titles repeated at every day; only where the company's
// accounting uses cost centres.
#include "Cb/relatorios/DiarioGeral.h"

class TDiarioGeralComCentroDeCustoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TDiarioGeralComCentroDeCustoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    void Preencher(const TDiarioGeralCalculado &diario, bool totalPorLancamento, bool oficial);
};

class TDiarioGeralComCentroDeCusto : public TDiarioGeral {
    Q_OBJECT
public:
    // Refuses to open unless the company parameter says the accounting uses cost centres.
    explicit TDiarioGeralComCentroDeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    static bool CentroDeCustoAtivo();
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirDiarioGeralComCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});
