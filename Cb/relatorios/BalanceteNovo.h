#pragma once
// "Balancete de verificação" on the work table: every account of the plan valid at the period's
// last day, synthetic and analytic, with its level and its balance at the close of the day before
// the start (the database's FSaldoContaContabil, whatever the branch, person or works) written to a
// work table of the run's own; the period's debits and credits are then read from the lines whose
// code begins with each account's code, under the branch, person and works conditions.
#include "Cb/relatorios/Balancete.h"

class TBalanceteNovoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TBalanceteNovoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Balancete{QStringLiteral("Balancete")};
    int Nivel = 0;
    QString Mascara;
    void Preencher(const std::vector<TLinhaDoBalancete> &linhas, bool semSaldoInicial);
};

// The rows in code order. Without "só contas com movimento": the accounts with a line in the
// period, without any line at all, or with an opening balance; with it, those with a line in the
// period, and with "só com saldo" also those with an opening balance. A branch, person or works
// condition keeps only the accounts with a line (their own or below) that meets it.
std::vector<TLinhaDoBalancete> CalcularBalanceteNovo(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                     const TOpcoesDoBalancete &opcoes);

class TBalanceteNovo : public TRelatorioContabil {
    Q_OBJECT
public:
    explicit TBalanceteNovo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QSpinBox *edtNivel;
    QCheckBox *cbxContasSoComSaldo, *cbxQuebra, *cbxSaldo;

    TOpcoesDoBalancete Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    void MontarTitulo() override;
};

void AbrirBalanceteNovo(std::unique_ptr<TSolicitante> solicitante = {});
