#pragma once
// The trial balances by cost centre: per account its cost centres with movement ("Centro de custo
// por conta"), per cost centre its accounts with a total per account ("Conta contábil por centro
// de custo"), both with the opening balance of the account in the centre
// (FSaldoContaContabilComCentroDeCusto); and the chart with its synthetic totals restricted to a
// set of cost centres ("... agrupado"), built in two work tables of the run's own.
#include "Cb/relatorios/RelatorioDoPeriodo.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"


#include <vector>

class TDBEdicaoPesquisa;

struct TLinhaPorCentro {
    QString Conta, Descricao, Natureza, Centro, DescricaoDoCentro;
    int Reduzido = 0;
    double Saldo = 0, Debitos = 0, Creditos = 0;
    double SaldoFinal() const { return Saldo + Debitos - Creditos; }
};

struct TBalancetePorCentro {
    // account by account (or centre by centre), each pair of account and centre with movement
    std::vector<TLinhaPorCentro> Movimento;
    // one row per account, over all its centres, each centre's opening balance once
    std::vector<TLinhaPorCentro> Totalizacao;
};

// `porCentro`: the account-by-cost-centre report, whose search must name the cost centre ("Deve
// ser informado o filtro por centro de custo."); otherwise the account ("Deve ser informado o
// filtro por conta contábil."). Lines without a cost centre never count.
TBalancetePorCentro CalcularBalancetePorCentro(db::Connection &conexao, const TPeriodoContabil &periodo, const QString &busca, bool porCentro);

struct TOpcoesDoAgrupado {
    QString CentrosDeCusto;  // compulsory
    QString Contas;
    bool SoMovimento = false, SoAnaliticas = false, SoPatrimoniais = false;
    int Cadastro = 0;  // 0: any
};

struct TLinhaAgrupada {
    QString Conta, Descricao, Natureza;
    bool Analitica = false;
    double Saldo = 0, Debito = 0, Credito = 0;  // the credits as a negative number
    double SaldoFinal() const { return Saldo + Debito + Credito; }
};

// In code order; a synthetic account sums the accounts whose code begins with its code.
std::vector<TLinhaAgrupada> CalcularBalanceteAgrupado(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesDoAgrupado &opcoes);

class TBalancetePorCentroVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TBalancetePorCentroVisualizacao(QWidget *dono, bool porCentro);
    db::Dataset Movimento{QStringLiteral("Movimento")};
    QString Mascara;
    void Preencher(const TBalancetePorCentro &b);

private:
    bool porCentro_;
};

class TBalanceteAgrupadoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TBalanceteAgrupadoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
    QString Mascara;
    void Preencher(const std::vector<TLinhaAgrupada> &linhas);
};

class TBalanceteCentroDeCustoPorConta : public TRelatorioDoPeriodo {
    Q_OBJECT
public:
    explicit TBalanceteCentroDeCustoPorConta(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;

protected:
    TBalanceteCentroDeCustoPorConta(QWidget *dono, const QString &nome, const QString &titulo, bool porCentro,
                                    std::unique_ptr<TSolicitante> solicitante);
    bool porCentro_;
    TPeriodoContabil periodo_;
    TBalancetePorCentro calculado_;
};

class TBalanceteContaPorCentroDeCusto : public TBalanceteCentroDeCustoPorConta {
    Q_OBJECT
public:
    explicit TBalanceteContaPorCentroDeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

class TBalanceteContaPorCentroDeCustoAgrupado : public TRelatorioDoPeriodo {
    Q_OBJECT
public:
    explicit TBalanceteContaPorCentroDeCustoAgrupado(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtCentrosDeCusto, *edtContasContabeis, *edtNumcad;
    TDBEdicaoPesquisa *cbxNumcad;
    QCheckBox *cbxMovimento, *cbxAnalitica, *cbxAtPsPt;
    TOpcoesDoAgrupado Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString DescricaoDasOpcoes() override;
    QString ObterDescricaoDoFiltro() override { return {}; }

private:
    TPeriodoContabil periodo_;
    std::vector<TLinhaAgrupada> calculado_;
};

void AbrirBalanceteCentroDeCustoPorConta(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirBalanceteContaPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirBalanceteContaPorCentroDeCustoAgrupado(std::unique_ptr<TSolicitante> solicitante = {});
