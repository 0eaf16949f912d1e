#pragma once
// "Balanço patrimonial": the balance of every account of the plan at the close of one day, the
// synthetic accounts with the totals of the analytic ones below them, restricted to a branch and
// a person, to a level of detail and to accounts with a balance. Its balances are the trial
// balance's closing balances on the same rule.
#include "Cb/relatorios/PeriodoContabil.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <vector>

class TDBEdicaoPesquisa;

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
namespace db {
class Connection;
}

struct TOpcoesDoBalanco {
    QDate Data;
    QString Filial;  // bound as text
    int Cadastro = 0;
    bool SoComSaldo = false;
    QString Filtro;  // the operator's search text over the account code
};

struct TLinhaDoBalanco {
    QString Conta, Descricao, Natureza;
    bool Sintetica = false;
    double Saldo = 0;
    int Nivel = 0;
};

// The plan and the refusal of the day: the plan whose balances open the next day; a day before
// its opening-balance date is refused, the opening-balance date itself reads the opening balances.
TPeriodoContabil PeriodoDoBalanco(const QDate &data);
std::vector<TLinhaDoBalanco> CalcularBalanco(db::Connection &conexao, const TOpcoesDoBalanco &opcoes);

class TBalancoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TBalancoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Balanco{QStringLiteral("Balanco")};
    int Nivel = 0;
    QString Mascara;
    void Preencher(const std::vector<TLinhaDoBalanco> &linhas);
};

class TBalanco : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TBalanco(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtData;
    QSpinBox *edtPaginaInicial, *edtNivel;
    QCheckBox *cbxQuebra, *cbxSoMovimento;
    QLineEdit *edtFilial, *edtNumcad;
    TDBEdicaoPesquisa *cbxFilial, *cbxNumcad;

    TOpcoesDoBalanco Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    void AplicarFiltroNaQueryPrincipal() override {}
    void MontarTitulo() override;
};

void AbrirBalanco(std::unique_ptr<TSolicitante> solicitante = {});
