#include "platform/report/CellGrid.h"
#include "platform/report/FileExports.h"
#include "platform/report/Prepared.h"

#include <QStringEncoder>

namespace report {

namespace {

QString csvCell(const QString &text, const QString &separator)
{
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

}

QByteArray csvPageBytes(const PreparedPage &page, const CsvOptions &options)
{
    QString out;
    for (const GridRow &row : gridRowsOf(page, 0)) {
        QStringList cells;
        for (const PreparedItem *item : row.items)
            cells << csvCell(item->text(), options.separator);
        out += cells.join(options.separator) + QStringLiteral("\r\n");
    }
    if (options.utf8)
        return out.toUtf8();
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(out);
    return bytes;
}

QByteArray csvBytes(const PreparedReport &report, const CsvOptions &options)
{
    // A row never spans two pages.
    QByteArray bytes;
    for (const PreparedPage &page : report.pages)
        bytes += csvPageBytes(page, options);
    return bytes;
}

void exportCsv(const PreparedReport &report, const QString &path, const CsvOptions &options)
{
    writeExportFile(path, csvBytes(report, options));
}

QByteArray excelXmlBytes(const PreparedReport &report)
{
    const std::vector<GridRow> rows = gridRows(report);
    const std::vector<double> columns = gridColumns(rows);
    QString styles, table;
    QStringList formats; // one style per number format, named n0, n1, ...
    for (const GridRow &row : rows) {
        table += QStringLiteral("<Row>");
        int next = 0;
        for (const auto &[column, item] : gridCells(row, columns)) {
            table += QStringLiteral("<Cell");
            if (column != next)
                table += QStringLiteral(" ss:Index=\"%1\"").arg(column + 1);
            const QString text = item->text();
            if (auto number = parseDisplayedNumber(text)) {
                const QString format = numberFormatFor(*number);
                qsizetype style = formats.indexOf(format);
                if (style < 0) {
                    style = formats.size();
                    formats << format;
                }
                table += QStringLiteral(" ss:StyleID=\"n%1\"><Data ss:Type=\"Number\">%2</Data></Cell>")
                             .arg(style)
                             .arg(QString::number(number->value, 'g', 15));
            } else {
                table += QStringLiteral("><Data ss:Type=\"String\">%1</Data></Cell>").arg(xmlEscaped(text));
            }
            next = column + 1;
        }
        table += QStringLiteral("</Row>\n");
    }
    for (qsizetype i = 0; i < formats.size(); ++i)
        styles += QStringLiteral("<Style ss:ID=\"n%1\"><NumberFormat ss:Format=\"%2\"/></Style>\n")
                      .arg(i)
                      .arg(xmlEscaped(formats[i]));
    const QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<?mso-application progid=\"Excel.Sheet\"?>\n"
                                       "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                       "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                                       "<Styles>\n%1</Styles>\n"
                                       "<Worksheet ss:Name=\"%2\">\n<Table>\n%3</Table>\n</Worksheet>\n"
                                       "</Workbook>\n")
                            .arg(styles, xmlEscaped(sheetNameFor(report.title)), table);
    return out.toUtf8();
}

void exportExcelXml(const PreparedReport &report, const QString &path)
{
    writeExportFile(path, excelXmlBytes(report));
}

}
