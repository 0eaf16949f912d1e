#pragma once
// "Relatório: Histórico de pneus": each tyre with its register and place, the date and reason of
// its scrapping, and under it its mountings with their exit and what the vehicle ran meanwhile.
#include "fleet/pneus/relatorios/RelatorioDeConsultaDePneus.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

class TRelatorioHistoricoDePneusVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioHistoricoDePneusVisualizacao(QWidget *dono = nullptr);
    static QString Sql();
    db::Dataset qryPneu{QStringLiteral("qryPneu")};
    db::Dataset qryMontagens{QStringLiteral("qryMontagens")};
    db::Dataset qryVidas{QStringLiteral("qryVidas")};
    db::DataSource dtsPneu{&qryPneu};
};

class TRelatorioHistoricoDePneus : public TRelatorioDeConsultaDePneus {
    Q_OBJECT
public:
    explicit TRelatorioHistoricoDePneus(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;

protected:
    db::Dataset *ConsultaDaTela() override;
};

// The evolution a mounting prints: "NA" on a spare, else the exit's meter less the entry's.
QString EvolucaoDaMontagem(const QString &posicao, const QVariant &entrada, const QVariant &saida);

void AbrirRelatorioHistoricoDePneus(std::unique_ptr<TSolicitante> solicitante = {});
