#pragma once
#include "platform/report/Prepared.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace report {

class PageSource;

struct PreparedReport;

// Each output writes the whole prepared report to `path` and raises Error when the file
// cannot be written or an item cannot be drawn.

struct PdfOptions {
    // Dots per inch of the drawing. At the layout's own 600 the page is drawn without a
    // transform, and the PDF engine writes none for every text.
    int resolution = 600;
    // PDF/A-1b, for archiving: fonts embedded, no transparency.
    bool pdfA1b = false;
};
void exportPdf(const PreparedReport &report, const QString &path, const PdfOptions &options = {});

// The PDF written page by page as the pager makes them (Report::prepare(sink)). The file takes
// its name only at finish(); a run stopped or failed before leaves no file. Raises Error.
class PdfPageWriter : public PageSink {
public:
    PdfPageWriter(const QString &path, const QString &title, const PdfOptions &options = {});
    ~PdfPageWriter() override;
    bool page(const PreparedPage &page) override;
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// One JPEG per page: the first page at `path`, page n (from 2) beside it as
// "<name>_<n>.<extension>". Returns the files written, in page order.
struct ImageOptions {
    int dpi = 96;
    int quality = 90;
};
QStringList exportJpeg(const PreparedReport &report, const QString &path, const ImageOptions &options = {});
// The same from pages read one at a time (a spool), each held while its image is made.
QStringList exportJpeg(const PageSource &pages, const QString &path, const ImageOptions &options = {});
QStringList jpegFileNames(const QString &path, int pageCount);

// Text items as rows (see CellGrid.h), cells separated by ';', a cell quoted only when it
// holds the separator, a quote or a line break; lines end in CR LF; text in Windows-1252
// (what a spreadsheet opens without asking) unless utf8.
struct CsvOptions {
    QString separator = QStringLiteral(";");
    bool utf8 = false;
};
QByteArray csvBytes(const PreparedReport &report, const CsvOptions &options = {});
QByteArray csvPageBytes(const PreparedPage &page, const CsvOptions &options = {});
void exportCsv(const PreparedReport &report, const QString &path, const CsvOptions &options = {});

// UTF-8 HTML: every page a box of its size, every text, line, shape and frame placed
// absolutely in millimetres; pictures and bar codes as embedded PNG images.
QByteArray htmlBytes(const PreparedReport &report);
// The file's head, each page's box and its end, for a writer that goes page by page.
QString htmlHead(const QString &title);
QString htmlPage(const PreparedPage &page);
QString htmlTail();
void exportHtml(const PreparedReport &report, const QString &path);

// RTF: every page a section of its paper size, every text item a positioned frame in twips
// with its font, size, style and colour; lines and shapes left out.
QByteArray rtfBytes(const PreparedReport &report);
void exportRtf(const PreparedReport &report, const QString &path);

// Workbooks: one sheet, rows and columns from the item positions (CellGrid.h); a text
// that shows a number becomes that number with the same number format.
void exportXlsx(const PreparedReport &report, const QString &path);
// The same table as an XML spreadsheet (Excel 2003 XML).
QByteArray excelXmlBytes(const PreparedReport &report);
void exportExcelXml(const PreparedReport &report, const QString &path);

// CSV and HTML written page by page as the pager makes them (Report::prepare(sink)) or a
// spool hands them, of the same bytes as exportCsv and exportHtml. The file takes its name only
// at finish(); a run stopped or failed before leaves no file. Raise Error.
class CsvPageWriter : public PageSink {
public:
    CsvPageWriter(const QString &path, const CsvOptions &options = {});
    ~CsvPageWriter() override;
    bool page(const PreparedPage &page) override;
    bool textOnly() const override { return true; }
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

class HtmlPageWriter : public PageSink {
public:
    HtmlPageWriter(const QString &path, const QString &title);
    ~HtmlPageWriter() override;
    bool page(const PreparedPage &page) override;
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Writes bytes to a file, raising Error with the file's name when it cannot.
void writeExportFile(const QString &path, const QByteArray &bytes);

}
