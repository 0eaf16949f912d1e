#define TESSELA_LIBPQ_CARREGADOR
#include "platform/db/LibPq_p.h"

#include "platform/db/Error.h"

#include <QLibrary>
#include <atomic>
#include <memory>
#include <mutex>

namespace db::postgres {

namespace {

std::unique_ptr<LibPq> carregar()
{
    static QLibrary biblioteca;
    for (const auto &[nome, versao] : {std::pair{"pq", 5}, std::pair{"libpq", -1}}) {
        versao < 0 ? biblioteca.setFileName(QLatin1String(nome)) : biblioteca.setFileNameAndVersion(QLatin1String(nome), versao);
        if (biblioteca.load())
            break;
    }
    if (!biblioteca.isLoaded())
        return nullptr;
    auto l = std::make_unique<LibPq>();
    bool todas = true;
#define TESSELA_LIBPQ_RESOLVER(f) \
    l->f = reinterpret_cast<decltype(l->f)>(biblioteca.resolve(#f)); \
    todas = todas && l->f != nullptr;
    TESSELA_LIBPQ_FUNCOES(TESSELA_LIBPQ_RESOLVER)
#undef TESSELA_LIBPQ_RESOLVER
    return todas ? std::move(l) : nullptr;
}

}

const LibPq &libpq()
{
    // every value of a result is read through here: once loaded, one load and no lock
    static std::atomic<const LibPq *> pronta{nullptr};
    if (const LibPq *l = pronta.load(std::memory_order_acquire))
        return *l;
    static std::once_flag uma;
    static std::unique_ptr<LibPq> carregada;
    std::call_once(uma, [] { carregada = carregar(); });
    if (carregada)
        pronta.store(carregada.get(), std::memory_order_release);
    if (!carregada)
        throw Error(QStringLiteral("A biblioteca do PostgreSQL (libpq) não foi encontrada ou está incompleta; "
                                   "instale-a para conectar a um servidor PostgreSQL."));
    return *carregada;
}

}
