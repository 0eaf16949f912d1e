#pragma once
// Exact decimal amounts for the invoice text: the layout's places written from the value itself,
// never through a floating-point format (12345678901.23 stays 12345678901.23).
#include <QString>
#include <QStringView>
#include <QVariant>

namespace nfe {

class Decimal {
public:
    Decimal() = default;
    // "1234.5", "-0.25", "12345678901.23"; empty or not a number gives nothing (Valido false).
    static Decimal DeTexto(QStringView texto);
    // A stored floating-point amount by its shortest round-trip form (0.1 is 0.1).
    static Decimal DeDouble(double valor);
    // A column's value: null is 0; text, integers and floating-point values as above.
    static Decimal DeVariant(const QVariant &valor);

    bool Valido() const { return valido_; }
    // Rounded to `casas` places, halves away from zero.
    Decimal Arredondado(int casas) const;
    // Exactly `casas` decimals, "." as separator, "-" before a negative value, no grouping.
    QString Texto(int casas) const;
    // Its own places, without trailing zeros (2.50 is 2.5, 3.00 is 3).
    QString TextoNatural() const;
    double ParaDouble() const;
    // Above 0.0000004: what the system counts as a positive amount.
    bool Positivo() const;
    bool Zero() const { return mantissa_ == 0; }
    int Comparar(const Decimal &outro) const;

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // Rounded to `casas` places.
    static Decimal Dividir(const Decimal &a, const Decimal &b, int casas);
    friend bool operator==(const Decimal &a, const Decimal &b) { return a.Comparar(b) == 0; }

private:
    Decimal(__int128 m, int e, bool v) : mantissa_(m), escala_(e), valido_(v) {}
    __int128 mantissa_ = 0;
    int escala_ = 0;
    bool valido_ = true;
};

} // namespace nfe
