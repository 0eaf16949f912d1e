#pragma once
// "Balancete de verificação": for a period, every analytic account of the plan valid at its last
// day with its opening balance, debits, credits and closing balance, and every synthetic account
// above them with their totals; restricted to a branch, person, works and partnership, to a level
// of detail, to accounts with movement or with a balance. The figures are built in a work table of
// the run's own on the operator's company connection, dropped however the run ends.
#include "Cb/relatorios/RelatorioContabil.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <functional>
#include <vector>

namespace db {
class Connection;
}

using TOpcoesDoBalancete = TOpcoesContabeis;

struct TLinhaDoBalancete {
    QString Conta, Descricao, Natureza;
    bool Sintetica = false;
    double SaldoInicial = 0, Debitos = 0, Creditos = 0;
    int Nivel = 0;
    double SaldoFinal() const { return SaldoInicial + Debitos - Creditos; }
};

// The rows printed, ordered by code: the accounts whose three values are not all zero.
std::vector<TLinhaDoBalancete> CalcularBalancete(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                 const TOpcoesDoBalancete &opcoes);
// Every analytic account the options select, zero or not, ordered by code: the ledger's accounts,
// whose opening balances are the trial balance's. Without `somasDoPeriodo` the debits and credits
// of the period are left at zero, for a caller that sums the lines itself.
std::vector<TLinhaDoBalancete> ContasAnaliticasDoPeriodo(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                         const TOpcoesDoBalancete &opcoes, bool somasDoPeriodo = true);

// Called once the work table is filled, before it is read (tests make a run fail there).
using TGanchoDaTabelaDeTrabalho = std::function<void(db::Connection &, const QString &tabela)>;
TGanchoDaTabelaDeTrabalho DefinirGanchoDaTabelaDoBalancete(TGanchoDaTabelaDeTrabalho gancho);

// The data form: the printed rows as a dataset of their own, laid out on the built-in model.
class TBalanceteVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TBalanceteVisualizacao(QWidget *dono = nullptr);
    db::Dataset Balancete{QStringLiteral("Balancete")};
    int Nivel = 0;
    QString Mascara;
    // Fills Balancete with the rows the level shows; hidden rows still count in their parents.
    void Preencher(const std::vector<TLinhaDoBalancete> &linhas, bool semSaldoInicial);
};

class TBalancete : public TRelatorioContabil {
    Q_OBJECT
public:
    explicit TBalancete(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QSpinBox *edtNivel;
    QCheckBox *cbxContasSoComSaldo, *cbxQuebra, *cbxSaldo;

    TOpcoesDoBalancete Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirBalancete(std::unique_ptr<TSolicitante> solicitante = {});
