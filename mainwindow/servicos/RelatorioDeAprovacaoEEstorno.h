#pragma once
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/settings/FormStorage.h"

class QCheckBox;
class QDateEdit;

// The approvals of works budgets and their reversals logged in RegMov, of a period whose both
// days count: qryRegMov (published as "frpCampos"), its line 7 "/*Linha 7*/" the types listed.
class TRelatorioDeAprovacaoEEstornoVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDeAprovacaoEEstornoVisualizacao(QWidget *dono = nullptr);
    db::Dataset qryRegMov{QStringLiteral("qryRegMov")};
};

// "Relatorio de Aprovação e Estorno": approvals, reversals or both, of a period.
class TRelatorioDeAprovacaoEEstorno : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDeAprovacaoEEstorno(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxAprovados = nullptr;
    QCheckBox *cbxEstornados = nullptr;
    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    settings::FormStorage MemoriaLocal;

    // The type condition of line 7: both kinds when both boxes or neither are ticked.
    QString CondicaoDoTipo() const;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void GravarMemorias() override;

private:
    modelos::TOpcoesDeSituacaoEPeriodo opcoes_{};
};

void AbrirRelatorioDeAprovacaoEEstorno(std::unique_ptr<TSolicitante> solicitante = {});
