/*
 * Lists the printers and sends reports to one of them, either already prepared or page by page as
 * they are laid out. Both ways get their printer from the same replaceable creator and turn the
 * engine's errors into EErro, so callers handle a single exception type.
 */
#include "Repositorio/reports/Impressao.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/report/Error.h"
#include "platform/report/Printing.h"

#include <QPrinter>
#include <utility>

namespace {

// A local static is built on first use, so a creator can be set from another file's start-up code.
TCriadorDeImpressoraDosRelatorios &criador()
{
    static TCriadorDeImpressoraDosRelatorios c;
    return c;
}

std::unique_ptr<QPrinter> impressoraDasOpcoes(const report::PrintOptions &opcoes)
{
    // A creator receives just the printer's name and must return a printer, since both callers
    // dereference the result.
    return criador() ? criador()(opcoes.printerName) : report::namedPrinter(opcoes);
}

}

TCriadorDeImpressoraDosRelatorios DefinirCriadorDeImpressoraDosRelatorios(TCriadorDeImpressoraDosRelatorios c)
{
    return std::exchange(criador(), std::move(c));
}

QStringList ImpressorasDisponiveis()
{
    return report::printerNames();
}

QString ImpressoraPadrao()
{
    return report::defaultPrinterName();
}

bool ImprimirRelatorioPreparado(const report::PreparedReport &relatorio, const QString &impressora, bool comDialogo)
{
    report::PrintOptions opcoes;
    opcoes.printerName = impressora;
    opcoes.showDialog = comDialogo;
    try {
        const std::unique_ptr<QPrinter> impressoraEscolhida = impressoraDasOpcoes(opcoes);
        return report::printReport(relatorio, *impressoraEscolhida, opcoes);
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

bool ImprimirRelatorioEmFluxo(const std::function<bool(report::PageSink &)> &preparar, const QString &titulo,
                              const QString &impressora, bool comDialogo)
{
    report::PrintOptions opcoes;
    opcoes.printerName = impressora;
    opcoes.showDialog = comDialogo;
    try {
        const std::unique_ptr<QPrinter> impressoraEscolhida = impressoraDasOpcoes(opcoes);
        report::PrintPageWriter escritor(*impressoraEscolhida, titulo, opcoes);
        // finish runs only after `preparar` returned true; a stopped layout returns false without
        // it.
        return preparar(escritor) && escritor.finish();
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}
