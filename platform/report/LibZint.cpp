/*
 * Resolves the bar code library's functions into one table on first use and hands out that same
 * table afterwards. As the macro comes before the include, the names below stay plain instead of
 * leading back into libzint().
 */
#define TESSELA_LIBZINT_CARREGADOR
#include "platform/report/LibZint.h"

#include "platform/report/Error.h"

#include <QLibrary>
#include <memory>
#include <mutex>

namespace report {

namespace {

std::unique_ptr<LibZint> carregarZint()
{
    static QLibrary biblioteca;
    // the name the build linked against first (its soname carries the minor version)
    for (const char *nome : {TESSELA_LIBZINT_NOME, "zint"}) {
        biblioteca.setFileName(QLatin1String(nome));
        if (biblioteca.load())
            break;
    }
    if (!biblioteca.isLoaded())
        return nullptr;
    auto l = std::make_unique<LibZint>();
    bool todas = true;
#define TESSELA_LIBZINT_RESOLVER(f) \
    l->f = reinterpret_cast<decltype(l->f)>(biblioteca.resolve(#f)); \
    todas = todas && l->f != nullptr;
    // Each name is looked up as a symbol and stored in the member of the same name; a single miss
    // makes the result null.
    TESSELA_LIBZINT_FUNCOES(TESSELA_LIBZINT_RESOLVER)
#undef TESSELA_LIBZINT_RESOLVER
    return todas ? std::move(l) : nullptr;
}

}

const LibZint &libzint()
{
    static std::once_flag uma;
    static std::unique_ptr<LibZint> carregada;
    // Threads that arrive together wait here for one load, whose outcome, failure included, is
    // kept for the process.
    std::call_once(uma, [] { carregada = carregarZint(); });
    if (!carregada)
        throw Error(QStringLiteral("A biblioteca dos códigos de barras (libzint) não foi encontrada ou está incompleta; "
                                   "instale-a para desenhar códigos de barras."));
    return *carregada;
}

}
