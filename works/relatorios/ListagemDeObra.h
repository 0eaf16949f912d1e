#pragma once
// "Dados da obra": the spreadsheet rows of the works under the framework's filter, each with its
// unit price and its works' direct cost; from the follow-up menu works only, from the budget's
// budgets too.
#include "Repositorio/reports/RelatorioFrp.h"

class QCheckBox;

class TListagemDeObra : public TRelatorioFrp {
    Q_OBJECT
public:
    // custoUnitario: "Relatório Custo Unitario do Serviço", each row's items with their cost;
    // analitico: "Dados da obra analítico", the same lines with the rows' prices.
    explicit TListagemDeObra(bool obra, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {}, bool custoUnitario = false,
                             bool analitico = false);
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    // `Quebra`: "Quebrar página a cada serviço", each row of the unit cost on a page of its own.
    void PrepararTelaDeVisualizacao() override;
    db::Dataset &ObterQueryPrincipal() override;
    QCheckBox *chkQuebra = nullptr;

private:
    bool obra_, custoUnitario_, analitico_;
};

// The statement; with `obra` it keeps works only (`Tipo` bound). "/*where*/" takes the filter.
QString SqlDaListagemDeObra(bool obra);
// Every row with a composition (auxiliary ones too) with its unit cost and price; its items come
// in four datasets by kind (`Materiais`, `MaoDeObra`, `Equipamentos`, `Diversos`), each with its
// share of the unit cost.
QString SqlDoCustoUnitarioDoServico(bool obra);

void AbrirListagemDeObra(bool obra);
void AbrirRelatorioCustoUnitarioDoServico(bool obra);
void AbrirListagemDeObraAnalitico(bool obra);
