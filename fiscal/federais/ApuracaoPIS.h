#pragma once
// "Relatório de Apuração do PIS e COFINS" in its two forms: the documents with credit or debit
// (purchases that give credits, sales that give debits, the period's depreciation of assets that
// give credit) ending in the balance to recover or pay, and the part of each document's value left
// outside the PIS base. Both at the fixed 1.65 % and 7.6 %, whatever the documents carry.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/settings/FormStorage.h"

class QDateEdit;

namespace fiscal::federais {

// What tells the two forms apart.
struct TFormaDaApuracaoPIS {
    const char *Nome;             // the windows' object names
    const char *TituloDasCompras; // the purchases' group title
    const char *TituloDasVendas;
    bool SemCredito;              // the part outside the base, else the base itself
    const char *TituloDoPIS, *TituloDoCOFINS, *SaldoDoPIS, *SaldoDoCOFINS;
};
const TFormaDaApuracaoPIS &ApuracaoComCredito();
const TFormaDaApuracaoPIS &ApuracaoSemCredito();

// The main statement, parameters DATAINI and DATAFIM (whole days), the filter at "/*WHERE*/".
QString SqlDaApuracaoPIS(const TFormaDaApuracaoPIS &forma);

class TRelatorioApuracaoPISVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRelatorioApuracaoPISVisualizacao(const TFormaDaApuracaoPIS &forma, QWidget *dono = nullptr);
    const TFormaDaApuracaoPIS &Forma;
    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::DataSource dtsMovimento{&Movimento};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset ContasContabeis{QStringLiteral("ContasContabeis")};
    db::Dataset CentroDeCusto{QStringLiteral("CentroDeCusto")};

private:
    // the running sums of the print
    double creditosPIS_ = 0, debitosPIS_ = 0, creditosCOFINS_ = 0, debitosCOFINS_ = 0;
    void Zerar();
    void Somar();
};

class TRelatorioApuracaoPIS : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioApuracaoPIS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TRelatorioApuracaoPIS(const TFormaDaApuracaoPIS &forma, QWidget *dono, std::unique_ptr<TSolicitante> solicitante);

    const TFormaDaApuracaoPIS &Forma;
    QDateEdit *edtDataIni, *edtDataFim;
    settings::FormStorage MemoriaLocal;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

class TRelatorioApuracaoPISSemCredito : public TRelatorioApuracaoPIS {
    Q_OBJECT
public:
    explicit TRelatorioApuracaoPISSemCredito(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirRelatorioApuracaoPIS(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioApuracaoPISSemCredito(std::unique_ptr<TSolicitante> solicitante = {});

}
