#pragma once
// "Emissão de ordem de Serviço": the service orders on the branch's letterhead, laid out with
// the fields of a service invoice (taker, discrimination, total value).
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

class TEmissaoOrdemServicoVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TEmissaoOrdemServicoVisualizacao(QWidget *dono = nullptr);
    // One row per order ("frpCampos", the filter at "/*where*/"), and the branch of its place.
    db::Dataset OS{QStringLiteral("OS")};
    db::DataSource dtsOS{&OS};
    db::Dataset Filial{QStringLiteral("Filial")};
};

class TEmissaoOrdemServico : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TEmissaoOrdemServico(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// The columns of the printed order, as the data form's statement gives them.
extern const char *const kSqlEmissaoOrdemServico;

namespace sales {
void AbrirEmissaoOrdemServico(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEmissaoOrdemServico();
}
