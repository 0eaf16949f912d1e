/*
 * Holds an amount as an integer mantissa and a count of decimal places, so 12.34 is 1234 at scale
 * 2, and computes on integers. The De* factories bring text, doubles and column values into that
 * form; sums, differences and comparisons first align both sides to the larger scale, and text
 * output and division round through Arredondado. Validity travels through arithmetic, but neither
 * comparisons nor text output look at it, so a caller that cares must ask Valido.
 */
#include "nfe/xml/Decimal.h"

#include <charconv>

#include <QLocale>
#include <cmath>

namespace nfe {

namespace {

// Zero or a negative n gives 1. 10^38 is the largest power an __int128 holds, so callers must keep
// n at 38 or below.
__int128 potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Both at the larger scale.
void alinhar(__int128 &a, int ea, __int128 &b, int eb, int &escala)
{
    // The side already at the larger scale is multiplied by 1: 1.5 and 0.25 go from 15 and 25 to
    // 150 and 25 at scale 2.
    escala = std::max(ea, eb);
    a *= potencia10(escala - ea);
    b *= potencia10(escala - eb);
}

}

Decimal Decimal::DeTexto(QStringView texto)
{
    Decimal d;
    texto = texto.trimmed();
    if (texto.isEmpty()) {
        d.valido_ = false;
        return d;
    }
    bool negativo = false;
    qsizetype i = 0;
    if (texto[0] == u'-' || texto[0] == u'+') {
        negativo = texto[0] == u'-';
        ++i;
    }
    bool ponto = false, digito = false;
    int expoente = 0;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isDigit()) {
            if (d.escala_ >= 30) // beyond what an amount can hold: the rest does not count
                continue;
            d.mantissa_ = d.mantissa_ * 10 + (c.unicode() - u'0');
            digito = true;
            if (ponto)
                ++d.escala_;
        } else if (c == u'.' && !ponto) {
            ponto = true;
        } else if ((c == u'e' || c == u'E') && digito) {
            bool ok = false;
            expoente = texto.mid(i + 1).toInt(&ok);
            if (!ok) {
                d.valido_ = false;
                return Decimal{d.mantissa_, 0, false};
            }
            break;
        } else {
            return Decimal{0, 0, false};
        }
    }
    if (!digito)
        return Decimal{0, 0, false};
    // An exponent only moves the point: 1.5e3 is 15 at scale 1, then scale -2, then 1500 at scale
    // 0.
    d.escala_ -= expoente;
    if (d.escala_ < 0) {
        d.mantissa_ *= potencia10(-d.escala_);
        d.escala_ = 0;
    }
    if (negativo)
        d.mantissa_ = -d.mantissa_;
    return d;
}

Decimal Decimal::DeDouble(double valor)
{
    if (!std::isfinite(valor))
        return Decimal{0, 0, false};
    // a whole amount a double holds exactly is its own mantissa
    constexpr double limite = 9007199254740992.0; // 2^53
    // The bounds are strict because from 2^53 on neighbouring whole numbers can share a double;
    // those go through the text below.
    if (valor > -limite && valor < limite && valor == std::trunc(valor))
        return Decimal{static_cast<__int128>(static_cast<long long>(valor)), 0, true};
    // The shortest text that reads back as the same double: what was typed and stored.
    char texto[64];
    // Small values may come out in exponent form, such as 1e-07, which DeTexto reads.
    const auto [fim, erro] = std::to_chars(texto, texto + sizeof texto, valor);
    if (erro != std::errc())
        return DeTexto(QString::number(valor, 'g', QLocale::FloatingPointShortest));
    char16_t largo[64];
    const qsizetype n = fim - texto;
    for (qsizetype i = 0; i < n; ++i)
        largo[i] = char16_t(uchar(texto[i]));
    return DeTexto(QStringView(largo, n));
}

// Text that is not a number becomes a valid zero here, unlike in DeTexto; a non-finite double
// stays invalid.
Decimal Decimal::DeVariant(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return Decimal();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return DeDouble(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return Decimal{valor.toLongLong(), 0, true};
    default: {
        const Decimal d = DeTexto(valor.toString());
        return d.valido_ ? d : Decimal();
    }
    }
}

Decimal Decimal::Arredondado(int casas) const
{
    // A value with fewer places comes back as it is, unpadded; Texto adds the missing zeros.
    if (escala_ <= casas)
        return *this;
    const __int128 divisor = potencia10(escala_ - casas);
    // Division truncates toward zero: 2.345 at two places gives q 234 and r 5, and twice 5 reaches
    // the divisor 10, so the result is 2.35. The step takes its sign from the mantissa because q
    // may be 0, as for -0.005.
    __int128 q = mantissa_ / divisor;
    const __int128 r = mantissa_ % divisor;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro >= divisor)
        q += mantissa_ < 0 ? -1 : 1;
    return Decimal{q, casas, valido_};
}

QString Decimal::Texto(int casas) const
{
    Decimal d = Arredondado(casas);
    __int128 m = d.mantissa_ * potencia10(casas - d.escala_);
    // Tested after rounding, so -0.001 at two places is 0.00 without a minus.
    const bool negativo = m < 0;
    if (negativo)
        m = -m;
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m > 0);
    // One digit must stand before the point: 5 at two places becomes 005, then 0.05.
    while (digitos.size() <= casas)
        digitos.prepend(u'0');
    if (casas > 0)
        digitos.insert(digitos.size() - casas, u'.');
    if (negativo)
        digitos.prepend(u'-');
    return digitos;
}

QString Decimal::TextoNatural() const
{
    QString t = Texto(std::max(escala_, 0));
    // Without a point the zeros are significant: 100 must not become 1.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

double Decimal::ParaDouble() const
{
    // a mantissa a double holds exactly over a power of ten it holds exactly: one division,
    // rounded once, is the value the decimal text reads as
    static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr __int128 limite = __int128(1) << 53;
    // The scale is also the index into the table, whose last entry is 1e22.
    if (mantissa_ > -limite && mantissa_ < limite && escala_ >= 0 && escala_ <= 22)
        return double(mantissa_) / potencias[escala_];
    return Texto(std::max(escala_, 0)).toDouble();
}

bool Decimal::Positivo() const
{
    return Comparar(Decimal{4, 7, true}) > 0;
}

int Decimal::Comparar(const Decimal &outro) const
{
    __int128 a = mantissa_, b = outro.mantissa_;
    int e = 0;
    alinhar(a, escala_, b, outro.escala_, e);
    return a < b ? -1 : (a > b ? 1 : 0);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    __int128 x = a.mantissa_, y = b.mantissa_;
    int e = 0;
    alinhar(x, a.escala_, y, b.escala_, e);
    return Decimal{x + y, e, a.valido_ && b.valido_};
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    __int128 x = a.mantissa_, y = b.mantissa_;
    int e = 0;
    alinhar(x, a.escala_, y, b.escala_, e);
    return Decimal{x - y, e, a.valido_ && b.valido_};
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    Decimal r{a.mantissa_ * b.mantissa_, a.escala_ + b.escala_, a.valido_ && b.valido_};
    // Keep products of products within range: twelve places are more than any amount needs.
    return r.escala_ > 12 ? r.Arredondado(12) : r;
}

Decimal Decimal::Dividir(const Decimal &a, const Decimal &b, int casas)
{
    if (b.mantissa_ == 0)
        return Decimal{0, 0, false};
    // a / b at casas + 1 places, then rounded: (ma * 10^(eb + casas + 1 - ea)) / mb.
    int ajuste = b.escala_ + casas + 1 - a.escala_;
    // For 2 / 3 at two places ajuste is 3: 2000 / 3 is 666 at scale 3, which rounds to 0.67. One
    // extra digit is enough to decide the rounding.
    __int128 num = a.mantissa_, den = b.mantissa_;
    // potencia10 gives 1 for a negative exponent, so a dividend with more places scales the
    // divisor instead.
    if (ajuste >= 0)
        num *= potencia10(ajuste);
    else
        den *= potencia10(-ajuste);
    return Decimal{num / den, casas + 1, a.valido_ && b.valido_}.Arredondado(casas);
}

} // namespace nfe
