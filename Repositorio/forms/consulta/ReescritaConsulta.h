#pragma once
#include <QString>

namespace db {
class Field;
}
namespace ui {
class DatasetGrid;
}

// How the lookup window rewrites the statement it was given. The rules work on the
// statement's tokens: words inside string literals, comments, brackets and sub-queries
// are never taken for the statement's own clauses.

// Removes the row limit inserted earlier and, when `limite` > 0, inserts " TOP 0nnnnnn "
// after the leading SELECT (or SELECT DISTINCT). The fixed width lets a later call find it.
QString AplicarLimite(const QString &comando, int limite);

// Places a condition into the statement, parenthesised: at the "/*WHERE*/" marker, in front
// of the statement's own WHERE (or HAVING when it groups), or as a new clause before its
// ORDER BY. A blank condition leaves the statement as it is.
QString InserirCondicao(const QString &comando, const QString &condicao);

// The select-list expression that produces the result column at `posicao` (1 for the
// first), for a WHERE clause where aliases are not allowed; `nomeDoCampo` when the item is
// "*" or missing. A leading DISTINCT and limit text are not part of the first item.
QString ObterExpressaoDaColuna(const QString &comando, int posicao, const QString &nomeDoCampo);
QString ObterExpressaoDaColuna(const QString &comando, const db::Field &campo);

// Makes the field's column the grid's first column.
void MoverColunaParaInicio(ui::DatasetGrid &grade, db::Field &campo);

// The position of the result column named `nomeDoCampo` in the select list (1 for the first);
// 0 when the list does not tell (a "*", or no such name).
int PosicaoNoResultado(const QString &comando, const QString &nomeDoCampo);

// The statement without the ORDER BY of its main query (one in a sub-query, a literal or a
// name such as "Borderô" stays).
QString RemoverOrdem(const QString &comando);
// The first column of that ORDER BY, without brackets; empty when there is none.
QString CampoDaOrdem(const QString &comando);
