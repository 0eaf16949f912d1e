#pragma once
// The editor's work after the master and its details are written, inside the save's
// transaction, in a fixed order; anything raised here rolls the whole save back.
#include <QDateTime>
#include <QString>

#include <functional>

class TEdicaoDocFinanceiro;

namespace sf {

// The steps in order: the stored items total, the budget items separated by the entry, the
// cost-centre transfer, the simplified purchase order, the payment released by the order, the
// forecasts realised, the accounting log of a closed period, the NF-e's generation state and
// the average cost.
void ExecutarAposGravar(TEdicaoDocFinanceiro &editor);

// A posting into a closed period logged with its authoriser, for a save or a delete of `numint`.
void RegistrarPeriodoFechado(TEdicaoDocFinanceiro &editor, int numint);

// The refusal of a stored items total that is not the sum of the items.
QString MensagemTotalDosItens(double totitens, double valorItens);

// The NF-e generation state is cleared so the note is generated again from the saved document,
// unless the tax authority holds it: in a batch ("4"), authorised ("5"), cancelled ("6") or
// denied ("7").
bool ManterEstadoDaNFe(const QString &status);

// The stock movement date of the document: the exit (receivable) or entry (payable) date; for a
// new document without it the server's moment when it is issued today, else the issue date.
QDateTime DataMovimento(const TEdicaoDocFinanceiro &editor, bool inclusao);

// A pending document of kinds 4, 5, 7 and 8, or a payable of kinds 0 and 40, paid by
// "Parcelamento Bancário" under switch 17 is invoiced with its save.
bool FaturamentoObrigatorio(TEdicaoDocFinanceiro &editor);

// (editor, the saved document's internal number, its side) -> true when its fatura was generated
// inside the save's transaction. The invoicing module installs the fatura editor here.
using FaturamentoNaGravacao = std::function<bool(TEdicaoDocFinanceiro &editor, int numint, bool receber)>;
void DefinirFaturamentoNaGravacao(FaturamentoNaGravacao faturamento);
// Before the transaction: with no invoicing installed such a save is refused, never saved uninvoiced.
void VerificarFaturamento(TEdicaoDocFinanceiro &editor);
// After the document is written: its fatura on its own side, or the save is rolled back.
void FaturarNaGravacao(TEdicaoDocFinanceiro &editor);
QString MensagemFaturamentoObrigatorio();

} // namespace sf
