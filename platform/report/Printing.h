#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace report {

struct PreparedReport;

struct PrintOptions {
    QString printerName;     // empty: the system's default printer
    int copies = 1;
    int fromPage = 0;        // first and last page to print, from 1; 0: from the first / to the last
    int toPage = 0;
    bool showDialog = false; // the print dialog, run through ui::runModal
    QWidget *dialogParent = nullptr;
};

// Prints on `printer` (its printer or output file already chosen), each page on paper of
// its own size and orientation, the sheet's corner at the paper's. The options' copies
// and range win over the printer's unless the dialog is shown, which starts from them.
// Returns false when the dialog is cancelled; raises Error when printing cannot start.
bool printReport(const PreparedReport &report, QPrinter &printer, const PrintOptions &options = {});

// Prints on the printer named in the options.
bool printReport(const PreparedReport &report, const PrintOptions &options = {});

// The printers the system offers and the workstation's default one (empty when there is
// none). Tests put a catalogue of their own in place of the system's; null restores it.
struct PrinterCatalog {
    QStringList names;
    QString defaultName;
};
using PrinterCatalogSource = std::function<PrinterCatalog()>;
PrinterCatalogSource setPrinterCatalogSource(PrinterCatalogSource source);

QStringList printerNames();
QString defaultPrinterName();

}
