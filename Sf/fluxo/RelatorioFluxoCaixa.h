#pragma once
// "Fluxo de Caixa": receipts and payments over a row of periods from a base date, line by line
// per category, cost centre or party, closed by the running balance from an initial bank
// balance. The options window runs the engine on the operator's company connection and the data
// form reads the engine's result table while the engine lives.
#include "Repositorio/forms/evolucao/Evolucao.h"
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
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace sf {

// The engine's progress window: "Fluxo de Caixa", starting at "Montando comando de consulta...".
class TFluxoEvolucao : public TEvolucao, public TProgressoFluxo {
    Q_OBJECT
public:
    explicit TFluxoEvolucao(QWidget *dono = nullptr);
    void Fase(const QString &texto) override { DefinirFase(texto); }
    bool Cancelado() override { return TEvolucao::Cancelado(); }
};

// The movement template and its parts (orders, tax difference, monthly average), the works
// column written in; the conference's carries the document text and total and no average.
struct TModeloDoFluxo {
    QString Base, Pedidos, DifImpostos, Media;
};
TModeloDoFluxo ModeloDoFluxo(bool conferencia);
// The date (1 competence, 2 inclusion) and value swaps of the documents' part.
QString TrocarCompetencia(QString sql, int escolha, bool valorOriginal);
// A date box whose lowest date stands for none; the first digit typed starts a date.
QDateEdit *CriarDataOpcional(QWidget *pai, const QString &nome);
QDate DataOpcional(const QDateEdit *d);
// The company uses competence dates (its parameter is not "N").
bool UsaDataDeCompetencia();

// One printed line: an origin's item with its value per column and its total.
struct TLinhaDoRelatorioFluxo {
    QString Origem, Item, Descricao;
    QVector<double> Valores;
    double Total = 0;
};

// The summary rows: receipts, payments, the opening balance of each column, the column's net
// and the closing balance, each with its cell of totals.
struct TResumoDoFluxo {
    QStringList Periodos;
    QVector<double> Recebimentos, Pagamentos, SaldoInicial, TotalDoPeriodo, SaldoFinal;
    double TotalRecebimentos = 0, TotalPagamentos = 0;
};

// Reads a mode-0 result table: the lines (their "Valor totalizado"), the periods and the flow
// (the own values of the rows that evolve). With the average its column stays out of the
// line totals and of the balances.
std::vector<TLinhaDoRelatorioFluxo> LerLinhasDoFluxo(db::Connection &conexao, const QString &tabela, bool media);
TResumoDoFluxo LerResumoDoFluxo(db::Connection &conexao, const QString &tabela, double saldoInicial);

class TRelatorioFluxoCaixaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioFluxoCaixaVisualizacao(QWidget *dono = nullptr);
    ~TRelatorioFluxoCaixaVisualizacao() override;

    // The printed rows: the lines under their origin, then the summary rows.
    db::Dataset Linhas{QStringLiteral("Linhas")};
    db::Dataset Resumo{QStringLiteral("Resumo")};
    Discriminacao Chave = Discriminacao::Categoria;
    QString Mascara; // the code mask of category or cost-centre lines
    bool Media = false;
    double SaldoInicial = 0;
    // The engine whose table the form reads; it goes with the form.
    std::unique_ptr<TdtmDadosFluxoCaixa> Motor;

    // Fills both datasets from the engine's table and lays out one column per period.
    void MontarRelatorio();
};

class TRelatorioFluxoCaixa : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioFluxoCaixa(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TRelatorioFluxoCaixa() override;

    QGroupBox *rgbDiscriminacao;
    QRadioButton *rdbCategoria, *rdbCentroDeCusto, *rdbCadastro;
    QListWidget *clbOrigem;
    QCheckBox *cbxDiferenca;
    QGroupBox *grbSituacao;
    QCheckBox *ckbQuitados, *ckbPendentes;
    QGroupBox *rgpSaldo;
    QRadioButton *rdbInformarSaldo, *rdbTodasAsContas, *rdbEscolherContas;
    QLineEdit *edtSaldoInicial;
    QListWidget *clbContas;
    QCheckBox *chkSTicado, *cbxInativas;
    QLineEdit *edtMoeda;
    QComboBox *cbxMoeda;
    QDateEdit *edtDatabase;
    QSpinBox *edtDias, *edtSemanas, *edtMeses, *edtAnos;
    QLabel *lblNivel;
    QSpinBox *edtNivel;
    QCheckBox *chkIncluirNiveisSuperiores, *ckbRatear, *cbxDiasCobranca, *chkSoDiasUteis;
    QCheckBox *chkVencidosAReceber;
    QComboBox *cbxColuna;
    QCheckBox *chkVencidosAPagar, *chkNaoEvoluirVencidosReceber, *chkNaoEvoluirVencidosPagar;
    QCheckBox *chkSaldoPedido;
    QLabel *lblCompetencia;
    QComboBox *edtCompetencia;
    QCheckBox *chkValorOriginal;
    QCheckBox *cbxMedia;
    QDateEdit *edtDataIniMedia, *edtDataFimMedia;

    db::Dataset qryContas{QStringLiteral("qryContas")};
    db::Dataset qryMoedaDescricao{QStringLiteral("qryMoedaDescricao")};
    // The movement template and the parts put into it.
    QString qryBase, qryPedfin, qryDifImpostos, qryMediaBase;

    void PrepararOpcoes() override;
    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override;
    // the filter goes into the engine's statement instead
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    void PassarParametros() override {}
    void PrepararTelaDeVisualizacao() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;

    // The engine's options as the controls give them.
    TOpcoesFluxo Opcoes() const;
    // The template with the chosen parts and swaps written in (the filter not yet).
    QString MontarConsulta() const;
    double CalcularSaldoInicial();
    void cbxInativasClick();
    void MarcarContas(bool marcar);

private:
    bool Habilitado(const QWidget *w) const;
    bool Origem(int i) const;
    TListaRestricao restricao_;
    double saldoInicial_ = 0;
};

void AbrirRelatorioFluxoCaixa(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
