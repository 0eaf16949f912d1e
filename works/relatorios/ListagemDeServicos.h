#pragma once
// "Listagem de serviços": the composition catalogue under the framework's filter, each
// composition with its items and, for an item that stands for another composition, that one.
#include "Repositorio/reports/RelatorioFrp.h"

class TListagemDeServicos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeServicos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    db::Dataset &ObterQueryPrincipal() override;
};

// The statement of the listing; "/*where*/" is where the filter goes.
QString SqlDaListagemDeServicos();

void AbrirListagemDeServicos();
