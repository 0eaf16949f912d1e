#pragma once
// The daily evolution of the cash flow: each day of the period with what came in, what went
// out and the running balance from an opening balance; by all accounts or by one.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace sf {

struct TMembroFinanceiro;

// One day of the period.
struct TDiaDoFluxo {
    QDate Dia;
    double Entradas = 0, Saidas = 0; // Saidas negative
};

// What the day statement reads: the situations that enter, one account or all (0).
struct TOpcoesEvolucao {
    QDate DataInicial, DataFinal;
    bool Quitados = false, Pendentes = true, Previsoes = false;
    int Conta = 0;
};

// The statement: a calendar of the period's days (a recursive CTE, so a day without movement
// has its row) beside the movements grouped by day, on the company connection.
QString SqlDaEvolucaoDiaria(bool porConta);
std::vector<TDiaDoFluxo> LerEvolucaoDiaria(db::Connection &conexao, const TOpcoesEvolucao &o);

// One line of the analytic report: a document (or its instalment) or a forecast of a day.
struct TMovimentoAnalitico {
    QString Tipo, Identificacao, RazaoSocial, Documento, Historico;
    QDate Vencimento;
    qint64 Interno = 0;
    double Receber = 0, Pagar = 0;
};
// Realised documents dated by payment or due date (by due date alone with forecasts, which then
// come beside them); the situations as the daily report's; ordered by date, receipts first.
QString SqlDaEvolucaoAnalitica(bool previsoes);
std::vector<TMovimentoAnalitico> LerEvolucaoAnalitica(db::Connection &conexao, const TOpcoesEvolucao &o);

class TRelatorioEvolucaoDiariaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRelatorioEvolucaoDiariaVisualizacao(const TMembroFinanceiro &membro, QWidget *dono = nullptr);
    // the printed rows, as text
    db::Dataset Linhas{QStringLiteral("Linhas")};
    // for a stored model: the statement's rows, typed (`Vencimento`, `Saídas`, `Entradas` a day;
    // the analytic report's `Tipo`, `Vencimento`, `Indentificação`, …, `Receber`, `Pagar`)
    db::Dataset Movimento{QStringLiteral("Movimento")};
    // The rows with the day's total and the running balance the layout prints.
    void MontarRelatorio(const std::vector<TDiaDoFluxo> &dias, double saldoInicial);
    // the analytic lines under their day, each with the running balance, "Totais do dia: " and "Total geral:"
    void MontarAnalitico(const std::vector<TMovimentoAnalitico> &linhas, double saldoInicial);
};

class TRelatorioEvolucaoDiaria : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioEvolucaoDiaria(const TMembroFinanceiro &membro, QWidget *dono, std::unique_ptr<TSolicitante> solicitante);

    QDateEdit *edtDataInicial, *edtDataFinal;
    QCheckBox *ckbQuitados, *ckbPendentes, *ckbPrevisoes = nullptr, *cbxPrevisoes = nullptr;
    QGroupBox *grbSaldoInicial = nullptr, *grbConsiderarSaldo;
    QRadioButton *rdbInformarSaldo = nullptr, *rdbTodasAsContas = nullptr, *rdbEscolherContas = nullptr;
    QLineEdit *edtSaldoInicial = nullptr;
    QListWidget *clbContas = nullptr;
    QRadioButton *rdbSaldoAtual, *rdbSaldoInicial;
    QCheckBox *chkSTicado, *cbxInativas = nullptr;
    QLineEdit *edtConta = nullptr;
    QComboBox *cbxConta = nullptr;
    db::Dataset qryContas{QStringLiteral("qryContas")};

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    void PassarParametros() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;

    bool PorConta() const;
    bool Analitico() const;
    TOpcoesEvolucao Opcoes() const;
    double CalcularSaldoInicial();
    void cbxInativasClick();

private:
    const TMembroFinanceiro &membro_;
    double saldoInicial_ = 0;
};

void AbrirRelatorioEvolucaoDiariaFluxo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioEvolucaoDiariaPorContaCorrente(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioEvolucaoAnaliticaDiariaFluxo(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
