/*
 * Describes the export types in one static table and sends a report to the writer of the chosen
 * type. The lookups by type, radio button and file name all read that table. exportReport
 * dispatches a whole prepared report, and its overload without a type takes the type from the file
 * name first. exportPages feeds pages one by one to a page writer where there is one, and
 * otherwise falls back to exportReport with the whole report.
 */
#include "platform/report/Export.h"

#include "platform/report/Error.h"
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"

namespace report {

const std::vector<ExportTypeInfo> &exportTypes()
{
    // The lookups go by each row's type, not its position, except that exportTypeInfo falls back
    // on the last row.
    static const std::vector<ExportTypeInfo> table = {
        {ExportType::Text, "rbtTexto", "Texto", "txt", ".txt", "Texto (*.txt)|*.txt", "txt"},
        {ExportType::Html, "rbtHTML", "HTML", "html", ".html", "HTML (*.html)|*.html", "html"},
        {ExportType::Rtf, "rbtRTF", "Rich Text (Word)", "rtf", ".rtf", "Rich Text (*.rtf)|*.rtf", "rtf"},
        {ExportType::Csv, "rbtExcel", "Excel (CSV)", "csv", ".csv", "Excel (*.csv)|*.csv", "csv"},
        {ExportType::ExcelXml, "rbtExcelXML", "Excel (XML)", "xml", ".xml", "Excel (*.xml)|*.xml", "xml"},
        {ExportType::Jpeg, "rbtJPEG", "Imagem (JPEG)", "jpeg", ".jpeg", "JPEG (*.jpeg)|*.jpeg", "jpg"},
        {ExportType::Pdf, "rbtPDF", "PDF", "pdf", ".pdf", "PDF (*.pdf)|*.pdf", "pdf"},
        {ExportType::Xlsx, "", "Excel (XLSX)", "xlsx", ".xlsx", "Excel (*.xlsx)|*.xlsx", "xlsx"},
    };
    return table;
}

const ExportTypeInfo &exportTypeInfo(ExportType type)
{
    for (const ExportTypeInfo &info : exportTypes())
        if (info.type == type)
            return info;
    // Reached only for a value without a row; the last row, XLSX, is returned so that there is
    // always something to refer to.
    return exportTypes().back();
}

std::optional<ExportType> exportTypeForRadioButton(const QString &objectName)
{
    // The empty test matters: the XLSX row has no radio button, and a control without an object
    // name would otherwise match it.
    for (const ExportTypeInfo &info : exportTypes())
        if (!info.radioButton.isEmpty() && info.radioButton == objectName)
            return info.type;
    return std::nullopt;
}

std::optional<ExportType> exportTypeForFileName(const QString &fileName)
{
    // Only the end of the name counts, so "vendas.pdf.txt" is text and "VENDAS.PDF" is PDF.
    static const ExportType order[] = {ExportType::Text, ExportType::Pdf,      ExportType::Rtf,  ExportType::Html,
                                       ExportType::Csv,  ExportType::ExcelXml, ExportType::Jpeg, ExportType::Xlsx};
    for (ExportType type : order)
        if (fileName.endsWith(exportTypeInfo(type).acceptedExtension, Qt::CaseInsensitive))
            return type;
    return std::nullopt;
}

QString invalidExportExtensionMessage()
{
    return QStringLiteral("Exportação não pode ser realizada porque o arquivo destino contém extensão inválida");
}

QStringList exportReport(const PreparedReport &report, ExportType type, const QString &path, const ExportOptions &options)
{
    switch (type) {
    case ExportType::Text: TextExporter(options.text).exportToFile(report, path); break;
    case ExportType::Html: exportHtml(report, path); break;
    case ExportType::Rtf: exportRtf(report, path); break;
    case ExportType::Csv: exportCsv(report, path, options.csv); break;
    case ExportType::ExcelXml: exportExcelXml(report, path); break;
    // JPEG may write several files, so its own list is returned; the other types break out and
    // answer with the one path.
    case ExportType::Jpeg: return exportJpeg(report, path, options.image);
    case ExportType::Pdf: exportPdf(report, path, options.pdf); break;
    case ExportType::Xlsx: exportXlsx(report, path); break;
    }
    return {path};
}

QStringList exportPages(const PageSource &pages, ExportType type, const QString &path, const ExportOptions &options)
{
    if (type == ExportType::Pdf) {
        // The streamed types share one sequence: the writer is built on the path, replay() hands
        // it the pages, and finish() comes after the last of them. A new streamed type needs all
        // three steps.
        PdfPageWriter writer(path, pages.title(), options.pdf);
        pages.replay(writer);
        writer.finish();
        return {path};
    }
    if (type == ExportType::Text) {
        TextPageWriter writer(path, options.text);
        pages.replay(writer);
        writer.finish();
        return {path};
    }
    if (type == ExportType::Csv) {
        CsvPageWriter writer(path, options.csv);
        pages.replay(writer);
        writer.finish();
        return {path};
    }
    if (type == ExportType::Html) {
        HtmlPageWriter writer(path, pages.title());
        pages.replay(writer);
        writer.finish();
        return {path};
    }
    if (type == ExportType::Jpeg)
        return exportJpeg(pages, path, options.image);
    // RTF, Excel XML and XLSX end up here. The result of wholeReport() is dereferenced at once, so
    // it must not be null.
    return exportReport(*pages.wholeReport(), type, path, options);
}

QStringList exportReport(const PreparedReport &report, const QString &path, const ExportOptions &options)
{
    // The type is settled before any exporter sees the path, so a name such as "a.jpg" raises the
    // error without a file being touched.
    const auto type = exportTypeForFileName(path);
    if (!type)
        throw Error(invalidExportExtensionMessage());
    return exportReport(report, *type, path, options);
}

}
