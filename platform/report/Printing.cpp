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

namespace report {

bool printReport(const PreparedReport &report, QPrinter &printer, const PrintOptions &options)
{
    const int count = report.pageCount();
    if (count == 0)
        return true;
    int from = options.fromPage > 0 ? options.fromPage : 1;
    int to = options.toPage > 0 ? options.toPage : count;
    int copies = std::max(1, options.copies);
    printer.setFullPage(true);
    printer.setDocName(report.title.isEmpty() ? QStringLiteral("Relatório") : report.title);
    printer.setPageLayout(pageLayoutOf(report.pages.front()));
    if (options.showDialog) {
        printer.setCopyCount(copies);
        printer.setFromTo(options.fromPage > 0 || options.toPage > 0 ? from : 0, options.fromPage > 0 || options.toPage > 0 ? to : 0);
        QPrintDialog dialog(&printer, options.dialogParent);
        dialog.setMinMax(1, count);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        if (ui::runModal(&dialog) != QDialog::Accepted)
            return false;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            from = printer.fromPage();
            to = printer.toPage() > 0 ? printer.toPage() : count;
        } else {
            from = 1;
            to = count;
        }
        copies = std::max(1, printer.copyCount());
    }
    from = std::clamp(from, 1, count);
    to = std::clamp(to, from, count);

    // Drivers that can't make copies themselves get each copy sent again.
    int passes = 1;
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
    } else {
        printer.setCopyCount(1);
        passes = copies;
    }
    printer.setPageLayout(pageLayoutOf(report.pages[size_t(from - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\"")
                        .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
    const double scale = printer.resolution() / kUnitsPerInch;
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (int p = from; p <= to; ++p) {
            const PreparedPage &page = report.pages[size_t(p - 1)];
            if (!first) {
                printer.setPageLayout(pageLayoutOf(page));
                printer.newPage();
            }
            first = false;
            try {
                paintPage(painter, page, scale);
            } catch (...) {
                printer.abort();
                painter.end();
                throw;
            }
        }
    }
    painter.end();
    return true;
}

bool printReport(const PreparedReport &report, const PrintOptions &options)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!options.printerName.isEmpty()) {
        if (QPrinterInfo::printerInfo(options.printerName).isNull())
            throw Error(QStringLiteral("Impressora \"%1\" não encontrada").arg(options.printerName));
        printer.setPrinterName(options.printerName);
    }
    return printReport(report, printer, options);
}

namespace {

PrinterCatalog systemPrinters()
{
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

PrinterCatalogSource &catalogSource()
{
    static PrinterCatalogSource source = systemPrinters;
    return source;
}

}

PrinterCatalogSource setPrinterCatalogSource(PrinterCatalogSource source)
{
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
