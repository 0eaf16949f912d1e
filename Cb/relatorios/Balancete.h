#pragma once
// "Balancete de verificação": for a period, every analytic account of the plan valid at its last
// day with its opening balance, debits, credits and closing balance, and every synthetic account
// above them with their totals; restricted to a branch, person, works and partnership, to a level
// of detail, to accounts with movement or with a balance. The figures are built in a work table of
// the run's own on the operator's company connection, dropped however the run ends.
#include "Cb/relatorios/PeriodoContabil.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;
namespace db {
class Connection;
}

struct TOpcoesDoBalancete {
    QDate Inicio, Fim;
    bool SoMovimento = false;
    bool SoComSaldo = false;          // with SoMovimento: also the accounts with a balance before the start
    bool SemSaldosAcumulados = false; // "Não considerar saldos acumulados": opening taken as 0
    QString Filial;                   // bound as text ("001" stays "001")
    int Cadastro = 0;                 // 0: any
    int Obra = 0;                     // below 1: any
    std::optional<int> SCP;           // 0: the entries without partnership
    // The operator's filter over the account code (A01_CODCTA), its typed values bound.
    TCondicaoParametrizada Filtro;
};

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

class TBalancete : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TBalancete(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtDataini, *edtDatafin;
    QSpinBox *edtPaginaInicial, *edtNivel;
    QCheckBox *cbxSoMovimento, *cbxContasSoComSaldo, *cbxQuebra, *cbxSaldo;
    QLineEdit *edtNumcad, *edtFilial, *edtObra, *edtSCP;
    QLabel *lblNumcad, *lblFilial, *lblObra, *lblSCP;

    TOpcoesDoBalancete Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    // the filter goes into the account statement, bound, not onto the printed rows
    void AplicarFiltroNaQueryPrincipal() override {}
    void MontarTitulo() override;

private:
    TPeriodoContabil periodo_;
};

void AbrirBalancete(std::unique_ptr<TSolicitante> solicitante = {});
