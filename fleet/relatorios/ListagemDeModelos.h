#pragma once
// "Listagem de Modelos": each equipment model on a page of its own with its compartments and the
// components of each.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

class TListagemDeModelosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemDeModelosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Modelos{QStringLiteral("Modelos")};
    db::Dataset Compartmod{QStringLiteral("Compartmod")};
    db::Dataset Compartmodcp{QStringLiteral("Compartmodcp")};
    db::DataSource dtsModelos{&Modelos};
    db::DataSource dtsCompartmod{&Compartmod};
    static QString Sql();
};

class TListagemDeModelos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeModelos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirListagemDeModelos(std::unique_ptr<TSolicitante> solicitante = {});
