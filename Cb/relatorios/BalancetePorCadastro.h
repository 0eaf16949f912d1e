#pragma once
// The trial balances by person ("Balancete por cadastro"): each account's balance broken down by
// the person its journal lines name, with the opening balance at the close of the day before the
// start (FSaldoContaContabilPorCadastro), the period's debits and credits and the closing balance;
// and the same for one account, its opening balances by person and cost centre
// (FSaldoContaContabilPorCadastroCC), narrowed by cost centre and person.
#include "Cb/relatorios/RelatorioDoPeriodo.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"


#include <vector>

class TDBEdicaoPesquisa;

struct TLinhaPorCadastro {
    QString Conta, Descricao, Natureza;
    int Cadastro = 0;  // 0: the lines that name no person ("Sem Cadastro")
    QString Nome;
    double Saldo = 0, Debitos = 0, Creditos = 0;
    double SaldoFinal() const { return Saldo + Debitos - Creditos; }
};

struct TOpcoesPorCadastro {
    QDate Inicio, Fim;
    // "Mostrar cadastros que tenham apenas saldo": also the pairs with an opening balance and no
    // line in the period; the lines without a person are then left out.
    bool ApenasSaldo = false;
    QString Busca;                  // over "Conta", "Descrição", "Cadastro"
    QString Conta;                  // by person and cost centre: the one account
    QString FiltroCC, FiltroCadastro;  // its search words for the cost centre and the person
};

// In account code and name order.
std::vector<TLinhaPorCadastro> CalcularBalancetePorCadastro(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                            const TOpcoesPorCadastro &opcoes);
// One row per person of the account, its opening balance the sum of those of its cost centres.
std::vector<TLinhaPorCadastro> CalcularBalancetePorCadastroCC(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                              const TOpcoesPorCadastro &opcoes);

class TBalancetePorCadastroVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TBalancetePorCadastroVisualizacao(QWidget *dono = nullptr, const QString &titulo = {});
    db::Dataset Balancete{QStringLiteral("Balancete")};
    QString Mascara;
    void Preencher(const std::vector<TLinhaPorCadastro> &linhas);
};

class TBalancetePorCadastro : public TRelatorioDoPeriodo {
    Q_OBJECT
public:
    explicit TBalancetePorCadastro(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QCheckBox *cbxSaldo;
    virtual TOpcoesPorCadastro Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString DescricaoDasOpcoes() override;

protected:
    TBalancetePorCadastro(QWidget *dono, const QString &nome, const QString &titulo, std::unique_ptr<TSolicitante> solicitante);
    TPeriodoContabil periodo_;
};

class TBalancetePorCadastroCC : public TBalancetePorCadastro {
    Q_OBJECT
public:
    explicit TBalancetePorCadastroCC(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtCodcta, *edtFiltroCC, *edtFiltroCadastro;
    TDBEdicaoPesquisa *cbxCodctaD;
    TOpcoesPorCadastro Opcoes() const override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString ObterDescricaoDoFiltro() override;
};

void AbrirBalancetePorCadastro(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirBalancetePorCadastroCC(std::unique_ptr<TSolicitante> solicitante = {});
