/*
 * Converts and rounds TValor amounts, widening products to 128 bits before dividing so that only
 * the quotient has to fit qint64.
 */
#include "assets/calculo/Valor.h"

#include <QString>
#include <cmath>

namespace assets {

namespace {

// n ÷ d to the nearest whole, halves away from zero.
qint64 DividirArredondando(__int128 n, __int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const bool negativo = n < 0;
    const __int128 a = negativo ? -n : n;
    const __int128 q = (a + d / 2) / d;
    return qint64(negativo ? -q : q);
}

// floor(n ÷ d) for d above 0.
__int128 Piso(__int128 n, __int128 d)
{
    __int128 q = n / d;
    // Division truncates toward zero, so an inexact negative quotient steps down: -7 ÷ 2 gives -3,
    // then -4.
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

}

TValor TValor::DeDouble(double x)
{
    return DeMilionesimos(qint64(std::llround(x * double(Escala))));
}

TValor TValor::DeVariant(const QVariant &v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? DeDouble(x) : TValor();
}

QString TValor::Texto() const
{
    const qint64 a = u_ < 0 ? -u_ : u_;
    // The sign is written apart because the whole part of -0.5 is 0 and would lose it.
    return QStringLiteral("%1%2.%3").arg(u_ < 0 ? QStringLiteral("-") : QString()).arg(a / Escala).arg(a % Escala, 6, 10, QLatin1Char('0'));
}

TValor TValor::Arredondado() const
{
    constexpr qint64 centesimo = Escala / 100;
    // 0.005 becomes 0.01, but -0.005 becomes 0.00.
    return DeMilionesimos(qint64(Piso(__int128(u_) + centesimo / 2, centesimo)) * centesimo);
}

TValor TValor::MultiplicarDividirAoCentavo(TValor a, TValor b, TValor c)
{
    __int128 n = __int128(a.u_) * __int128(b.u_);
    __int128 d = __int128(c.u_) * (Escala / 100);
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Floor of n ÷ d + 1/2, doubled so an odd d keeps its half; rounding 0.0049996 to millionths
    // first would end at 0.01 instead of 0.00.
    return DeMilionesimos(qint64(Piso(2 * n + d, 2 * d)) * (Escala / 100));
}

TValor TValor::MultiplicarDividir(TValor a, TValor b, TValor c)
{
    return DeMilionesimos(DividirArredondando(__int128(a.u_) * __int128(b.u_), __int128(c.u_)));
}

}
