/*
 * Decides whether a state registration fits the check-digit rule of its state.
 * ConsisteInscricaoEstadual finds the state's function in the regras table, strips the mask into a
 * vector of digit values from 0 to 9 and passes that vector on. A rule must test the length before
 * it calls the sum helpers, which do no bounds check. Nothing is kept between calls except the
 * table, built on first use.
 */
#include "Repositorio/core/InscricaoEstadual.h"

#include <QHash>
#include <initializer_list>
#include <vector>

// Each state's rule as its tax authority publishes it: the lengths, the fixed prefixes and the
// check digits of the number. A registration is read with its mask removed.

namespace {

using Digitos = std::vector<int>;

int somaPonderada(const Digitos &d, std::initializer_list<int> pesos, size_t inicio = 0)
{
    int soma = 0;
    size_t i = inicio;
    for (int p : pesos)
        soma += d[i++] * p;
    return soma;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int somaDecrescente(const Digitos &d, int quantos, size_t inicio = 0)
{
    int soma = 0;
    for (int i = 0; i < quantos; ++i)
        soma += d[inicio + size_t(i)] * (quantos + 1 - i);
    return soma;
}

// 11 - remainder, 0 when the remainder is 0 or 1.
int modulo11(int soma)
{
    // A sum of 102 leaves 3 and gives 8; a sum of 100 leaves 1, where 10 would fit in no digit, so
    // it gives 0.
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// The size is tested before the read, so a number shorter than the prefix gives false. MA and PA
// depend on this, as they test the prefix before the length.
bool comeca(const Digitos &d, std::initializer_list<int> prefixo)
{
    size_t i = 0;
    for (int p : prefixo)
        if (i >= d.size() || d[i++] != p)
            return false;
    return true;
}

int numero(const Digitos &d, size_t de, size_t ate)
{
    int n = 0;
    for (size_t i = de; i < ate; ++i)
        n = n * 10 + d[i];
    return n;
}

// States whose nine digits end in one digit over weights 9..2, 11 - remainder.
bool noveDigitosModulo11(const Digitos &d)
{
    return d.size() == 9 && modulo11(somaDecrescente(d, 8)) == d[8];
}

bool AC(const Digitos &d)
{
    if (d.size() != 13 || !comeca(d, {0, 1}))
        return false;
    // The second sum counts the first check digit too. For 0100000000082, 1 * 3 = 3 gives 8, then
    // 1 * 4 + 8 * 2 = 20 leaves 9 and gives 2.
    return modulo11(somaPonderada(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[11]
        && modulo11(somaPonderada(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[12];
}

bool AL(const Digitos &d)
{
    if (d.size() != 9 || !comeca(d, {2, 4}))
        return false;
    // The third digit is the kind of company: normal, rural producer, substitute, micro-companies.
    if (d[2] != 0 && d[2] != 3 && d[2] != 5 && d[2] != 7 && d[2] != 8)
        return false;
    // Ten times the sum, modulo 11, equals 11 minus the remainder: a sum of 25 gives 250 % 11 = 8,
    // and 11 - 3 = 8. Only a result of 10 has to be turned into 0.
    const int r = somaDecrescente(d, 8) * 10 % 11;
    return (r == 10 ? 0 : r) == d[8];
}

bool AP(const Digitos &d)
{
    if (d.size() != 9 || !comeca(d, {0, 3}))
        return false;
    const int n = numero(d, 0, 8);
    int p = 0, dd = 0;
    // The range of the number picks a constant added to the sum and the digit that replaces 11.
    // For 030000004 the number is 3000000, so p is 5; 5 + 3 * 8 = 29 leaves 7 and gives 4.
    if (n <= 3017000) {
        p = 5;
    } else if (n <= 3019022) {
        p = 9;
        dd = 1;
    }
    int dv = 11 - (p + somaDecrescente(d, 8)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = dd;
    return dv == d[8];
}

bool AM(const Digitos &d)
{
    if (d.size() != 9)
        return false;
    const int soma = somaDecrescente(d, 8);
    // This differs from modulo11 only for a sum of 0: the result is 11, which equals no digit, so
    // eight zeros are refused with any check digit.
    return (soma < 11 ? 11 - soma : modulo11(soma)) == d[8];
}

bool BA(const Digitos &d)
{
    if (d.size() != 8 && d.size() != 9)
        return false;
    const int n = int(d.size()) - 2; // digits before the two check digits
    const int tipo = d[d.size() == 8 ? 0 : 1];
    const bool m10 = !(tipo == 6 || tipo == 7 || tipo == 9);
    auto dv = [m10](int soma) {
        if (m10) {
            const int r = soma % 10;
            return r == 0 ? 0 : 10 - r;
        }
        return modulo11(soma);
    };
    // The second check digit comes first, from the base; the first one then counts it too.
    const int segundo = dv(somaDecrescente(d, n));
    int soma = 0;
    // The base weights move up by one to leave weight 2 for the second check digit. For 10000063,
    // 1 * 7 gives 3, then 1 * 8 + 3 * 2 = 14 gives 6, which stands before the 3.
    for (int i = 0; i < n; ++i)
        soma += d[size_t(i)] * (n + 2 - i);
    soma += segundo * 2;
    return segundo == d[size_t(n) + 1] && dv(soma) == d[size_t(n)];
}

bool DF(const Digitos &d)
{
    if (d.size() != 13 || !comeca(d, {0, 7}))
        return false;
    return modulo11(somaPonderada(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[11]
        && modulo11(somaPonderada(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[12];
}

bool GO(const Digitos &d)
{
    if (d.size() != 9)
        return false;
    const int prefixo = d[0] * 10 + d[1];
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && !(prefixo >= 20 && prefixo <= 29))
        return false;
    const int n = numero(d, 0, 8);
    const int r = somaDecrescente(d, 8) % 11;
    // This one registration was issued with either digit.
    if (n == 11094402)
        return d[8] == 0 || d[8] == 1;
    // For a remainder of 1 this would be 10, so the digit becomes 0, or 1 for numbers within the
    // range below, both ends included.
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = n >= 10103105 && n <= 10119997 ? 1 : 0;
    return dv == d[8];
}

bool MA(const Digitos &d) { return comeca(d, {1, 2}) && noveDigitosModulo11(d); }

bool MT(Digitos d)
{
    if (d.size() < 9 || d.size() > 11)
        return false;
    // Zeros in front bring the number to 11 digits, so the weights line up and the check digit is
    // d[10]. The length test must come first: the unsigned difference would wrap for a longer
    // number.
    d.insert(d.begin(), 11 - d.size(), 0);
    return modulo11(somaPonderada(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[10];
}

bool MS(const Digitos &d)
{
    if (d.size() != 9 || !(comeca(d, {2, 8}) || comeca(d, {5, 0})))
        return false;
    const int r = somaDecrescente(d, 8) % 11;
    const int t = 11 - r;
    return (r == 0 || t > 9 ? 0 : t) == d[8];
}

bool MG(const Digitos &d)
{
    if (d.size() != 13)
        return false;
    // The first digit over the number with a zero after the municipality, weights 1, 2, ...,
    // the digits of each product added up; then up to the next ten.
    Digitos base(d.begin(), d.begin() + 3);
    base.push_back(0);
    base.insert(base.end(), d.begin() + 3, d.begin() + 11);
    int soma = 0;
    for (size_t i = 0; i < base.size(); ++i) {
        const int p = base[i] * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    const int primeiro = (10 - soma % 10) % 10;
    return primeiro == d[11] && modulo11(somaPonderada(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == d[12];
}

bool PA(const Digitos &d) { return comeca(d, {1, 5}) && noveDigitosModulo11(d); }

bool PE(const Digitos &d)
{
    if (d.size() == 9)
        return modulo11(somaDecrescente(d, 7)) == d[7] && modulo11(somaDecrescente(d, 8)) == d[8];
    if (d.size() == 14) {
        // The former registration (CACEPE).
        int dv = 11 - somaPonderada(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // Here 10 becomes 0 and 11 becomes 1, unlike modulo11, which gives 0 for both.
        if (dv > 9)
            dv -= 10;
        return dv == d[13];
    }
    return false;
}

bool PR(const Digitos &d)
{
    return d.size() == 10 && modulo11(somaPonderada(d, {3, 2, 7, 6, 5, 4, 3, 2})) == d[8]
        && modulo11(somaPonderada(d, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == d[9];
}

bool RJ(const Digitos &d)
{
    return d.size() == 8 && modulo11(somaPonderada(d, {2, 7, 6, 5, 4, 3, 2})) == d[7];
}

bool RN(const Digitos &d)
{
    if ((d.size() != 9 && d.size() != 10) || !comeca(d, {2, 0}))
        return false;
    const int n = int(d.size()) - 1;
    const int r = somaDecrescente(d, n) * 10 % 11;
    return (r == 10 ? 0 : r) == d[size_t(n)];
}

bool RO(const Digitos &d)
{
    int dv = 0;
    if (d.size() == 9) // before 2000: municipality, five digits and the check digit
        dv = 11 - somaPonderada(d, {6, 5, 4, 3, 2}, 3) % 11;
    else if (d.size() == 14)
        dv = 11 - somaPonderada(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    else
        return false;
    if (dv > 9)
        dv -= 10;
    return dv == d.back();
}

bool RR(const Digitos &d)
{
    // The remainder itself is the check digit, so it is never 9: 240000001 gives 2 * 1 + 4 * 2 =
    // 10, which leaves 1.
    return d.size() == 9 && comeca(d, {2, 4}) && somaPonderada(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == d[8];
}

bool RS(const Digitos &d)
{
    return d.size() == 10 && modulo11(somaPonderada(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[9];
}

// São Paulo keeps the last digit of the remainder.
int digitoSP(int soma) { return soma % 11 % 10; }

bool SP(const Digitos &d, bool produtorRural)
{
    if (d.size() != 12)
        return false;
    // d[8] checks the first eight digits, and a remainder of 10 counts as 0. For 100000001007 the
    // first sum is 1 and the second is 1 * 3 + 1 * 4 = 7. With `produtorRural` nothing past d[8]
    // is checked.
    if (digitoSP(somaPonderada(d, {1, 3, 4, 5, 6, 7, 8, 10})) != d[8])
        return false;
    return produtorRural || digitoSP(somaPonderada(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == d[11];
}

bool TO(const Digitos &d)
{
    if (d.size() == 9)
        return noveDigitosModulo11(d);
    if (d.size() != 11)
        return false;
    // The former form carries the kind of company in its third and fourth digits, outside the check.
    const int tipo = d[2] * 10 + d[3];
    if (tipo != 1 && tipo != 2 && tipo != 3 && tipo != 99)
        return false;
    // Without those two digits nine remain, the check digit last, so the nine-digit rule applies
    // as it is.
    Digitos base{d[0], d[1]};
    base.insert(base.end(), d.begin() + 4, d.end());
    return noveDigitosModulo11(base);
}

using Regra = bool (*)(const Digitos &);

const QHash<QString, Regra> &regras()
{
    // MT takes its vector by value and SP has a second parameter, so both need a lambda to fit the
    // Regra pointer.
    static const QHash<QString, Regra> r = {
        {QStringLiteral("AC"), AC},
        {QStringLiteral("AL"), AL},
        {QStringLiteral("AM"), AM},
        {QStringLiteral("AP"), AP},
        {QStringLiteral("BA"), BA},
        {QStringLiteral("CE"), noveDigitosModulo11},
        {QStringLiteral("DF"), DF},
        {QStringLiteral("ES"), noveDigitosModulo11},
        {QStringLiteral("GO"), GO},
        {QStringLiteral("MA"), MA},
        {QStringLiteral("MG"), MG},
        {QStringLiteral("MS"), MS},
        {QStringLiteral("MT"), [](const Digitos &d) { return MT(d); }},
        {QStringLiteral("PA"), PA},
        {QStringLiteral("PB"), noveDigitosModulo11},
        {QStringLiteral("PE"), PE},
        {QStringLiteral("PI"), noveDigitosModulo11},
        {QStringLiteral("PR"), PR},
        {QStringLiteral("RJ"), RJ},
        {QStringLiteral("RN"), RN},
        {QStringLiteral("RO"), RO},
        {QStringLiteral("RR"), RR},
        {QStringLiteral("RS"), RS},
        {QStringLiteral("SC"), noveDigitosModulo11},
        {QStringLiteral("SE"), noveDigitosModulo11},
        {QStringLiteral("SP"), [](const Digitos &d) { return SP(d, false); }},
        {QStringLiteral("TO"), TO},
    };
    return r;
}

}

int ConsisteInscricaoEstadual(const QString &inscricao, const QString &uf)
{
    const QString estado = uf.trimmed().toUpper();
    const auto regra = regras().constFind(estado);
    const QString texto = inscricao.trimmed().toUpper();
    // An unknown state is settled before the exemption, so ISENTO with such a state gives 2.
    if (regra == regras().constEnd() || texto.isEmpty())
        return 2;
    if (texto == u"ISENTO")
        return 0;

    Digitos d;
    bool produtorRural = false;
    // A P counts only as the very first character and only for SP; anywhere else it makes the
    // number invalid, as does a digit outside 0 to 9 of another script.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c >= u'0' && c <= u'9')
            d.push_back(c.unicode() - u'0');
        else if (c == u'P' && i == 0 && estado == u"SP")
            produtorRural = true;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return 1;
    }
    if (d.empty())
        return 1;
    // The table's entry for SP passes false, so a number with P has to call the rule directly.
    const bool valido = produtorRural ? SP(d, true) : (*regra)(d);
    return valido ? 0 : 1;
}
