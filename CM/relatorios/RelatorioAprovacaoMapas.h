#pragma once
// "Relatório de aprovação mapas de cotação": every supplier quote of the map items with the
// item's purchase authorisation, map by map and supplier by supplier.
#include "CM/relatorios/RelatorioComMemoria.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

class QComboBox;

class TRelatorioAprovacaoMapasVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioAprovacaoMapasVisualizacao(QWidget *dono = nullptr);
    // Published as "frpCampos": the situation condition at its marker line, the operator's
    // filter at "/*WHERE*/" after the joined rows.
    db::Dataset Mapas{QStringLiteral("Mapas")};
    int LinhaDaSituacao = 0;
};

class TRelatorioAprovacaoMapas : public TRelatorioFrpComMemoria {
    Q_OBJECT
public:
    explicit TRelatorioAprovacaoMapas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QComboBox *cbxSituacao = nullptr;

    // The items' situations the choice lists; empty for every item.
    static QString CondicaoDaSituacao(const QString &escolha);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirRelatorioAprovacaoMapas(std::unique_ptr<TSolicitante> solicitante = {});
