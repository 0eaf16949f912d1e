#define TESSELA_LIBCRYPTO_CARREGADOR
#include "platform/db/LibCrypto.h"

#include "platform/db/Error.h"

#include <QLibrary>
#include <memory>
#include <mutex>

namespace db {

namespace {

std::unique_ptr<LibCrypto> carregar()
{
    static QLibrary biblioteca;
    for (const auto &[nome, versao] : {std::pair{"crypto", OPENSSL_VERSION_MAJOR}, std::pair{"crypto", -1}}) {
        versao < 0 ? biblioteca.setFileName(QLatin1String(nome)) : biblioteca.setFileNameAndVersion(QLatin1String(nome), versao);
        if (biblioteca.load())
            break;
    }
    if (!biblioteca.isLoaded())
        return nullptr;
    auto l = std::make_unique<LibCrypto>();
    bool todas = true;
#define TESSELA_LIBCRYPTO_RESOLVER(f) \
    l->f = reinterpret_cast<decltype(l->f)>(biblioteca.resolve(#f)); \
    todas = todas && l->f != nullptr;
    TESSELA_LIBCRYPTO_FUNCOES(TESSELA_LIBCRYPTO_RESOLVER)
#undef TESSELA_LIBCRYPTO_RESOLVER
    return todas ? std::move(l) : nullptr;
}

}

const LibCrypto &libcrypto()
{
    static std::once_flag uma;
    static std::unique_ptr<LibCrypto> carregada;
    std::call_once(uma, [] { carregada = carregar(); });
    if (!carregada)
        throw Error(QStringLiteral("A biblioteca de criptografia (libcrypto do OpenSSL) não foi encontrada ou está "
                                   "incompleta; instale-a para conectar e guardar senhas."));
    return *carregada;
}

}
