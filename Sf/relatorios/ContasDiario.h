#pragma once
// "Relatório financeiro diário": the payable or receivable documents and instalments of a period
// one by one, pending by their due date or settled by their settlement date, grouped by day
// with the day's totals.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/DataSource.h"

#include "Repositorio/core/FiltroSQL.h"

#include <QDate>
#include <memory>
#include <span>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;

namespace sf {

struct TOpcoesContasDiario {
    bool Receber = false, Quitadas = false, PorQuitacao = false, PorValor = false;
    // the summary listing: every situation at once, always bounded by the due date, in the
    // order its statement gives
    bool Todas = false, PeloVencimento = false, NaOrdemDaConsulta = false;
    // each line's categories and cost centres read with it
    bool MostrarClassificacao = false;
    QDate DataInicial, DataFinal;
};

// The statement of one side: the table is chosen here, before the operator's filter is put
// at "/*WHERE*/" with its values bound, so a typed value is never rewritten by the switch. A
// document split in instalments is listed by them alone, so its total is not counted twice.
QString SqlDasContasDiario(const TOpcoesContasDiario &o);
// "Contas Resumido"'s statement: the same lines under the listing's own field names (those of
// `CamposDoResumido`), with the bank entry, the supplier's bank data, the authoriser and the
// contract; the operator's filter at "/*WHERE*/" over those names.
QString SqlDoResumido(TOpcoesContasDiario o);
const QStringList &CamposDoResumido();

// The tax documents whose history names the document they were withheld from: their kind, the
// column that links them and the side of that document.
struct THistoricoDeImposto {
    const char *Tipo, *Ligacao, *Lado;
};
std::span<const THistoricoDeImposto> HistoricosDeImpostos();

// The operator's filter: the statement's own fields after its derived table; the cost centre
// and the category (the extra fields) as the side's documents classified so. Values quoted, as
// the filter builds them; empty without any.
QString CondicaoDasContas(const QString &texto, const std::vector<TInfoCampoFiltro> &campos, bool receber);
// The extra fields the filter offers, none with the installation's customisation 17.
QStringList CamposExtrasDasContas();

// A category or cost-centre row of a document, its code as the operator reads it (masked).
struct TClassificacaoDaConta {
    QString Codigo, Descricao;
    double Valor = 0;
};

struct TLinhaContasDiario {
    qint64 Interno = 0;
    QString DocMaster, Situacao, Historico, Nome, Local;
    QDate Dia, Vencimento, Quitacao, Emissao;
    qint64 Cadastro = 0;
    double Parcela = 0, Total = 0, Pago = 0, Acrescimo = 0, Desconto = 0, Outros = 0;
    QString Banco;  // the summary's account of the bank entry, else the document's
    bool EhParcela = false;
    std::vector<TClassificacaoDaConta> Categorias, Centros;
    int Linha = -1; // the statement's row, from 0
};

std::vector<TLinhaContasDiario> LerContasDiario(db::Dataset &consulta, const TOpcoesContasDiario &o);

class TRelatorioContasDiarioVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioContasDiarioVisualizacao(QWidget *dono = nullptr);
    // the printed rows, as text
    db::Dataset Linhas{QStringLiteral("Linhas")};
    // for a stored model: the statement's lines in the printed order, with `DocMaster`,
    // `DataQuit`, `NumeroCad`, `nomecad` and the whole `Historico`; and the current line's cost
    // centres and categories
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    db::DataSource dtsLancamentos{&Lancamentos};
    db::Dataset CentroCusto{QStringLiteral("CentroCusto")}, Categoria{QStringLiteral("Categoria")};
    // day headings, the lines, "Total do dia" and the report's totals, as rows; with
    // `classificacao`, each line's categories and cost centres side by side under it
    void MontarRelatorio(const std::vector<TLinhaContasDiario> &linhas, bool receber, bool porDia = true, bool classificacao = false);
    // `Lancamentos` from the statement the lines were read from, and its two detail datasets
    void PublicarConsulta(db::Dataset &consulta, const std::vector<TLinhaContasDiario> &linhas, bool receber);
};

class TRelatorioContasDiario : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioContasDiario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QRadioButton *rdbPagar, *rdbReceber, *rdbPendentes, *rdbQuitadas, *rdbVencimento, *rdbQuitacao;
    QDateEdit *edtInicioPeriodo, *edtFimPeriodo;
    QCheckBox *cbxMostrarCls, *cbxPorValor;
    QGroupBox *grbOrdem;

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;
    QString ObterDescricaoDoFiltro() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    TOpcoesContasDiario Opcoes() const;

private:
    TListaRestricao restricao_;
};

// "Contas Resumido": the same lines in the order the operator ticks, every situation at once if
// asked, always within the due dates, and the operator's permitted cost centres.
class TRelContasResumido : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelContasResumido(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QRadioButton *rdbPagar, *rdbReceber, *rdbPendentes, *rdbQuitadas, *rdbTodas;
    QDateEdit *edtDataInicial, *edtDataFinal;
    QCheckBox *cbxMostrarCls;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    TOpcoesContasDiario Opcoes() const;

private:
    TListaRestricao restricao_;
};

void AbrirRelatorioContasDiario(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelContasResumido(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
