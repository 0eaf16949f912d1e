#pragma once
#include <QString>
#include <QStringList>

namespace report {
struct PreparedReport;
}

// The printers the report engine can print on, and printing a prepared report on one (empty:
// the default printer), with the print dialog or straight away (all pages, one copy).
// False when the dialog was cancelled.
QStringList ImpressorasDisponiveis();
// The workstation's default printer; empty when it has none.
QString ImpressoraPadrao();
bool ImprimirRelatorioPreparado(const report::PreparedReport &relatorio, const QString &impressora, bool comDialogo);
