#pragma once
// "Relatório do Movimento Bancário": any selection of bank entries, with the framework's filter,
// order and fields, grouped by account in the built-in model. Each entry's categories are a
// detail dataset stored models may print.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

class TRelatorioMovimentoBancarioVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioMovimentoBancarioVisualizacao(QWidget *dono = nullptr);
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    db::DataSource dtsLancamentos{&Lancamentos};
    db::Dataset Categorias{QStringLiteral("Categorias")};
};

class TRelatorioMovimentoBancario : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioMovimentoBancario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
};

// The main statement, its filter at "/*WHERE*/".
QStringList SqlDoMovimentoBancario();

void AbrirRelatorioMovimentoBancario(std::unique_ptr<TSolicitante> solicitante = {});
