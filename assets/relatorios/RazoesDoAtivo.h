#pragma once
// "Razão auxiliar analítico", "Relatório Bens Depreciados" and "Razão por Ocorrências": per asset,
// each group's balance and account, the month's lines with their running balance, and the same
// in index units; and "Apuração por bem...", which answers that it is not available yet.
#include "assets/relatorios/RazaoDoAtivo.h"

#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QComboBox;
class QDateEdit;

class TRazaoDoAtivoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRazaoDoAtivoVisualizacao(QWidget *dono, const QString &titulo, assets::TMembroDoRazao membro);

    db::Dataset Saldos{QStringLiteral("Saldos")};
    db::DataSource dtsSaldos{&Saldos};
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    db::Dataset LancamentosComIndice{QStringLiteral("LancamentosComIndice")};
};

class TRazaoDoAtivo : public TRelatorioFrp {
    Q_OBJECT
public:
    TRazaoDoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                  assets::TMembroDoRazao membro);

    QDateEdit *edtMes = nullptr;
    QComboBox *cbxOcorrencia = nullptr;  // only in the report by occurrence
    const assets::TMembroDoRazao Membro;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarOrdem() override;
    void PassarParametros() override;

private:
    QString titulo_;
    assets::TDadosDoRazao dados_;
};

class TRazaoAnaliticoAtivo : public TRazaoDoAtivo {
    Q_OBJECT
public:
    explicit TRazaoAnaliticoAtivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

class TRelatorioBensDepreciados : public TRazaoDoAtivo {
    Q_OBJECT
public:
    explicit TRelatorioBensDepreciados(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

class TRelatorioBaixaAtivo : public TRazaoDoAtivo {
    Q_OBJECT
public:
    explicit TRelatorioBaixaAtivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirRazaoAnaliticoAtivo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioBensDepreciados(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioBaixaAtivo(std::unique_ptr<TSolicitante> solicitante = {});
// Raises "Em desenvolvimento"; no window.
void AbrirRelatorioApuracaoBem(std::unique_ptr<TSolicitante> solicitante = {});
