#pragma once
#include "Repositorio/core/FiltroSQL.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Dataset;
}

// The marks of a report's main query.
inline const QString MarcaWhere = QStringLiteral("/*WHERE*/");
inline const QString MarcaOrder = QStringLiteral("/*ORDER*/");
inline const QString MarcaFiltroAuxiliar = QStringLiteral("/*FILTRO AUXILIAR*/");
// An order item in descending order starts with this prefix; the rest is the label.
inline const QString PrefixoDescendente = QStringLiteral("Descendente por ");
inline const QString TextoSemFiltro = QStringLiteral("Não há nenhum filtro definido");

// "Ordem: a, Descendente por b", or "Ordem natural" when nothing is checked.
QString DescricaoDaOrdem(const QStringList &marcados);

// The full SQL name of the entry whose label is `rotulo`; empty when none.
QString NomeDoCampoPorRotulo(const QString &rotulo, const std::vector<TInfoCampoFiltro> &lista);

// " ORDER BY a,b DESC" from the checked items, labels resolved through the filter fields;
// labels without a field are skipped; empty when nothing remains.
QString MontarClausulaDeOrdem(const QStringList &marcados, const std::vector<TInfoCampoFiltro> &campos);

// The statement with the clause at its "/*ORDER*/" mark, or appended when it has no ORDER
// of its own; a statement that orders itself without the mark comes back unchanged.
QString AplicarOrdemNoSQL(const QString &sql, const QString &clausula);

// Every line holding "/*FILTRO AUXILIAR*/" (any case) becomes an empty line.
QString RemoverFiltroAuxiliar(const QString &sql);

// The condition spliced in parentheses: at the first "/*WHERE*/", else in front of the main
// query's own condition (itself parenthesised) joined by AND, else as a new WHERE before the
// statement's ORDER BY. An empty condition changes nothing.
QString AplicarCondicaoNoSQL(const QString &sql, const QString &condicao);

// The filter text, unless ignored or empty or the no-filter text.
QString TextoDoFiltro(const QString &memo, bool ignorar);

// The whole filter step on a dataset's statement: the auxiliary lines removed, then (unless
// ignored) the operator's filter as a condition over the fields, its values bound as
// parameters of the dataset.
void AplicarFiltroNoDataset(db::Dataset &dataset, const QString &filtro, bool ignorar,
                            const std::vector<TInfoCampoFiltro> &campos);
