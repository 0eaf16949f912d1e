#pragma once
// "Contabilização: Resumo e lançamento" (the month's summary, its posting and closing),
// "Conferência da Contabilização do Ativo" (every line the posting would write, asset by asset)
// and "Fechamento contábil do Ativo" (the posted month set by hand).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

class TContabilizacaoAtivoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TContabilizacaoAtivoVisualizacao(QWidget *dono = nullptr);

    db::Dataset Contabilizacao{QStringLiteral("Contabilizacao")};
    bool AgruparPorCentroDeCusto = false;
    QString MascaraConta;
};

class TContabilizacaoAtivo : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TContabilizacaoAtivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtMes = nullptr;
    QCheckBox *cbxCentroCusto = nullptr;
    QCheckBox *cbxFecharMes = nullptr;
    QPushButton *btnContabilizar = nullptr;

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override { return {}; }
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarOrdem() override {}
    void AplicarFiltroNaQueryPrincipal() override {}
    void PassarParametros() override;
    // Posts and closes, or only closes, the picked month; errors shown by the caller's boundary.
    void ExecutarContabilizacao();

private:
    QDate ProximoMes;
    QDate MesLido;
    bool ContabilizarAdicao = true;
    bool UsarCentroDeCusto = false;
    void LerParametros();
};

class TConferenciaContabilizacaoAtivoVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TConferenciaContabilizacaoAtivoVisualizacao(QWidget *dono = nullptr);

    db::Dataset Movimento{QStringLiteral("Movimento")};
    QString MascaraConta;
};

class TConferenciaContabilizacaoAtivo : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TConferenciaContabilizacaoAtivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtMes = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;

private:
    bool ContabilizarAdicao = true;
};

// "Fechamento contábil do Ativo": the posted month, any day standing for its month.
class TFechamentoContabilAtivo : public QDialog {
    Q_OBJECT
public:
    explicit TFechamentoContabilAtivo(QWidget *dono = nullptr);

    QDateEdit *edtDatFecContabil = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    // Writes the picked month; the dialog stays open on an error.
    void btnOKClick();

private:
    QDate lido_;
};

// Each refuses to open with "Não há cálculo efetuado" while no month was calculated.
void AbrirContabilizacaoAtivo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConferenciaContabilizacaoAtivo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirFechamentoContabilAtivo(std::unique_ptr<TSolicitante> solicitante = {});
