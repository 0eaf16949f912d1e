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

// The statuses of a document's electronic record (`LoteEnvioNFE.StatusInterno`) that its desk
// holds as sent or final, by the fiscal model of the document's type: a document in one of them
// opens for restricted editing only, and its save keeps the record. Each desk gives its own
// meaning to the statuses; a model no desk registered keeps the notes' (4 to 7 kept on save, 5 to
// 7 restricted).
// An empty list gives the model back to the notes' statuses.
void DefinirEstadosEnviadosDoBalcao(const QString &modeloFiscal, const QStringList &estados);
bool BalcaoComEstadosProprios(const QString &modeloFiscal);
bool EstadoEnviadoDoBalcao(const QString &modeloFiscal, const QString &status);
// The fiscal model of the editor's document type (empty when none).
QString ModeloFiscalDoDocumento(const TEdicaoDocFinanceiro &editor);


// After a document was loaded: its NF-e state.
void AposCarregarDocumento(TEdicaoDocFinanceiro &editor);

} // namespace sf
