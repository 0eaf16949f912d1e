/*
 * Weights the digits from the last to the first, rejecting a non-digit on the way; a sum of 25
 * leaves 3 and gives 8.
 */
#include "tributos/DigitoNFe.h"

int CalculaDigitoNFe(QStringView chave43)
{
    if (chave43.size() != 43)
        return -1;
    int soma = 0, peso = 2;
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        const QChar c = chave43[i];
        if (c < u'0' || c > u'9')
            return -1;
        soma += (c.unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}
