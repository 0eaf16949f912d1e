#pragma once
// "Fluxo de Caixa Agrupável": a cash-flow model applied to the groupable flow's values, one row
// per model line and one column per day, month or year (with the previous period's average and
// the overdue columns), each cell forecast, realised and their difference; the payables by
// supplier under each line, the totals by kind and the running balance from an initial balance.
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Sf/fluxo/RelatorioFluxoAgrupavel.h"
#include "Sf/fluxo/ValoresDoFluxoAgrupavel.h"

#include <map>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace sf {

// One column of the report: its title and the key of its period in every key column it uses.
struct TColunaDoFluxoAgrupavel {
    QString Titulo;
    int Ano = 0, Mes = 0, Dia = 0;
    bool operator==(const TColunaDoFluxoAgrupavel &) const = default;
};
// "Média" (monthly only), "Vencidos a Pagar", one column per period, "Vencidos a Receber".
std::vector<TColunaDoFluxoAgrupavel> ColunasDoFluxoAgrupavel(const OpcoesDoFluxoAgrupavel &o);

struct TLinhaDoModeloFluxo {
    int Id = 0, Ordem = 0;
    QString Titulo, Combinacao, Tipo;
    bool Totalizador = false;
};
// A model's lines in their order.
std::vector<TLinhaDoModeloFluxo> LerLinhasDoModelo(db::Connection &conexao, int modelo);

// Both amounts of a cell, forecast signed as the realised one (expenses negative).
struct TCelulaDoFluxo {
    double Previsto = 0, Realizado = 0;
};
struct TFornecedorDoFluxo {
    int Fornecedor = 0;
    QString Nome;
    QVector<double> Valores;
};
struct TLinhaDoFluxoAgrupavel {
    TLinhaDoModeloFluxo Modelo;
    QVector<TCelulaDoFluxo> Celulas;
    std::vector<TFornecedorDoFluxo> Fornecedores;
};
struct TFluxoAgrupavelLido {
    std::vector<TColunaDoFluxoAgrupavel> Colunas;
    std::vector<TLinhaDoFluxoAgrupavel> Linhas;
    // "Despesa" and "Receita": a kind no counted line has is missing.
    std::map<QString, QVector<TCelulaDoFluxo>> Totais;
    // The average's column, which stays out of the totals and of the balances; -1 when none.
    int ColunaDaMedia = -1;
};

// The model applied to the values, windowless: the lines', the suppliers' and the kinds' tables,
// connection-local ones of the run's own names, dropped with it.
class TFluxoAgrupavel {
public:
    explicit TFluxoAgrupavel(db::Connection *empresa);
    ~TFluxoAgrupavel();
    TFluxoAgrupavel(const TFluxoAgrupavel &) = delete;
    TFluxoAgrupavel &operator=(const TFluxoAgrupavel &) = delete;

    // Gathers the values, then the model's lines item by item; a failure drops every table.
    void Montar(const OpcoesDoFluxoAgrupavel &opcoes, int modelo);
    // The report's rows; with `porFornecedor` the payables of each expense line by supplier
    // whose single value exceeds `valorMinimo`.
    TFluxoAgrupavelLido Ler(bool porFornecedor, double valorMinimo) const;
    // "Fluxo", "FluxoFornecedores", "FluxoTotal", or a values' table.
    QString Tabela(const QString &nome) const;
    // The model's lines of the last run, in their order.
    const std::vector<TLinhaDoModeloFluxo> &Linhas() const { return linhas_; }
    void Largar();

private:
    void Executar(const QString &sql, const QVariantMap &parametros) const;
    db::Connection *empresa_;
    TValoresDoFluxoAgrupavel valores_;
    OpcoesDoFluxoAgrupavel opcoes_;
    std::vector<TLinhaDoModeloFluxo> linhas_;
    std::vector<TColunaDoFluxoAgrupavel> colunas_;
    QString sufixo_;
    std::vector<std::pair<QString, QString>> tabelas_;
};

class TFluxoCaixaAgrupavelVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TFluxoCaixaAgrupavelVisualizacao(QWidget *dono = nullptr);
    ~TFluxoCaixaAgrupavelVisualizacao() override;

    // The printed rows: the model's lines with their suppliers, the totals by kind and the
    // result, the running balance; and the parameters stored layouts read.
    db::Dataset Linhas{QStringLiteral("Linhas")};
    db::Dataset Totais{QStringLiteral("Totais")};
    db::Dataset Evolucao{QStringLiteral("Evolucao")};
    db::Dataset Parametros{QStringLiteral("Parametros")};
    std::unique_ptr<TFluxoAgrupavel> Fluxo;
    double SaldoInicial = 0;
    bool Previsoes = false, Superiores = false;

    void MontarRelatorio(const TFluxoAgrupavelLido &lido);
};

class TFluxoCaixaAgrupavel : public TRelatorioFluxoAgrupavel {
    Q_OBJECT
public:
    explicit TFluxoCaixaAgrupavel(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TFluxoCaixaAgrupavel() override;

    QCheckBox *cbxValoresSuperiores;
    QLineEdit *edtValor;
    QGroupBox *rdbAgrupamento;
    QRadioButton *rdbDiario, *rdbMensal, *rdbAnual;
    QCheckBox *chkVencidosAReceber, *chkVencidosAPagar;
    QCheckBox *cbxMedia;
    QWidget *grbMedia;
    QDateEdit *edtDataIniMedia, *edtDataFimMedia;
    QCheckBox *cbxInativas;

    db::Dataset qryContas{QStringLiteral("qryContas")};

    void PrepararOpcoes() override;
    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;

    // The values' options as the controls give them, the filter and the operator's permitted
    // cost centres as bound conditions.
    OpcoesDoFluxoAgrupavel Opcoes();
    AgrupamentoDoFluxo Agrupamento() const;
    void rdbAgrupamentoClick();
    void cbxInativasClick();
    void MarcarContas(bool marcar);

private:
    double saldoInicial_ = 0;
};

void AbrirFluxoCaixaAgrupavel(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
