/*
 * Supplies the table of settings that turns the shared report window of TRelatorioBase into this
 * variant; beyond handing that table to the base, the class adds no behaviour.
 */
#include "Repositorio/reports/RelatorioFrp.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

const TGeracaoDoRelatorio &TRelatorioFrp::GeracaoFrp()
{
    using T = TTipoExportacao;
    // Built once, on the first call, and alive until the program ends, so the base can be given a
    // reference to it. The three order lists hold the same seven formats in different sequences.
    static const TGeracaoDoRelatorio g{
        .Classe = "TRelatorioFrp",
        .Nome = "RelatorioFrp",
        .TipoDoModelo = TipoModeloRelatorio,
        .AbaImpressora = true,
        .UltimaPagina = false,
        .TituloAposLeiaute = false,
        .ProjetoAbreConsulta = false,
        .ExportaPeloNome = true,
        .ModeloDesabilitaColunas = false,
        .DadosDoLeiaute = QStringLiteral("Campos"),
        .TipoDoExcel = T::ExcelCSV,
        .LegendaDoExcel = QStringLiteral("Excel (CSV)"),
        .LegendaDoJPEG = QStringLiteral("Imagem (JPEG)"),
        .ExcelXML = true,
        .OrdemDaExportacao = {T::Texto, T::HTML, T::RTF, T::ExcelCSV, T::ExcelXML, T::JPEG, T::PDF},
        .OrdemDoAnexo = {T::Texto, T::RTF, T::JPEG, T::ExcelCSV, T::ExcelXML, T::HTML, T::PDF},
        .OrdemDoArquivo = {T::Texto, T::RTF, T::PDF, T::JPEG, T::ExcelCSV, T::ExcelXML, T::HTML},
    };
    return g;
}

TRelatorioFrp::TRelatorioFrp(QWidget *dono, bool inicializar, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBase(GeracaoFrp(), dono, inicializar, std::move(solicitante))
{
}
