#pragma once
#include <QString>

// Field names may hold blanks ("Código digitado"), so they are bracketed with any closing
// bracket doubled instead of being held to the plain-name rule.
inline QString EntreColchetes(const QString &nome)
{
    QString n = nome;
    n.replace(u']', QStringLiteral("]]"));
    return u'[' + n + u']';
}
