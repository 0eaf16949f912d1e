#pragma once
// The pieces a standard layout is built from: literals, blanks, zero- or space-padded fields,
// scaled values, dates and a dataset's field as the template spells it.
#include "fiscal/sintegra/ModeloDoArquivoFiscal.h"

namespace fiscal::campos {

using P = TCampoDoRegistro::Preenchimento;
using E = TCampoDoRegistro::Escala;

inline TCampoDoRegistro Literal(const char *texto)
{
    return {QStringLiteral("'%1'").arg(QString::fromUtf8(texto)), 0, P::Nenhum, E::Nenhuma, false, false};
}
inline TCampoDoRegistro Brancos(int n)
{
    return {QStringLiteral("''"), n, P::Espacos, E::Nenhuma, false, false};
}
inline TCampoDoRegistro Z(const QString &e, int n, bool ultimos = false)
{
    return {e, n, P::Zeros, E::Nenhuma, false, ultimos};
}
inline TCampoDoRegistro S(const QString &e, int n)
{
    return {e, n, P::Espacos, E::Nenhuma, false, false};
}
// ×100 (or ×1000) as an integer, zero-padded: cut to the integer unless rounded.
inline TCampoDoRegistro V(const QString &e, int n, bool arredondar = false, E escala = E::Centesimos)
{
    return {e, n, P::Zeros, escala, arredondar, false};
}
inline TCampoDoRegistro Q(const QString &e, int n, bool arredondar = false)
{
    return V(e, n, arredondar, E::Milesimos);
}
inline TCampoDoRegistro Data(const QString &e)
{
    TCampoDoRegistro c = S(e, 8);
    c.Data = true;
    return c;
}
inline QString F(const char *dados, const char *campo)
{
    return QStringLiteral("%1.\"%2\"").arg(QString::fromUtf8(dados), QString::fromUtf8(campo));
}

}
