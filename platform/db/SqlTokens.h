#pragma once
#include <QString>
#include <QStringList>

namespace db {

class Dataset;

// Rewrites of a statement's lines by whole names. A name is a run of letters, digits and
// "_"; "DOCREC" is replaced in "dbo.DOCREC" and "DOCREC.NUMINT" but not in "DOCRECIT".
// Text inside '...' strings, "..." and [...] quoted names, /* */ and -- comments and
// :parameters is left as it is: a parameter binds to the master by its name.
// Returns how many names were replaced.
int replaceSqlName(QStringList &lines, const QString &from, const QString &to,
                   Qt::CaseSensitivity cs = Qt::CaseInsensitive);
int replaceSqlName(Dataset &dataset, const QString &from, const QString &to,
                   Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// The first line that holds `marker` (a comment such as "/*Linha 6*/") becomes `line`;
// -1 when no line holds it, else its index.
int replaceMarkedSqlLine(QStringList &lines, const QString &marker, const QString &line);
int replaceMarkedSqlLine(Dataset &dataset, const QString &marker, const QString &line);

}
