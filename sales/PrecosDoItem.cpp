#include "sales/PrecosDoItem.h"

#include "Repositorio/core/Numeros.h"

#include <cmath>

namespace sales {

double DescontoPorPercentual(double percentual, double valorBruto, bool duasCasas)
{
    const double desconto = percentual * valorBruto * 0.01;
    return duasCasas ? TruncarCasas(desconto, 2) : desconto;
}

QString RecusaDoDescontoDoItem(double valorBruto, double desconto, std::optional<double> maximo, qint64 produto)
{
    if (desconto - valorBruto > ToleranciaValor)
        return QStringLiteral("O desconto deve ser menor que o valor bruto");
    if (!ValorPositivo(desconto) || !maximo || !ValorPositivo(valorBruto))
        return {};
    const double percentual = desconto / valorBruto * 100;
    if (std::fabs(percentual) - std::fabs(*maximo) > ToleranciaValor)
        return QStringLiteral("Percentual máximo de desconto permitido para o produto %1 é de %2%")
            .arg(produto)
            .arg(QString::number(*maximo, 'g', 15).replace(u'.', u','));
    return {};
}

QString PercentualDoDesconto(double valor, double base, int casas)
{
    if (!ValorPositivo(base))
        return {};
    return QString::number(ArredondarCasas(valor / base * 100, casas), 'g', 15).replace(u'.', u',') + u'%';
}

double FracaoDeDesconto(double desconto, double valorLancamento)
{
    return ValorPositivo(valorLancamento) ? desconto / valorLancamento : 0;
}

bool PrecoBrutoAceito(double valorBruto, std::optional<double> gravado, double doProcedimento)
{
    if (gravado && ValoresIguais(valorBruto, *gravado))
        return true;
    return ValoresIguais(valorBruto, doProcedimento);
}

}
