/*
 * Loads the spreadsheet library at run time and fills a table of function pointers from it. The
 * macro defined ahead of the include keeps the header from redirecting the function names, which
 * are needed plain here as members and symbol names.
 */
#define TESSELA_LIBXLSXWRITER_CARREGADOR
#include "platform/report/LibXlsxWriter.h"

#include "platform/report/Error.h"

#include <QLibrary>
#include <memory>
#include <mutex>

namespace report {

namespace {

std::unique_ptr<LibXlsxWriter> carregar()
{
    static QLibrary biblioteca;
    // Version 4 is tried first; -1 stands for the bare name, with no version asked for.
    for (const auto &[nome, versao] : {std::pair{"xlsxwriter", 4}, std::pair{"xlsxwriter", -1}}) {
        versao < 0 ? biblioteca.setFileName(QLatin1String(nome)) : biblioteca.setFileNameAndVersion(QLatin1String(nome), versao);
        if (biblioteca.load())
            break;
    }
    if (!biblioteca.isLoaded())
        return nullptr;
    auto l = std::make_unique<LibXlsxWriter>();
    bool todas = true;
#define TESSELA_LIBXLSXWRITER_RESOLVER(f) \
    l->f = reinterpret_cast<decltype(l->f)>(biblioteca.resolve(#f)); \
    todas = todas && l->f != nullptr;
    // One symbol that doesn't resolve drops the whole table, so callers never get a null function
    // pointer.
    TESSELA_LIBXLSXWRITER_FUNCOES(TESSELA_LIBXLSXWRITER_RESOLVER)
#undef TESSELA_LIBXLSXWRITER_RESOLVER
    return todas ? std::move(l) : nullptr;
}

}

const LibXlsxWriter &libxlsxwriter()
{
    static std::once_flag uma;
    static std::unique_ptr<LibXlsxWriter> carregada;
    // A failed load returns null without throwing, so it counts as done: later calls throw at once
    // and don't search again.
    std::call_once(uma, [] { carregada = carregar(); });
    if (!carregada)
        throw Error(QStringLiteral("A biblioteca das planilhas (libxlsxwriter) não foi encontrada ou está incompleta; "
                                   "instale-a para exportar para o Excel."));
    return *carregada;
}

}
