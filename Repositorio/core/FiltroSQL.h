#pragma once
#include "platform/db/FieldType.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Dataset;
class Dialect;
class Field;
}

// One searchable field of a filter: the label a line of the search text names it by, the
// column as SQL text (written into the condition unchanged), its type and size.
struct TInfoCampoFiltro {
    TInfoCampoFiltro() = default;
    // From a dataset's field: its display label, its source column in brackets, its type and
    // size (text fields: their length plus one). A null field leaves everything for the caller.
    explicit TInfoCampoFiltro(const db::Field *campo);

    QString Nome;
    QString NomeCompleto;
    db::FieldType TipoDado = db::FieldType::Unknown;
    int Tamanho = 0;
};

// The search text, one line per field: "label: word;word;-word - comment". A word is a
// value, a range "a:b", a bound "a:" or ":b", a pattern with "%" (8-bit text fields), or
// "''", '""' or "0" for empty; a leading "-" negates it. The result is one condition for a
// WHERE clause, empty when no line yields one. Typed values reach the text only as quoted
// literals with their apostrophes doubled, or as checked numbers; column names come from the
// descriptors. Raises EErro for an empty word, a non-numeric value of a numeric field and a
// value of a date-time field that is not a date.
QString MontarFiltroSQL(const QString &filtro, const std::vector<TInfoCampoFiltro> &ListaCampos);
// A line yields at most LimiteDePalavrasDoFiltro words and LimiteDeNiveisDoFiltro levels of
// alternated OR and AND; beyond that EErro, so a pasted list never nests deeper than the
// statement's parser takes. A control character in a line's words raises EErro too.
inline constexpr int LimiteDePalavrasDoFiltro = 200;
inline constexpr int LimiteDeNiveisDoFiltro = 50;
// Over every field of the dataset, in field order.
QString MontarFiltroSQL(const QString &filtro, const db::Dataset &dataset);
// Over one column "Tabela.Campo" described by the data dictionary. With `somenteValores` the
// text holds only the words of that column.
QString MontarFiltroSQL(const QString &filtro, const QString &NomeCompletoCampo, bool somenteValores);

// Dates of date-time fields are written in the form the database reads. Without a connected
// data module the SQLite form is used; a window over another connection may pass its dialect.
QString MontarFiltroSQL(const QString &filtro, const std::vector<TInfoCampoFiltro> &ListaCampos,
                        const db::Dialect &dialeto);

// A condition whose typed values were taken out into parameters: each string literal of
// the condition becomes ":<prefixo>N" and its text the parameter's value.
struct TCondicaoParametrizada {
    QString texto;
    QList<QPair<QString, QVariant>> valores;
};
TCondicaoParametrizada ParametrizarCondicao(const QString &condicao,
                                            const QString &prefixo = QStringLiteral("FiltroDoOperador"));

// The values of such a condition set on the dataset's parameters, after its statement holds it.
void PassarValoresDoFiltro(db::Dataset &dataset, const TCondicaoParametrizada &condicao);
