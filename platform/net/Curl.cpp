#include "platform/net/Curl.h"

#include <QLibrary>
#include <memory>
#include <mutex>
#include <utility>

namespace net {

namespace {

template <class F> bool resolve(QLibrary &lib, const char *name, F &to)
{
    to = reinterpret_cast<F>(lib.resolve(name));
    return to != nullptr;
}

std::unique_ptr<Curl> load()
{
    static QLibrary lib;
    for (const auto &[name, version] : {std::pair{"curl", 4}, std::pair{"libcurl", -1}}) {
        version < 0 ? lib.setFileName(QLatin1String(name)) : lib.setFileNameAndVersion(QLatin1String(name), version);
        if (lib.load())
            break;
    }
    if (!lib.isLoaded())
        return nullptr;
    auto c = std::make_unique<Curl>();
    const bool all = resolve(lib, "curl_global_init", c->global_init) && resolve(lib, "curl_slist_append", c->slist_append)
                     && resolve(lib, "curl_slist_free_all", c->slist_free_all) && resolve(lib, "curl_easy_init", c->easy_init)
                     && resolve(lib, "curl_easy_cleanup", c->easy_cleanup) && resolve(lib, "curl_easy_reset", c->easy_reset)
                     && resolve(lib, "curl_easy_setopt", c->easy_setopt)
                     && resolve(lib, "curl_easy_perform", c->easy_perform)
                     && resolve(lib, "curl_easy_getinfo", c->easy_getinfo)
                     && resolve(lib, "curl_easy_strerror", c->easy_strerror);
    if (!all || c->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return c;
}

}

const Curl *curl()
{
    static std::once_flag once;
    static std::unique_ptr<Curl> loaded;
    std::call_once(once, [] { loaded = load(); });
    return loaded.get();
}

}
