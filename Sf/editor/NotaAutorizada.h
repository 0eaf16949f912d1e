#pragma once
// A document whose own NF-e the tax authority authorised, cancelled or denied opens, after the
// user agrees, with only the fields that do not change what was sent editable.
#include <QStringList>

#include <functional>

class QWidget;
class TEdicaoDocFinanceiro;

namespace sf {

struct CamposEditaveisDaNota {
    QStringList Mestre, Itens;
};
// The fields that stay editable on the side, upper-cased.
const CamposEditaveisDaNota &CamposEditaveisDaNotaAutorizada(bool receber);

// Whether the shown document's own NF-e is held by the authority; when asking, the user chooses
// restricted editing ("Sim") or a new blank record ("Não").
bool VerificarNotaAutorizada(TEdicaoDocFinanceiro &editor, bool perguntar);

// The question asked before such a document is edited, the editor as its owner: true goes on
// in the restricted mode, false opens a blank record. Until set, a question box of the same text.
using PerguntaDaNotaAutorizada = std::function<bool(QWidget *editor)>;
void DefinirPerguntaDaNotaAutorizada(PerguntaDaNotaAutorizada pergunta);

// Every master and item field outside the lists becomes read-only.
void RestringirEdicaoDeNotaAutorizada(TEdicaoDocFinanceiro &editor);

// After a document was loaded: its NF-e state.
void AposCarregarDocumento(TEdicaoDocFinanceiro &editor);

} // namespace sf
