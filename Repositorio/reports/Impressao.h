#pragma once
#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

class QPrinter;

namespace report {
class PageSink;
struct PreparedReport;
}

// The printers the report engine can print on, and printing a prepared report on one (empty:
// the default printer), with the print dialog or straight away (all pages, one copy).
// False when the dialog was cancelled.
QStringList ImpressorasDisponiveis();
// The workstation's default printer; empty when it has none.
QString ImpressoraPadrao();
bool ImprimirRelatorioPreparado(const report::PreparedReport &relatorio, const QString &impressora, bool comDialogo);

// The same print, the pages handed to the printer as `preparar` lays them out into the sink
// it is given (false when a hook stopped it); false too when the dialog was cancelled.
bool ImprimirRelatorioEmFluxo(const std::function<bool(report::PageSink &)> &preparar, const QString &titulo,
                              const QString &impressora, bool comDialogo);

// Where the reports' prints go, by the printer's name (empty: the default one): the system's
// printer unless a creator is set. Tests print to a file through it, so a print is read back as
// a PDF is; null gives the system's printers back. Returns the creator it replaces.
using TCriadorDeImpressoraDosRelatorios = std::function<std::unique_ptr<QPrinter>(const QString &impressora)>;
TCriadorDeImpressoraDosRelatorios DefinirCriadorDeImpressoraDosRelatorios(TCriadorDeImpressoraDosRelatorios criador);
