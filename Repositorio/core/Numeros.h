#pragma once
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <span>

// Amounts are compared with this tolerance, never with zero.
inline constexpr double ToleranciaValor = 0.0000004;

inline bool ValorPositivo(double valor) { return valor > ToleranciaValor; }
inline bool ValorNegativo(double valor) { return valor < -ToleranciaValor; }
inline bool ValorNulo(double valor) { return std::fabs(valor) <= ToleranciaValor; }
inline bool ValoresIguais(double a, double b) { return std::fabs(a - b) <= ToleranciaValor; }

// Two decimals. A fraction of the last place above 0.4999 rounds up, so that what binary
// floating point leaves just below one half (1.005 * 100) still rounds up; halves of negative
// amounts go toward positive infinity (-1.235 gives -1.23).
double Arredondar(double valor, bool truncar = false);
// The same rule with `casas` decimals; `casas` below 0 returns `valor`.
double ArredondarCasas(double valor, int casas);
// Toward zero; the noise below 0.0001 of the last place is removed first (2.3 stays 2.3).
double TruncarCasas(double valor, int casas);

// Fixed-width fields of text files. `tamanho` negative means zero fill. Writes exactly
// |tamanho| characters; a number that doesn't fit, or a negative one with no room for its
// sign, gives asterisks. Raises when `destino` is shorter than the width.
void FormatarInteiroCampo(qint64 numero, int tamanho, std::span<char> destino);
// Exactly `tamanho` characters; zero gives zeros or blanks, never a single digit.
QString FormatarNumeroFixo(qint64 numero, int tamanho, bool zeros);
// Right-aligned in exactly `tamanho` characters, point as the decimal separator. Raises when
// the value doesn't fit: a field of a file never loses its leading digits.
QString FormatarDecimalFixo(double valor, int tamanho, int decimais);
// Copies the first min(length of `texto` up to a NUL, `tamanho`) bytes; writes no terminator
// and leaves the rest of `destino` as it was. Raises when `destino` can't hold them.
void CopiarCampoFixo(std::span<char> destino, QByteArrayView texto, int tamanho);
// By the locale's rules, thousands separators ignored; anything unreadable is 0.
double TextoParaNumero(const QString &texto);

// Accounting balances: "1.234,56 DB", with "*" when the balance is against the nature.
QString FormatarValorAbsoluto(double valor);
QString SufixoSaldoContabil(double valor, const QString &natureza);
QString FormatarSaldoContabil(double valor, const QString &natureza);
