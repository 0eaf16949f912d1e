#pragma once
// "Demonstrativo de resultados": the statement of one month, by the title chosen, under the
// branch, registration and partnership the company's accounting uses, with or without accumulated
// balances and the chart's tags; its data form lists the lines with their values.
#include "Cb/demonstrativos/Calculo.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Dataset.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class TDBEdicaoPesquisa;
class TEdicao;
class TTituloDoDemonstrativo;

class TDemonstrativoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TDemonstrativoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Demonstrativo{QStringLiteral("Demonstrativo")};
    QString Titulo;
    void Preencher(const demonstrativo::TDemonstrativoCalculado &calculado);
};

class TDemonstrativo : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TDemonstrativo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TDemonstrativo() override;

    QDateEdit *edtData = nullptr;
    QLabel *lblData = nullptr, *lblFilial = nullptr, *lblNumcad = nullptr, *lblSCP = nullptr;
    TEdicao *edtFilial = nullptr, *edtNumcad = nullptr, *edtSCP = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr, *cbxNumcad = nullptr, *cbxSCP = nullptr;
    QCheckBox *cbxSaldosAcumulados = nullptr, *cbxPadrao = nullptr;
    QSpinBox *edtPaginaInicial = nullptr;
    TTituloDoDemonstrativo *Titulo = nullptr;

    demonstrativo::TOpcoesDoDemonstrativo Opcoes() const;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    void AplicarFiltroNaQueryPrincipal() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirDemonstrativo(std::unique_ptr<TSolicitante> solicitante = {});

// The menu's statement items and the engine of the accounting book's J150.
void RegistrarDemonstrativos();
