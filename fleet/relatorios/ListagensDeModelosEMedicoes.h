/*
 * Declares two reports of the same shape: an options window that creates its preview through
 * CriarTelaDeVisualizacao, and a preview window that owns the dataset and the query text. Sql() is
 * static because the options window needs the query before a preview exists.
 */
#pragma once
// "Medição de Restrição" (the readings typed in realised measurement services, per equipment)
// and "Listagem De Modelos Simples" (the equipment models with group and manufacturer).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class TRelatorioMedicaoDeRestricaoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioMedicaoDeRestricaoVisualizacao(QWidget *dono = nullptr);
    // Held by value, so it ends with the window; the constructor registers it in the report and in
    // Consultas.
    db::Dataset MedicaoDeRestricao{QStringLiteral("MedicaoDeRestricao")};
    static QString Sql();
};

class TRelatorioMedicaoDeRestricao : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioMedicaoDeRestricao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TListagemDeModelosSimplesVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemDeModelosSimplesVisualizacao(QWidget *dono = nullptr);
    db::Dataset Modelos{QStringLiteral("Modelos")};
    static QString Sql();
};

class TListagemDeModelosSimples : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeModelosSimples(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// The requester may be left out, and the window then receives a null pointer.
void AbrirRelatorioMedicaoDeRestricao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemDeModelosSimples(std::unique_ptr<TSolicitante> solicitante = {});
