#pragma once
// Amounts of the fixed assets in exact decimals: millionths in a whole number. The running
// balances keep six places (what SDOBEM and LCTBEM hold), so what is written is read back
// as it was; money is rounded to the cent where the calculation says so.
#include <QVariant>
#include <QtGlobal>
#include <compare>

namespace assets {

class TValor {
public:
    static constexpr qint64 Escala = 1000000;

    constexpr TValor() = default;
    static constexpr TValor DeMilionesimos(qint64 u) { TValor v; v.u_ = u; return v; }
    static constexpr TValor DeInteiro(qint64 n) { return DeMilionesimos(n * Escala); }
    // The nearest millionth (halves away from zero).
    static TValor DeDouble(double x);
    // Null and what is not a number give zero.
    static TValor DeVariant(const QVariant &v);

    qint64 Milionesimos() const { return u_; }
    double ParaDouble() const { return double(u_) / double(Escala); }
    QString Texto() const;   // "13200.000000" style, point as the separator

    // To the cent: halves go toward positive infinity, as the program's rounding of money.
    TValor Arredondado() const;
    // a × b ÷ c in one step, to the nearest millionth (halves away from zero); c must not be 0.
    static TValor MultiplicarDividir(TValor a, TValor b, TValor c);
    // a × b ÷ c rounded once, to the cent, as Arredondado rounds.
    static TValor MultiplicarDividirAoCentavo(TValor a, TValor b, TValor c);

    // Above the tolerance of the calculation (0.0000004): one millionth or more.
    bool Positivo() const { return u_ > 0; }
    bool Nulo() const { return u_ == 0; }

    TValor operator+(TValor o) const { return DeMilionesimos(u_ + o.u_); }
    TValor operator-(TValor o) const { return DeMilionesimos(u_ - o.u_); }
    TValor operator-() const { return DeMilionesimos(-u_); }
    TValor &operator+=(TValor o) { u_ += o.u_; return *this; }
    TValor &operator-=(TValor o) { u_ -= o.u_; return *this; }
    auto operator<=>(const TValor &) const = default;

private:
    qint64 u_ = 0;
};

}
