#pragma once
#include <functional>
#include <QString>
#include <QStringList>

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
