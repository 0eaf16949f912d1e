#pragma once
// "Autorização e Desautorização de Pagamentos": the authorisations of payment of payables and
// their withdrawals logged in RegMov, of a period whose both days count, with the document, its
// supplier and history; a log row whose document is gone is still listed.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/settings/FormStorage.h"

class QCheckBox;
class QDateEdit;

// qryRegMov (published as "frpCampos"): the document half and the instalment half, lines 8 and
// 20 the kinds listed.
class TRelatorioDeAutorizacoesDePagamentosVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDeAutorizacoesDePagamentosVisualizacao(QWidget *dono = nullptr);
    db::Dataset qryRegMov{QStringLiteral("qryRegMov")};
};

class TRelatorioDeAutorizacoesDePagamentos : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDeAutorizacoesDePagamentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxAprovados = nullptr;
    QCheckBox *cbxEstornados = nullptr;
    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    settings::FormStorage MemoriaLocal;

    // Both kinds when both boxes or neither are ticked.
    QString CondicaoDoTipo() const;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void GravarMemorias() override;

private:
    modelos::TOpcoesDeSituacaoEPeriodo opcoes_{};
};

void AbrirRelatorioDeAutorizacoesDePagamentos(std::unique_ptr<TSolicitante> solicitante = {});
