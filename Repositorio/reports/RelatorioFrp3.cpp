#include "Repositorio/reports/RelatorioFrp3.h"

#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QTabWidget>

namespace {

using T = TTipoExportacao;

TGeracaoDoRelatorio geracaoFastReport(const char *classe, const char *nome, const QString &jpeg, bool projetoAbre)
{
    return TGeracaoDoRelatorio{
        .Classe = classe,
        .Nome = nome,
        .TipoDoModelo = QStringLiteral("Fr3"),
        .AbaImpressora = false,
        .UltimaPagina = true,
        .TituloAposLeiaute = true,
        .ProjetoAbreConsulta = projetoAbre,
        .ExportaPeloNome = false,
        .ModeloDesabilitaColunas = !projetoAbre,
        .DadosDoLeiaute = QStringLiteral("frpCampos"),
        // Our Excel files are workbooks.
        .TipoDoExcel = T::XLSX,
        .LegendaDoExcel = QStringLiteral("Excel"),
        .LegendaDoJPEG = jpeg,
        .ExcelXML = false,
        .OrdemDaExportacao = {T::Texto, T::HTML, T::RTF, T::XLSX, T::JPEG, T::PDF},
        .OrdemDoAnexo = {T::Texto, T::RTF, T::JPEG, T::XLSX, T::HTML, T::PDF},
        .OrdemDoArquivo = {T::Texto, T::RTF, T::PDF, T::JPEG, T::XLSX, T::HTML},
    };
}

}

const TGeracaoDoRelatorio &TRelatorioFrp3::GeracaoFrp3()
{
    static const TGeracaoDoRelatorio g =
        geracaoFastReport("TRelatorioFrp3", "RelatorioFrp3", QStringLiteral("Imagem (JPEG)"), false);
    return g;
}

const TGeracaoDoRelatorio &TRelatorioFrp4::GeracaoFrp4()
{
    static const TGeracaoDoRelatorio g =
        geracaoFastReport("TRelatorioFrp4", "RelatorioFrp4", QStringLiteral("Gráfico (JPEG)"), true);
    return g;
}

TRelatorioFrp3::TRelatorioFrp3(QWidget *dono, bool inicializar, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(GeracaoFrp3(), dono, inicializar, std::move(solicitante))
{
}

TRelatorioFrp3::TRelatorioFrp3(const TGeracaoDoRelatorio &geracao, QWidget *dono, bool inicializar,
                               std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBase(geracao, dono, inicializar, std::move(solicitante))
{
}

TVisualizacaoDeRelatorio *TRelatorioFrp3::CriarTelaPadrao()
{
    auto *tela = new TVisualizacaoDeRelatorioFrp3(ui::mainWindow());
    tela->PrepararRelatorio();
    return tela;
}

TRelatorioFrp4::TRelatorioFrp4(QWidget *dono, bool inicializar, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(GeracaoFrp4(), dono, inicializar, std::move(solicitante))
{
}

void TRelatorioFrp4::InicializarComParametros(const db::Field *campoModelo)
{
    ModeloFornecido.reset();
    if (campoModelo && !campoModelo->isNull())
        ModeloFornecido = campoModelo->asBytes();
    if (!Campos.sqlText().trimmed().isEmpty() && !Campos.isActive())
        Campos.open();
    TRelatorioBase::Inicializar();
}

void TRelatorioFrp4::Inicializar()
{
    InicializarComParametros(nullptr);
}

TVisualizacaoDeRelatorio *TRelatorioFrp4::CriarTelaPadrao()
{
    // The caller's model is loaded by the build, after "AoCriarRelatorio".
    auto *tela = new TVisualizacaoDeRelatorioFrp4(ui::mainWindow());
    tela->PrepararRelatorio(nullptr);
    return tela;
}

void TRelatorioFrp4::IncluirDataSets()
{
    if (!TelaDeVisualizacao)
        return;
    report::Report &r = TelaDeVisualizacao->Relatorio;
    for (db::Dataset *d : TelaDeVisualizacao->Consultas)
        if (d->tag() == 0 && !d->name().isEmpty() && !r.findDataset(d->name()))
            r.addDataset(d->name(), *d);
}

QString TRelatorioFrp4::ObterDescricaoDoFiltro()
{
    QString filtro = TRelatorioFrp3::ObterDescricaoDoFiltro();
    if (filtro.endsWith(u'\n'))
        filtro.chop(1);
    return filtro;
}
