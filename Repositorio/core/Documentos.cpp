/*
 * Checks CNPJ and CPF numbers by recomputing their two modulo 11 check digits from the digits to
 * their left, the second sum taking in the first check digit.
 */
#include "Repositorio/core/Documentos.h"

namespace {

bool soDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool todosIguais(QStringView s)
{
    for (QChar c : s)
        if (c != s[0])
            return false;
    return true;
}

int digito(QStringView s, qsizetype i) { return s[i].unicode() - u'0'; }

// 11 - (sum mod 11), or 0 when the remainder is below 2.
int digitoModulo11(int soma)
{
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

}

bool ValidarCNPJ(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() < 14)
        return false;
    const QStringView d = QStringView(t).left(14);
    // Equal digits are refused separately because a row of zeros would pass the sums: 0 mod 11
    // gives check digit 0.
    if (!soDigitos(d) || todosIguais(d))
        return false;
    for (int posicao : {12, 13}) {
        int soma = 0, peso = 2;
        for (int i = posicao - 1; i >= 0; --i) {
            soma += digito(d, i) * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        if (digitoModulo11(soma) != digito(d, posicao))
            return false;
    }
    return true;
}

bool ValidarCPF(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 11 || !soDigitos(t) || todosIguais(t))
        return false;
    for (int posicao : {9, 10}) {
        int soma = 0;
        // Weights fall from posicao + 1 to 2: 111444777 sums to 162, remainder 8, so the first
        // check digit is 3.
        for (int i = 0; i < posicao; ++i)
            soma += digito(t, i) * (posicao + 1 - i);
        if (digitoModulo11(soma) != digito(t, posicao))
            return false;
    }
    return true;
}
