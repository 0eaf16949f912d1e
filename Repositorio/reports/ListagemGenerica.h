#pragma once
#include <QString>

class QTreeWidget;
class TRelatorioFrp;
namespace db {
class Dataset;
}

// The generic listing: a plain report options window over any statement, list view or
// dataset, with a generated layout; its options and models are kept under the title (its
// colons turned into blanks).

// The window over the statement, opened and initialised, its options restored; the caller
// shows it. Without a title the caption comes from the dictionary ("<table>: Listagem") or
// is "Listagem de tabela".
TRelatorioFrp *CriarListaBaseFr2(const QString &titulo, const QString &sql);
void MostrarListaBaseFr2(const QString &titulo, const QString &sql, bool permiteFTO = false);

// The rows copied into the connection's temporary table #Lista, whose columns are named
// Coluna1, Coluna2, ... with the captions or labels kept as their display labels; the window
// over it, initialised, its options restored.
TRelatorioFrp *CriarListaFr2(const QString &titulo, const QTreeWidget &lista);
TRelatorioFrp *CriarListaFr2(const QString &titulo, db::Dataset &dataset);
// The same, shown modally; errors are shown and the window freed.
void ImprimirListaFr2(const QString &titulo, const QTreeWidget &lista);
void ImprimirListaFr2(const QString &titulo, db::Dataset &dataset);
