/*
 * Declares one options window and one report view that serve two listings, told apart by a flag
 * fixed at construction. The two small subclasses choose the flag, and the free functions open
 * them.
 */
#pragma once
// "Listagem de bens por centro de custo e local" (each asset with today's cost centre and place)
// and "... - histórico" (each asset with the cost-centre and place periods that have ended).
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

class QCheckBox;
class QDateEdit;

class TListagemDeBensVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    TListagemDeBensVisualizacao(QWidget *dono, bool historico);

    db::Dataset Bens{QStringLiteral("Bens")};
    // Initialised with the address of Bens, so it must stay declared after it; Vigencias uses it
    // as master only in the historical listing.
    db::DataSource dtsBens{&Bens};
    db::Dataset Vigencias{QStringLiteral("Vigencias")};
};

class TListagemDeBens : public TRelatorioFrp3 {
    Q_OBJECT
public:
    TListagemDeBens(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, bool historico);

    QDateEdit *edtData = nullptr;
    QCheckBox *cbxMostrarBaixados = nullptr;
    // Constant because the view's queries and bands are chosen from it when the view is built.
    const bool Historico;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

// A class of its own gives each listing a separate Qt class name.
class TListagemDeBensPorCentroDeCustoELocal : public TListagemDeBens {
    Q_OBJECT
public:
    explicit TListagemDeBensPorCentroDeCustoELocal(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

class TListagemDeBensPorCentroDeCustoHistorico : public TListagemDeBens {
    Q_OBJECT
public:
    explicit TListagemDeBensPorCentroDeCustoHistorico(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirListagemDeBensPorCentroDeCustoELocal(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemDeBensPorCentroDeCustoHistorico(std::unique_ptr<TSolicitante> solicitante = {});
