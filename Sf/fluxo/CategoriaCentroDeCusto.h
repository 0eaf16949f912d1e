#pragma once
// "Categoria por Centro de Custo": the categories (receipts and payments apart) against the
// cost centres the operator checks, each cell the classified value of the category in the cost
// centre and the ones below it, then receipts, payments and their difference per cost centre.
// The engine works out the cells (its cost-centre mode) in a table of its own run; the data form
// keeps the engine, and so the table, while it lives.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Sf/fluxo/DadosFluxoCaixa.h"
#include "mainwindow/servicos/MDConsultas.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace sf {

// The base statement: the classified document lines with the markers the options and the
// engine fill in; the difference rows' part put at "/*DifImpostos*/".
QString ModeloCategoriaCentroDeCusto();
QString DiferencaCategoriaCentroDeCusto();

// One category line: its value totalled with its lower levels in each checked column.
struct TLinhaCategoriaCentro {
    QString Origem, Categoria, Descricao;
    QVector<double> Valores;
    double Total = 0;
};
struct TCategoriaCentroLido {
    QStringList Centros, Descricoes; // the columns, in the checked order
    std::vector<TLinhaCategoriaCentro> Linhas;
    // per column: receipts, payments (their own values, each counted once) and the difference
    QVector<double> Recebimentos, Pagamentos;
};
// Reads a cost-centre result table of the engine.
TCategoriaCentroLido LerCategoriaCentro(db::Connection &conexao, const QString &tabela, const QStringList &centros);

class TRelCategoriaCentroDeCustoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelCategoriaCentroDeCustoVisualizacao(QWidget *dono = nullptr);
    ~TRelCategoriaCentroDeCustoVisualizacao() override;

    // The lines (their codes as shown and, in "Codigo", as stored) and the summary rows, read
    // from the run's table; for a stored layout also the columns ("Periodo") and, following
    // each line, its cells ("Valor").
    db::Dataset Item{QStringLiteral("Item")};
    db::Dataset Fluxo{QStringLiteral("Fluxo")};
    db::Dataset Periodo{QStringLiteral("Periodo")};
    db::Dataset Valor{QStringLiteral("Valor")};
    db::DataSource dtsItem{&Item};
    std::unique_ptr<TdtmDadosFluxoCaixa> Motor;
    QStringList Centros;
    QString MascaraCategoria, MascaraCentro;

    void MontarRelatorio();
};

class TRelCategoriaCentroDeCusto : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelCategoriaCentroDeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TRelCategoriaCentroDeCusto() override;

    QCheckBox *ckbPagar, *ckbReceber, *ckbPrevisoesPgtos, *ckbPrevisoesRctos, *cbxDiferenca, *cbxValorBruto;
    QGroupBox *grbSituacao;
    QCheckBox *ckbQuitados, *ckbPendentes, *chkCompetencia, *chkEmissao;
    QDateEdit *edtDataini, *edtDatafin;
    QSpinBox *edtNivel;
    QCheckBox *chkIncluirNiveisSuperiores, *ckbRatear;
    QLineEdit *edtMoeda;
    QComboBox *cbxMoeda;
    QListWidget *clbCCusto = nullptr; // last made: the controls' rules wait for it
    QStringList strCCusto; // the texts of the checked cost centres, kept

    void PrepararOpcoes() override;
    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override;
    // the statement is prepared and filtered before the engine runs
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    void PassarParametros() override {}
    void PrepararTelaDeVisualizacao() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;

    // The statement with the date and value choices and the difference rows written in.
    QString MontarConsulta() const;
    TOpcoesFluxo Opcoes() const;
    QStringList CentrosMarcados() const;
    void MarcarCentros(bool marcar);

private:
    bool Vale(const QCheckBox *c) const;
    void AplicarEscolhasGuardadas();
    TListaRestricao restricao_;
    QStringList codigos_;
};

void AbrirRelCategoriaCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
