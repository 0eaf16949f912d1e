#pragma once
// "Relatório de Pneus Colocados na Duzad": the new tyres whose history has a row in a period, and
// the retreaded ones whose last retreading lies in it, each list printed when ticked.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QCheckBox;
class QDateEdit;

class TRelatorioPneusColocadosNaDuzadVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioPneusColocadosNaDuzadVisualizacao(QWidget *dono = nullptr);
    db::Dataset qryPneusNovos{QStringLiteral("qryPneusNovos")};
    db::Dataset qryPneusRecapados{QStringLiteral("qryPneusRecapados")};
};

class TRelatorioPneusColocadosNaDuzad : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioPneusColocadosNaDuzad(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QCheckBox *cbxNovos = nullptr, *cbxRecapados = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioPneusColocadosNaDuzad(std::unique_ptr<TSolicitante> solicitante = {});
