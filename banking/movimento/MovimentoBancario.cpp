/*
 * Pure calculations on values the caller has already read: the sign and the mark of an entry, and
 * the agreement and redistribution of its categories. There is no shared state, so the functions
 * can be called in any order.
 */
#include "banking/movimento/MovimentoBancario.h"

#include "Repositorio/core/Numeros.h"

#include <cmath>
#include <numeric>

bool EhLancamentoDeDebito(const QString &dc)
{
    const QString d = dc.trimmed().toUpper();
    return d != u"E" && d != u"C";
}

bool EhLancamentoTicado(const QString &ticado)
{
    const QString t = ticado.trimmed().toUpper();
    return t == u"S" || t == u"T" || t == u"V";
}

double ValorComSinal(const QString &dc, double valor)
{
    return EhLancamentoDeDebito(dc) ? -valor : valor;
}

bool CategoriasConferem(const std::vector<double> &categorias, double valor)
{
    if (categorias.empty())
        return true;
    const double soma = std::accumulate(categorias.begin(), categorias.end(), 0.0);
    return std::fabs(soma - valor) <= ToleranciaValor;
}

std::vector<double> RedistribuirClassificacao(const std::vector<double> &categorias, double valor)
{
    std::vector<double> novas = categorias;
    if (novas.empty())
        return novas;
    const double soma = std::accumulate(novas.begin(), novas.end(), 0.0);
    if (std::fabs(valor - soma) < ToleranciaValor)
        return novas;
    const bool proporcional = soma > ToleranciaValor;
    const double fator = proporcional ? valor / soma : 0;
    // The share is also rounded to cents; what the rounding loses is settled below.
    const double parte = Arredondar(valor / double(novas.size()));
    for (double &v : novas)
        v = proporcional ? Arredondar(fator * v) : parte;
    // Categories 30, 30 and 30 for a new value of 100 become 33.33 each; the 0.01 left over makes
    // the last one 33.34.
    const double resto = valor - std::accumulate(novas.begin(), novas.end(), 0.0);
    if (std::fabs(resto) > ToleranciaValor)
        novas.back() += resto;
    return novas;
}
