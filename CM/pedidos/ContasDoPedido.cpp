/*
 * Computes order amounts without touching the database: item totals, value to pay, percentages and
 * the spreading of a total over parts. Each rescaling rounds the parts one by one and then lets
 * the last absorb the difference, so the parts add up to the total.
 */
#include "CM/pedidos/ContasDoPedido.h"

#include "database/procedures/DocumentosFinanceiros.h"

#include <cmath>
#include <numeric>

namespace cm {

double Arredondar(double valor)
{
    return database::ArredondarDocumento(valor);
}

// Works on the magnitude, so -1.239 cut to two decimals gives -1.23. The small addition matters
// for 0.29: times 100 it is stored just under 29, and a bare floor would give 0.28.
double Truncar(double valor, int casas)
{
    const double escala = std::pow(10.0, casas);
    // the product of two decimals may fall a hair below the value it stands for
    const double x = std::abs(valor) * escala;
    const double r = std::floor(x + 1e-7) / escala;
    return valor < 0 ? -r : r;
}

// Rounding apart can differ from TotaisDosItens: quantity 3 with value 0.111 and IPI 0.111 gives
// 0.33 + 0.33 = 0.66 here, and 0.666 rounded once to 0.67 there.
double TotalDoItem(const LinhaDoPedido &l)
{
    return Arredondar(l.Qtde * l.Valor) + Arredondar(l.Qtde * l.IPI);
}

double TotalDoItemDeServico(const LinhaDoPedido &l)
{
    return Arredondar(l.Qtde * l.Valor);
}

TotaisDoPedido TotaisDosItens(const std::vector<LinhaDoPedido> &linhas, bool servico)
{
    TotaisDoPedido t;
    double desconto = 0;
    for (const LinhaDoPedido &l : linhas) {
        t.Totitens += Arredondar(l.Qtde * (l.Valor + (servico ? 0.0 : l.IPI)));
        desconto += Arredondar(l.Qtde * l.DescontoItem);
    }
    t.Totitens = Arredondar(t.Totitens);
    t.Desconto = Truncar(desconto, 2);
    return t;
}

double ValorAPagar(double totitens, double frete, double desconto, double outros)
{
    return Arredondar(totitens + frete - desconto + outros);
}

// Dots are dropped as thousands separators and the comma becomes the decimal point: "1.234,5%"
// reads 1234.5, and "2,5%" over 200 gives 5.
std::optional<double> LerPercentual(const QString &texto, double base)
{
    QString t = texto.trimmed();
    if (!t.endsWith(u'%'))
        return std::nullopt;
    t.chop(1);
    t = t.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return n * base * 0.01;
}

double IPIDoValor(double aliquota, double valor)
{
    return Truncar(aliquota * valor * 0.01, 6);
}

// Parts 10, 10, 10 brought to 100 become 33.33 each, 99.99 in all, and the last is raised to
// 33.34. Parts that are all zero take the equal split instead.
bool Reescalar(std::vector<double> &partes, double total)
{
    if (partes.empty())
        return false;
    const double soma = std::accumulate(partes.begin(), partes.end(), 0.0);
    if (std::abs(total - soma) < Tolerancia)
        return false;
    double nova = 0;
    for (double &p : partes) {
        p = std::abs(soma) > Tolerancia ? Arredondar(p * total / soma) : Arredondar(total / double(partes.size()));
        nova += p;
    }
    if (std::abs(nova - total) > Tolerancia)
        partes.back() = Arredondar(partes.back() + total - nova);
    return true;
}

// A sum of zero or less returns false with the values untouched. With no other instalments, the
// first one also takes the rounding difference.
bool ReescalarParcelas(double &primeira, std::vector<double> &outras, double total)
{
    const double soma = primeira + std::accumulate(outras.begin(), outras.end(), 0.0);
    if (soma <= Tolerancia)
        return false;
    primeira = Arredondar(primeira * total / soma);
    double nova = primeira;
    for (double &p : outras) {
        p = Arredondar(p * total / soma);
        nova += p;
    }
    if (std::abs(nova - total) > Tolerancia) {
        double &ultima = outras.empty() ? primeira : outras.back();
        ultima = Arredondar(ultima + total - nova);
    }
    return true;
}

}
