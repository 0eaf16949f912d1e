/*
 * Computes check digits over the digits of a number, with a bank's own rule here or through the
 * shared database routine, keeping nothing between calls.
 */
#include "banking/cobranca/DigitoDoBanco.h"

#include "Repositorio/core/Excecoes.h"
#include "database/procedures/Cobranca.h"

QString CalcularDigitoDoBanco(int banco, const QString &numero)
{
    if (banco != 237)
        return {};
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const QChar c = numero[i];
        // A number with anything but digits has no digit: better told than a wrong one printed.
        if (c < u'0' || c > u'9')
            throw EErro(QStringLiteral("Número para cálculo do dígito inválido: %1").arg(numero));
        soma += (c.unicode() - u'0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    // "19" sums 9*2 + 1*3 = 21, remainder 10, digit 1; "6" sums 12, remainder 1, hence 10 and "P".
    // An empty number sums 0 and gives "0".
    const int resto = soma % 11;
    if (resto == 0)
        return QStringLiteral("0");
    const int digito = 11 - resto;
    return digito == 10 ? QStringLiteral("P") : QString::number(digito);
}

QString CalcularDigitoNossoNumero(const QString &numero)
{
    return database::DigitoNossoNumero(numero);
}
