#pragma once
// The budget's reports of one works: its indirect costs, its input list, the spreadsheet of
// quantities and unit prices, and the ABC curves of its services and inputs.
#include "works/relatorios/RelatorioDeObra.h"

class QCheckBox;
class QGroupBox;

// "Custo indireto:Listagem": the works' indirect cost lines with their classification.
class TRelatorioCustoIndireto : public TRelatorioDeObra {
    Q_OBJECT
public:
    explicit TRelatorioCustoIndireto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// "Lista de insumos": what the spreadsheet needs of each input of the kinds ticked.
class TRelatorioListaInsumo : public TRelatorioDeObra {
    Q_OBJECT
public:
    explicit TRelatorioListaInsumo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    // The kinds ticked, as `REF.TipoInsumo` spells them.
    QStringList Tipos() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

// "Planilha de quantidade e preço unitário": the rows with their composition under their titles'
// sums.
class TRelatorioPlanilhaQuantidadePrecoUnitario : public TRelatorioDeObra {
    Q_OBJECT
public:
    explicit TRelatorioPlanilhaQuantidadePrecoUnitario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// "Curva ABC de Serviços" and "Curva ABC de Insumos": the largest totals first, each with its
// share, running share and class.
class TCurvaABCDeServicos : public TRelatorioDeObra {
    Q_OBJECT
public:
    explicit TCurvaABCDeServicos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TCurvaABCDeInsumos : public TRelatorioDeObra {
    Q_OBJECT
public:
    explicit TCurvaABCDeInsumos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// The statements behind the ABC curves, largest total first.
QString SqlDaCurvaABCDeServicos();
QString SqlDaCurvaABCDeInsumos();

void AbrirRelatorioCustoIndireto();
void AbrirRelatorioListaInsumo();
void AbrirRelatorioPlanilhaQuantidadePrecoUnitario();
void AbrirCurvaABCDeServicos();
void AbrirCurvaABCDeInsumos();
