#pragma once
// A name and a text written into a statement the program builds itself: a quoted identifier and
// a string literal, each with its quotes doubled.
#include <QString>

namespace database::citacao {

inline QString citado(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

inline QString literal(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace database::citacao
