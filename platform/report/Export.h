#pragma once
#include "platform/report/FileExports.h"
#include "platform/report/TextExporter.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace report {

struct PreparedReport;
class PageSource;

// The export types of the report options window, in its order, and the workbook.
enum class ExportType { Text, Html, Rtf, Csv, ExcelXml, Jpeg, Pdf, Xlsx };

struct ExportTypeInfo {
    ExportType type;
    QString radioButton;       // "rbtTexto", ...; empty for a type the window doesn't offer
    QString caption;           // "Texto", ...
    QString defaultExtension;  // what the file dialog appends: "txt", ...
    QString acceptedExtension; // what the export accepts: ".txt", ...
    QString dialogFilter;      // "Texto (*.txt)|*.txt", ...
    QString mailSuffix;        // the extension of a file sent by e-mail: "txt", ... ("jpg")
};

const std::vector<ExportTypeInfo> &exportTypes();
const ExportTypeInfo &exportTypeInfo(ExportType type);
std::optional<ExportType> exportTypeForRadioButton(const QString &objectName);

// The type a file name asks for, by its extension without regard to case, tested in the
// order ".txt", ".pdf", ".rtf", ".html", ".csv", ".xml", ".jpeg", then ".xlsx"; nothing
// for any other extension (".jpg" included).
std::optional<ExportType> exportTypeForFileName(const QString &fileName);

// The error of a file name whose extension names no type.
QString invalidExportExtensionMessage();

struct ExportOptions {
    TextExportOptions text;
    CsvOptions csv;
    ImageOptions image;
    PdfOptions pdf;
};

// Writes the report as `type`; returns the files written (several for JPEG pages).
QStringList exportReport(const PreparedReport &report, ExportType type, const QString &path,
                         const ExportOptions &options = {});
// The same, from pages read one at a time: PDF, text, CSV and HTML are written as the pages
// are read, holding one; the other types need the whole report and read it all first.
QStringList exportPages(const PageSource &pages, ExportType type, const QString &path,
                        const ExportOptions &options = {});
// Writes the report as its file name's extension asks; raises Error with
// invalidExportExtensionMessage() and writes nothing for any other extension.
QStringList exportReport(const PreparedReport &report, const QString &path, const ExportOptions &options = {});

}
