#pragma once
#include <QString>

namespace database {

// ExcluirDocpag(NUMINT) and ExcluirDocrec(NUMINT): the delete of one financial document with
// everything it owns, in one transaction (the caller's when it has one).
// - Refused, with the editor's messages and before anything is written: an instalment settled
//   through a bank entry (SITPGTO 'Q' with NUMLANBCO), a document inside an invoice (FATURA),
//   an own NF-e the authority authorised, cancelled or denied (status 5, 6, 7), and an advance
//   some instalment still draws on (NUMADT), which would be left pointing at nothing.
// - Its details, instalments, categories and cost centres go by their foreign keys; its
//   accounting entries (LCBA2Hdr of the document or of one of its instalments) go with it.
// - The counter-document of an advance write-off (SITADT 'D') sets its advances on the other
//   side open again: SITADT 'N', Id_PGRCGeradoAdt null.
// - A number that names no document deletes nothing and is no error.
void RegistrarProcedimentosDeExclusao();

// ObterSaldoAdiantamento(table, NUMINT) and ObterSaldoBaixaAdiantamento(table, NUMINT), with
// table 'DOCPAG' or 'DOCREC' (anything else is an error):
// - the open balance of an advance is its VALOR less the VALOR of every instalment of its side
//   that names it in NUMADT; a written-off advance (SITADT 'B') has none left;
// - the balance written off is, on a written-off advance, what it had left; 0 on any other.
// Both are null for a null argument or a number that names no document.
void RegistrarFuncoesDosAdiantamentos();

// The texts of the refusals, shared with the editor's own delete.
QString RecusaLancamentoBancario();
QString RecusaFatura(int fatura);
QString RecusaNFeAutorizada();
QString RecusaAdiantamentoUtilizado();

}
