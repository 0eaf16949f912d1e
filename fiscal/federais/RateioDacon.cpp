/*
 * Splits a document's item sum over its cost-centre lines and takes a tax on a share, both through
 * one rounding division.
 */
#include "fiscal/federais/RateioDacon.h"

#include "Repositorio/core/Excecoes.h"

namespace fiscal::federais {

namespace {

// a × b / c to the nearest cent, half away from zero
std::int64_t Proporcao(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // 1000 at 165 gives (330000 + 10000) / 20000 = 17 for an exact 16.5. The 128-bit type keeps
    // the product from overflowing.
    const __int128 x = static_cast<__int128>(a) * b * 2;
    const __int128 d = static_cast<__int128>(c) * 2;
    const __int128 q = (x >= 0) == (d > 0) ? (x + c) / d : (x - c) / d;
    return static_cast<std::int64_t>(q);
}

}

std::vector<std::int64_t> RatearPorCentroDeCusto(std::int64_t soma, const std::vector<std::int64_t> &linhas, qint64 documento)
{
    std::int64_t total = 0;
    for (std::int64_t l : linhas)
        total += l;
    // Lines of 500 and -500 also stop here, before the division by their total.
    if (linhas.empty() || total == 0)
        throw EErro(QString::fromUtf8("O documento %1 não tem rateio por centro de custo com valor: não é possível distribuir os seus itens.")
                        .arg(documento));
    std::vector<std::int64_t> r;
    std::int64_t distribuido = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // 100 over three equal lines gives 33, 33 and, by subtraction, 34.
        const std::int64_t parte = i + 1 == linhas.size() ? soma - distribuido : Proporcao(soma, linhas[i], total);
        distribuido += parte;
        r.push_back(parte);
    }
    return r;
}

std::int64_t TributoDaParte(std::int64_t centavos, int taxaEmCentesimos)
{
    return Proporcao(centavos, taxaEmCentesimos, 10000);
}

}
