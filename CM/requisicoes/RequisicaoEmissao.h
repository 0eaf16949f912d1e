#pragma once
// "Requisição: Emissão": the requisitions chosen by the filter, their extra fields among the
// filter's, each with its items for the stored models; the built-in layout lists one line each.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

class TRequisicaoEmissaoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRequisicaoEmissaoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Requisicao{QStringLiteral("Requisicao")}, RequisicaoIt{QStringLiteral("RequisicaoIt")};

private:
    db::DataSource dtsRequisicao{&Requisicao};
};

class TRequisicaoEmissao : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRequisicaoEmissao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRequisicaoEmissao(std::unique_ptr<TSolicitante> solicitante = {});
