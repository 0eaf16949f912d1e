#pragma once
#include "Repositorio/reports/RelatorioBase.h"

#include <QByteArray>
#include <memory>
#include <optional>

class TVisualizacaoDeRelatorioFrp3;
class TVisualizacaoDeRelatorioFrp4;
namespace db {
class Dataset;
class Field;
}
namespace ui {
class InspectorGrid;
}

// The report options window of the FastReport 3 reports: models stored as "Fr3", the printer
// tab kept out of sight (a report keeps the page of its design), every export asking for its
// file, layout and title band on the report's last page, the title band after the layout.
class TRelatorioFrp3 : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TRelatorioFrp3(QWidget *dono = nullptr, bool inicializar = true,
                            std::unique_ptr<TSolicitante> solicitante = {});
    static const TGeracaoDoRelatorio &GeracaoFrp3();

    TVisualizacaoDeRelatorio *CriarTelaPadrao() override;
    // The page of a report keeps its design here.
    void ConfigurarPagina(report::Page &) override {}
    void DesabilitarDataSets() override {}

protected:
    TRelatorioFrp3(const TGeracaoDoRelatorio &geracao, QWidget *dono, bool inicializar,
                   std::unique_ptr<TSolicitante> solicitante);
};

// The FastReport 4 window: a FastReport 3 window that may be given the model it builds
// from when none is chosen, and whose design road opens the main query too.
class TRelatorioFrp4 : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioFrp4(QWidget *dono = nullptr, bool inicializar = true,
                            std::unique_ptr<TSolicitante> solicitante = {});
    ~TRelatorioFrp4() override;
    static const TGeracaoDoRelatorio &GeracaoFrp4();

    // The report's parameter rows (RELGERParams, not owned; none when null or empty) on a
    // Parâmetros tab, a copy of the caller's model (a null field gives none), then the window's
    // initialisation.
    void InicializarComParametros(db::Dataset *definicoes, const db::Field *campoModelo);
    void Inicializar() override;

    db::Dataset *DefinicoesDeParametros = nullptr;
    // A user's SQL report (RELGER) and its parameter rows, read for the window.
    std::unique_ptr<db::Dataset> qryRelger, qryRelgerParams;
    void CarregarRelatorioDoUsuario(int numero);
    QWidget *pgnParametros;
    ui::InspectorGrid *DataInspector;
    // The lines' values as a comma text of name=value, in line order.
    QString DescricaoDosParametros() const;
    QStringList ParametrosDoRelatorio() override;
    void PassarParametros() override;
    void AbrirDataSets() override;
    void RestaurarEscolhaDoModelo(const QString &chave) override;
    void GuardarEscolhaDoModelo(const QString &chave) override;

    std::optional<QByteArray> ModeloFornecido;
    const QByteArray *ModeloDoChamador() const override { return ModeloFornecido ? &*ModeloFornecido : nullptr; }

    TVisualizacaoDeRelatorio *CriarTelaPadrao() override;
    // The data form's queries of tag 0 reach the report by their names.
    void IncluirDataSets();
    void DesabilitarDataSets() override { IncluirDataSets(); }
    QString ObterDescricaoDoFiltro() override;
};
