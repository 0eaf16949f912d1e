#pragma once
// Small handlers of the editor beside its tax pages: the final-consumer indicator, which the
// ICMS-ST switch of an interstate sale reads, and the check of an item's product.
class TEdicaoDocFinanceiro;
namespace db {
class Field;
}

namespace sf {

// The final consumer changed on a receivable: the screen, and with it the ICMS-ST switch, is
// evaluated again.
void DocfinindFinalChange(TEdicaoDocFinanceiro &e);
// An item's product: an inactive one is refused, unless the program fills the document. Inert
// while the editor's handlers are off.
void qryDocfinitNUMREFValidate(TEdicaoDocFinanceiro &e, db::Field &campo);

// The instalment grid of a receivable stays read-only on an instalment of the contractual
// discount ('R').
void qryDocrecvcAfterScroll(TEdicaoDocFinanceiro &e);

// The receivable's row moved (opened, scrolled, posted): the linked coupon's edits serve only a
// coupon CFOP of kinds 28 and 30, and the budget import only a kind 30 not saved yet, under
// their installation options.
void DocrecAfterScroll(TEdicaoDocFinanceiro &e);

void RegistrarManipuladoresAvulsos(TEdicaoDocFinanceiro &e);

} // namespace sf
