#pragma once
// "Dados da obra": the spreadsheet rows of the works under the framework's filter, each with its
// unit price and its works' direct cost; from the follow-up menu works only, from the budget's
// budgets too.
#include "Repositorio/reports/RelatorioFrp.h"

class TListagemDeObra : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeObra(bool obra, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    db::Dataset &ObterQueryPrincipal() override;

private:
    bool obra_;
};

// The statement; with `obra` it keeps works only (`Tipo` bound). "/*where*/" takes the filter.
QString SqlDaListagemDeObra(bool obra);

void AbrirListagemDeObra(bool obra);
