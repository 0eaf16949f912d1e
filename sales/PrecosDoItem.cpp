/*
 * Turns unit and quote discounts into amounts, percentages and fractions, and decides whether a
 * discount or a gross price is accepted. The functions keep no state between calls and report a
 * refusal as text. Comparisons use the shared tolerance or its helpers, so a rounding residue
 * alone refuses nothing, and each division is guarded by a check that its base is positive.
 */
#include "sales/PrecosDoItem.h"

#include "Repositorio/core/Numeros.h"

#include <cmath>

namespace sales {

double DescontoPorPercentual(double percentual, double valorBruto, bool duasCasas)
{
    // 7.5 % of 33.33 is 2.49975: with two places it is cut to 2.49, not rounded to 2.50.
    const double desconto = percentual * valorBruto * 0.01;
    return duasCasas ? TruncarCasas(desconto, 2) : desconto;
}

QString RecusaDoDescontoDoItem(double valorBruto, double desconto, std::optional<double> maximo, qint64 produto)
{
    if (desconto - valorBruto > ToleranciaValor)
        return QStringLiteral("O desconto deve ser menor que o valor bruto");
    // The check on the gross price also guards the division below.
    if (!ValorPositivo(desconto) || !maximo || !ValorPositivo(valorBruto))
        return {};
    // A discount of 15 on 120 is 12.5 %, refused when the maximum is 10.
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

AbatimentoDoOrcamento AbatimentoPorTexto(const QString &texto, double base, bool porTecla)
{
    AbatimentoDoOrcamento r;
    if (texto.trimmed().isEmpty()) {
        r.Rotulo = QStringLiteral("0%");
        return r;
    }
    const double numero = TextoParaNumero(texto);
    // by the key the text is the percentage; leaving the edit it is the amount
    const double percentual = porTecla ? Arredondar(numero) : (ValorPositivo(base) ? Arredondar(numero / base * 100) : 0.0);
    if (percentual - 100 > ToleranciaValor) {
        r.Abatimento = 0.0;
        r.Rotulo = QStringLiteral("0%");
        r.Erro = QStringLiteral("O abatimento não pode ser maior que o valor dos produtos");
        return r;
    }
    r.Rotulo = QString::number(percentual, 'g', 15).replace(u'.', u',') + u'%';
    // With a base of 200, typing 50 and '%' gives 100; leaving the edit with 50 only labels it
    // "25%" and keeps the amount unset.
    if (porTecla)
        r.Abatimento = Arredondar(numero * base * 0.01);
    return r;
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
