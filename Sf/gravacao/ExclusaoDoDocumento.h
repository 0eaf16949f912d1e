#pragma once
// The delete of a financial document: its refusals, its questions, and the linked simple
// remittance of a sale deleted with it in one transaction.
#include <QString>

class TEdicaoDocFinanceiro;

namespace sf {

// Why the shown document may not be deleted, empty when it may: a settled instalment tied to a
// bank entry, an invoice it belongs to, an own NF-e the authority authorised, cancelled or denied.
QString RecusaDaExclusao(TEdicaoDocFinanceiro &editor);

// Status of the document's own NF-e, empty when it has none.
QString StatusDaNFe(const TEdicaoDocFinanceiro &editor);
bool NotaAutorizada(const QString &status);

// The Delete button. Both questions come before anything is deleted, so a No at the
// confirmation keeps the sale and its remittance; both go in one transaction or neither does.
// True when the document was deleted.
bool ExcluirDocumento(TEdicaoDocFinanceiro &editor);

// The person the document had when its edit began is kept for the check below.
void PrepararGuardasDaEdicao(TEdicaoDocFinanceiro &editor);
// Some instalment of the document wrote off an advance.
bool BaixouAdiantamento(TEdicaoDocFinanceiro &editor);
// Before the save: a document that wrote off advances asks before its person changes, since its
// accounting follows the person; No refuses the save with the typed values kept.
void VerificarTrocaDeCadastro(TEdicaoDocFinanceiro &editor);

} // namespace sf
