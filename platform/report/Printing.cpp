/*
 * Sends prepared pages to a QPrinter, either from a whole report or one by one as a pager makes
 * them. printReport takes the pager's part: it shows the writer the pages to count, then calls
 * begin, page and finish, so both ways share the rules for range, copies and paper. begin()
 * settles the range and the number of passes in Impl, page() paints what falls in the range, and
 * finish() repeats kept pages and closes the job. The functions at the end answer printer names
 * through a replaceable source.
 */
#include "platform/report/Printing.h"

#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageSetup.h"
#include "platform/report/Prepared.h"
#include "platform/ui/Modal.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace report {

// The printer is only referred to and must outlive the writer; title and options are copies. The
// range starts as 1 to 0, so no page falls in it before begin() has set it.
struct PrintPageWriter::Impl {
    QPrinter &printer;
    QString title;
    PrintOptions options;
    QPainter painter;
    int counted = 0;           // pages of the first pass
    bool firstPass = false;
    std::optional<QPageLayout> firstLayout;
    int from = 1, to = 0, copies = 1, passes = 1;
    int seen = 0;              // pages of the final pass
    bool cancelled = false, started = false, empty = false;
    std::vector<PreparedPage> kept; // for the passes a driver can't copy
    double scale = 1;

    Impl(QPrinter &p, const QString &t, const PrintOptions &o) : printer(p), title(t), options(o) {}
    // A run left without finish(), by an exception for example, still ends its painter here.
    ~Impl()
    {
        if (painter.isActive())
            painter.end();
    }

    void paint(const PreparedPage &page)
    {
        // The first layout has to be set before the painter begins, since that starts the
        // document. Later ones are set before newPage(), because a changed layout takes effect on
        // the next page.
        if (!started) {
            printer.setPageLayout(pageLayoutOf(page));
            if (!painter.begin(&printer))
                throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\"")
                                .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
            // Device dots for each report unit.
            scale = printer.resolution() / kUnitsPerInch;
            started = true;
        } else {
            printer.setPageLayout(pageLayoutOf(page));
            printer.newPage();
        }
        try {
            paintPage(painter, page, scale);
        } catch (...) {
            // Aborting comes before end(), which would otherwise close the job normally with a
            // half painted page in it.
            printer.abort();
            painter.end();
            throw;
        }
    }
};

PrintPageWriter::PrintPageWriter(QPrinter &printer, const QString &title, const PrintOptions &options)
    : d_(std::make_unique<Impl>(printer, title, options))
{
}

PrintPageWriter::~PrintPageWriter() = default;

// Several copies alone need no count: begin() then takes the largest int as the last page.
bool PrintPageWriter::wantsFirstPass() const
{
    return d_->options.showDialog || d_->options.fromPage > 0 || d_->options.toPage > 0;
}

void PrintPageWriter::firstPassPage(const PreparedPage &page)
{
    d_->firstPass = true;
    // Page 1 decides the paper the dialog opens with; paint() sets the layout again for each page.
    if (d_->counted++ == 0)
        d_->firstLayout = pageLayoutOf(page);
}

// The argument is ignored, as the count comes from firstPassPage(). False means a cancelled dialog
// only; an empty job answers true and page() then paints nothing.
bool PrintPageWriter::begin(int)
{
    Impl &d = *d_;
    const PrintOptions &options = d.options;
    // Without a first pass the pages are not counted: all of them print, as many as come.
    const bool counted = d.firstPass || wantsFirstPass();
    const int count = counted ? d.counted : std::numeric_limits<int>::max();
    if (counted && count == 0) {
        d.empty = true;
        return true;
    }
    d.from = options.fromPage > 0 ? options.fromPage : 1;
    d.to = options.toPage > 0 ? options.toPage : count;
    d.copies = std::max(1, options.copies);
    d.printer.setFullPage(true);
    d.printer.setDocName(d.title.isEmpty() ? QStringLiteral("Relatório") : d.title);
    if (d.firstLayout)
        d.printer.setPageLayout(*d.firstLayout);
    if (options.showDialog) {
        d.printer.setCopyCount(d.copies);
        const bool range = options.fromPage > 0 || options.toPage > 0;
        d.printer.setFromTo(range ? d.from : 0, range ? d.to : 0);
        QPrintDialog dialog(&d.printer, options.dialogParent);
        dialog.setMinMax(1, count);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        if (ui::runModal(&dialog) != QDialog::Accepted) {
            d.cancelled = true;
            return false;
        }
        // Once accepted, the dialog overrides the options' range: anything but a page range prints
        // from 1 to the last page.
        if (d.printer.printRange() == QPrinter::PageRange && d.printer.fromPage() > 0) {
            d.from = d.printer.fromPage();
            d.to = d.printer.toPage() > 0 ? d.printer.toPage() : count;
        } else {
            d.from = 1;
            d.to = count;
        }
        d.copies = std::max(1, d.printer.copyCount());
    }
    // With 10 pages, a range from 12 becomes 10 to 10, and 5 to 2 becomes 5 to 5.
    d.from = std::clamp(d.from, 1, count);
    d.to = std::clamp(d.to, d.from, count);
    // Drivers that can't make copies themselves get each copy sent again.
    if (d.printer.supportsMultipleCopies()) {
        d.printer.setCopyCount(d.copies);
    } else {
        d.printer.setCopyCount(1);
        d.passes = d.copies;
    }
    return true;
}

// Pages outside the range are counted too, as n is the position in the run, and answer true so
// that the run goes on.
bool PrintPageWriter::page(const PreparedPage &page)
{
    Impl &d = *d_;
    const int n = ++d.seen;
    if (d.empty || n < d.from || n > d.to)
        return true;
    d.paint(page);
    if (d.passes > 1)
        d.kept.push_back(page);
    return true;
}

bool PrintPageWriter::finish()
{
    Impl &d = *d_;
    if (d.cancelled)
        return false;
    // page() made the first pass, so this starts at 1. Pages 1 and 2 in three passes come out as
    // 1, 2, 1, 2, 1, 2.
    for (int pass = 1; pass < d.passes; ++pass)
        for (const PreparedPage &page : d.kept)
            d.paint(page);
    if (d.started)
        d.painter.end();
    return true;
}

bool printReport(const PreparedReport &report, QPrinter &printer, const PrintOptions &options)
{
    // The pages are all here: counted, as the pager's first pass counts them.
    PrintPageWriter writer(printer, report.title, options);
    // Counted even when wantsFirstPass() is false, so the dialog and the clamping have a real last
    // page.
    for (const PreparedPage &page : report.pages)
        writer.firstPassPage(page);
    if (report.pages.empty())
        return true;
    if (!writer.begin(report.pageCount()))
        return false;
    for (const PreparedPage &page : report.pages)
        writer.page(page);
    return writer.finish();
}

std::unique_ptr<QPrinter> namedPrinter(const PrintOptions &options)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!options.printerName.isEmpty()) {
        // Looked up first because setPrinterName() reports no failure of its own.
        if (QPrinterInfo::printerInfo(options.printerName).isNull())
            throw Error(QStringLiteral("Impressora \"%1\" não encontrada").arg(options.printerName));
        printer->setPrinterName(options.printerName);
    }
    return printer;
}

bool printReport(const PreparedReport &report, const PrintOptions &options)
{
    const std::unique_ptr<QPrinter> printer = namedPrinter(options);
    return printReport(report, *printer, options);
}

namespace {

PrinterCatalog systemPrinters()
{
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

PrinterCatalogSource &catalogSource()
{
    // Made on first use, so it is ready even when called while other statics are being set up.
    static PrinterCatalogSource source = systemPrinters;
    return source;
}

}

PrinterCatalogSource setPrinterCatalogSource(PrinterCatalogSource source)
{
    // An empty function is swapped for the system's source, so the stored one can be called
    // without a check.
    return std::exchange(catalogSource(), source ? std::move(source) : PrinterCatalogSource(systemPrinters));
}

QStringList printerNames()
{
    return catalogSource()().names;
}

QString defaultPrinterName()
{
    return catalogSource()().defaultName;
}

}
