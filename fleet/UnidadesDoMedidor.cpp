/*
 * Keeps the fixed table of meter kinds and answers lookups from it; the first two rows are also
 * read by position, so their order matters.
 */
#include "fleet/UnidadesDoMedidor.h"

namespace {

const TUnidadeDoMedidor kUnidades[] = {
    {"Km", "K", 999999.99, "km", "km"},
    {"Hora", "H", 99999.99, "h", "hora"},
    {"Dias", "D", 9999999, "dias", "dias"},
    {"Sem medidor", "S", std::nullopt, "km", ""},
};

}

std::span<const TUnidadeDoMedidor> UnidadesDoMedidor()
{
    return kUnidades;
}

const TUnidadeDoMedidor &UnidadeDoMedidor(const QString &codigo)
{
    for (const TUnidadeDoMedidor &u : kUnidades)
        if (codigo == QLatin1String(u.codigo))
            return u;
    // An empty or unknown code lands on the first row.
    return kUnidades[0];
}

double CapacidadeDaTroca(const QString &unidadeDasMensagens)
{
    return unidadeDasMensagens == u"km" ? *kUnidades[0].capacidade : *kUnidades[1].capacidade;
}
