#pragma once
#include <QString>
#include <QVariantMap>

class QTreeWidget;
class TRelatorioBase;
class TRelatorioFrp;
class TRelatorioFrp3;
class TRelatorioFrp4;
class QWidget;
namespace db {
class Dataset;
class Field;
}

// The generic listing: a plain report options window over any statement, list view or
// dataset, with a generated layout; its options and models are kept under the title (its
// colons turned into blanks). `parametros` are bound to the statement's parameters of those
// names whenever it opens, so a restriction never has to be pasted into it.

// The windows over a statement, opened and initialised, their options restored; the caller
// shows them. Without a title the caption comes from the dictionary ("<table>: Listagem") or
// is "Listagem de tabela". A statement with an ORDER BY of its own offers no order.
TRelatorioFrp *CriarListaBaseFr2(const QString &titulo, const QString &sql, const QVariantMap &parametros = {});
TRelatorioFrp3 *CriarListaBase(const QString &titulo, const QString &sql, bool permiteFTO = false,
                               const QVariantMap &parametros = {});
// With a model field that holds a model, the window builds from it when no model is chosen,
// and offers neither the column choice nor the title elements. Parameter rows (RELGERParams)
// give it a Parâmetros tab. A user's SQL report number above 0 takes both from that report.
TRelatorioFrp4 *CriarListaBaseSqlFrp4(const QString &titulo, const QString &sql, const QString &dica,
                                      db::Dataset *definicoes, const db::Field *campoModelo, int numero = 0);
// The window of the user's SQL report named by "id" in `parametros` (name=value), over its
// statement and title; raises without a valid "id". Created by name as "ListaBaseFrp4".
TRelatorioFrp4 *CriarListaBaseFrp4(QWidget *dono, const QStringList &parametros);

// The same, shown (errors are shown and the window freed). The FastReport listings hand over
// to the FreeReport 2 one when the operator chose a FreeReport 2 model for the title.
void MostrarListaBaseFr2(const QString &titulo, const QString &sql, bool permiteFTO = false,
                         const QVariantMap &parametros = {});
void MostrarListaBase(const QString &titulo, const QString &sql, bool permiteFTO = false,
                      const QVariantMap &parametros = {});
void MostrarListaBaseFrp4(const QString &titulo, const QString &sql, const QString &dica, db::Dataset *definicoes,
                          const db::Field *campoModelo, bool permiteFTO = false, int numero = 0);

// The rows copied into the connection's temporary table #Lista, whose columns are named
// Coluna1, Coluna2, ... with the captions or labels kept as their display labels; the window
// over it, initialised, its options restored.
TRelatorioFrp *CriarListaFr2(const QString &titulo, const QTreeWidget &lista);
TRelatorioFrp *CriarListaFr2(const QString &titulo, db::Dataset &dataset);
TRelatorioFrp3 *CriarLista(const QString &titulo, const QTreeWidget &lista);
TRelatorioFrp3 *CriarLista(const QString &titulo, db::Dataset &dataset);
TRelatorioFrp4 *CriarListaFrp4(const QString &titulo, const QTreeWidget &lista);
// The same, shown modally; errors are shown and the window freed. A dataset is left on its
// record with its controls enabled, however the listing ends.
void ImprimirListaFr2(const QString &titulo, const QTreeWidget &lista);
void ImprimirListaFr2(const QString &titulo, db::Dataset &dataset);
void ImprimirLista(const QString &titulo, const QTreeWidget &lista);
void ImprimirLista(const QString &titulo, db::Dataset &lista);
void ImprimirListaFrp4(const QString &titulo, const QTreeWidget &lista);

// The operator chose a FreeReport 2 model ("Fas"), or a text layout where the listing allows
// them, for the window: the listing goes to the FreeReport 2 window.
bool EscolheuModeloFreeReport(TRelatorioBase &janela);
