#pragma once
#include "platform/report/Prepared.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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

// Prints as printReport does, page by page as the pager makes them (Report::prepare(sink)).
// The dialog and a range need the number of pages, so then a first pass counts them; a
// driver that can't make copies itself gets the pages of the range kept and sent again.
// The run stops when the dialog is cancelled; finish() ends the job (false when cancelled).
class PrintPageWriter : public PageSink {
public:
    PrintPageWriter(QPrinter &printer, const QString &title, const PrintOptions &options = {});
    ~PrintPageWriter() override;
    bool wantsFirstPass() const override;
    void firstPassPage(const PreparedPage &page) override;
    bool begin(int pageCount) override;
    bool page(const PreparedPage &page) override;
    bool finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The printer named in the options, made ready for a PrintPageWriter; raises Error when the
// system has no printer of that name.
std::unique_ptr<QPrinter> namedPrinter(const PrintOptions &options);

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
