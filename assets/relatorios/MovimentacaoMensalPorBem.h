#pragma once
// "Movimentação Mensal Por Bem": per asset account of the month's plan, each asset's figures of
// the month (write-off, addition, depreciation, transfer, revaluation, with what they add up to)
// and its book balance, with the account's totals.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

class QCheckBox;
class QDateEdit;

class TMovimentacaoMensalPorBemVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TMovimentacaoMensalPorBemVisualizacao(QWidget *dono = nullptr);

    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TMovimentacaoMensalPorBem : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TMovimentacaoMensalPorBem(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtMes = nullptr;
    QCheckBox *cbxMostrarBaixados = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirMovimentacaoMensalPorBem(std::unique_ptr<TSolicitante> solicitante = {});
