#pragma once
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/db/DataSource.h"
#include "platform/settings/FormStorage.h"

class QDateEdit;

// The releases of works purchases above the budget logged in RegMov, of a period whose both
// days count: qryRegMov (published as "frpCampos", parameters Inicio and Fim, the operator's
// filter at "/*where*/"), with the document, the purchase order and the input of each release.
class TRelatorioDeAutorizacoesForaDoPadraoVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDeAutorizacoesForaDoPadraoVisualizacao(QWidget *dono = nullptr);
    db::Dataset qryRegMov{QStringLiteral("qryRegMov")};
    db::DataSource dtsRegMov;
    db::Dataset Docpag{QStringLiteral("Docpag")};
    db::Dataset Pedido{QStringLiteral("Pedido")};
    db::Dataset Ref{QStringLiteral("Ref")};
};

// "Relatório de autorizacões fora do padrão": the period's options window.
class TRelatorioDeAutorizacoesForaDoPadrao : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDeAutorizacoesForaDoPadrao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataInicial = nullptr; // "Início:"
    QDateEdit *edtDataFinal = nullptr;   // "Fim:"
    settings::FormStorage MemoriaLocal;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void GravarMemorias() override;
};

void AbrirRelatorioDeAutorizacoesForaDoPadrao(std::unique_ptr<TSolicitante> solicitante = {});
