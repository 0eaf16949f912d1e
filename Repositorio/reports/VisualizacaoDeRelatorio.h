#pragma once
#include "Repositorio/reports/FuncFR3_QVR.h"
#include "Repositorio/script/DonoDeDataSets.h"
#include "Repositorio/script/MetodosDoScript.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QToolButton;
namespace report {
class PreviewView;
}

// The data form of a report: its report, the datasets that feed it (the main query Campos,
// published to the report as "frpCampos") and the preview of the prepared pages. Reports
// derive their own, adding queries and a design; the plain one serves generated layouts.
class TVisualizacaoDeRelatorio : public QWidget, public TDonoDeDataSets, public TMetodosDoScript {
    Q_OBJECT
public:
    explicit TVisualizacaoDeRelatorio(QWidget *dono = nullptr);
    ~TVisualizacaoDeRelatorio() override;

    report::Report Relatorio;
    // The program's functions on the report's own table, for as long as the report lives
    // (BibliotecaDeFuncoes).
    std::unique_ptr<TFuncFR3_QVR> FuncoesDoRelatorio = std::make_unique<TFuncFR3_QVR>(Relatorio.functions());
    // PDF files of this report are written as PDF/A-1b.
    bool PdfA = false;
    db::Dataset Campos{QStringLiteral("Campos")};
    // 0 print, 1 export, 2 preview or design (Destino).
    int ModoDeExecucao = 2;
    // The blob field whose model the designer edits through this form (EditarModeloFrp3).
    db::Field *CampoDoModelo = nullptr;

    // The queries a derived data form adds, in component order after Campos.
    QList<db::Dataset *> Consultas;
    // The report's datasets the framework opens and closes: Campos and Consultas whose tag
    // isn't -1 and whose SQL isn't empty.
    virtual QList<db::Dataset *> DataSets();
    // Campos and the Consultas, as the routines reach them.
    QList<db::Dataset *> DataSetsDoScript() override { return QList<db::Dataset *>{&Campos} + Consultas; }
    // The dataset published as "frpCampos".
    db::Dataset *QueryPrincipal() const;

    // The routines' "ObterDataSetMaster", "RenomearDataSetMaster" and "CriarDataSetFilho".
    QList<TMetodo> MetodosDoScript() override;
    // The name report models give the master dataset; FreeReport 2's form has no such name.
    virtual void RenomearDataSetMaster(const QString &nome);
    // A detail dataset on the company connection, published to the report and added to the
    // Consultas: with a master, its parameters follow the master's row; with a statement, its
    // parameters are declared "name=type letter" and it is read-only. Returned closed.
    db::Dataset &CriarDataSetFilho(db::Dataset *mestre, const QString &nome, const QString &sql = {},
                                   const QStringList &parametros = {});

    // The queries published to the report, besides Campos, take the dictionary's masks of their
    // text fields on every open (a code prints as the field shows it); once per dataset.
    void LigarConsultasAoDicionario();

    // Prepares the report; false when a hook stopped it. Engine errors come as EErro. A short
    // report is held in memory; a long one (more than kPaginasNaMemoria pages) goes to a spool
    // in a temporary file, and the preview, its print and its save read it page by page.
    bool Preparar();
    static constexpr int kPaginasNaMemoria = 50;
    // Lays the report out into the sink page by page, holding none: Preparado() stays empty.
    bool PrepararPara(report::PageSink &destino);
    // For a run whose pages go only to a sink: the statements the bands walk, not yet open,
    // of no master and owned by no other dataset, are read forward (db::Dataset::setForwardOnly),
    // so the run holds a window of their rows, not all of them. The data form lives for that
    // run only.
    void LerParaFrente();
    // The report's own pages, shared with it and the preview. Those of a spool are read into
    // memory here, all of them: the roads that need no whole report take Paginas().
    const report::PreparedReport &Preparado() const;
    // The prepared pages as the preview reads them: held or spooled.
    const report::PageSource &Paginas() const { return *paginas_; }
    // Shows the prepared pages in the preview.
    void MostrarPreparado();
    // The zoom items of cbxZoom: "Padrão" page width, "Toda a página", "Duas páginas", then
    // percentages.
    void AplicarZoom(int item);

    // What "Procurar..." asks the operator (tests replace it); an empty answer cancels.
    // Returns the one replaced. "Salvar..." asks through EscolherArquivoDeExportacao.
    using TPergunta = std::function<QString(QWidget *pai)>;
    static TPergunta DefinirPerguntaDoTexto(TPergunta pergunta);

    QToolButton *btnSalvar, *btnImprimir, *btnProcurar, *btnProcurarProxima, *btnEditar;
    QComboBox *cbxZoom;
    report::PreviewView *Preview;

protected:
    // The name a detail dataset is published under.
    virtual QString NomeDoDataSetFilho(const QString &nome) const { return QStringLiteral("frp") + nome; }
    // The layout of Preparar and PrepararPara: the report over its datasets. A form printing
    // parts of its rows on layouts of their own lays them out here, in order, into the sink.
    virtual bool PrepararPaginas(report::PageSink &destino) { return Relatorio.prepare(destino); }
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QList<const db::Dataset *> ligadasAoDicionario_;
    // The sources before the details that follow them, which go first.
    std::vector<std::unique_ptr<db::DataSource>> fontesDosFilhos_;
    std::vector<std::unique_ptr<db::Dataset>> filhos_;
    mutable report::SharedPreparedReport preparado_ = std::make_shared<const report::PreparedReport>();
    std::shared_ptr<const report::PageSource> paginas_ = std::make_shared<report::HeldPages>(preparado_);
};

