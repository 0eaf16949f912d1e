#pragma once
// The standard histories the history box suggests while it is typed into: those whose
// description holds the text, in a list under the box; Down goes into it, Enter or a double click
// takes the entry, Escape closes it.
#include <QString>
#include <QStringList>

class QListWidget;
class TEdicaoDocFinanceiro;

namespace sf {

// The descriptions of `LCBA3` holding the text (its % and _ keep their pattern meaning), in
// alphabetical order.
QStringList HistoricosPadrao(const QString &texto);
// The list is shown unless nothing matched, the box is empty, or its one entry is the text itself.
bool MostrarSugestoes(const QStringList &entradas, const QString &texto);

// Follows the history box of the editor; the list is made at its first change while editing.
void LigarSugestoesDeHistorico(TEdicaoDocFinanceiro &editor);
// The list under the history box, null before it was first needed.
QListWidget *ListaDeHistoricos(const TEdicaoDocFinanceiro &editor);
// The box's text changed: the list refilled, shown or hidden.
void edtHistoricoChange(TEdicaoDocFinanceiro &editor);
// The selected entry into the history; the list hidden, the box focused.
void SelecionarHistoricoDaLista(TEdicaoDocFinanceiro &editor);

} // namespace sf
