/*
 * Works out a commission in two steps: ReducaoDeComissao turns a discount fraction into points,
 * and ComissaoDoItem takes those points off the table's percentage before applying it to the base.
 */
#include "sales/ComissoesDoOrcamento.h"

#include "Repositorio/core/Numeros.h"

#include <algorithm>
#include <cmath>

namespace sales {

double ReducaoDeComissao(double fracao, std::vector<FaixaDeDesconto> faixas)
{
    if (std::fabs(fracao) <= ToleranciaValor)
        return 0;
    // Bands with equal DESCONTO keep the caller's order, so the first one given wins.
    std::stable_sort(faixas.begin(), faixas.end(),
                     [](const FaixaDeDesconto &a, const FaixaDeDesconto &b) { return a.DESCONTO < b.DESCONTO; });
    for (const FaixaDeDesconto &f : faixas)
        if (f.DESCONTO >= fracao)
            return f.DESCOMIS;
    return 0;
}

double ComissaoDoItem(const std::optional<LinhaTabelaComissao> &linha, double reducao, double base)
{
    if (!linha)
        return 0;
    const QString formula = linha->FORMULA.trimmed();
    // COMISSAO 5 with reducao 2 on a base of 1000 gives (5 - 2) * 0.01 * 1000 = 30.
    if (formula == u"000")
        return (linha->COMISSAO - reducao) * 0.01 * base;
    if (formula == u"001")
        return linha->COMISSAO * 0.01 * base;
    return 0;
}

}
