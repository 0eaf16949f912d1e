#pragma once
#include <QString>

namespace db {
class Dataset;
}

// The one way a name reaches statement text unquoted by the database: `nome` must be a plain
// name (a letter, accented or not, or an underscore first, then letters, digits and
// underscores); it comes back between brackets. Anything else raises EErro.
QString QuotarIdentificador(const QString &nome);

// A text as an SQL string literal: between single quotes, each single quote doubled.
QString TextoParaLiteralSQL(const QString &texto);

// A text as an unquoted SQL number: the trimmed text with commas turned into points, "0" when
// empty. Anything but an optional minus, digits and at most one point raises EErro.
QString NumeroParaLiteralSQL(const QString &texto);

// The first column named after ORDER BY, in upper case; empty when there is none.
QString ObterCampoOrdenacao(const QString &sql);

// `sql` cut before its first "ORDER" (any case).
QString RemoverOrderBy(const QString &sql);

// The last part of a dotted name in brackets: dbo.Tabela -> dbo.[Tabela]. A name that already
// ends with a double quote or a bracket comes back as it is.
QString CitarIdentificadorSQL(const QString &nome);

// `texto` as an SQL literal for the field `campo` of the dataset: numbers unquoted (checked),
// dates as 'dd/mm/yyyy' or NULL, anything else quoted. Unknown fields give `texto` unchanged.
QString FormatarValorSQL(const db::Dataset &dataset, const QString &campo, const QString &texto);
