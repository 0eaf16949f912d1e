#pragma once
// The packagings of a sale's items in the document editor: loaded with the items, written with
// the document's save, deleted before its items, and typed for the current item in
// "Embalagens", whose packagings not charged come off the item's net weight.
class TEdicaoDocFinanceiro;
class TEdicaoDocFinEmbalagem;

namespace sf {

// The receivable kinds whose items go out in packagings when the company uses them; the load,
// the save and the delete are of the sales (14, 30, 43) only.
bool TipoComEmbalagens(const TEdicaoDocFinanceiro &editor);
bool TipoQueGravaEmbalagens(const TEdicaoDocFinanceiro &editor);

// The editor's packagings window, made when absent.
TEdicaoDocFinEmbalagem &JanelaDeEmbalagens(TEdicaoDocFinanceiro &editor);

// Loads the packagings each time the items open, and offers "Informar embalagens" on the items.
void LigarEmbalagens(TEdicaoDocFinanceiro &editor);

// "Embalagens" for the current item: it gets a temporary number when it has none, and on OK its
// net weight is its gross weight less its packagings not charged. True on OK.
bool InformarEmbalagens(TEdicaoDocFinanceiro &editor);

// Inside the save, once the items are written; before the items are deleted.
void GravarEmbalagens(TEdicaoDocFinanceiro &editor);
void ExcluirEmbalagensDosItens(TEdicaoDocFinanceiro &editor);

} // namespace sf
