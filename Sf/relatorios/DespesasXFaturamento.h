#pragma once
// "Fluxo de Caixa - Despesas X Faturamento": expenses by category, month by month, against the
// billing, the receipts and the overdue receivables of the period, with each category's share of
// the billing.
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <QMap>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace sf {

// The report's three modes: settled documents, pending ones, forecasts only.
enum class ModoDespesas { Quitados, Pendentes, Previsoes };

// One mode's six statements as data: the statement, the side it reads, the situation ("" any),
// the column that dates the row and the kinds it leaves out ("" none).
struct TConsultaDoModo {
    const char *Consulta, *Fluxo, *Situacao, *Data, *Excluir;
};
inline constexpr int kConsultasDoModo = 6;
// qryOrigemDespesas, qryDespesas, qryDespesasTotal, qryFaturamento, qryRecebimentos, qryInadimplencia
const TConsultaDoModo &ConsultaDoModo(ModoDespesas modo, int consulta);

// The level length of level n of a category mask (one "X" a digit).
int ComprimentoDoNivel(const QString &mascara, int nivel);
// The calendar months a period touches, whole: 15/01 to 10/03 is January, February and March.
QList<QDate> MesesDoPeriodo(const QDate &de, const QDate &ate);

struct TOpcoesDespesas {
    QDate DataInicial, DataFinal;
    ModoDespesas Modo = ModoDespesas::Quitados;
    int Nivel = 0;
    bool NiveisSuperiores = false;
    double ValorMoeda = 1;
    // The operator's filter: over the branch, place and cost centre it restricts every line;
    // over the category, the expense lines alone. Conditions on the view's columns, their
    // typed values taken out as parameters.
    TCondicaoParametrizada FiltroGeral, FiltroDaCategoria;
};

struct TLinhaDespesas {
    QString Codigo, Descricao;
    QVector<double> Meses;
    double Total = 0, Percentual = 0;
};

struct TDespesasXFaturamento {
    QList<QDate> Meses;
    std::vector<TLinhaDespesas> Categorias;
    TLinhaDespesas Faturamento, Recebimento, Inadimplencia, Totais;
};

TDespesasXFaturamento LerDespesasXFaturamento(db::Connection &conexao, const TOpcoesDespesas &o);

// The chart's slices: each category line's share of the billing, then the rest of the billing
// as "Outras Despesas"; none without billing.
struct TFatiaDoGrafico {
    QString Rotulo;
    double Percentual = 0;
};
std::vector<TFatiaDoGrafico> FatiasDoGrafico(const TDespesasXFaturamento &d);

class TFluxoDespesasXFaturamentoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TFluxoDespesasXFaturamentoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Linhas{QStringLiteral("Linhas")};
    // the chart's slices, one row each: "Rotulo" and "Percentual"
    db::Dataset Fatias{QStringLiteral("Fatias")};
    // for a stored model, the statements' rows in the chosen currency: the months (`Mês`,
    // `Ano`), the categories listed (`contaev`, `descevento`) and the current one's `Valor` per
    // month (`qryDespesas`), and the months' `Valor` of the totals, billing, receipts and defaults
    db::Dataset qryMeses{QStringLiteral("qryMeses")}, qryOrigemDespesas{QStringLiteral("qryOrigemDespesas")},
        qryDespesasTotal{QStringLiteral("qryDespesasTotal")}, qryFaturamento{QStringLiteral("qryFaturamento")},
        qryRecebimentos{QStringLiteral("qryRecebimentos")}, qryInadimplencia{QStringLiteral("qryInadimplencia")};
    // with `grafico`, the band "Despesas em relação ao faturamento" after the lines
    void MontarRelatorio(const TDespesasXFaturamento &d, const QString &mascara, bool grafico = false);
    void PublicarConsultas(const TDespesasXFaturamento &d);
};

class TFluxoDespesasXFaturamento : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TFluxoDespesasXFaturamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataInicial, *edtDataFinal;
    QLineEdit *edtMoeda;
    QComboBox *cbxMoeda;
    db::Dataset qryMoedaDescricao{QStringLiteral("qryMoedaDescricao")};
    QSpinBox *edtNivel;
    QCheckBox *chkIncluirNiveisSuperiores, *cbxExibirGrafico, *cbxPrevisoes;
    QRadioButton *rdbQuitados, *rdbPendentes;

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    TOpcoesDespesas Opcoes() const;
};

void AbrirFluxoDespesasXFaturamento(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
