#pragma once
// The financial listings printed row by row through the framework's generated layout: the
// forecasts, the receivable and payable documents, the faturas with their origins and billing
// documents, the overdue items, the cancelled documents and the discounted titles. Each
// statement is built here from its options (testable apart from its window); the windows put
// the operator's filter at "/*WHERE*/" and his permitted cost centres at "/*RESTRICAO*/".
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "mainwindow/servicos/MDConsultas.h"

#include "platform/report/Page.h"

#include <QDate>
#include <initializer_list>
#include <QStringList>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
namespace db {
class Dataset;
}

namespace sf {

// Periods: a row at any hour of the final day counts, midnight of the day after does not; an
// empty date leaves its bound out. Bound as :DATAINI and :DATAFIM.
struct TPeriodoDaListagem {
    QDate De, Ate;
};
void PassarPeriodo(db::Dataset &consulta, const TPeriodoDaListagem &p);

// "Relatorio de previsões": the side's forecasts due in the period, one row per cost-centre
// row with its category, planned, realised and still available.
QString SqlDasPrevisoes(bool receber, const TPeriodoDaListagem &vencimento);

// "Contas a Receber Listagem" / "Contas a Pagar: Listagem": the documents with their person;
// receivables of the financial kinds unless every module's are asked for, payables always of
// the financial kinds.
QString SqlDaListagemDeDocumentos(bool receber, bool todosOsModulos);
// The document's details by :NUMINT, by their dataset names: its instalments with its own row
// last, the ISS per rate, its accounting lines, categories, cost centres and items.
std::vector<std::pair<QString, QString>> DetalhesDaListagemDeDocumentos(bool receber);
// The company heading of the listing, its dataset "Empresa".
QString SqlDaEmpresaDaListagem();
// The chart of accounts' mask the accounting lines' `Conta` prints in.
QString MascaraDasContas();

// The faturas of a side, one row each; by :FATURA, the documents that went into one
// ("Origens": its documents and instalments carrying its number) and those it produced
// ("Destinos").
QString SqlDasFaturas(bool receber);
std::vector<std::pair<QString, QString>> DetalhesDasFaturas(bool receber);

// "Relatório de atrasos": the side's open items due in the period and before today, not
// forecasts, none of 0, the most overdue first; `Atraso` in calendar days.
QString SqlDosAtrasos(bool receber, const TPeriodoDaListagem &vencimento);

// The detailed cancelled receivables: the kinds offered and the document type each chooses
// ("Todos" none), then the statement of a kind and a cancellation period.
struct TTipoDeCancelado {
    const char *Legenda, *Tipo;
};
std::span<const TTipoDeCancelado> TiposDeCancelados();
QString SqlDosCancelados(int tipo, const TPeriodoDaListagem &cancelamento);
void PassarTipoDeCancelado(db::Dataset &consulta, int tipo);
// The simple listing of one side's cancelled documents.
QString SqlDosCanceladosSimples(bool receber);

// "Relatório de títulos descontados": the receivables whose discount was paid in the period,
// with its reversals and how each was received or written off.
QString SqlDosTitulosDescontados(const TPeriodoDaListagem &desconto);

// A listing's field list: its statement, the markers emptied, of no row, on the company connection.
void AbrirCamposSemLinhas(db::Dataset &campos, QString sql, const TPeriodoDaListagem &periodo);
// A period group on the options tab, its two dates kept with the window's options.
void CriarPeriodoNaJanela(TRelatorioBase &janela, const QString &titulo, const char *de, const char *ate, QDateEdit *&inicio, QDateEdit *&fim,
                          const QString &nomeDoInicio, const QString &nomeDoFim);

// The options window these listings share: its data form the framework's plain one under the
// report's own name and caption, the statement built from the options when it is prepared.
class TListagemFinanceira : public TRelatorioFrp {
    Q_OBJECT
public:
    TListagemFinanceira(const char *classe, QWidget *dono, std::unique_ptr<TSolicitante> solicitante);

    TVisualizacaoDeRelatorio *CriarTelaPadrao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    void AplicarOrdem() override {}
    QString ObterDescricaoDoFiltro() override;

    // The statement of the options now chosen.
    virtual QString Consulta() const = 0;
    // the statement whose columns the filter offers
    virtual QString ConsultaDosCampos() const { return Consulta(); }
    virtual TPeriodoDaListagem Periodo() const { return {}; }
    // The table whose cost-centre rows bound a restricted operator; none when empty.
    virtual QString TabelaDaRestricao() const { return {}; }
    // What "/*RESTRICAO*/" becomes for the operator's condition on CONTACC.
    virtual QString CondicaoDaRestricao(const QString &condicao) const;
    // The statement's own parameters besides the period.
    virtual void PassarOutros(db::Dataset &) {}

protected:
    // The field list: the statement of the default options, of no row.
    void IniciarCampos(const QStringList &somas);
    QRadioButton *CriarLados(const QString &nome, const QString &pagar, const QString &receber, QRadioButton *&rdbReceber);
    void CriarPeriodo(const QString &titulo, const char *de, const char *ate, QDateEdit *&inicio, QDateEdit *&fim, const QString &nomeDoInicio,
                      const QString &nomeDoFim);

private:
    const char *classe_;
    TListaRestricao restricao_;
    TRestricaoSQL restricaoSql_;
};

// A listing's own layout: its column titles on every page (under the captions of their column
// groups, when they have any), a line per row, the summed columns' totals at the end after
// `rotuloDoTotal`; `titulo` heads the page in place of the report's caption.
struct TColunaDaListagem {
    const char *Titulo;
    QString Expressao;
    double Largura;
    bool Somada = false;
    QString Soma; // the field summed
    bool Direita = false;
    const char *Grupo = nullptr; // the caption over this column and its neighbours of the same group
    QString TituloDaLinha;      // an expression for the title, when the titles print in a group's block
    // A condition on the row (an expression): while false the column's cell and title print
    // empty, so two sets of columns may share one stretch, each for its own rows.
    QString Quando;
    double X = -1; // where the column starts; -1 after the one before
};
// A heading printed whenever the field changes, indented; with `Titulos` the column titles print
// under it, in each block, instead of on the page.
struct TGrupoDaListagem {
    const char *Campo;
    QString Texto;
    double Recuo = 0;
    bool Titulos = false;
    int Linhas = 1; // a long heading wraps onto this many lines
};
// That layout on any data form, which takes the report's name and caption.
void MontarListagem(TVisualizacaoDeRelatorio &tela, const char *classe, std::span<const TColunaDaListagem> colunas, const QString &rotuloDoTotal,
                    report::Orientation orientacao, std::span<const TGrupoDaListagem> grupos = {}, const QString &titulo = {});
class TVisualizacaoDaListagem : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TVisualizacaoDaListagem(const char *classe, std::initializer_list<TColunaDaListagem> colunas, const QString &rotuloDoTotal,
                            report::Orientation orientacao, QWidget *dono = nullptr, std::initializer_list<TGrupoDaListagem> grupos = {},
                            const QString &titulo = {});
};

// The forecasts' own layout: a group per cost centre and, inside, per category, each with the
// sums of the planned, realised and available amounts; the report's totals at the end.
class TRelatorioDePrevisoesVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDePrevisoesVisualizacao(QWidget *dono = nullptr);
};

class TRelatorioDePrevisoes : public TListagemFinanceira {
    Q_OBJECT
public:
    explicit TRelatorioDePrevisoes(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    QRadioButton *rdbPagar, *rdbReceber;
    QDateEdit *edtDataIni, *edtDataFim;
    QString Consulta() const override;
    TPeriodoDaListagem Periodo() const override;
    QString DescricaoDasOpcoes() override;
};

// One block per document with its person, then its instalments, classification and items.
class TListagemDeDocumentosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemDeDocumentosVisualizacao(bool receber, QWidget *dono = nullptr);
};

class TListagemDeDocumentos : public TListagemFinanceira {
    Q_OBJECT
public:
    TListagemDeDocumentos(bool receber, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    const bool Receber;
    QCheckBox *cbxTipo;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    QString Consulta() const override;
    QString TabelaDaRestricao() const override { return Receber ? QStringLiteral("DOCRECCC") : QStringLiteral("DOCPAGCC"); }
};

// One block per fatura, then its origins and the documents it produced.
class TRelatorioFaturasVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioFaturasVisualizacao(bool receber, QWidget *dono = nullptr);
};

class TRelatorioFaturas : public TListagemFinanceira {
    Q_OBJECT
public:
    TRelatorioFaturas(bool receber, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    const bool Receber;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    QString Consulta() const override { return SqlDasFaturas(Receber); }
};

class TRelatorioDeAtrasos : public TListagemFinanceira {
    Q_OBJECT
public:
    explicit TRelatorioDeAtrasos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QRadioButton *rdbPagar, *rdbReceber;
    QDateEdit *edtDataIni, *edtDataFim;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    QString Consulta() const override;
    TPeriodoDaListagem Periodo() const override;
    QString TabelaDaRestricao() const override;
    QString CondicaoDaRestricao(const QString &condicao) const override;
};

class TRelatorioDocumentosCancelados : public TListagemFinanceira {
    Q_OBJECT
public:
    explicit TRelatorioDocumentosCancelados(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QComboBox *edtTipo;
    QDateEdit *edtDataInicial, *edtDataFinal;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    QString Consulta() const override;
    TPeriodoDaListagem Periodo() const override;
    void PassarOutros(db::Dataset &consulta) override;
};

class TRelatorioDocsCancelados : public TListagemFinanceira {
    Q_OBJECT
public:
    TRelatorioDocsCancelados(bool receber, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    const bool Receber;
    QString Consulta() const override { return SqlDosCanceladosSimples(Receber); }
};

// "Relatório de títulos descontados" on the FastReport 4 pair: its main query is the report's "SQL".
class TRelatorioTitulosEstornadosVisualizacao : public TVisualizacaoDeRelatorioFrp4 {
    Q_OBJECT
public:
    explicit TRelatorioTitulosEstornadosVisualizacao(QWidget *dono = nullptr);
};

class TRelatorioTitulosEstornados : public TRelatorioFrp4 {
    Q_OBJECT
public:
    explicit TRelatorioTitulosEstornados(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtDataInicial, *edtDataFinal;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    void AplicarOrdem() override {}
    // its own layout when no model is chosen
    void AoMontarSemModelo() override {}
    QString Consulta() const;
    TPeriodoDaListagem Periodo() const;
    QString DescricaoDasOpcoes() override;
};

void AbrirRelatorioDePrevisoes(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemContasAReceber(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemContasAPagar(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioFaturasReceber(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioFaturasPagar(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDeAtrasos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDocumentosCancelados(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDocsCancelados(bool receber, std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioTitulosEstornados(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
