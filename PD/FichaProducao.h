#pragma once
// The production sheet and the production label of production orders: one section per stage
// that the formulas of an order's items name, with the items of that stage and the components
// each item takes there.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/db/DataSource.h"

// The data forms of both printouts: "frpCampos" (also "Pedido") holds one row per order and
// stage with the order's columns, its customer's and carrier's and its operation's (the
// operator's filter on the order items at "/*WHERE*/"), "Itens" ("Produto") that stage's items with their product,
// group, colour and line, and "Componentes" ("Componente") each item's components used in it. The stage editor creates them to give the designer their datasets.
class TProducaoPorEtapaVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    db::Dataset Etapas{QStringLiteral("Etapas")};
    db::DataSource dtsEtapas{&Etapas};
    db::Dataset *Itens = nullptr;
    db::Dataset *Componentes = nullptr;
    // the order's sellers with their names
    db::Dataset *Vendedores = nullptr;
    // the label's only, per order and stage: how many formula rows of the stage its product
    // items take
    db::Dataset *TotItemEtapa = nullptr;

    // The stages of one order only, selected by its number.
    void SelecionarPedido(int numero);

protected:
    // `coluna`: the column of Etapa keeping a stage's own model of this printout; `documento`
    // names the printout in the messages.
    TProducaoPorEtapaVisualizacao(QWidget *dono, const QString &nome, const QString &modelo, const QString &coluna,
                                  const QString &documento);
    // Each order and stage on its stage's own model when it keeps one, on this form's layout
    // otherwise; without stage models the form's layout over every row at once.
    bool PrepararPaginas(report::PageSink &destino) override;

private:
    QString coluna_, documento_;
};

class TFichaProducaoFr3Visualizacao : public TProducaoPorEtapaVisualizacao {
    Q_OBJECT
public:
    explicit TFichaProducaoFr3Visualizacao(QWidget *dono = nullptr);
};

class TEtiquetaProducaoFr3Visualizacao : public TProducaoPorEtapaVisualizacao {
    Q_OBJECT
public:
    explicit TEtiquetaProducaoFr3Visualizacao(QWidget *dono = nullptr);
};

// The report window over the production orders; the sheet and the label differ in their data
// form and layout only.
class TProducaoPorEtapa : public TRelatorioFrp3 {
    Q_OBJECT
public:
    // Restores the placement, prints without the window and, as its filter text, "Nº pedido: "
    // and the number; the order is selected by number, never through a label of the filter.
    void ImprimirPedido(int numero);
    bool ImpressaoDireta = false;
    // The next runs cover that order alone (0: the operator's filter again).
    void SelecionarPedido(int numero) { pedidoDireto_ = numero; }

    void PrepararTelaDeVisualizacao() override;
    // The operator's filter over the order items ("/*WHERE*/" of the item sub-query), its values
    // as parameters; none for an order printed by its number.
    void AplicarFiltroNaQueryPrincipal() override;
    QString ObterDescricaoDoFiltro() override;

protected:
    TProducaoPorEtapa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                      const QString &titulo);

private:
    int pedidoDireto_ = 0;
};

class TFichaProducao : public TProducaoPorEtapa {
    Q_OBJECT
public:
    explicit TFichaProducao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TEtiquetaProducao : public TProducaoPorEtapa {
    Q_OBJECT
public:
    explicit TEtiquetaProducao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirFichaProducao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEtiquetaProducao(std::unique_ptr<TSolicitante> solicitante = {});
// The sheet of one order printed without the window, as the order editor does after a save.
void ImprimirFichaProducao(int numero);
